/*
 * Gives the Sun's altitude at a site, the twilight class that altitude falls in, and the Moon's
 * direction with its lit fraction. The functions keep no state; the altitude from SunAltitudeDeg
 * is what TwilightOf expects, in degrees.
 */
#include "motion/sun_and_moon.h"

#include <erfa.h>

#include <cmath>
#include <numbers>

#include "motion/site_astrometry.h"

namespace mpcorb {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

}  // namespace

double SunAltitudeDeg(UtcInstant time, const Site& site) {
  eraASTROM astrom = SiteAstrometry(time, site);
  // astrom.eh points from the Sun to the site.
  double toSun[3] = {-astrom.eh[0], -astrom.eh[1], -astrom.eh[2]};
  return ObservedFromSite(astrom, toSun).altitudeRad / kRadPerDeg;
}

// The tests run from high to low with strict comparisons, so a limit itself belongs to the darker
// class: -7.5 is nautical, and so is -6 exactly. NaN fails them all and gives night.
Twilight TwilightOf(double sunAltitudeDeg) {
  if (sunAltitudeDeg > kSunriseAltitudeDeg) return Twilight::kDay;
  if (sunAltitudeDeg > -6) return Twilight::kCivil;
  if (sunAltitudeDeg > -12) return Twilight::kNautical;
  if (sunAltitudeDeg > -18) return Twilight::kAstronomical;
  return Twilight::kNight;
}

MoonPlace MoonAt(UtcInstant time, const Site* site) {
  const double tt = TtJulianDate(time);
  double moon[2][3], earthHelio[2][3], earthBary[2][3];
  eraMoon98(tt, 0.0, moon);
  eraEpv00(tt, 0.0, earthHelio, earthBary);
  const Vector3 moonGeocentricAu{moon[0][0], moon[0][1], moon[0][2]};
  const Vector3 earthHelioAu{earthHelio[0][0], earthHelio[0][1], earthHelio[0][2]};
  MoonPlace place;
  place.fromObserverAu = moonGeocentricAu;
  if (site) {
    eraASTROM astrom = SiteAstrometry(time, *site);
    const Vector3 siteHelioAu =
        Vector3{astrom.eh[0], astrom.eh[1], astrom.eh[2]} * astrom.em;
    // Taking off the site's offset from the Earth's centre shifts the Moon by up to about a
    // degree.
    place.fromObserverAu = moonGeocentricAu - (siteHelioAu - earthHelioAu);
  }
  // The phase angle at the Moon, between the Sun and the Earth.
  const Vector3 moonHelioAu = earthHelioAu + moonGeocentricAu;
  const Vector3 towardSun = -moonHelioAu, towardEarth = -moonGeocentricAu;
  // atan2 stays accurate near 0 and 180 degrees, where an arc cosine loses digits. The angle is
  // the Earth's centre's even with a site.
  const double phase =
      std::atan2(Length(Cross(towardSun, towardEarth)), Dot(towardSun, towardEarth));
  // Phase angle 0 gives 1, a full Moon; 90 degrees gives 0.5; 180 gives 0.
  place.illuminatedFraction = 0.5 * (1 + std::cos(phase));
  return place;
}

}  // namespace mpcorb
