#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "astronomy/epoch.h"

// Instants in UTC as ERFA holds them, read from and written as ISO 8601 text,
// and their Terrestrial Time.
namespace mpcorb {

// An instant as ERFA's two-part quasi Julian date in UTC (the form eraDtf2d
// gives: jd1 + jd2, with a day of a leap second stretched to 86401 s).
struct UtcInstant {
  double jd1 = 0, jd2 = 0;
};

// The instant that `text` names: "2026-12-26 21:30:00" or "2026-12-26T21:30:00",
// whose seconds may carry a fraction ("21:30:00.25"), or "2026-12-26 21:30"
// without seconds. Blanks around the text are ignored. No value for any other
// text or for an invalid date or time of day (a month 13, 24:00, a second 61;
// a second 60 only where eraDtf2d accepts a leap second). Years 1000 to 3999.
std::optional<UtcInstant> ReadUtcTime(std::string_view text);

// The instant as "2026-12-26 21:30:00", to the whole second (rounded), with
// `between` (' ' or 'T') between the date and the time of day.
std::string UtcTimeText(UtcInstant time, char between = ' ');

// Now, by the system clock, to the second.
UtcInstant UtcNow();

// The instant `days` later (earlier where negative), days of 86400 s counted in
// the quasi Julian date, as a table steps.
UtcInstant AddDays(UtcInstant time, double days);

// The Terrestrial Time Julian date of a UTC instant (eraUtctai, eraTaitt) in one
// double: some 40 us of resolution, a few arc milliseconds of any motion here.
// Before 1960, where UTC is not defined, ERFA takes TAI-UTC as 0: the time is
// then read as UT with TT-UT 32.184 s, which was -3 s in 1900 and 33 s in 1960.
double TtJulianDate(UtcInstant time);

// The UTC instant of a Terrestrial Time Julian date: the inverse of TtJulianDate.
UtcInstant UtcOfTt(double ttJulianDate);

// The calendar date (UTC) on which an instant falls.
CalendarDate UtcDate(UtcInstant time);

// 0h UTC of a calendar date; no value for an invalid date.
std::optional<UtcInstant> UtcMidnight(CalendarDate date);

// The fraction of the UTC day elapsed at `time`, [0, 1).
double UtcDayFraction(UtcInstant time);

}  // namespace mpcorb
