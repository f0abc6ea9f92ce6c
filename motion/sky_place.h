#pragma once

#include <optional>
#include <string>

#include "motion/object_motion.h"
#include "motion/place_years.h"
#include "motion/site.h"
#include "motion/utc_time.h"

// Where an object is seen: its astrometric place from the Earth's centre or
// from a site, and from a site its azimuth and altitude.
namespace mpcorb {

struct SkyPlace {
  // Astrometric, ICRS, light time iterated (no aberration, no light
  // deflection), as star charts and Horizons' "Astrometric RA/DEC" give it:
  // from the site where there is one (as Horizons gives it for an observer),
  // else from the Earth's centre. A site moves the place of an object passing
  // the Earth by degrees (Apophis in 2029 from Munich: 5.9).
  double raDeg = 0, decDeg = 0;
  double deltaAu = 0, sunDistanceAu = 0;  // from the site or the Earth's centre, from the Sun
  double elongationDeg = 0, phaseAngleDeg = 0;  // as seen from there
  std::optional<double> magnitudeV;  // IAU H,G; none without H
  // The rate of that place on the sky and its direction, from north through east.
  double motionArcsecPerMin = 0, motionPositionAngleDeg = 0;
  // With a site: the apparent place from the site (light time, light deflection
  // by the Sun, aberration, precession-nutation; UT1-UTC and polar motion 0),
  // without refraction. Azimuth from north through east.
  std::optional<double> azimuthDeg, altitudeDeg;
};

// The place at `time`; no place, with the reason, for a time outside 1900-2100
// (kOutsidePlaceYears) or where the motion cannot be followed to it
// (MotionNotFollowed's reason).
struct PlaceAt {
  std::optional<SkyPlace> place;
  std::string reason;
};
PlaceAt SkyPlaceAt(ObjectMotion& motion, UtcInstant time, const std::optional<Site>& site);

// The airless apparent azimuth, altitude and hour angle from a site, in
// radians, azimuth from north through east: the place SkyPlaceAt gives for a
// site, with the hour angle that finds its transit.
struct Horizontal {
  double azimuthRad = 0, altitudeRad = 0, hourAngleRad = 0;
};
Horizontal HorizontalAt(ObjectMotion& motion, UtcInstant time, const Site& site);

}  // namespace mpcorb
