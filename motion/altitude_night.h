#pragma once

#include <vector>

#include "motion/object_motion.h"
#include "motion/site.h"
#include "motion/utc_time.h"

namespace mpcorb {

// The object's and the Sun's airless altitude at a site through the night
// around a time (NightAround: from sunset to sunrise), widened to hold the
// time itself where it lies in the day, and the whole day around the time
// where the Sun neither sets nor rises. What an altitude plot draws.
struct AltitudeSample {
  double offsetDays = 0;  // from `from`
  double objectDeg = 0, sunDeg = 0;
};
struct AltitudeNight {
  UtcInstant from, to, time;
  bool sunsetAndSunrise = false;  // false: polar day or night, the day around the time
  std::vector<AltitudeSample> samples;  // from `from` to `to`, every ten minutes
};

// Nothing (no samples) for a time outside 1900-2100.
AltitudeNight AltitudesThroughTheNight(ObjectMotion& motion, UtcInstant time, const Site& site);

}  // namespace mpcorb
