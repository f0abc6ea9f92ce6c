#pragma once

#include <optional>
#include <string>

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
// The UTC time of day of an event, "18:42", rounded to the minute.
std::string TimeOfDayText(UtcInstant time);
// Rises, Transits and Sets as the part shows them: a time of day, or what the
// object does on that date.
struct RiseTransitSetTexts {
  std::string rises, transits, sets;
};
RiseTransitSetTexts RiseTransitSetText(const RiseTransitSet& events);

}  // namespace mpcorb
