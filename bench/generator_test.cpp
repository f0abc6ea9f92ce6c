// The generated catalogues are what the benchmarks' figures rest on: these
// check them against the project's own readers, so that a fault in either
// shows up here rather than as a wrong ratio.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "astronomy/designation.h"
#include "bench/catalogue_generator.h"
#include "bench/column_line.h"
#include "bench/designations.h"
#include "catalogue/catalogue_loader.h"
#include "decoding/number_text.h"
#include "decoding/record_decoder.h"
#include "text/text.h"

namespace mpcorb::bench {
namespace {

std::string Generate(std::uint64_t records, std::uint64_t seed = kDefaultSeed) {
  std::string text;
  GenerateCatalogue(ShapeFor(records), seed, [&](std::string_view bytes) { text.append(bytes); });
  return text;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

RecordList LoadLikeTheViewer(const std::string& text) {
  auto bytes = std::make_unique<char[]>(text.size());
  std::memcpy(bytes.get(), text.data(), text.size());
  MemoryBudget budget(AvailableMemory());
  RecordList records = SplitLines(std::move(bytes), text.size(), budget);
  DropHeader(records);
  return records;
}

TEST(GeneratedCatalogue, SameSizeAndSeedGiveTheSameBytes) {
  EXPECT_EQ(Generate(3'000), Generate(3'000));
  EXPECT_NE(Generate(3'000), Generate(3'000, kDefaultSeed + 1));
}

TEST(GeneratedCatalogue, HeaderHasTheRealShapeAndNoRecordLine) {
  const std::string text = Generate(10);
  const std::vector<std::string_view> lines = Lines(text);
  ASSERT_GT(lines.size(), 43u);
  for (std::size_t i = 0; i < 43; ++i) EXPECT_FALSE(lines[i].starts_with("00001")) << i;
  EXPECT_TRUE(lines[40].starts_with("Des'n"));
  EXPECT_EQ(lines[42], std::string(160, '-'));
  EXPECT_TRUE(lines[43].starts_with("00001"));
}

TEST(GeneratedCatalogue, LoadsAndDecodesAsTheViewerReadsIt) {
  constexpr std::uint64_t kRecords = 20'000;
  const CatalogueShape shape = ShapeFor(kRecords);
  const RecordList records = LoadLikeTheViewer(Generate(kRecords));
  // Every object line and the blank one between the sections.
  ASSERT_EQ(records.size(), kRecords + 1);
  const auto numbered = static_cast<std::size_t>(shape.numbered);
  EXPECT_EQ(records[numbered], "");
  std::string unpacked;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i == numbered) continue;
    const std::string_view line = records[i];
    ASSERT_EQ(line.size(), ColumnLine::kWidth) << i;
    const RecordView view = DecodeLine(line);
    EXPECT_FALSE(view.oscDate.empty()) << line;
    EXPECT_FALSE(view.smAxis.empty()) << line;
    if (i < numbered) {
      ASSERT_EQ(RecordNumber(line), static_cast<std::int32_t>(i + 1)) << line;
      EXPECT_FALSE(TrimmedNameColumns(line).empty()) << line;
    } else {
      // The readable designation is the MPC's unpacking of the packed one.
      ASSERT_TRUE(UnpackDesignation(TrimmedNumberColumns(line), unpacked)) << line;
      EXPECT_EQ(unpacked, TrimmedNameColumns(line)) << line;
      EXPECT_EQ(Trim(Columns(line, 167, 9)), "") << line;
    }
  }
}

TEST(GeneratedCatalogue, HoldsTheRealShareOfNumberedObjects) {
  EXPECT_EQ(ShapeFor(kFullSizeRecords).numbered, 803'000);
  EXPECT_EQ(ShapeFor(0).numbered, 0);
  EXPECT_EQ(ShapeFor(1).numbered, 1);
  EXPECT_THROW(ShapeFor(std::uint64_t{1} << 40), std::invalid_argument);
}

TEST(PackedNumber, WritesEachKindAsTheMpcDoes) {
  const struct {
    std::int32_t number;
    std::string_view packed;
  } cases[] = {
      {1, "00001"},       {433, "00433"},     {99'999, "99999"},  {100'000, "A0000"},
      {100'345, "A0345"}, {359'999, "Z9999"}, {360'017, "a0017"}, {619'999, "z9999"},
      {620'000, "~0000"}, {620'061, "~000z"}, {886'663, "~17N1"}, {895'850, "~19lC"},
  };
  for (const auto& c : cases) EXPECT_EQ(PackedNumber(c.number).view(), c.packed) << c.number;
}

TEST(PackedNumber, ReadsBackThroughTheDecoderForEveryNumber) {
  for (std::int32_t number = 1; number <= kLargestNumber; ++number) {
    const ShortText<5> packed = PackedNumber(number);
    const std::int32_t value =
        number < 100'000 ? ReadInteger(packed).value_or(0) : PackedNumberValue(packed).value_or(0);
    ASSERT_EQ(value, number) << packed.view();
  }
  EXPECT_EQ(ParenthesisedNumber(433).view(), "(433)");
  EXPECT_EQ(ParenthesisedNumber(999'999).view(), "(999999)");
}

TEST(ProvisionalDesignation, EveryCycleAndLetterUnpacksToItsReadableForm) {
  const ProvisionalDesignation first{2007, 18, 0};  // the 19th half-month: T
  EXPECT_EQ(first.Packed().view(), "K07T00A");
  EXPECT_EQ(first.Readable().view(), "2007 TA");
  std::string unpacked;
  for (const int year : {1826, 1995, 2025}) {
    for (int index = 0; index < kDesignationsPerHalfMonth; ++index) {
      const ProvisionalDesignation designation{year, 23, index};
      ASSERT_TRUE(UnpackDesignation(designation.Packed(), unpacked))
          << designation.Packed().view();
      ASSERT_EQ(unpacked, designation.Readable().view()) << designation.Packed().view();
    }
  }
  EXPECT_EQ((ProvisionalDesignation{2007, 18, 619 * 25 + 24}).Packed().view(), "K07Tz9Z");
  EXPECT_EQ((ProvisionalDesignation{2007, 18, 619 * 25 + 24}).Readable().view(), "2007 TZ619");
}

TEST(ColumnLine, WritesFixedDecimalsRightAligned) {
  const struct {
    std::int64_t scaled;
    int decimals;
    std::size_t width;
    std::string_view text;
  } cases[] = {
      {334, 2, 5, " 3.34"},
      {-76, 2, 5, "-0.76"},
      {5, 2, 5, " 0.05"},
      {0, 5, 9, "  0.00000"},
      {794'013, 7, 9, "0.0794013"},
      {42, 0, 5, "   42"},
      {27'660'512, 7, 11, "  2.7660512"},
      {7'801'763'927, 7, 11, "780.1763927"},
  };
  for (const auto& c : cases) {
    ColumnLine line;
    line.PutFixed(10, c.width, c.scaled, c.decimals);
    EXPECT_EQ(line.view().substr(9, c.width), c.text) << c.scaled;
    EXPECT_EQ(Trim(line.view().substr(0, 9)), "");
    EXPECT_EQ(Trim(line.view().substr(9 + c.width)), "");
  }
}

}  // namespace
}  // namespace mpcorb::bench
