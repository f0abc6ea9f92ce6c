/*
 * Builds the scene that the picture draws and answers simple questions about the object's orbit.
 * MakeOrbitScene copies the state it is given and derives the planets' orbits itself; timeText and
 * basisText stay empty for the caller to fill.
 */
#include "picture/orbit_scene.h"

#include <cmath>
#include <utility>

#include "motion/planets.h"

namespace mpcorb {
namespace {

constexpr double kJ2000TtJulianDate = 2451545.0;
constexpr double kJulianYearDays = 365.25;

}  // namespace

double PlanetOrbitsDate(double ttJulianDate) {
  // For 2461400.0 the quotient is 26.98, which rounds to 27 and gives 2461406.75.
  const double years = std::round((ttJulianDate - kJ2000TtJulianDate) / kJulianYearDays);
  return kJ2000TtJulianDate + years * kJulianYearDays;
}

OrbitScene MakeOrbitScene(QString objectName, const OrbitAboutCentre& objectOrbit,
                          const Vector3& objectPositionAu,
                          const std::array<Vector3, 8>& planetPositionsAu, double ttJulianDate) {
  OrbitScene scene;
  scene.objectName = std::move(objectName);
  scene.objectOrbit = objectOrbit.elements;
  scene.orbitCentreAu = objectOrbit.centreAu;
  scene.barycentricOrbit = objectOrbit.barycentric;
  scene.objectPositionAu = objectPositionAu;
  scene.planetPositionsAu = planetPositionsAu;
  scene.planetOrbitsTtJulianDate = PlanetOrbitsDate(ttJulianDate);
  // Computed from the stepped date, not the time shown, so that date identifies these orbits
  // completely.
  scene.planetOrbits = PlanetOrbits(scene.planetOrbitsTtJulianDate);
  return scene;
}

double PerihelionAu(const OrbitalElements& orbit) {
  return orbit.semimajorAxisAu * (1 - orbit.eccentricity);
}

double AphelionAu(const OrbitalElements& orbit) {
  return orbit.semimajorAxisAu * (1 + orbit.eccentricity);
}

Vector3 ObjectOrbitPointAu(const OrbitScene& scene, double trueAnomalyRad) {
  return scene.orbitCentreAu + PositionAtTrueAnomaly(scene.objectOrbit, trueAnomalyRad);
}

}  // namespace mpcorb
