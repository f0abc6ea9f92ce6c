#include "astronomy/epoch.h"

#include "text/fixed_text.h"
#include "text/text.h"

namespace mpcorb {
namespace {

constexpr bool IsLeapYear(int year) noexcept {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr int DaysInMonth(int year, int month) noexcept {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1 March of year 0 (proleptic Gregorian) to the given date; the
// algorithm days_from_civil of H. Hinnant, "chrono-Compatible Low-Level Date
// Algorithms", shifted so that only positive years occur.
constexpr std::int64_t DaysFromMarchOfYearZero(int year, int month, int day) noexcept {
  const int y = month <= 2 ? year - 1 : year;                  // years start in March
  const int era = y / 400;                                      // y >= 0 here
  const int yearOfEra = y - era * 400;                          // [0, 399]
  const int monthFromMarch = month > 2 ? month - 3 : month + 9;  // [0, 11]
  const int dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;             // [0, 365]
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;  // [0, 146096]
  return static_cast<std::int64_t>(era) * 146097 + dayOfEra;
}

constexpr std::int64_t kFirstDay = DaysFromMarchOfYearZero(kFirstYear, 1, 1);

// The date `days` after 1 March of year 0; civil_from_days of the same paper,
// for days >= 0.
constexpr CalendarDate DateFromMarchOfYearZero(std::int64_t days) noexcept {
  const std::int64_t era = days / 146097;
  const int dayOfEra = static_cast<int>(days - era * 146097);                      // [0, 146096]
  const int yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;  // [0, 399]
  const int dayOfYear =
      dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);  // [0, 365]
  const int monthFromMarch = (5 * dayOfYear + 2) / 153;                            // [0, 11]
  const int day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;                  // [1, 31]
  const int month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;  // [1, 12]
  const int year = static_cast<int>(era * 400) + yearOfEra + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

constexpr std::optional<std::int32_t> DayNumber(int year, int month, int day) noexcept {
  if (year < kFirstYear || year > kLastYear || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  return static_cast<std::int32_t>(DaysFromMarchOfYearZero(year, month, day) - kFirstDay);
}

static_assert(DayNumber(1600, 1, 1) == 0);
static_assert(DayNumber(2000, 1, 1) == 146097);
static_assert(DayNumber(2020, 5, 31) == 153553);
static_assert(DayNumber(3599, 12, 31) == 730484);
static_assert(!DayNumber(1900, 2, 29) && DayNumber(2000, 2, 29));
static_assert(DateFromMarchOfYearZero(kFirstDay + 153553) == CalendarDate{2020, 5, 31});
static_assert(DateFromMarchOfYearZero(kFirstDay + 730484) == CalendarDate{3599, 12, 31});

}  // namespace

int EpochDigitValue(char c) noexcept {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return c - 55;
  if (c >= '0' && c <= '9') return c - '0';
  return -1;
}

std::optional<std::int32_t> DayNumberOfDate(int year, int month, int day) noexcept {
  return DayNumber(year, month, day);
}

CalendarDate DateOfDayNumber(std::int32_t dayNumber) noexcept {
  return DateFromMarchOfYearZero(kFirstDay + dayNumber);
}

double DayNumberToJulianDate(std::int32_t dayNumber) noexcept {
  return dayNumber - 0.5 + 2305448;
}

std::optional<std::int32_t> PackedEpochDayNumber(std::string_view packedEpoch) noexcept {
  if (packedEpoch.size() < 5) return std::nullopt;
  const auto yearInCentury = ReadInteger(packedEpoch.substr(1, 2));  // [-9, 99]
  if (!yearInCentury) return std::nullopt;
  const int century = EpochDigitValue(packedEpoch[0]);  // [-1, 35]
  const int month = EpochDigitValue(packedEpoch[3]);
  const int day = EpochDigitValue(packedEpoch[4]);
  // A date text mm/dd/yyyy built of these values reads as a date exactly when
  // the values themselves make a valid date, so the text is never built.
  return DayNumberOfDate(century * 100 + *yearInCentury, month, day);
}

std::string UnpackEpoch(std::string_view packedEpoch, char decimalSeparator) {
  const std::optional<std::int32_t> dayNumber = PackedEpochDayNumber(packedEpoch);
  if (!dayNumber) return {};

  return FixedText(DayNumberToJulianDate(*dayNumber), 1, decimalSeparator);
}

}  // namespace mpcorb
