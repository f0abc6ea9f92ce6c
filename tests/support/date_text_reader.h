#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "astronomy/epoch.h"

// The general way to the day number of an epoch: its values written as a date
// text and read back by a picture, as a date library reads one. The decoder
// computes the day number from the values themselves; the tests check that both
// ways agree.
namespace mpcorb::testing {

// Reads a run of decimal digits that fills all of `digits`; no value where it is
// empty, holds anything else, or names a number beyond int.
inline std::optional<int> ReadDigits(std::string_view digits) noexcept {
  if (digits.empty()) return std::nullopt;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    const int digit = c - '0';
    if (value > (std::numeric_limits<int>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// Reads a date text by a picture: 'm', 'd' and 'y' runs stand for the decimal
// digits of month, day and year, every other picture character must stand as
// it is ("mm/dd/yyyy" reads 05/31/2020). A year of one or two digits is put in
// the century window that starts at `epochYear`. No value where the text does
// not fit the picture or names no valid date (DayNumberOfDate).
inline std::optional<std::int32_t> DateTextToDayNumber(std::string_view picture,
                                                       std::string_view dateText,
                                                       int epochYear) noexcept {
  if (dateText.size() != picture.size()) return std::nullopt;
  int month = -1;
  int day = -1;
  int year = -1;
  std::size_t yearDigits = 0;
  for (std::size_t at = 0; at < picture.size();) {
    const char field = picture[at];
    std::size_t end = at;
    while (end < picture.size() && picture[end] == field) ++end;
    const std::string_view text = dateText.substr(at, end - at);
    if (field == 'm' || field == 'd' || field == 'y') {
      const std::optional<int> value = ReadDigits(text);
      if (!value) return std::nullopt;
      (field == 'm' ? month : field == 'd' ? day : year) = *value;
      if (field == 'y') yearDigits = text.size();
    } else if (text != picture.substr(at, end - at)) {
      return std::nullopt;
    }
    at = end;
  }
  if (yearDigits <= 2 && year >= 0) {
    // A short year lies in the hundred years that begin with the epoch year.
    year += epochYear / 100 * 100;
    if (year < epochYear) year += 100;
  }
  return DayNumberOfDate(year, month, day);
}

// A value written in decimal with "0" in front where it is 9 or less, so that -1
// is written 0-1.
inline std::string TwoDigits(int value) {
  return (value <= 9 ? "0" : "") + std::to_string(value);
}

// The date text of the values of an epoch, month/day/year: 31 May 2020 is
// 05/31/2020, the year in decimal without leading zeros.
inline std::string DateText(int year, int month, int day) {
  return TwoDigits(month) + "/" + TwoDigits(day) + "/" + std::to_string(year);
}

}  // namespace mpcorb::testing
