#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "astronomy/epoch.h"

// Instants in UTC as ERFA holds them, read from and written as ISO 8601 text,
// and their Terrestrial Time. Any thread may call these at any time.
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
// a second 60 only where eraDtf2d accepts a leap second). Years 1000 to 9999:
// a later date than SkyPlaceAt serves is a time, refused there for its range.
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
// From 1900 to 1959, where UTC is not defined, the time is read as UT and TT-UT
// is Espenak and Meeus' (TtBeyondErfaSeconds); before 1900 TT-UT is 32.184 s.
double TtJulianDate(UtcInstant time);

// How much later TtJulianDate puts the TT of `time` than ERFA's own UTC to TT
// does, in seconds: 0 from 1960 on and before 1900; from 1900 to 1959, where
// ERFA takes TAI-UTC as 0 and so TT-UT as 32.184 s, the measured TT-UT less
// 32.184 s, by the polynomials of Espenak and Meeus, "Five Millennium Canon of
// Solar Eclipses" (NASA/TP-2006-214141), section 2.6: -35 s in 1900, +1 s in 1959.
double TtBeyondErfaSeconds(UtcInstant time);

// The UTC instant of a Terrestrial Time Julian date: the inverse of TtJulianDate.
UtcInstant UtcOfTt(double ttJulianDate);

// The calendar date (UTC) on which an instant falls.
CalendarDate UtcDate(UtcInstant time);

// 0h UTC of a calendar date; no value for an invalid date.
std::optional<UtcInstant> UtcMidnight(CalendarDate date);

// The fraction of the UTC day elapsed at `time`, [0, 1).
double UtcDayFraction(UtcInstant time);

}  // namespace mpcorb
