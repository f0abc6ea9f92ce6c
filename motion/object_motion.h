#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "motion/orbital_elements.h"
#include "motion/vector3.h"

// The motion of one catalogue object from its record's elements: two-body, or
// integrated with the pull of the Sun and the eight planets.
namespace mpcorb {

enum class MotionModel {
  kWithPlanets,  // the Sun and Mercury to Neptune (the Earth-Moon barycentre), eraPlan94's places
  kTwoBody,      // the Sun alone, with the record's mean motion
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
  // the planets' places come from eraPlan94, documented for the years 1000 to
  // 3000; a time is served to the last bits of the interpolation, whatever the
  // order in which times are asked for.
  HeliocentricState StateAt(double ttJulianDate);

  // Right-hand side evaluations of the integration so far (0 for two-body).
  long ForceEvaluations() const { return forceEvaluations_; }

 private:
  // One step boundary of the integrated solution: the state and its
  // acceleration, which a quintic Hermite polynomial interpolates between two
  // boundaries.
  struct Node {
    double ttJulianDate = 0;
    Vector3 positionAu, velocityAuPerDay, accelerationAuPerDay2;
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
