#pragma once

#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "motion/orbital_elements.h"
#include "motion/vector3.h"

// The motion of one catalogue object from its record's elements: two-body, or
// integrated with the pull of the Sun, the planets and the Moon.
namespace mpcorb {

enum class MotionModel {
  kWithPlanets,  // the Sun (with its relativistic term), Mercury to Neptune, the Moon
  kTwoBody,      // the Sun alone, with the record's mean motion
};

// Why an integrated motion gives no state at a time: the integration there
// would take more steps than its budget, or its stop was requested. what() is
// the reason as shown: "no position: the orbit is too tight to follow over
// 18262 days".
class MotionNotFollowed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The motion of one object from its record's elements. Cheap to copy before it
// has integrated; StateAt extends and keeps the integrated solution (dense
// output), so a table of many times integrates once, in either direction from
// the epoch. Not thread-safe: one thread uses one object at a time.
class ObjectMotion {
 public:
  ObjectMotion(const OrbitalElements& elements, std::optional<double> absoluteMagnitudeH,
               double slopeG, MotionModel model);

  const OrbitalElements& ElementsAtEpoch() const { return elements_; }
  // H, none where columns 9-13 are blank; G, 0.15 where blank.
  std::optional<double> AbsoluteMagnitudeH() const { return absoluteMagnitudeH_; }
  double SlopeG() const { return slopeG_; }
  MotionModel Model() const { return model_; }

  // The heliocentric ecliptic J2000 state at a TT Julian date. With the planets
  // their places come from eraPlan94 (documented for the years 1000 to 3000),
  // the Earth's from eraEpv00 and the Moon's from eraMoon98 (1900-2100), as
  // BodySeries serves them; a time is served to the last bits of the
  // interpolation, whatever the order in which times are asked for. Throws
  // MotionNotFollowed where the integration from the epoch to the time would
  // take more than kStepBudget steps (an orbit of a few days, or one that
  // grazes the Sun), found before the work where the object's period already
  // says so, or where `StopWhen`'s token asks for a stop; what was integrated
  // until then is kept.
  HeliocentricState StateAt(double ttJulianDate);

  // A stop requested on `stop` ends an integration under way within one step
  // (13 evaluations of the force, half a millisecond here).
  void StopWhen(std::stop_token stop) { stop_ = std::move(stop); }

  // The most steps an integration takes on either side of the epoch, some 8 s
  // of work: the near-Earth objects here that take the most (the closest to
  // the Sun, the smallest orbits) take 12,000 to 47,000 steps, 9 s, for 1900
  // and 2100 together.
  static constexpr long kStepBudget = 50000;

  // Right-hand side evaluations of the integration so far (0 for two-body).
  long ForceEvaluations() const { return forceEvaluations_; }

 private:
  // One step boundary of the integrated solution: the state and its
  // acceleration, which a quintic Hermite polynomial interpolates between two
  // boundaries.
  struct Node {
    double ttJulianDate = 0;
    Vector3 positionAu, velocityAuPerDay, accelerationAuPerDay2;
    double encounterDays = 0;  // the time scale of the nearest body's pull
  };
  // The solution on one side of the epoch: nodes from the epoch outwards, and
  // the step the controller proposes next.
  struct Branch {
    std::vector<Node> nodes;
    double nextStepDays = 0;
  };

  HeliocentricState IntegratedStateAt(double ttJulianDate);
  void ExtendTo(Branch& branch, double ttJulianDate, double direction);

  OrbitalElements elements_;
  std::optional<double> absoluteMagnitudeH_;
  double slopeG_ = 0.15;
  MotionModel model_ = MotionModel::kWithPlanets;
  double longestStepDays_ = 0;
  Branch forward_, backward_;
  long forceEvaluations_ = 0;
  std::stop_token stop_;
};

// The motion of the object whose record is `line`; no motion, with the reason in
// `reason`, for a line without M, e, a (or n), or with e >= 1 ("no position:
// the orbit is not elliptic"). The elements are read at the precision printed;
// of n and a the more precise decides and the other follows by n = k a^-1.5.
struct MotionOfRecord {
  std::optional<ObjectMotion> motion;
  std::string reason;
};
MotionOfRecord MotionFromRecord(std::string_view line, MotionModel model);

}  // namespace mpcorb
