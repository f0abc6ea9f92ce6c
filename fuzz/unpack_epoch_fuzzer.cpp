// UnpackEpoch over any text and any decimal separator: the result is empty or
// seven digits, the separator and 5, and it is the Julian date of the day the
// five characters name, computed here by another route.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "astronomy/epoch.h"
#include "fuzz/property_check.h"
#include "text/text.h"

namespace {

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// '0'-'9' are 0-9, letters of either case 10-35, anything else names nothing.
std::optional<int> PackedValue(char c) noexcept {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return std::nullopt;
}

bool IsLeapYear(long year) noexcept {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The Julian day number (noon) of a Gregorian date, after Fliegel and Van
// Flandern, Communications of the ACM 11 (1968) 657: a formula unrelated to
// the day counting of the decoder.
long JulianDayNumber(long year, long month, long day) noexcept {
  const long a = (month - 14) / 12;
  return (1461 * (year + 4800 + a)) / 4 + (367 * (month - 2 - 12 * a)) / 12 -
         (3 * ((year + 4900 + a) / 100)) / 4 + day - 32075;
}

// The seven digits of the Julian date at 0h of the day the epoch names, or no
// value where it names none.
std::optional<std::string> ExpectedDigits(std::string_view epoch) {
  if (epoch.size() < 5) return std::nullopt;
  const auto yearInCentury = mpcorb::ReadInteger(epoch.substr(1, 2));
  const auto century = PackedValue(epoch[0]);
  const auto month = PackedValue(epoch[3]);
  const auto day = PackedValue(epoch[4]);
  if (!yearInCentury || !century || !month || !day) return std::nullopt;
  const long year = *century * 100L + *yearInCentury;
  static constexpr int kMonthLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1600 || year > 3999 || *month < 1 || *month > 12 || *day < 1) return std::nullopt;
  const int length = *month == 2 && IsLeapYear(year) ? 29 : kMonthLength[*month - 1];
  if (*day > length) return std::nullopt;
  // The day begins half a day before the noon the day number counts from.
  return std::to_string(JulianDayNumber(year, *month, *day) - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using mpcorb::fuzz::Require;
  if (size == 0 || size > 64) return 0;
  // The first byte is the user's decimal separator; the rest is the epoch text.
  const char separator = static_cast<char>(data[0]);
  const std::string_view epoch = mpcorb::fuzz::AsText(data + 1, size - 1);

  const std::string result = mpcorb::UnpackEpoch(epoch, separator);
  Require(result.size() <= mpcorb::kMaxTextLength, "result of at most 255 characters", result);
  const std::optional<std::string> expected = ExpectedDigits(epoch);
  if (result.empty()) {
    Require(!expected, "an empty result only where the epoch names no day", epoch);
    return 0;
  }

  Require(result.size() == 9, "nine characters", result);
  for (std::size_t i = 0; i < 7; ++i) Require(IsDigit(result[i]), "seven digits first", result);
  Require(result[7] == separator, "the decimal separator after the digits", result);
  Require(result[8] == '5', "0h of a day ends in one half", result);
  Require(expected.has_value(), "a date only where the epoch names a day", epoch);
  Require(result.substr(0, 7) == *expected, "the Julian date of the day the epoch names", epoch);
  return 0;
}
