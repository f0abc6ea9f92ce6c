/*
 * Samples an object's and the Sun's altitude over one stretch of time. The stretch begins as the
 * day centred on the given time, and sunset and sunrise replace its ends where both exist. Even
 * steps then cover it, both ends included.
 */
#include "motion/altitude_night.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "motion/night_events.h"
#include "motion/place_years.h"
#include "motion/sky_place.h"
#include "motion/sun_and_moon.h"

namespace mpcorb {
namespace {

constexpr double kSampleDays = 10.0 / 1440.0;

double DaysBetween(UtcInstant later, UtcInstant earlier) {
  return (later.jd1 - earlier.jd1) + (later.jd2 - earlier.jd2);
}

}  // namespace

AltitudeNight AltitudesThroughTheNight(ObjectMotion& motion, UtcInstant time, const Site& site) {
  AltitudeNight night;
  night.time = time;
  night.from = AddDays(time, -0.5);
  night.to = AddDays(time, 0.5);
  // Both ends must pass, so a time within half a day of the limits gets no samples either.
  if (!InPlaceYears(night.from) || !InPlaceYears(night.to)) return night;
  const Night sun = NightAround(time, site);
  if (sun.sunset && sun.sunrise) {
    night.sunsetAndSunrise = true;
    // The time in the day before the night: the plot starts there.
    night.from = DaysBetween(time, *sun.sunset) < 0 ? time : *sun.sunset;
    night.to = *sun.sunrise;
  }
  const double spanDays = DaysBetween(night.to, night.from);
  // Rounding up keeps a step at ten minutes or less: 0.41 days makes 59.04, so 60 steps and 61
  // samples. The minimum of one keeps the division by count defined.
  const int count = std::max(1, static_cast<int>(std::ceil(spanDays / kSampleDays)));
  night.samples.reserve(static_cast<std::size_t>(count) + 1);
  for (int index = 0; index <= count; ++index) {
    const double offset = spanDays * index / count;
    const UtcInstant at = AddDays(night.from, offset);
    const double objectRad = HorizontalAt(motion, at, site).altitudeRad;
    night.samples.push_back({offset, objectRad * 180 / std::numbers::pi, SunAltitudeDeg(at, site)});
  }
  return night;
}

}  // namespace mpcorb
