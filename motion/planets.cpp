#include "motion/planets.h"

#include <erfa.h>

#include "motion/ecliptic_frame.h"

namespace mpcorb {
namespace {

constexpr std::array<std::string_view, 8> kPlanetNames = {"Mercury", "Venus",  "Earth",  "Mars",
                                                          "Jupiter", "Saturn", "Uranus", "Neptune"};

Vector3 EclipticOf(const double icrs[3]) { return IcrsToEcliptic({icrs[0], icrs[1], icrs[2]}); }

}  // namespace

std::string_view PlanetName(Planet planet) { return kPlanetNames[static_cast<int>(planet)]; }

std::array<HeliocentricState, 8> PlanetStates(double ttJulianDate) {
  std::array<HeliocentricState, 8> states;
  for (int planet = 0; planet < kPlanetCount; ++planet) {
    double pv[2][3];
    // eraPlan94 numbers the planets from 1, the Earth-Moon barycentre 3; its
    // time is TDB, which TT serves to 1.7 ms. Its warning for a date beyond
    // 1000-3000 is no failure: the value is still its best.
    eraPlan94(ttJulianDate, 0.0, planet + 1, pv);
    states[planet] = {ttJulianDate, EclipticOf(pv[0]), EclipticOf(pv[1])};
  }
  return states;
}

namespace {

// The bodies with the Earth's state given.
std::array<HeliocentricState, kPullingBodyCount> PullingBodiesWith(const HeliocentricState& earth) {
  std::array<HeliocentricState, kPullingBodyCount> states;
  const double ttJulianDate = earth.ttJulianDate;
  for (int planet = 0; planet < kPlanetCount; ++planet) {
    if (planet == static_cast<int>(Planet::kEarth)) {
      states[planet] = earth;
      continue;
    }
    double pv[2][3];
    eraPlan94(ttJulianDate, 0.0, planet + 1, pv);
    states[planet] = {ttJulianDate, EclipticOf(pv[0]), EclipticOf(pv[1])};
  }
  // eraMoon98's GCRS is the ICRS to 23 mas; it is geocentric.
  double moon[2][3];
  eraMoon98(ttJulianDate, 0.0, moon);
  states[kMoon] = {ttJulianDate, earth.positionAu + EclipticOf(moon[0]),
                   earth.velocityAuPerDay + EclipticOf(moon[1])};
  return states;
}

}  // namespace

std::array<HeliocentricState, kPullingBodyCount> PullingBodyStates(double ttJulianDate) {
  double heliocentric[2][3], barycentric[2][3];
  eraEpv00(ttJulianDate, 0.0, heliocentric, barycentric);
  return PullingBodiesWith({ttJulianDate, EclipticOf(heliocentric[0]), EclipticOf(heliocentric[1])});
}

std::array<Vector3, 8> PlanetPositionsAu(double ttJulianDate) {
  const auto states = PullingBodyStates(ttJulianDate);
  std::array<Vector3, 8> positions;
  for (int planet = 0; planet < kPlanetCount; ++planet) {
    positions[planet] = states[planet].positionAu;
  }
  return positions;
}

std::array<OrbitalElements, 8> PlanetOrbits(double ttJulianDate) {
  const auto states = PlanetStates(ttJulianDate);
  std::array<OrbitalElements, 8> orbits;
  for (int planet = 0; planet < kPlanetCount; ++planet) {
    const double gm = kSunGmAu3PerDay2 * (1 + 1 / kSunPerPlanetMass[planet]);
    orbits[planet] = OsculatingElementsAbout(states[planet], gm);
  }
  return orbits;
}

}  // namespace mpcorb
