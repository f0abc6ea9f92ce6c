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
// barycentre in the Earth's place: the planets' orbits.
std::array<HeliocentricState, 8> PlanetStates(double ttJulianDate);

// The bodies that pull an integrated object: the planets in Planet's order,
// the Earth itself in the Earth's place, then the Moon. The Earth and the Moon
// pull apart: the pair taken as one point (even at the barycentre eraEpv00 and
// eraMoon98 make; eraPlan94's lies 400 to 3000 km from it, 1900-2100) puts
// Apophis' 2029 flyby 852 km farther and its place seven weeks on 0.42 degrees off.
inline constexpr int kPullingBodyCount = 9;
inline constexpr int kMoon = 8;
// Sun/Earth-Moon mass ratio and Earth/Moon (DE421).
inline constexpr double kSunPerEarthMoonMass = 328900.56;
inline constexpr double kEarthPerMoonMass = 81.30056;
inline constexpr std::array<double, kPullingBodyCount> kSunPerPullingBodyMass = {
    6023600,
    408523.71,
    kSunPerEarthMoonMass * (1 + 1 / kEarthPerMoonMass),
    3098708,
    1047.3486,
    3497.898,
    22902.98,
    19412.24,
    kSunPerEarthMoonMass * (1 + kEarthPerMoonMass)};

// Heliocentric ecliptic J2000 states of the pulling bodies at a TT Julian date:
// eraPlan94 for the planets, eraEpv00 for the Earth, eraMoon98 for the Moon
// (an integration asks body_series.h for them).
std::array<HeliocentricState, kPullingBodyCount> PullingBodyStates(double ttJulianDate);

// Mean elements of each planet's orbit at a date, good enough to draw its orbit:
// the osculating elements of eraPlan94's state about the Sun and planet.
std::array<OrbitalElements, 8> PlanetOrbits(double ttJulianDate);

}  // namespace mpcorb
