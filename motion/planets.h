#pragma once

#include <array>
#include <string_view>

#include "motion/orbital_elements.h"
#include "motion/vector3.h"

// The eight planets: where they are and the orbits they run on.
namespace mpcorb {

enum class Planet { kMercury, kVenus, kEarth, kMars, kJupiter, kSaturn, kUranus, kNeptune };
inline constexpr int kPlanetCount = 8;

std::string_view PlanetName(Planet planet);  // "Mercury" ... "Neptune", "Earth"

// Sun/planet mass ratios (IAU 2009 / DE421), the Earth's with the Moon's mass.
inline constexpr std::array<double, 8> kSunPerPlanetMass = {
    6023600, 408523.71, 328900.56, 3098708, 1047.3486, 3497.898, 22902.98, 19412.24};

// Heliocentric ecliptic J2000 positions, au, at a TT Julian date: eraPlan94 for
// the planets, eraEpv00 for the Earth (the Earth itself, not the Earth-Moon
// barycentre), in Planet's order.
std::array<Vector3, 8> PlanetPositionsAu(double ttJulianDate);

// Heliocentric ecliptic J2000 states of the planets by eraPlan94, the Earth-Moon
// barycentre in the Earth's place: what pulls an integrated object.
std::array<HeliocentricState, 8> PlanetStatesForForce(double ttJulianDate);

// Mean elements of each planet's orbit at a date, good enough to draw its orbit:
// the osculating elements of eraPlan94's state about the Sun and planet.
std::array<OrbitalElements, 8> PlanetOrbits(double ttJulianDate);

}  // namespace mpcorb
