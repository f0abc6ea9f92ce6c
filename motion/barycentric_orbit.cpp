/*
 * Decides whether an object's orbit is described about the Sun or about the solar system's
 * barycentre, and computes its elements there. The choice rests on how far the Sun's own motion
 * could shift the heliocentric semimajor axis. Where that is too far, the state is moved to the
 * barycentre and the mass of Sun and planets together governs the orbit.
 */
#include "motion/barycentric_orbit.h"

#include <cmath>

#include "motion/planets.h"

namespace mpcorb {
namespace {

// The Sun's largest speed about the barycentre, au/day: the sum of each planet's
// pull on it (Jupiter's 12.5 m/s, Saturn's 2.8, Uranus's and Neptune's 0.3
// each, the inner planets' 0.2), as if all lined up.
constexpr double kSunSwingAuPerDay = 16.1 / 1.495978707e8 * 86400 / 1000;
// Inside Jupiter's orbit the heliocentric orbit measured the steadier one
// whatever the Sun's swing did to it.
constexpr double kJupiterSemimajorAxisAu = 5.2026;
constexpr double kLeastWanderShare = 0.004;

}  // namespace

double SolarSystemGmAu3PerDay2() {
  double massInSuns = 1;
  for (const double ratio : kSunPerPlanetMass) massInSuns += 1 / ratio;
  return kSunGmAu3PerDay2 * massInSuns;
}

// The Sun sits at the origin, so it adds nothing to the sums but still counts as 1 in the mass
// they are divided by.
HeliocentricState BarycentreStateAt(double ttJulianDate) {
  HeliocentricState barycentre{ttJulianDate, {}, {}};
  double massInSuns = 1;
  const auto planets = PlanetStates(ttJulianDate);
  for (int planet = 0; planet < kPlanetCount; ++planet) {
    const double mass = 1 / kSunPerPlanetMass[planet];
    barycentre.positionAu += mass * planets[planet].positionAu;
    barycentre.velocityAuPerDay += mass * planets[planet].velocityAuPerDay;
    massInSuns += mass;
  }
  barycentre.positionAu = barycentre.positionAu / massInSuns;
  barycentre.velocityAuPerDay = barycentre.velocityAuPerDay / massInSuns;
  return barycentre;
}

// From the vis-viva equation, a speed change dv shifts a by the share 2*a*v*dv/GM, largest at
// perihelion, where v peaks. A circular orbit at 9 au gives about 0.0032, below the threshold;
// with e = 0.5 it gives about 0.0056, above it.
double HeliocentricWanderShare(const OrbitalElements& heliocentric) {
  const double a = heliocentric.semimajorAxisAu;
  const double e = heliocentric.eccentricity;
  // Open orbits, and NaN elements through the negated tests, give 0 and so stay heliocentric.
  if (!(a > 0) || !(e < 1)) return 0;
  const double perihelionSpeed = std::sqrt(kSunGmAu3PerDay2 / a * (1 + e) / (1 - e));
  return 2 * a * perihelionSpeed * kSunSwingAuPerDay / kSunGmAu3PerDay2;
}

bool HeliocentricOrbitWanders(const OrbitalElements& heliocentric) {
  return heliocentric.semimajorAxisAu > kJupiterSemimajorAxisAu &&
         HeliocentricWanderShare(heliocentric) > kLeastWanderShare;
}

OrbitAboutCentre OrbitToDraw(const HeliocentricState& state, const OrbitalElements& judgedBy) {
  if (!HeliocentricOrbitWanders(judgedBy)) {
    return {OsculatingElements(state), Vector3{}, false};
  }
  const HeliocentricState barycentre = BarycentreStateAt(state.ttJulianDate);
  const HeliocentricState aboutBarycentre{state.ttJulianDate,
                                          state.positionAu - barycentre.positionAu,
                                          state.velocityAuPerDay - barycentre.velocityAuPerDay};
  // The centre goes back with the elements, because they no longer refer to the Sun's position.
  return {OsculatingElementsAbout(aboutBarycentre, SolarSystemGmAu3PerDay2()),
          barycentre.positionAu, true};
}

OrbitAboutCentre OrbitOfMotion(const ObjectMotion& motion, const HeliocentricState& state) {
  // A two-body motion keeps its epoch elements, whatever the state.
  if (motion.Model() == MotionModel::kTwoBody) return {motion.ElementsAtEpoch(), Vector3{}, false};
  return OrbitToDraw(state, motion.ElementsAtEpoch());
}

}  // namespace mpcorb
