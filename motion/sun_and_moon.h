#pragma once

#include "motion/site.h"
#include "motion/utc_time.h"
#include "motion/vector3.h"

// The Sun and the Moon as an observer needs them beside an object.
namespace mpcorb {

// The airless apparent altitude of the Sun's centre from a site, in degrees
// (light deflection left out: it is below a milliarcsecond here).
double SunAltitudeDeg(UtcInstant time, const Site& site);

// The sky the Sun leaves: day while its upper limb is above the horizon
// (the centre's airless altitude above -50'), then civil, nautical and
// astronomical twilight down to -6, -12 and -18 degrees, and night below.
enum class Twilight { kDay, kCivil, kNautical, kAstronomical, kNight };
Twilight TwilightOf(double sunAltitudeDeg);

inline constexpr double kSunriseAltitudeDeg = -50.0 / 60.0;

// The Moon by eraMoon98 (documented to about 10" in direction): its direction
// from the Earth's centre or, with a site, from the site, in the ICRS (GCRS
// axes), in au, and the fraction of its disc the Sun lights as seen from the
// Earth.
struct MoonPlace {
  Vector3 fromObserverAu;
  double illuminatedFraction = 0;
};
MoonPlace MoonAt(UtcInstant time, const Site* site);

}  // namespace mpcorb
