#include "motion/night_events.h"

#include <cmath>
#include <numbers>

#include "motion/place_years.h"
#include "motion/sky_place.h"

namespace mpcorb {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
// The airless altitude at which a point rises or sets: 34' of refraction at the horizon.
constexpr double kRiseAltitudeDeg = -34.0 / 60.0;

// The time in [t0, t1] (days, as offsets in one UTC day) where f crosses 0,
// given f0 and f1 of opposite signs: the Illinois form of false position, to
// a tenth of a second.
template <typename F>
double Crossing(F f, double t0, double t1, double f0, double f1) {
  constexpr double kToleranceDays = 0.1 / 86400.0;
  int side = 0;
  double t = t0;
  for (int iteration = 0; iteration < 60 && t1 - t0 > kToleranceDays; ++iteration) {
    t = (t0 * f1 - t1 * f0) / (f1 - f0);
    const double ft = f(t);
    if ((ft > 0) == (f1 > 0)) {
      t1 = t;
      f1 = ft;
      if (side == -1) f0 *= 0.5;
      side = -1;
    } else {
      t0 = t;
      f0 = ft;
      if (side == 1) f1 *= 0.5;
      side = 1;
    }
    if (ft == 0) break;
  }
  return t;
}

}  // namespace

RiseTransitSet RiseTransitSetOn(ObjectMotion& motion, UtcInstant day, const Site& site) {
  RiseTransitSet result;
  const auto midnight = UtcMidnight(UtcDate(day));
  if (!midnight || !InPlaceYears(*midnight)) return result;
  const auto at = [&](double offsetDays) {
    return HorizontalAt(motion, AddDays(*midnight, offsetDays), site);
  };
  const double riseAltitudeRad = kRiseAltitudeDeg * kRadPerDeg;
  const auto aboveRise = [&](double offsetDays) {
    return at(offsetDays).altitudeRad - riseAltitudeRad;
  };
  const auto hourAngle = [&](double offsetDays) { return at(offsetDays).hourAngleRad; };
  // Hourly samples bracket every crossing of an object that does not rise and
  // set again within the hour.
  constexpr int kSamples = 24;
  Horizontal previous = at(0);
  bool anyAbove = previous.altitudeRad > riseAltitudeRad;
  bool anyBelow = !anyAbove;
  for (int sample = 1; sample <= kSamples; ++sample) {
    const double t0 = (sample - 1) / double(kSamples), t1 = sample / double(kSamples);
    const Horizontal next = at(t1);
    const double f0 = previous.altitudeRad - riseAltitudeRad;
    const double f1 = next.altitudeRad - riseAltitudeRad;
    (f1 > 0 ? anyAbove : anyBelow) = true;
    if (f0 <= 0 && f1 > 0 && !result.rises) {
      result.rises = AddDays(*midnight, Crossing(aboveRise, t0, t1, f0, f1));
    } else if (f0 > 0 && f1 <= 0 && !result.sets) {
      result.sets = AddDays(*midnight, Crossing(aboveRise, t0, t1, f0, f1));
    }
    // The upper transit: the hour angle rises through 0 (not through its
    // wrap from +pi to -pi).
    if (previous.hourAngleRad < 0 && next.hourAngleRad >= 0 &&
        next.hourAngleRad - previous.hourAngleRad < std::numbers::pi && !result.transits) {
      result.transits =
          AddDays(*midnight, Crossing(hourAngle, t0, t1, previous.hourAngleRad, next.hourAngleRad));
    }
    previous = next;
  }
  result.alwaysUp = !anyBelow;
  result.neverUp = !anyAbove;
  return result;
}

}  // namespace mpcorb
