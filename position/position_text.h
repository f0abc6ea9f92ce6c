#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "motion/night_events.h"
#include "motion/sky_place.h"
#include "motion/utc_time.h"

// The figures of a place as the Position part and its table write them, with
// the user's decimal separator; plain C++ so that they can be checked alone.
namespace mpcorb {

// Right ascension in hours, minutes and seconds of time, "05 34 31.94"; the
// seconds rounded to hundredths, carried into the minutes and hours.
std::string RightAscensionText(double raDeg, char decimalSeparator = '.');
// Declination with its sign in degrees, minutes and seconds of arc, "+22 00 52.2",
// "-00 30 00.0"; the seconds rounded to tenths.
std::string DeclinationText(double decDeg, char decimalSeparator = '.');
// "1.234567 au"
std::string AuText(double au, char decimalSeparator = '.');
// "123.4°" (the degree sign in UTF-8), and with `signed` "+12.3°".
std::string DegreesText(double degrees, char decimalSeparator = '.', bool withSign = false);
// "11.23", or "no H in the record" without a magnitude.
std::string MagnitudeText(const std::optional<double>& magnitudeV, char decimalSeparator = '.');
// "1.234\"/min toward 123.4°": the rate on the sky and the position angle,
// counted from north through east.
std::string MotionText(double arcsecPerMin, double positionAngleDeg, char decimalSeparator = '.');
// "UT" for a time before 1960, when UTC was not yet kept, else "UTC".
std::string_view TimeScaleName(UtcInstant time);
// An event's date and time to the second in UTC (UT before 1960):
// "2026-12-26 23:59:31 UTC".
std::string EventTimeText(UtcInstant time);
// Rises, Transits and Sets as the part shows them: each the date and time of
// its event, or what the object does instead.
struct NightEventTexts {
  std::string rises, transits, sets;
};
NightEventTexts NightEventText(const NightEvents& events);

}  // namespace mpcorb
