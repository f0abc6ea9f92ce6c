#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "motion/constellation_boundaries.h"
#include "motion/night_events.h"
#include "motion/sky_place.h"
#include "motion/sun_and_moon.h"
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
// "74.08\"/h, PA 123.5°": the rate on the sky in arcseconds an hour and its
// position angle, counted from north through east.
std::string MotionText(double arcsecPerHour, double positionAngleDeg, char decimalSeparator = '.');
// "120.5° east" (of the Sun: the evening sky) or "35.0° west".
std::string ElongationText(double elongationDeg, bool eastOfSun, char decimalSeparator = '.');
// "-12.3° (astronomical twilight)": the Sun's altitude and the sky it makes.
std::string SunAltitudeText(double sunAltitudeDeg, Twilight twilight, char decimalSeparator = '.');
// "45.6° away, 87% lit": the Moon's angle from the object and its lit fraction.
std::string MoonText(double angleDeg, double illuminatedFraction, char decimalSeparator = '.');
// "Taurus (Tau)"
std::string ConstellationText(const ConstellationName& constellation);
// "UT" for a time before 1960, when UTC was not yet kept, else "UTC".
std::string_view TimeScaleName(UtcInstant time);
// An event's date and time to the second in UTC (UT before 1960):
// "2026-12-26 23:59:31 UTC".
std::string EventTimeText(UtcInstant time);
// Rises, Transits and Sets as the part shows them: each the date and time of
// its event as `timeText` writes it, or what the object does instead.
struct NightEventTexts {
  std::string rises, transits, sets;
};
NightEventTexts NightEventText(const NightEvents& events,
                               const std::function<std::string(UtcInstant)>& timeText);

}  // namespace mpcorb
