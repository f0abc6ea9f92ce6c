/*
 * Turns the numbers of a sky position into the strings shown to the user. The two sexagesimal
 * functions round the angle once to a whole number of the smallest unit shown and then split that
 * integer, so a carry runs through seconds, minutes and hours or degrees, and no field can read
 * 60. The other figures go through FixedText, and the degree figures share DegreesText for the
 * sign and unit. The functions hold no state and return UTF-8.
 */
#include "position/position_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "text/fixed_text.h"

namespace mpcorb {
namespace {

std::string TwoDigits(std::int64_t value) {
  char text[24];  // room for any int64
  std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
  return text;
}

// "ss.s..." with `decimals` decimals of `fraction` units of one second.
std::string Seconds(std::int64_t units, int decimals, char decimalSeparator) {
  // Expects at least one decimal. The remainder loses its leading zeros as a number, so they are
  // put back: 3105 units with 2 decimals give "31", the separator, then "0" and "5".
  std::int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  std::string text = TwoDigits(units / scale) + decimalSeparator;
  std::string fraction = std::to_string(units % scale);
  text.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
  return text + fraction;
}

constexpr std::string_view kDegreeSign = "\xC2\xB0";

}  // namespace

std::string RightAscensionText(double raDeg, char decimalSeparator) {
  // Hundredths of a second of time in a day: [0, 8640000).
  constexpr std::int64_t kPerDay = 24LL * 3600 * 100;
  // The modulo follows the rounding, because rounding can reach a full day: 359.99999 degrees is
  // 8639999.76 hundredths, rounds to 8640000 and wraps to 00 00 00.00. The remainder keeps the
  // sign of its input, so a negative angle is moved up by a day.
  std::int64_t units = std::llround(raDeg / 15.0 * 3600.0 * 100.0) % kPerDay;
  if (units < 0) units += kPerDay;
  // For example 2007194 units: 5 hours, 334 minutes in all or 34 past the hour, and 3194 left
  // over, which reads 05 34 31.94.
  const std::int64_t hours = units / 360000;
  const std::int64_t minutes = units / 6000 % 60;
  return TwoDigits(hours) + ' ' + TwoDigits(minutes) + ' ' +
         Seconds(units % 6000, 2, decimalSeparator);
}

std::string DeclinationText(double decDeg, char decimalSeparator) {
  // Tenths of a second of arc: [0, 3240000] for [0, 90] degrees.
  const std::int64_t units = std::llround(std::fabs(decDeg) * 3600.0 * 10.0);
  // The sign is kept apart from the degrees, where -0.5 would lose it as a whole number 0. It is
  // taken after rounding: -0.00001 degrees is 0 units and gets a plus.
  const char sign = decDeg < 0 && units > 0 ? '-' : '+';
  const std::int64_t degrees = units / 36000;
  const std::int64_t minutes = units / 600 % 60;
  return sign + TwoDigits(degrees) + ' ' + TwoDigits(minutes) + ' ' +
         Seconds(units % 600, 1, decimalSeparator);
}

std::string AuText(double au, char decimalSeparator) {
  return FixedText(au, 6, decimalSeparator) + " au";
}

std::string DegreesText(double degrees, char decimalSeparator, bool withSign) {
  std::string text = FixedText(degrees, 1, decimalSeparator);
  // FixedText writes a minus itself, so just the plus is added here; the check for empty text
  // avoids a lone "+".
  if (withSign && !text.empty() && text[0] != '-') text.insert(0, 1, '+');
  if (text == "-0.0" || text == "-0,0") text[0] = '+';
  return text + std::string(kDegreeSign);
}

std::string MagnitudeText(const std::optional<double>& magnitudeV, char decimalSeparator) {
  if (!magnitudeV) return "no H in the record";
  return FixedText(*magnitudeV, 2, decimalSeparator);
}

std::string MotionText(double arcsecPerHour, double positionAngleDeg, char decimalSeparator) {
  return FixedText(arcsecPerHour, 2, decimalSeparator) + "\"/h, PA " +
         DegreesText(positionAngleDeg, decimalSeparator);
}

std::string ElongationText(double elongationDeg, bool eastOfSun, char decimalSeparator) {
  return DegreesText(elongationDeg, decimalSeparator) + (eastOfSun ? " east" : " west");
}

std::string SunAltitudeText(double sunAltitudeDeg, Twilight twilight, char decimalSeparator) {
  // Indexed by the enumerator's number, so the order and count of these names must follow
  // Twilight's.
  static constexpr std::string_view kSkies[] = {"day", "civil twilight", "nautical twilight",
                                                "astronomical twilight", "night"};
  return DegreesText(sunAltitudeDeg, decimalSeparator, true) + " (" +
         std::string(kSkies[static_cast<int>(twilight)]) + ")";
}

std::string MoonText(double angleDeg, double illuminatedFraction, char decimalSeparator) {
  return DegreesText(angleDeg, decimalSeparator) + " away, " +
         std::to_string(std::lround(illuminatedFraction * 100)) + "% lit";
}

std::string ConstellationText(const ConstellationName& constellation) {
  return std::string(constellation.name) + " (" + std::string(constellation.abbreviation) + ")";
}

std::string_view TimeScaleName(UtcInstant time) {
  return UtcDate(time).year < 1960 ? "UT" : "UTC";
}

std::string EventTimeText(UtcInstant time) {
  return UtcTimeText(time) + ' ' + std::string(TimeScaleName(time));
}

NightEventTexts NightEventText(const NightEvents& events,
                               const std::function<std::string(UtcInstant)>& timeText) {
  // Tested first, so an object that never rises gets the same words in all three fields and
  // timeText is not called.
  if (events.neverRises) return {"never rises", "never rises", "never rises"};
  const auto shown = [&](const std::optional<UtcInstant>& time, const char* otherwise) {
    return time ? timeText(*time) : std::string(otherwise);
  };
  // A circumpolar object may still have a transit, and its time is shown; the set field has fixed
  // words whatever events.sets holds.
  if (events.neverSets) {
    return {shown(events.rises, "never sets"), shown(events.transits, "none"),
            "never sets (circumpolar)"};
  }
  return {shown(events.rises, "none"), shown(events.transits, "none"),
          shown(events.sets, "none")};
}

}  // namespace mpcorb
