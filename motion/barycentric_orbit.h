#pragma once

#include "motion/object_motion.h"
#include "motion/orbital_elements.h"
#include "motion/vector3.h"

// The orbit a distant object follows: about the barycentre of the Sun and the
// planets rather than about the Sun, which itself swings about the barycentre
// at up to some 16 m/s, mostly with Jupiter's twelve years.
namespace mpcorb {

// The Sun's and the eight planets' gravitational parameter together, au^3/day^2.
double SolarSystemGmAu3PerDay2();

// The barycentre of the Sun and the eight planets relative to the Sun, ecliptic
// J2000, at a TT Julian date (eraPlan94's planets, the Earth-Moon barycentre).
HeliocentricState BarycentreStateAt(double ttJulianDate);

// An osculating orbit and the point it is drawn about, heliocentric: the Sun
// (the origin) or the barycentre.
struct OrbitAboutCentre {
  OrbitalElements elements;
  Vector3 centreAu;
  bool barycentric = false;
};

// Whether the heliocentric osculating orbit of an object of `heliocentric`
// elements wanders from date to date more than the barycentric one: beyond
// Jupiter's orbit, where the Sun's swing would move its semimajor axis by more
// than 0.4%. Integrated with the planets from 1950 to 2100, the 2,856 distant
// objects of the MPC's Distant.txt of 2019 and every 20th of its NEA.txt, the
// rule drew the steadier of the two orbits for all but ten centaurs, whose
// orbits are steady neither way (bench/orbit_wander.cpp measures it).
bool HeliocentricOrbitWanders(const OrbitalElements& heliocentric);

// The largest share of its semimajor axis by which the Sun's swing moves a
// heliocentric osculating orbit, anywhere on the orbit: by vis-viva,
// delta a / a = 2 a v dv / GM, at the perihelion's speed v.
double HeliocentricWanderShare(const OrbitalElements& heliocentric);

// The orbit to draw for an object at `state` (heliocentric): the barycentric
// osculating orbit about the barycentre where the heliocentric one wanders,
// judged from `judgedBy` (the record's elements, so that an object keeps its
// kind of orbit from date to date), else the heliocentric osculating orbit.
OrbitAboutCentre OrbitToDraw(const HeliocentricState& state, const OrbitalElements& judgedBy);

// The orbit to draw for `motion` at `state`, one of its states: OrbitToDraw's
// where the planets pull it; the record's own heliocentric orbit, which the
// object keeps, where the Sun alone does.
OrbitAboutCentre OrbitOfMotion(const ObjectMotion& motion, const HeliocentricState& state);

}  // namespace mpcorb
