#pragma once

#include <QString>

#include <array>

#include "motion/barycentric_orbit.h"
#include "motion/orbital_elements.h"
#include "motion/vector3.h"

namespace mpcorb {

// What the orbit picture shows at one time: the object on its orbit and the
// eight planets, Mercury to Neptune in the motion layer's order, on theirs.
struct OrbitScene {
  QString objectName;           // "(433) Eros"
  OrbitalElements objectOrbit;  // osculating at the time shown, or the epoch's
  // What the orbit is about, heliocentric: the Sun, or for a distant object the
  // barycentre of the Sun and the planets, which the Sun swings about.
  Vector3 orbitCentreAu;
  bool barycentricOrbit = false;
  Vector3 objectPositionAu;  // heliocentric ecliptic J2000
  std::array<Vector3, 8> planetPositionsAu{};
  // The planets' orbits change too slowly to be seen in a year: they are drawn
  // from their elements at a date that moves a year at a time.
  double planetOrbitsTtJulianDate = 0;
  std::array<OrbitalElements, 8> planetOrbits{};
  // For the caption of a picture saved or copied: "2026-12-26 00:00:00 UTC",
  // and what the object's place rests on ("Integrated with the planets from ...").
  QString timeText;
  QString basisText;
};

// The date of the planets' orbits drawn for a time: the nearest whole number of
// Julian years from J2000, so that the orbits are drawn afresh only yearly.
double PlanetOrbitsDate(double ttJulianDate);

// The scene at a time, from the object's state and osculating orbit and the
// planets' places then; the planets' orbits from PlanetOrbits.
OrbitScene MakeOrbitScene(QString objectName, const OrbitAboutCentre& objectOrbit,
                          const Vector3& objectPositionAu,
                          const std::array<Vector3, 8>& planetPositionsAu, double ttJulianDate);

// Perihelion and aphelion distances of an elliptic orbit.
double PerihelionAu(const OrbitalElements& orbit);
double AphelionAu(const OrbitalElements& orbit);

// A point of the object's orbit at a true anomaly, heliocentric.
Vector3 ObjectOrbitPointAu(const OrbitScene& scene, double trueAnomalyRad);

}  // namespace mpcorb
