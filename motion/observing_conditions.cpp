/*
 * Gathers what surrounds an already computed place by turning its RA and Dec into a unit vector
 * and comparing that with the directions of the Sun and Moon; the Sun's altitude and twilight stay
 * empty without a site.
 */
#include "motion/observing_conditions.h"

#include <erfa.h>

#include <cmath>
#include <numbers>

#include "motion/ecliptic_frame.h"

namespace mpcorb {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

Vector3 DirectionOf(double raDeg, double decDeg) {
  double p[3];
  eraS2c(raDeg * kRadPerDeg, decDeg * kRadPerDeg, p);
  return {p[0], p[1], p[2]};
}

// The vectors may differ in length, since the scale cancels in atan2, which also stays precise
// near 0 and 180 degrees, where an arccosine would not.
double AngleBetweenDeg(const Vector3& a, const Vector3& b) {
  return std::atan2(Length(Cross(a, b)), Dot(a, b)) / kRadPerDeg;
}

}  // namespace

ObservingConditions ObservingConditionsAt(UtcInstant time, const SkyPlace& place,
                                          const std::optional<Site>& site) {
  ObservingConditions conditions;
  conditions.constellation = &ConstellationAt(place.raDeg, place.decDeg);
  const Vector3 object = DirectionOf(place.raDeg, place.decDeg);
  double earthHelio[2][3], earthBary[2][3];
  eraEpv00(TtJulianDate(time), 0.0, earthHelio, earthBary);
  const Vector3 towardSun{-earthHelio[0][0], -earthHelio[0][1], -earthHelio[0][2]};
  // Counterclockwise from the Sun about the ecliptic's north pole is east.
  const Vector3 eclipticPole = EclipticToIcrs(Vector3{0, 0, 1});
  // Only the sign counts, so longitudes need no wrapping: Sun at 350, object at 20 gives sin 30 >
  // 0, east.
  conditions.eastOfSun = Dot(Cross(towardSun, object), eclipticPole) > 0;
  if (site) {
    conditions.sunAltitudeDeg = SunAltitudeDeg(time, *site);
    conditions.twilight = TwilightOf(*conditions.sunAltitudeDeg);
  }
  const MoonPlace moon = MoonAt(time, site ? &*site : nullptr);
  conditions.moonAngleDeg = AngleBetweenDeg(object, moon.fromObserverAu);
  conditions.moonIlluminatedFraction = moon.illuminatedFraction;
  return conditions;
}

}  // namespace mpcorb
