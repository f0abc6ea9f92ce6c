#include "motion/night_events.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "motion/place_years.h"
#include "motion/sky_place.h"
#include "motion/sun_and_moon.h"

namespace mpcorb {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kPi = std::numbers::pi;
// Samples half an hour apart bracket every crossing but those of a grazing
// pass, which the samples at the transits catch.
constexpr double kSampleDays = 1.0 / 48.0;
// A pass that holds the time began within a day before it and ends within a
// day after it; the next one begins within a day and ends a day later still.
// The margin covers the day's lag of a fast object.
constexpr double kDayWithMargin = 1.1;

// The offset in [t0, t1] (days) where f crosses 0, given f0 and f1 of opposite
// signs: the Illinois form of false position, to a tenth of a second.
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

// The angle wrapped into (-pi, pi].
double Wrapped(double angleRad) {
  return angleRad - 2 * kPi * std::ceil((angleRad - kPi) / (2 * kPi));
}

struct Sample {
  double offsetDays = 0;
  double aboveRad = 0;  // the altitude less the rising altitude
  double hourAngleRad = 0;
};

// The times (offsets in days from `base`) where `above` turns positive (rising)
// and negative (setting), and the upper transits, over [fromDays, toDays].
struct Crossings {
  std::vector<double> rises, sets, transits;
};

template <typename Place>
Crossings CrossingsOver(Place place, double fromDays, double toDays) {
  std::vector<Sample> samples;
  const int count = static_cast<int>(std::ceil((toDays - fromDays) / kSampleDays));
  for (int index = 0; index <= count; ++index) {
    samples.push_back(place(std::min(fromDays + index * kSampleDays, toDays)));
  }
  Crossings found;
  const auto hourAngle = [&](double t) { return place(t).hourAngleRad; };
  const auto fromLowerTransit = [&](double t) { return Wrapped(place(t).hourAngleRad - kPi); };
  std::vector<Sample> transits;
  for (std::size_t index = 1; index < samples.size(); ++index) {
    const Sample& a = samples[index - 1];
    const Sample& b = samples[index];
    if (a.hourAngleRad < 0 && b.hourAngleRad >= 0 && b.hourAngleRad - a.hourAngleRad < kPi) {
      const double t = Crossing(hourAngle, a.offsetDays, b.offsetDays, a.hourAngleRad,
                                b.hourAngleRad);
      found.transits.push_back(t);
      transits.push_back(place(t));
    } else if (b.hourAngleRad - a.hourAngleRad < -kPi) {
      const double lowerA = Wrapped(a.hourAngleRad - kPi), lowerB = Wrapped(b.hourAngleRad - kPi);
      transits.push_back(
          place(Crossing(fromLowerTransit, a.offsetDays, b.offsetDays, lowerA, lowerB)));
    }
  }
  samples.insert(samples.end(), transits.begin(), transits.end());
  std::sort(samples.begin(), samples.end(),
            [](const Sample& a, const Sample& b) { return a.offsetDays < b.offsetDays; });
  const auto above = [&](double t) { return place(t).aboveRad; };
  for (std::size_t index = 1; index < samples.size(); ++index) {
    const Sample& a = samples[index - 1];
    const Sample& b = samples[index];
    if ((a.aboveRad > 0) == (b.aboveRad > 0)) continue;
    const double t = Crossing(above, a.offsetDays, b.offsetDays, a.aboveRad, b.aboveRad);
    (b.aboveRad > 0 ? found.rises : found.sets).push_back(t);
  }
  return found;
}

std::optional<double> LastBefore(const std::vector<double>& times, double limit) {
  std::optional<double> last;
  for (const double t : times) {
    if (t <= limit) last = t;
  }
  return last;
}

std::optional<double> FirstAfter(const std::vector<double>& times, double limit) {
  for (const double t : times) {
    if (t > limit) return t;
  }
  return std::nullopt;
}

bool WithinPlaceYears(UtcInstant time, double fromDays, double toDays) {
  return InPlaceYears(AddDays(time, fromDays)) && InPlaceYears(AddDays(time, toDays));
}

}  // namespace

NightEvents EventsOfNight(ObjectMotion& motion, UtcInstant time, const Site& site) {
  NightEvents events;
  const double riseRad = kRiseAltitudeDeg * kRadPerDeg;
  const auto place = [&](double offsetDays) {
    const Horizontal horizontal = HorizontalAt(motion, AddDays(time, offsetDays), site);
    return Sample{offsetDays, horizontal.altitudeRad - riseRad, horizontal.hourAngleRad};
  };
  if (!InPlaceYears(time)) return events;
  const bool upNow = place(0).aboveRad > 0;
  const double fromDays = upNow ? -kDayWithMargin : 0;
  const double toDays = upNow ? kDayWithMargin : 2 * kDayWithMargin;
  if (!WithinPlaceYears(time, fromDays, toDays)) return events;
  const Crossings crossings = CrossingsOver(place, fromDays, toDays);
  std::optional<double> rises, sets, transits;
  if (upNow) {
    rises = LastBefore(crossings.rises, 0);
    sets = FirstAfter(crossings.sets, 0);
    events.neverSets = !sets;
    transits = FirstAfter(crossings.transits, rises ? *rises : (sets ? fromDays : 0));
  } else {
    rises = FirstAfter(crossings.rises, 0);
    if (!rises || *rises > kDayWithMargin) {
      events.neverRises = true;
      return events;
    }
    sets = FirstAfter(crossings.sets, *rises);
    transits = FirstAfter(crossings.transits, *rises);
  }
  if (transits && sets && *transits > *sets) transits.reset();
  const auto instant = [&](const std::optional<double>& offset) -> std::optional<UtcInstant> {
    if (!offset) return std::nullopt;
    return AddDays(time, *offset);
  };
  events.rises = instant(rises);
  events.transits = instant(transits);
  events.sets = instant(sets);
  return events;
}

Night NightAround(UtcInstant time, const Site& site) {
  Night night;
  const double sunriseRad = kSunriseAltitudeDeg * kRadPerDeg;
  // The Sun's hour angle plays no part: its samples every half hour find a
  // polar sunset of minutes only where the Sun dips that long.
  const auto place = [&](double offsetDays) {
    return Sample{offsetDays, SunAltitudeDeg(AddDays(time, offsetDays), site) * kRadPerDeg -
                                  sunriseRad, 0.0};
  };
  if (!WithinPlaceYears(time, -kDayWithMargin, 2 * kDayWithMargin)) return night;
  const bool downNow = place(0).aboveRad <= 0;
  const double fromDays = downNow ? -kDayWithMargin : 0;
  const double toDays = downNow ? kDayWithMargin : 2 * kDayWithMargin;
  const Crossings crossings = CrossingsOver(place, fromDays, toDays);
  std::optional<double> sunset, sunrise;
  if (downNow) {
    sunset = LastBefore(crossings.sets, 0);
    sunrise = FirstAfter(crossings.rises, 0);
  } else {
    sunset = FirstAfter(crossings.sets, 0);
    if (sunset && *sunset <= kDayWithMargin) sunrise = FirstAfter(crossings.rises, *sunset);
    else sunset.reset();
  }
  if (sunset) night.sunset = AddDays(time, *sunset);
  if (sunrise) night.sunrise = AddDays(time, *sunrise);
  return night;
}

}  // namespace mpcorb
