#pragma once

#include <cmath>
#include <numbers>

#include "motion/vector3.h"

// Angles on the sky as near measures them: between unit vectors, by atan2,
// which keeps its precision at the smallest radii as acos does not.
namespace mpcorb {

inline constexpr double kRadPerDeg = std::numbers::pi / 180.0;

inline Vector3 UnitVector(double raDeg, double decDeg) {
  const double ra = raDeg * kRadPerDeg, dec = decDeg * kRadPerDeg;
  return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

inline double AngleDeg(const Vector3& a, const Vector3& b) {
  return std::atan2(Length(Cross(a, b)), Dot(a, b)) / kRadPerDeg;
}

}  // namespace mpcorb
