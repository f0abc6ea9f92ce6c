#include <cmath>
#include <numbers>

#include "astronomy/epoch.h"
#include "motion/decimal_text.h"
#include "motion/object_motion.h"
#include "text/text.h"

// The elements of a record, read from the columns the MPC's "Export Format for
// Minor-Planet Orbits" gives them:
//   https://minorplanetcenter.net/iau/info/MPOrbitFormat.html
namespace mpcorb {
namespace {

// A number of the columns from `start`, `length` long; no value where they are
// blank or hold anything but one number.
std::optional<double> ColumnNumber(std::string_view line, std::size_t start, std::size_t length) {
  return ReadDecimal(Columns(line, start, length));
}

constexpr double kDegPerRad = 180.0 / std::numbers::pi;

// The half units of the last printed digit of n (deg/day, 8 decimals) and of a
// (au, 7 decimals).
constexpr double kMeanMotionHalfUnit = 0.5e-8;
constexpr double kSemimajorAxisHalfUnit = 0.5e-7;

MotionOfRecord NoMotion(std::string reason) { return {std::nullopt, std::move(reason)}; }

}  // namespace

MotionOfRecord MotionFromRecord(std::string_view line, MotionModel model) {
  const auto epochDay = PackedEpochDayNumber(Trim(Columns(line, 21, 5)));
  if (!epochDay) return NoMotion("no position: the record has no epoch");
  const auto meanAnomaly = ColumnNumber(line, 27, 9);
  if (!meanAnomaly) return NoMotion("no position: the record has no mean anomaly");
  const auto perihelion = ColumnNumber(line, 38, 9);
  if (!perihelion) return NoMotion("no position: the record has no argument of perihelion");
  const auto node = ColumnNumber(line, 49, 9);
  if (!node) return NoMotion("no position: the record has no ascending node");
  const auto inclination = ColumnNumber(line, 60, 9);
  if (!inclination) return NoMotion("no position: the record has no inclination");
  const auto eccentricity = ColumnNumber(line, 71, 9);
  if (!eccentricity || *eccentricity < 0)
    return NoMotion("no position: the record has no eccentricity");
  if (*eccentricity >= 1) return NoMotion("no position: the orbit is not elliptic");
  auto meanMotion = ColumnNumber(line, 81, 11);
  auto semimajorAxis = ColumnNumber(line, 93, 11);
  if (meanMotion && *meanMotion <= 0) meanMotion.reset();
  if (semimajorAxis && *semimajorAxis <= 0) semimajorAxis.reset();
  if (!meanMotion && !semimajorAxis)
    return NoMotion("no position: the record has no semimajor axis");

  // n = k a^-1.5 ties the two. Through it n's rounding moves a by 2/3 of its
  // relative size; the value whose rounding moves a less decides (n below
  // some 2.95 au, a beyond).
  const auto axisOfMotion = [](double nDegPerDay) {
    return std::cbrt(std::pow(kGaussK / (nDegPerDay / kDegPerRad), 2));
  };
  const auto motionOfAxis = [](double aAu) {
    return kGaussK / (aAu * std::sqrt(aAu)) * kDegPerRad;
  };
  bool fromMeanMotion = meanMotion.has_value();
  if (meanMotion && semimajorAxis) {
    fromMeanMotion =
        (2.0 / 3.0) * kMeanMotionHalfUnit / *meanMotion < kSemimajorAxisHalfUnit / *semimajorAxis;
  }
  OrbitalElements elements;
  elements.epochTtJulianDate = DayNumberToJulianDate(*epochDay);
  elements.meanAnomalyDeg = *meanAnomaly;
  elements.argumentOfPerihelionDeg = *perihelion;
  elements.ascendingNodeDeg = *node;
  elements.inclinationDeg = *inclination;
  elements.eccentricity = *eccentricity;
  elements.meanMotionDegPerDay = fromMeanMotion ? *meanMotion : motionOfAxis(*semimajorAxis);
  elements.semimajorAxisAu = fromMeanMotion ? axisOfMotion(*meanMotion) : *semimajorAxis;

  const auto absoluteMagnitude = ColumnNumber(line, 9, 5);
  const auto slope = ColumnNumber(line, 15, 5);
  return {ObjectMotion(elements, absoluteMagnitude, slope.value_or(0.15), model), {}};
}

}  // namespace mpcorb
