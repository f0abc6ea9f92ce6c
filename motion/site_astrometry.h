#pragma once

#include <erfa.h>

#include "motion/site.h"
#include "motion/utc_time.h"

namespace mpcorb {

// ERFA's context for places seen from a site at `time` (eraApco13): the
// site's barycentric place and velocity and the Earth's orientation, UT1-UTC
// and polar motion 0, pressure 0 so no refraction. Before 1960 ERFA is handed
// the time at which its own TT is TtJulianDate's, and the UT1-UTC that brings
// its UT1 back to the time given. Only the motion layer's own files use it.
eraASTROM SiteAstrometry(UtcInstant time, const Site& site);

// The airless observed azimuth, altitude and hour angle from the site of
// `astrom` of a natural direction there (BCRS, light deflection already in
// it): aberration, the Earth's orientation, the site's horizon.
struct ObservedDirection {
  double azimuthRad = 0, altitudeRad = 0, hourAngleRad = 0;
};
ObservedDirection ObservedFromSite(eraASTROM& astrom, double natural[3]);

}  // namespace mpcorb
