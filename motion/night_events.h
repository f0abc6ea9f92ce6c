#pragma once

#include <optional>

#include "motion/object_motion.h"
#include "motion/site.h"
#include "motion/utc_time.h"

// When an object rises, culminates and sets at a site, and when the Sun sets
// and rises around it: what an observer plans a night by.
namespace mpcorb {

// The airless altitude at which the centre of an object rises or sets: 34' of
// refraction at the horizon.
inline constexpr double kRiseAltitudeDeg = -34.0 / 60.0;

// One pass of the object over the horizon (airless altitude -34'): the pass
// that holds `time` where the object is up then, else the next one. A transit
// is the upper one, where the hour angle passes 0, within the pass. An object
// up at `time` that does not set within the day after it never sets there
// (circumpolar): no set, and the next transit. One below the horizon that does
// not rise within the day after `time` never rises: no events. Nothing at all
// for a time outside 1900-2100 or where the pass reaches beyond it.
//
// The altitude is sampled every half hour and at each upper and lower transit,
// where a fixed point's altitude is greatest and least, so an object that
// grazes the horizon around a transit is found as well; each crossing is
// found to a tenth of a second (some 150 places from the site).
struct NightEvents {
  std::optional<UtcInstant> rises, transits, sets;
  bool neverRises = false, neverSets = false;
};
NightEvents EventsOfNight(ObjectMotion& motion, UtcInstant time, const Site& site);

// The night around `time`: the sunset before and the sunrise after where the
// Sun is down (airless altitude of its centre below -50'), else the next
// sunset and the sunrise after it. None of either where the Sun does not set
// or rise within the day (polar day and night), or outside 1900-2100.
struct Night {
  std::optional<UtcInstant> sunset, sunrise;
};
Night NightAround(UtcInstant time, const Site& site);

}  // namespace mpcorb
