/*
 * Turns a record line, a motion model and a time into what the window displays: the place in the
 * sky with its supporting figures, or a single table row. RecordMotionCache supplies the motion
 * that ComputeSkyResult and ComputeTableRow take by reference. Both pass on the reason of a record
 * without motion, and turn an exception from the motion calls into a reason.
 */
#include "position/sky_computation_work.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "astronomy/epoch.h"
#include "decoding/record_details.h"
#include "motion/planets.h"

namespace mpcorb {
namespace {

// The Julian date of 0h of day number 0, 1 January 1600.
constexpr double kJulianDateOfDayZero = 2305447.5;

std::string DateText(const CalendarDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string DaysText(std::int64_t days) {
  return std::to_string(days) + (days == 1 ? " day" : " days");
}

// The motion layer answers with reasons; anything it throws still must not
// leave a figure of another time on the screen. Its own reason it words itself.
std::string ReasonOfFailure(const std::exception& failure) {
  if (dynamic_cast<const MotionNotFollowed*>(&failure)) return failure.what();
  return std::string("no position: ") + failure.what();
}

}  // namespace

MotionOfRecord& RecordMotionCache::MotionFor(std::string_view line, MotionModel model) {
  // A failed record is kept like a good one: the catch stores a motion-less entry with its reason,
  // so asking again for the same line and model returns that reason without another attempt. The
  // returned reference points into the cache, and a call with another line or model overwrites
  // what it refers to.
  if (!motion_ || line != line_ || model != model_) {
    line_.assign(line);
    model_ = model;
    try {
      motion_ = MotionFromRecord(line_, model_);
    } catch (const std::exception& failure) {
      motion_ = MotionOfRecord{std::nullopt, ReasonOfFailure(failure)};
    }
  }
  return *motion_;
}

std::string BasisText(MotionModel model, double epochTtJulianDate, double ttJulianDate) {
  // For example, an epoch of 2458666.5 gives day number 153219, written 2019-07-02. The bounds
  // below keep the year to four digits; outside them the plain Julian date is written.
  const double dayNumber = std::round(epochTtJulianDate - kJulianDateOfDayZero);
  const std::string epoch = dayNumber >= 0 && dayNumber < 1e6
                                ? DateText(DateOfDayNumber(static_cast<std::int32_t>(dayNumber)))
                                : std::string("JD ") + std::to_string(epochTtJulianDate);
  // Positive when the time is later than the epoch, which then lies "before" it: 2458859.5 against
  // 2458666.5 gives "193 days before". Less than half a day either way rounds to 0, "the same
  // day".
  const auto days = static_cast<std::int64_t>(std::llround(ttJulianDate - epochTtJulianDate));
  std::string text = model == MotionModel::kWithPlanets
                         ? "Integrated with the planets from the epoch "
                         : "Two-body, the Sun alone, from the epoch ";
  text += epoch;
  if (days == 0) return text + ", the same day";
  return text + ", " + DaysText(days < 0 ? -days : days) + (days > 0 ? " before" : " after");
}

std::string ObjectNameOf(std::string_view line) {
  RecordDetails details = DecodeDetails(line);
  return std::move(details.designation);
}

SkyResult ComputeSkyResult(MotionOfRecord& motion, std::string_view line, MotionModel model,
                           UtcInstant time, const std::optional<Site>& site) {
  SkyResult result;
  result.time = time;
  result.objectName = ObjectNameOf(line);
  if (!motion.motion) {
    result.reason = motion.reason;
    return result;
  }
  ObjectMotion& object = *motion.motion;
  try {
    PlaceAt at = SkyPlaceAt(object, time, site);
    if (!at.place) {
      result.reason = std::move(at.reason);
      return result;
    }
    const double ttJulianDate = TtJulianDate(time);
    result.basis = BasisText(model, object.ElementsAtEpoch().epochTtJulianDate, ttJulianDate);
    result.objectState = object.StateAt(ttJulianDate);
    result.orbit = OrbitOfMotion(object, *result.objectState);
    result.planetPositionsAu = PlanetPositionsAu(ttJulianDate);
    result.conditions = ObservingConditionsAt(time, *at.place, site);
    if (site) {
      result.nightEvents = EventsOfNight(object, time, *site);
      result.altitudes = AltitudesThroughTheNight(object, time, *site);
    }
    // Moved last, because the conditions above still read the place.
    result.place = std::move(at.place);
  } catch (const std::exception& failure) {
    // A later step can throw when basis, state or orbit are already filled in, so a fresh result
    // carries only time, name and reason.
    SkyResult failed;
    failed.time = time;
    failed.objectName = std::move(result.objectName);
    failed.reason = ReasonOfFailure(failure);
    return failed;
  }
  return result;
}

TableRow ComputeTableRow(MotionOfRecord& motion, UtcInstant time, const std::optional<Site>& site) {
  TableRow row;
  row.time = time;
  if (!motion.motion) {
    row.reason = motion.reason;
    return row;
  }
  try {
    PlaceAt at = SkyPlaceAt(*motion.motion, time, site);
    row.place = std::move(at.place);
    row.reason = std::move(at.reason);
  } catch (const std::exception& failure) {
    // A failure stays within its row, which then holds a reason and no place.
    row.place.reset();
    row.reason = ReasonOfFailure(failure);
  }
  return row;
}

}  // namespace mpcorb
