#include "motion/sky_place.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <numbers>

#include "motion/decimal_text.h"
#include "motion/ecliptic_frame.h"

namespace mpcorb {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kArcsecPerRad = 180.0 / std::numbers::pi * 3600.0;
// The airless altitude at which a point rises or sets: 34' of refraction at the horizon.
constexpr double kRiseAltitudeDeg = -34.0 / 60.0;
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

// ERFA's astrometry parameters of a site at `time`: UT1-UTC and polar motion
// 0; pressure 0, so no refraction. Before 1960 ERFA is handed the time at which
// its own TT is TtJulianDate's, and UT1-UTC that brings its UT1 back to the
// time given.
eraASTROM SiteAstrometry(UtcInstant time, const Site& site) {
  eraASTROM astrom;
  double equationOfOrigins = 0;
  const double shiftSeconds = TtBeyondErfaSeconds(time);
  const UtcInstant erfaTime = AddDays(time, shiftSeconds / 86400.0);
  eraApco13(erfaTime.jd1, erfaTime.jd2, -shiftSeconds, site.longitudeDeg * kRadPerDeg,
            site.latitudeDeg * kRadPerDeg, site.heightM, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, &astrom,
            &equationOfOrigins);
  return astrom;
}

// The airless apparent azimuth, altitude and hour angle (radians) from a site.
struct Horizontal {
  double azimuthRad = 0, altitudeRad = 0, hourAngleRad = 0;
};
Horizontal HorizontalAt(ObjectMotion& motion, UtcInstant time, const Site& site) {
  eraASTROM astrom = SiteAstrometry(time, site);
  const Vector3 siteHelioAu = FromArray(astrom.eh) * astrom.em;
  const Retarded retarded = RetardedState(motion, TtJulianDate(time), siteHelioAu, {});
  const Vector3 direction = retarded.fromObserverAu / Length(retarded.fromObserverAu);
  const Vector3 fromSun = retarded.objectIcrsAu / Length(retarded.objectIcrsAu);
  double p[3] = {direction.x, direction.y, direction.z};
  double q[3] = {fromSun.x, fromSun.y, fromSun.z};
  double deflected[3], aberrated[3], cirs[3];
  eraLd(1.0, p, q, astrom.eh, astrom.em, 1e-6, deflected);
  eraAb(deflected, astrom.v, astrom.em, astrom.bm1, aberrated);
  eraRxp(astrom.bpn, aberrated, cirs);
  double ri = 0, di = 0;
  eraC2s(cirs, &ri, &di);
  double azimuth = 0, zenithDistance = 0, hourAngle = 0, dec = 0, ra = 0;
  eraAtioq(eraAnp(ri), di, &astrom, &azimuth, &zenithDistance, &hourAngle, &dec, &ra);
  return {azimuth, std::numbers::pi / 2 - zenithDistance, hourAngle};
}

// The time in [t0, t1] (days, as offsets in one UTC day) where f crosses 0,
// given f0 and f1 of opposite signs: the Illinois form of false position, to
// a tenth of a second.
template <typename F>
double Crossing(F f, double t0, double t1, double f0, double f1) {
  constexpr double kToleranceDays = 0.1 / 86400.0;
  int side = 0;
  double t = t0;
  for (int iteration = 0; iteration < 60 && t1 - t0 > kToleranceDays; ++iteration) {
    t = (t0 * f1 - t1 * f0) / (f1 - f0);
    const double ft = f(t);
    if ((ft > 0) == (f1 > 0)) {
      t1 = t;
      f1 = ft;
      if (side == -1) f0 *= 0.5;
      side = -1;
    } else {
      t0 = t;
      f0 = ft;
      if (side == 1) f1 *= 0.5;
      side = 1;
    }
    if (ft == 0) break;
  }
  return t;
}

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

std::optional<Site> ReadSite(std::string_view text) {
  const std::size_t first = text.find(',');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = text.find(',', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto longitude = ReadDecimal(text.substr(0, first));
  const auto latitude = ReadDecimal(text.substr(first + 1, second - first - 1));
  const auto height = ReadDecimal(text.substr(second + 1));
  if (!longitude || !latitude || !height) return std::nullopt;
  if (*longitude < -180 || *longitude > 360 || *latitude < -90 || *latitude > 90 ||
      *height < -500 || *height > 10000)
    return std::nullopt;
  return Site{*longitude, *latitude, *height};
}

PlaceAt SkyPlaceAt(ObjectMotion& motion, UtcInstant time, const std::optional<Site>& site) {
  if (!InPlaceYears(time)) return {std::nullopt, std::string(kOutsidePlaceYears)};
  try {
    return {PlaceFrom(motion, time, site), {}};
  } catch (const MotionNotFollowed& notFollowed) {
    return {std::nullopt, notFollowed.what()};
  }
}

RiseTransitSet RiseTransitSetOn(ObjectMotion& motion, UtcInstant day, const Site& site) {
  RiseTransitSet result;
  const auto midnight = UtcMidnight(UtcDate(day));
  if (!midnight || !InPlaceYears(*midnight)) return result;
  const auto at = [&](double offsetDays) {
    return HorizontalAt(motion, AddDays(*midnight, offsetDays), site);
  };
  const double riseAltitudeRad = kRiseAltitudeDeg * kRadPerDeg;
  const auto aboveRise = [&](double offsetDays) {
    return at(offsetDays).altitudeRad - riseAltitudeRad;
  };
  const auto hourAngle = [&](double offsetDays) { return at(offsetDays).hourAngleRad; };
  // Hourly samples bracket every crossing of an object that does not rise and
  // set again within the hour.
  constexpr int kSamples = 24;
  Horizontal previous = at(0);
  bool anyAbove = previous.altitudeRad > riseAltitudeRad;
  bool anyBelow = !anyAbove;
  for (int sample = 1; sample <= kSamples; ++sample) {
    const double t0 = (sample - 1) / double(kSamples), t1 = sample / double(kSamples);
    const Horizontal next = at(t1);
    const double f0 = previous.altitudeRad - riseAltitudeRad;
    const double f1 = next.altitudeRad - riseAltitudeRad;
    (f1 > 0 ? anyAbove : anyBelow) = true;
    if (f0 <= 0 && f1 > 0 && !result.rises) {
      result.rises = AddDays(*midnight, Crossing(aboveRise, t0, t1, f0, f1));
    } else if (f0 > 0 && f1 <= 0 && !result.sets) {
      result.sets = AddDays(*midnight, Crossing(aboveRise, t0, t1, f0, f1));
    }
    // The upper transit: the hour angle rises through 0 (not through its
    // wrap from +pi to -pi).
    if (previous.hourAngleRad < 0 && next.hourAngleRad >= 0 &&
        next.hourAngleRad - previous.hourAngleRad < std::numbers::pi && !result.transits) {
      result.transits =
          AddDays(*midnight, Crossing(hourAngle, t0, t1, previous.hourAngleRad, next.hourAngleRad));
    }
    previous = next;
  }
  result.alwaysUp = !anyBelow;
  result.neverUp = !anyAbove;
  return result;
}

}  // namespace mpcorb
