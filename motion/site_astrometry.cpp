/*
 * Prepares ERFA's context for a site and an instant, and carries a direction through it to that
 * site's horizon.
 */
#include "motion/site_astrometry.h"

#include <numbers>

namespace mpcorb {

eraASTROM SiteAstrometry(UtcInstant time, const Site& site) {
  constexpr double kRadPerDeg = std::numbers::pi / 180.0;
  eraASTROM astrom;
  double equationOfOrigins = 0;
  const double shiftSeconds = TtBeyondErfaSeconds(time);
  const UtcInstant erfaTime = AddDays(time, shiftSeconds / 86400.0);
  eraApco13(erfaTime.jd1, erfaTime.jd2, -shiftSeconds, site.longitudeDeg * kRadPerDeg,
            site.latitudeDeg * kRadPerDeg, site.heightM, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, &astrom,
            &equationOfOrigins);
  return astrom;
}

ObservedDirection ObservedFromSite(eraASTROM& astrom, double natural[3]) {
  double aberrated[3], cirs[3];
  // Aberration comes before the turn by bpn, because the velocity astrom.v is given in the axes of
  // the natural direction.
  eraAb(natural, astrom.v, astrom.em, astrom.bm1, aberrated);
  eraRxp(astrom.bpn, aberrated, cirs);
  double ri = 0, di = 0;
  eraC2s(cirs, &ri, &di);
  double azimuth = 0, zenithDistance = 0, hourAngle = 0, dec = 0, ra = 0;
  eraAtioq(eraAnp(ri), di, &astrom, &azimuth, &zenithDistance, &hourAngle, &dec, &ra);
  // ERFA gives the angle from the zenith: 30 degrees there is an altitude of 60.
  return {azimuth, std::numbers::pi / 2 - zenithDistance, hourAngle};
}

}  // namespace mpcorb
