#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The osculation epoch of a catalogue line (columns 21-25, packed, such as K205V
// for 31 May 2020) turned into the Julian date of 0h on that day.
namespace mpcorb {

// Day numbers count the days from 1 January 1600 (day 0) in the Gregorian calendar.
inline constexpr int kFirstYear = 1600;
inline constexpr int kLastYear = 3999;

// The value of one character of a packed epoch (its century, month or day):
// '0'-'9' give 0-9, 'A'-'Z' and 'a'-'z' give 10-35, every other byte -1. Packed
// designations and numbers read small letters otherwise, as 36-61.
int EpochDigitValue(char c) noexcept;

// The day number of a valid Gregorian date of the years 1600 to 3999; no value
// for any other year, month or day.
std::optional<std::int32_t> DayNumberOfDate(int year, int month, int day) noexcept;

// A day of the Gregorian calendar.
struct CalendarDate {
  int year = 0;
  int month = 0;  // [1, 12]
  int day = 0;    // [1, 31]
  bool operator==(const CalendarDate&) const = default;
};

// The date of a day number from 0 (1 January 1600) on: the inverse of
// DayNumberOfDate, and the Gregorian date beyond the year 3999.
CalendarDate DateOfDayNumber(std::int32_t dayNumber) noexcept;

// The astronomical Julian date at 0h of a day: day number - 0.5 + 2305448.
double DayNumberToJulianDate(std::int32_t dayNumber) noexcept;

// The day number of a packed epoch: century letter (I, J, K for 1800, 1900,
// 2000), two digits of the year, month and day as packed characters (K205V is
// 31 May 2020). No value where the epoch has fewer than five characters or names
// no valid date. This is the reading every use of the epoch shares.
std::optional<std::int32_t> PackedEpochDayNumber(std::string_view packedEpoch) noexcept;

// The Julian date of a packed epoch as seven digits, the decimal separator and
// 5 (2459000.5 for K205V); the empty text where PackedEpochDayNumber gives no
// value. Never throws.
std::string UnpackEpoch(std::string_view packedEpoch, char decimalSeparator = '.');

}  // namespace mpcorb
