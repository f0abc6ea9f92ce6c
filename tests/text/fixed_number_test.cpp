// ReadFixedNumber gives what std::from_chars gives in fixed notation, over
// the forms a catalogue's columns hold and every short text of their characters.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "text/fixed_number.h"
#include "text/processor_level.h"
#if MPCORB_TEST_LAID_OUT_VECTOR
#include "laid_out_vector.h"
#endif
#include "text/text.h"

namespace mpcorb {
namespace {

std::optional<double> Library(std::string_view text) {
  text = Trim(text);
  double value = 0;
  const char* const last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || end != last || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

void ExpectAsLibrary(std::string_view text) {
  const std::optional<double> read = ReadFixedNumber(text);
  const std::optional<double> expected = Library(text);
  ASSERT_EQ(read.has_value(), expected.has_value()) << "\"" << text << "\"";
  if (read) {
    // The same double, bit for bit (the sign of zero included).
    ASSERT_EQ(std::signbit(*read), std::signbit(*expected)) << "\"" << text << "\"";
    ASSERT_EQ(*read, *expected) << "\"" << text << "\"";
  }
}

TEST(FixedNumber, ReadsAsTheLibraryReads) {
  for (const char* text :
       {"17.82", " 0.15", "2.7661234  ", "-0.5", "-0", "0", "00433", "7.", ".5", "-.5",
        "0.0794013", "0.21424651", "100.1234567", "12345678901234567890", "0.1234567890123456789",
        "9007199254740993", "1e5", "+5", "1x", "", " ", "-", ".", "..", "1..2", "1.2.3", "--1",
        "inf", "nan", "0x1A", "1,5", "\t3.5\r", "179769313486231570814527423731704356798070567525"
        "844996598917476803157260780028538760589558632766878171540458953514382464234321326889"
        "464182768467546703537516986049910576551282076245490090389328944075868508455133942304"
        "583236903222948165808559332123348274797826204144723168738177180919299881250404026184"
        "124858368.5"}) {
    ExpectAsLibrary(text);
  }
}

// Every text of up to four characters from the ones that matter, and many
// longer numbers.
TEST(FixedNumber, ReadsEveryShortTextAndManyLongOnes) {
  const std::string alphabet = "-.0159 x";
  std::string text;
  for (std::size_t length = 1; length <= 4; ++length) {
    std::size_t combinations = 1;
    for (std::size_t i = 0; i < length; ++i) combinations *= alphabet.size();
    for (std::size_t n = 0; n < combinations; ++n) {
      text.clear();
      for (std::size_t k = 0, rest = n; k < length; ++k, rest /= alphabet.size()) {
        text += alphabet[rest % alphabet.size()];
      }
      ExpectAsLibrary(text);
    }
  }
  std::mt19937_64 random(20261226);
  for (int i = 0; i < 200000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 19);
    const int point = static_cast<int>(random() % (digits + 1));
    text = random() % 4 == 0 ? "-" : "";
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    ExpectAsLibrary(text);
  }
}

// The reader of a column as the MPC lays it out reads those texts alone, and
// reads them as ReadFixedNumber does; each caller reads the rest by its rules.
TEST(FixedNumber, LaidOutColumnsAloneAndAsReadFixedNumberReadsThem) {
  struct Case {
    const char* text;
    bool laidOut;
  };
  const Case point2[] = {{" 3.40", true},  {"17.82", true},  {"00.15", true},  {"-0.15", false},
                         {" .15 ", false}, {"18.6 ", false}, {"   12", false}, {"1.805", false},
                         {" 1 .2", false}, {"     ", false}, {"  .15", false}, {"1x.00", false}};
  for (const Case& c : point2) {
    EXPECT_EQ((ReadLaidOutNumber<5, 2>(c.text).has_value()), c.laidOut) << '"' << c.text << '"';
  }
  const Case digits[] = {{"  123", true}, {"00433", true}, {" 12 3", false}, {"-1234", false},
                         {"     ", false}, {"123 ", false}};
  for (const Case& c : digits) {
    EXPECT_EQ((ReadLaidOutNumber<5, 5>(c.text).has_value()), c.laidOut) << '"' << c.text << '"';
  }
  // Every text of five of these characters: what is read is ReadFixedNumber's value.
  const std::string alphabet = " -.07";
  std::string text(5, ' ');
  for (std::size_t n = 0; n < 3125; ++n) {
    for (std::size_t k = 0, rest = n; k < 5; ++k, rest /= alphabet.size()) {
      text[k] = alphabet[rest % alphabet.size()];
    }
    for (const std::optional<double> read :
         {ReadLaidOutNumber<5, 2>(text.data()), ReadLaidOutNumber<5, 5>(text.data())}) {
      if (!read) continue;
      const std::optional<double> expected = ReadFixedNumber(text);
      ASSERT_TRUE(expected.has_value()) << '"' << text << '"';
      ASSERT_EQ(*read, *expected) << '"' << text << '"';
    }
  }
  // A column that the line does not reach is not read; one the line holds
  // with fewer than 16 characters from its start on is read alike.
  EXPECT_FALSE((ReadLaidOutColumn<5, 2>("00001    3.4", 9)));
  EXPECT_EQ((ReadLaidOutColumn<5, 2>("00001    13.40", 10)), 13.4);
  EXPECT_EQ((ReadLaidOutColumn<5, 2>("00001    13.40   0.15 K205V", 10)), 13.4);
}

// The reader of 16 bytes at once gives what the reader of a character at a
// time gives, in words and, where the processor runs that build, in a
// vector, for every layout of the record's columns, over texts of the
// characters that matter, laid out or nearly, whatever follows the column.
template <std::size_t kWidth, std::size_t kPoint>
void ExpectBothReadersAgree(std::mt19937_64& random) {
  SCOPED_TRACE(std::to_string(kWidth) + ", " + std::to_string(kPoint));
  const std::string alphabet = " -.0123456789x\t";
  char text[16];
  for (int n = 0; n < 100000; ++n) {
    std::memset(text, random() % 2 ? '7' : ' ', sizeof text);
    const std::size_t blanks = random() % (kPoint + 1);
    for (std::size_t i = 0; i < kWidth; ++i) {
      const bool any = random() % 8 == 0;
      text[i] = any ? alphabet[random() % alphabet.size()]
                : i == kPoint ? '.'
                : i < blanks  ? ' '
                              : static_cast<char>('0' + random() % 10);
    }
    const std::optional<double> one = ReadLaidOutNumber<kWidth, kPoint>(text);
    const std::optional<double> all = ReadLaidOutNumberIn16<kWidth, kPoint>(text);
    ASSERT_EQ(one.has_value(), all.has_value()) << '"' << std::string(text, kWidth) << '"';
    if (one) {
      ASSERT_EQ(*one, *all) << '"' << std::string(text, kWidth) << '"';
    }
#if MPCORB_TEST_LAID_OUT_VECTOR
    if (RunsX86_64V3()) {
      double value = 0;
      ASSERT_EQ(one.has_value(), ReadLaidOutInVector(kWidth, kPoint, text, &value))
          << '"' << std::string(text, kWidth) << "\" in a vector";
      if (one) {
        ASSERT_EQ(*one, value) << '"' << std::string(text, kWidth) << "\" in a vector";
      }
    }
#endif
  }
}

TEST(FixedNumber, LaidOutColumnsReadAlikeAWordOrACharacterAtATime) {
  std::mt19937_64 random(20261226);
  ExpectBothReadersAgree<5, 2>(random);    // H, G
  ExpectBothReadersAgree<9, 3>(random);    // M, peri, node, incl
  ExpectBothReadersAgree<9, 1>(random);    // e
  ExpectBothReadersAgree<11, 2>(random);   // n
  ExpectBothReadersAgree<11, 3>(random);   // a
  ExpectBothReadersAgree<5, 5>(random);    // obs
  ExpectBothReadersAgree<3, 3>(random);    // opp
  ExpectBothReadersAgree<4, 1>(random);    // rms
}

}  // namespace
}  // namespace mpcorb
