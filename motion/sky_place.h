#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "motion/object_motion.h"
#include "motion/place_years.h"
#include "motion/utc_time.h"

// Where an object is seen: its astrometric place from the Earth's centre or
// from a site, and from a site its azimuth and altitude and its rising,
// transit and setting.
namespace mpcorb {

struct Site {
  double longitudeDeg = 0, latitudeDeg = 0, heightM = 0;  // east, north (geodetic, WGS84), metres
};

// "LON,LAT,HEIGHT" (degrees east, degrees north, metres); no value outside
// -180..360, -90..90, -500..10000 m or for a text that is not three numbers.
std::optional<Site> ReadSite(std::string_view text);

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

// Rising, transit and setting (airless altitude -34' for rise and set) on the
// UTC date of `day`, from 0h to 24h UTC. Where the object stays above the
// horizon all day, alwaysUp and no rise or set; below all day, neverUp. A
// transit is the upper one, where the hour angle passes 0. Nothing for a date
// outside 1900-2100. The altitude is sampled hourly and each crossing found to
// a tenth of a second (some 40 places from the site, a few ms): an object that
// rises and sets again within one hour, grazing the horizon, is missed.
// Where it rises or sets twice in the day, the first of each is given.
struct RiseTransitSet {
  std::optional<UtcInstant> rises, transits, sets;
  bool alwaysUp = false, neverUp = false;
};
RiseTransitSet RiseTransitSetOn(ObjectMotion& motion, UtcInstant day, const Site& site);

}  // namespace mpcorb
