// The search reads every line's number in one pass (ReadNumberColumns) and
// takes readable designations as they stand; both must give exactly what the
// NumberText, the letter-led test and UnpackDesignation give for every kind of
// text: a letter-led line is not numbered, whatever its number columns read as.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "astronomy/designation.h"
#include "decoding/number_text.h"
#include "text/text.h"

namespace mpcorb {
namespace {

void ExpectSameAsDecoding(std::string_view line) {
  const NumberColumns columns = ReadNumberColumns(line);
  ASSERT_EQ(columns.trimmed, Trim(Columns(line, 1, 7))) << "line \"" << line << "\"";
  const NumberTextBuffer numberText = NumberText(line);
  ASSERT_EQ(columns.letterLed, IsLetterLed(numberText)) << "line \"" << line << "\"";
  const std::int32_t number = IsLetterLed(numberText) ? 0 : ReadInteger(numberText).value_or(0);
  ASSERT_EQ(columns.recordNumber, number) << "line \"" << line << "\"";
}

TEST(NumberColumns, ReadNumberColumnsOfEveryForm) {
  const char* const columns[] = {
      "",
      "       ",
      "00001  ",
      "0000433",
      "  00433",
      "10000  ",
      "0000000",
      "0",
      "7",
      "9999999",
      "  1  ",
      "\t0012\t",
      "00 433",
      "0+433",
      "+433",
      "-5",
      "00-5",
      "$1B1",
      "0$1B1",
      "0x1B1",
      "00x1B1",
      "x1b1",
      "X1B1",
      "0X1B1",
      "$",
      "0x",
      "$7FFFFFF",
      "0xZZ",
      "A0345",
      "a0017",
      "z9999",
      "Z9999",
      "A034X",
      "A03450",
      "A034",
      "~0000",
      "~000z",
      "~zzzz",
      "~zzz",
      "~zz z",
      "~000!",
      "_QC0000",
      "K07T00A",
      "k07t00a",
      "J95X00A",
      "PLS2040",
      "T1S3138",
      "ALD0012",
      "1e5",
      "12 34",
      "4294967296",
      "2147483647",
      "\x7F"
      "0001",
      "00001\x01",
      "\xC5"
      "0345",
  };
  for (const char* text : columns) {
    const std::string line = std::string(text) + "    3.52  0.15 K0536";
    ExpectSameAsDecoding(text);
    ExpectSameAsDecoding(line);
  }
}

TEST(NumberColumns, ReadEveryLeadingCharacterOfAPackedNumber) {
  for (int first = 0; first < 256; ++first) {
    for (const char* rest : {"0345", "9999", "034X", "zzzz", "00 1", "", "1", "12345"}) {
      std::string columns(1, static_cast<char>(first));
      columns += rest;
      ExpectSameAsDecoding(columns);
      columns.insert(0, 1, '0');
      ExpectSameAsDecoding(columns);
    }
  }
}

TEST(NumberColumns, ReadEveryTildeNumber) {
  const std::string_view base62 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string line = "~0000";
  for (const char a : base62) {
    for (const char b : base62) {
      line[1] = a;
      line[2] = b;
      line[3] = b;
      line[4] = a;
      ExpectSameAsDecoding(line);
    }
  }
}

// Texts made of the characters that matter to the number rules, in every length.
TEST(NumberColumns, ReadRandomNumberColumnsAndNames) {
  const std::string_view alphabet = "0000111239AZaz~_$xX+- \t\x01\xE9";
  std::mt19937 random(433);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<std::size_t> length(0, 9);
  for (int sample = 0; sample < 200000; ++sample) {
    std::string line;
    for (std::size_t n = length(random); n > 0; --n) line += alphabet[pick(random)];
    ExpectSameAsDecoding(line);
  }
  for (std::size_t size = 170; size <= 200; ++size) {
    std::string line = "00001";
    line.resize(size, ' ');
    for (std::size_t at = 174; at < size; ++at) line[at] = alphabet[pick(random)];
    ExpectSameAsDecoding(line);
  }
}

// The search compares a readable designation as it stands instead of unpacking it.
TEST(NumberColumns, TakesReadableDesignationsAsUnpackingGivesThem) {
  std::mt19937 random(2007);
  const std::string_view alphabet = "ABHIKLTZabt012789 -PLS\x01\xC5";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<std::size_t> length(1, 20);
  std::string unpacked;
  for (int sample = 0; sample < 100000; ++sample) {
    std::string name;
    for (std::size_t n = length(random); n > 0; --n) name += alphabet[pick(random)];
    const std::string_view trimmed = Trim(name);
    if (!IsReadableDesignation(trimmed)) continue;
    unpacked = "(none)";
    ASSERT_TRUE(UnpackDesignation(trimmed, unpacked)) << trimmed;
    ASSERT_EQ(unpacked, trimmed);
  }
  EXPECT_FALSE(IsReadableDesignation(""));
  EXPECT_FALSE(IsReadableDesignation("K07T00A"));
  EXPECT_FALSE(IsReadableDesignation("3138 T-1"));
}

}  // namespace
}  // namespace mpcorb
