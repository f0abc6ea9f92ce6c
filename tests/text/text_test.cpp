#include "text/text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace mpcorb {
namespace {

using namespace std::string_view_literals;

TEST(Columns, TakesWhatTheLineHolds) {
  const std::string_view line = "abcdefgh";
  EXPECT_EQ(Columns(line, 1, 3), "abc");
  EXPECT_EQ(Columns(line, 6, 5), "fgh");  // the line ends inside the columns
  EXPECT_EQ(Columns(line, 8, 1), "h");
  EXPECT_EQ(Columns(line, 9, 4), "");  // the line ends before them
  EXPECT_EQ(Columns("", 1, 7), "");
}

TEST(Trim, RemovesControlCharactersAndBlanksAtBothEndsOnly) {
  EXPECT_EQ(Trim("  A0345 "), "A0345");
  EXPECT_EQ(Trim("\t\r\x01 x y\x1f \x20"), "x y");
  EXPECT_EQ(Trim("a\tb"), "a\tb");
  EXPECT_EQ(Trim("\xE9t\xE9 "), "\xE9t\xE9");  // codes above 127 stay
  EXPECT_EQ(Trim("\x7f"), "\x7f");
  EXPECT_EQ(Trim(" \t "), "");
  EXPECT_EQ(Trim("\0a\0"sv), "a");
}

TEST(ReadInteger, ReadsDecimalAndHexadecimalTexts) {
  struct Case {
    std::string_view text;
    std::optional<std::int32_t> value;
  };
  const Case cases[] = {
      {"433", 433},
      {"  433", 433},            // leading blanks are skipped
      {"+433", 433},
      {"-5", -5},
      {"0000433", 433},
      {"0", 0},
      {"-0", 0},
      {"$1B1", 433},
      {"x1b1", 433},
      {"X1B1", 433},
      {"0x1b1", 433},
      {"0X1B1", 433},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$7FFFFFFF", 2147483647},
      {"2147483648", std::nullopt},  // beyond 32 bits
      {"$80000000", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"433 ", std::nullopt},  // nothing may follow
      {"\t433", std::nullopt},  // only blanks are skipped
      {"4 33", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"-$10", std::nullopt},  // no sign before a hexadecimal prefix
      {"+ 5", std::nullopt},
      {"1e3", std::nullopt},
      {"K07T00A", std::nullopt},
      {"$G", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadInteger(c.text), c.value) << "text '" << c.text << "'";
  }
}

}  // namespace
}  // namespace mpcorb
