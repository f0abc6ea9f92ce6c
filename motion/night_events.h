#pragma once

#include <optional>

#include "motion/object_motion.h"
#include "motion/site.h"
#include "motion/utc_time.h"

namespace mpcorb {

// Rising, transit and setting (airless altitude -34' for rise and set) on the
// UTC date of `day`, from 0h to 24h UTC. Where the object stays above the
// horizon all day, alwaysUp and no rise or set; below all day, neverUp. A
// transit is the upper one, where the hour angle passes 0. Nothing for a date
// outside 1900-2100. The altitude is sampled hourly and each crossing found to
// a tenth of a second (some 40 places from the site, a few ms): an object that
// rises and sets again within one hour, grazing the horizon, is missed.
// Where it rises or sets twice in the day, the first of each is given.
struct RiseTransitSet {
  std::optional<UtcInstant> rises, transits, sets;
  bool alwaysUp = false, neverUp = false;
};
RiseTransitSet RiseTransitSetOn(ObjectMotion& motion, UtcInstant day, const Site& site);

}  // namespace mpcorb
