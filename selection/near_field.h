#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "motion/object_motion.h"
#include "motion/sky_place.h"
#include "motion/sweep_kernel.h"
#include "selection/catalogue_sky.h"
#include "selection/conditions.h"
#include "selection/field.h"

// near:RA,DEC,RADIUS: the objects within RADIUS degrees of a place at a time,
// which is how an imager names the moving objects of a frame. Two-body motion
// misses by arc minutes within months of the epoch and by degrees after an
// encounter, so the objects are decided by the motion integrated with the
// planets: the sweep's two-body places choose the candidates, each within the
// radius and a margin of its own, and each candidate's integrated place
// decides.
//
// The margin of an object dt days from its epoch and delta au away:
//   kNearMarginLaw dt^2 / delta degrees (plus kNearMarginFloorDeg)
// three times the largest two-body error measured on the real excerpts of
// near-Earth and distant objects, where no planet came near (the error grows
// with dt^2, the pull of the planets being all but constant over months; as
// an angle it shrinks with the distance). A planet that comes near changes an
// orbit beyond any such law: an object whose perihelion lies within 1.3 au
// (it may pass the Earth) and whose two-body path came within 0.25 au of the
// Earth between its epoch and the time, sampled every kEncounterStepDays (a
// pass within 0.2 au, at no more than 0.05 au, some 87 km/s, a day, is never
// missed), is a candidate wherever it is.
namespace mpcorb {

inline constexpr double kNearMarginLaw = 1.2e-5;     // degrees au / day^2
inline constexpr double kNearMarginFloorDeg = 1e-3;  // the light time's and the rounding's share
inline constexpr double kEncounterPerihelionAu = 1.3;
inline constexpr double kEncounterDistanceAu = 0.2;
inline constexpr double kFastestApproachAuPerDay = 0.05;
inline constexpr double kEncounterStepDays = 2;

struct NearPlace {
  double raDeg = 0, decDeg = 0, radiusDeg = 0;
};

// near:RA,DEC,RADIUS (degrees; RA 0..360, Dec -90..90, RADIUS above 0 and
// at most 180) read as its place and as the range condition on the field
// "near" that it stands for ("near:..RADIUS"); no value for a text that is not
// near:, the error for one that cannot be read.
struct NearCondition {
  NearPlace place;
  std::string range;
};
Reading<NearCondition> ReadNear(std::string_view condition);

// The field "near": the angle in degrees between `place` and the object at
// the frame's time (from the site where the frame has one), integrated for the
// candidates and NaN for every other object; with kTwoBody, the sweep's
// two-body angle for every object. `elements` and `records` must outlive it;
// `integrated` is shared by the near fields of one time and site.
ObjectField NearField(CatalogueSky& sky, std::shared_ptr<const SweepFrame> frame, UtcInstant time,
                      const std::optional<Site>& site, const NearPlace& place, MotionModel model,
                      std::shared_ptr<IntegratedPlaces> integrated, std::string key);

}  // namespace mpcorb
