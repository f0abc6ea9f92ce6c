#pragma once

#include "motion/constellation_boundaries.h"

namespace mpcorb {

// The constellation that holds a direction given in the ICRS (an astrometric
// RA and Dec, J2000), by the IAU boundaries: the direction is precessed to the
// mean equator and equinox of B1875, in which the boundaries run along hours
// of RA and parallels of Dec (eraPmat06, IAU 2006; its difference from the
// Newcomb precession Roman used is far below the table's rounding).
const ConstellationName& ConstellationAt(double raDeg, double decDeg);

}  // namespace mpcorb
