#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "motion/object_motion.h"
#include "motion/sky_place.h"
#include "motion/utc_time.h"
#include "position/sky_result.h"

// What the sky computation's worker does, free of Qt and of threads, so that
// it can be checked on its own: the motion of one record, kept between
// requests, and the place, the table row and the line of what they rest on.
namespace mpcorb {

// The motion of the record last asked for, under the model last asked for. A
// new time for the same record and model extends the kept integration.
class RecordMotionCache {
 public:
  MotionOfRecord& MotionFor(std::string_view line, MotionModel model);

 private:
  std::string line_;
  MotionModel model_ = MotionModel::kWithPlanets;
  std::optional<MotionOfRecord> motion_;
};

// "Integrated with the planets from the epoch 2019-07-02, 193 days before",
// "Two-body, the Sun alone, from the epoch 2019-07-02, 40 days after": the
// model and how far the time lies from the record's epoch, whose Julian date
// is that of 0h of its day.
std::string BasisText(MotionModel model, double epochTtJulianDate, double ttJulianDate);

// The place of the record's object at `time`, and for the Orbit picture its
// state, orbit and the planets. A failure of the motion layer is a reason, never
// an escaped exception.
SkyResult ComputeSkyResult(MotionOfRecord& motion, std::string_view line, MotionModel model,
                           UtcInstant time, const std::optional<Site>& site);

// One row of a table of places.
TableRow ComputeTableRow(MotionOfRecord& motion, UtcInstant time, const std::optional<Site>& site);

// The readable designation of the record's object, "(433) Eros".
std::string ObjectNameOf(std::string_view line);

}  // namespace mpcorb
