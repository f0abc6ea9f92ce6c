#include "motion/sky_place.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <numbers>

#include "motion/ecliptic_frame.h"
#include "motion/site_astrometry.h"

namespace mpcorb {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kArcsecPerRad = 180.0 / std::numbers::pi * 3600.0;
// Light time is iterated to a nanosecond's change.
constexpr double kLightTimeToleranceDays = 1e-14;
constexpr int kLightTimeIterations = 6;

Vector3 FromArray(const double v[3]) { return {v[0], v[1], v[2]}; }

double AngleBetweenDeg(const Vector3& a, const Vector3& b) {
  return std::atan2(Length(Cross(a, b)), Dot(a, b)) / kRadPerDeg;
}

// IAU H,G: V = H + 5 log10(r delta) - 2.5 log10((1-G) Phi1 + G Phi2).
double MagnitudeV(double h, double g, double sunDistanceAu, double deltaAu, double phaseDeg) {
  const double t = std::tan(0.5 * phaseDeg * kRadPerDeg);
  const double phi1 = std::exp(-3.33 * std::pow(t, 0.63));
  const double phi2 = std::exp(-1.87 * std::pow(t, 1.22));
  return h + 5 * std::log10(sunDistanceAu * deltaAu) - 2.5 * std::log10((1 - g) * phi1 + g * phi2);
}

// The object's heliocentric ICRS state at the time light left it to reach
// `observerHelioIcrsAu` at ttJulianDate: the light time iterated.
struct Retarded {
  HeliocentricState state;  // ecliptic, at t - tau
  Vector3 objectIcrsAu;     // heliocentric, at t - tau
  Vector3 fromObserverAu;   // observer to object, ICRS
};
Retarded RetardedState(ObjectMotion& motion, double ttJulianDate,
                       const Vector3& observerHelioIcrsAu, const Vector3& sunVelocityAuPerDay) {
  Retarded retarded;
  double lightTimeDays = 0;
  for (int iteration = 0; iteration < kLightTimeIterations; ++iteration) {
    retarded.state = motion.StateAt(ttJulianDate - lightTimeDays);
    retarded.objectIcrsAu = EclipticToIcrs(retarded.state.positionAu);
    // Barycentric difference, with the Sun's motion over the light time
    // taken as straight.
    retarded.fromObserverAu =
        retarded.objectIcrsAu - lightTimeDays * sunVelocityAuPerDay - observerHelioIcrsAu;
    const double next = Length(retarded.fromObserverAu) / ERFA_DC;
    const bool settled = std::abs(next - lightTimeDays) < kLightTimeToleranceDays;
    lightTimeDays = next;
    if (settled) break;
  }
  return retarded;
}

}  // namespace

Horizontal HorizontalAt(ObjectMotion& motion, UtcInstant time, const Site& site) {
  eraASTROM astrom = SiteAstrometry(time, site);
  const Vector3 siteHelioAu = FromArray(astrom.eh) * astrom.em;
  const Retarded retarded = RetardedState(motion, TtJulianDate(time), siteHelioAu, {});
  const Vector3 direction = retarded.fromObserverAu / Length(retarded.fromObserverAu);
  const Vector3 fromSun = retarded.objectIcrsAu / Length(retarded.objectIcrsAu);
  double p[3] = {direction.x, direction.y, direction.z};
  double q[3] = {fromSun.x, fromSun.y, fromSun.z};
  double deflected[3];
  eraLd(1.0, p, q, astrom.eh, astrom.em, 1e-6, deflected);
  const ObservedDirection observed = ObservedFromSite(astrom, deflected);
  return {observed.azimuthRad, observed.altitudeRad, observed.hourAngleRad};
}

namespace {

// The place from the site or the Earth's centre, for a time in the place years.
SkyPlace PlaceFrom(ObjectMotion& motion, UtcInstant time, const std::optional<Site>& site) {
  const double tt = TtJulianDate(time);
  double earthHelio[2][3], earthBary[2][3];
  // Its time is TDB, which TT serves to 1.7 ms.
  eraEpv00(tt, 0.0, earthHelio, earthBary);
  Vector3 observerAu = FromArray(earthHelio[0]);
  Vector3 observerVelocity = FromArray(earthHelio[1]);
  const Vector3 sunVelocity = FromArray(earthBary[1]) - observerVelocity;
  if (site) {
    // The site's own place and motion about the Earth's centre (GCRS), from
    // ERFA's barycentric ones for the same TT.
    const eraASTROM astrom = SiteAstrometry(time, *site);
    observerAu += FromArray(astrom.eb) - FromArray(earthBary[0]);
    observerVelocity += FromArray(astrom.v) * ERFA_DC - FromArray(earthBary[1]);
  }
  const Retarded retarded = RetardedState(motion, tt, observerAu, sunVelocity);
  const Vector3& seen = retarded.fromObserverAu;

  SkyPlace place;
  double ra = 0, dec = 0;
  double p[3] = {seen.x, seen.y, seen.z};
  eraC2s(p, &ra, &dec);
  place.raDeg = eraAnp(ra) / kRadPerDeg;
  place.decDeg = dec / kRadPerDeg;
  place.deltaAu = Length(seen);
  place.sunDistanceAu = Length(retarded.objectIcrsAu);
  place.elongationDeg = AngleBetweenDeg(seen, -observerAu);
  place.phaseAngleDeg = AngleBetweenDeg(retarded.objectIcrsAu, seen);
  if (const auto h = motion.AbsoluteMagnitudeH()) {
    place.magnitudeV =
        MagnitudeV(*h, motion.SlopeG(), place.sunDistanceAu, place.deltaAu, place.phaseAngleDeg);
  }
  // The rate of the direction: the relative velocity across the line of sight.
  const Vector3 relativeVelocity =
      EclipticToIcrs(retarded.state.velocityAuPerDay) - observerVelocity;
  const Vector3 east{-std::sin(ra), std::cos(ra), 0};
  const Vector3 north{-std::sin(dec) * std::cos(ra), -std::sin(dec) * std::sin(ra), std::cos(dec)};
  const double eastRadPerDay = Dot(relativeVelocity, east) / place.deltaAu;
  const double northRadPerDay = Dot(relativeVelocity, north) / place.deltaAu;
  place.motionArcsecPerMin = std::hypot(eastRadPerDay, northRadPerDay) * kArcsecPerRad / 1440.0;
  double angle = std::atan2(eastRadPerDay, northRadPerDay) / kRadPerDeg;
  if (angle < 0) angle += 360.0;
  place.motionPositionAngleDeg = angle;
  if (site) {
    const Horizontal horizontal = HorizontalAt(motion, time, *site);
    place.azimuthDeg = horizontal.azimuthRad / kRadPerDeg;
    place.altitudeDeg = horizontal.altitudeRad / kRadPerDeg;
  }
  return place;
}

}  // namespace

PlaceAt SkyPlaceAt(ObjectMotion& motion, UtcInstant time, const std::optional<Site>& site) {
  if (!InPlaceYears(time)) return {std::nullopt, std::string(kOutsidePlaceYears)};
  try {
    return {PlaceFrom(motion, time, site), {}};
  } catch (const MotionNotFollowed& notFollowed) {
    return {std::nullopt, notFollowed.what()};
  }
}

}  // namespace mpcorb
