#pragma once

#include "motion/vector3.h"

// Keplerian elements and states, and the two-body motion that ties them.
namespace mpcorb {

// Gauss' gravitational constant, in radians a day for a in au: the Sun's
// k^2 = GM in au^3/day^2 (the MPC's and JPL's value).
inline constexpr double kGaussK = 0.01720209895;
inline constexpr double kSunGmAu3PerDay2 = kGaussK * kGaussK;

// Heliocentric osculating elements, mean ecliptic and equinox J2000, at
// epochTtJulianDate (TT). e < 1 for every function here.
struct OrbitalElements {
  double epochTtJulianDate = 0;
  double meanAnomalyDeg = 0, argumentOfPerihelionDeg = 0, ascendingNodeDeg = 0, inclinationDeg = 0,
         eccentricity = 0, semimajorAxisAu = 0, meanMotionDegPerDay = 0;
};

// Heliocentric, ecliptic J2000 (the MPC's frame), au and au/day, at a TT Julian date.
struct HeliocentricState {
  double ttJulianDate = 0;
  Vector3 positionAu, velocityAuPerDay;
};

// The eccentric anomaly E (radians) with E - e sin E = meanAnomalyRad, for
// 0 <= e < 1: Newton's method from a start that converges for every e below 1,
// to the last bits of a double; E lies within pi of meanAnomalyRad.
double SolveKepler(double meanAnomalyRad, double eccentricity);

// The state on the orbit of `elements` at ttJulianDate by two-body motion about
// the Sun with the elements' own mean motion (so that a record's printed n is
// kept): the mean anomaly advances by n (t - epoch).
HeliocentricState TwoBodyState(const OrbitalElements& elements, double ttJulianDate);

// Position on an orbit at a true anomaly (for drawing the orbit as a curve),
// ecliptic J2000 au.
Vector3 PositionAtTrueAnomaly(const OrbitalElements& elements, double trueAnomalyRad);

// Osculating elements of a heliocentric state about the Sun (GM = k^2), at the
// state's time; for an orbit that is not elliptic (e >= 1) the eccentricity
// says so and the other elements are meaningless (a and n 0). Angles in
// [0, 360), the inclination in [0, 180].
OrbitalElements OsculatingElements(const HeliocentricState& state);

// The same about a centre of gravitational parameter `gmAu3PerDay2` (a planet's
// orbit about the Sun and the planet).
OrbitalElements OsculatingElementsAbout(const HeliocentricState& state, double gmAu3PerDay2);

}  // namespace mpcorb
