#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "motion/object_motion.h"
#include "motion/sky_place.h"
#include "motion/sweep_kernel.h"
#include "selection/catalogue_sky.h"
#include "selection/conditions.h"
#include "selection/field.h"
#include "selection/near_candidates.h"

// near:RA,DEC,RADIUS: the objects within RADIUS degrees of a place at a time,
// which is how an imager names the moving objects of a frame. The objects are
// decided by the motion integrated with the planets: the sweep's two-body
// places choose the candidates (near_candidates.h), and each candidate's
// integrated place decides.
namespace mpcorb {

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
// two-body angle for every object. With the planets, also the fields ra and
// dec that a near list shows: for each candidate the integrated place that
// decided, for every other object the two-body place of `twoBodyRa` and
// `twoBodyDec`. The candidates are found and integrated on all of `sky`'s
// threads the first time one of these fields is filled, and kept as long as
// one lives. `sky` must outlive them; `integrated` is shared by the near
// searches of one time and site; `key` tells this search from every other.
struct NearFields {
  ObjectField near;
  std::optional<ObjectField> ra, dec;
};
NearFields MakeNearFields(CatalogueSky& sky, std::shared_ptr<const SweepFrame> frame,
                          UtcInstant time, const std::optional<Site>& site, const NearPlace& place,
                          MotionModel model, std::shared_ptr<IntegratedPlaces> integrated,
                          const std::string& key, const ObjectField& twoBodyRa,
                          const ObjectField& twoBodyDec);

// The integrated astrometric place (ICRS, degrees) of the object of `line` at
// `time` (whose sweep frame is `frame`), from the Earth's centre as SkyPlaceAt
// gives it, or from the site; none where the record gives no motion or the
// motion cannot be followed to the time.
struct RaDec {
  double raDeg = 0, decDeg = 0;
};
std::optional<RaDec> IntegratedNearPlace(std::string_view line, UtcInstant time,
                                         const std::optional<Site>& site, const SweepFrame& frame);

}  // namespace mpcorb
