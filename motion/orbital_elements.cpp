#include "motion/orbital_elements.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace mpcorb {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRadPerDeg = kPi / 180.0;

// x reduced to [-pi, pi).
double ReducedAngle(double x) { return x - 2 * kPi * std::floor((x + kPi) / (2 * kPi)); }

double DegreesIn360(double rad) {
  double deg = std::fmod(rad / kRadPerDeg, 360.0);
  if (deg < 0) deg += 360.0;
  return deg;
}

// E - e sin E, written as (1 - e) E + e (E - sin E) with E - sin E by its
// series for small E, so that it keeps its precision where e is near 1 and E
// near 0 and the two terms nearly cancel.
double KeplerLeft(double E, double e) {
  double eMinusSin = 0;
  if (std::abs(E) < 0.25) {
    const double E2 = E * E;
    // E^3/3! - E^5/5! + ... to E^13: below 1e-17 relative for |E| < 0.25.
    eMinusSin = E * E2 / 6 *
                (1 - E2 / 20 * (1 - E2 / 42 * (1 - E2 / 72 * (1 - E2 / 110 * (1 - E2 / 156)))));
  } else {
    eMinusSin = E - std::sin(E);
  }
  return (1 - e) * E + e * eMinusSin;
}

// The rotation from the orbit's plane (x to perihelion) to the ecliptic.
Vector3 FromPerifocal(const OrbitalElements& elements, double xAu, double yAu) {
  const double w = elements.argumentOfPerihelionDeg * kRadPerDeg;
  const double node = elements.ascendingNodeDeg * kRadPerDeg;
  const double i = elements.inclinationDeg * kRadPerDeg;
  const double cw = std::cos(w), sw = std::sin(w), cn = std::cos(node), sn = std::sin(node),
               ci = std::cos(i), si = std::sin(i);
  const double px = cn * cw - sn * sw * ci, py = sn * cw + cn * sw * ci, pz = sw * si;
  const double qx = -cn * sw - sn * cw * ci, qy = -sn * sw + cn * cw * ci, qz = cw * si;
  return {px * xAu + qx * yAu, py * xAu + qy * yAu, pz * xAu + qz * yAu};
}

}  // namespace

double SolveKepler(double meanAnomalyRad, double eccentricity) {
  const double e = eccentricity;
  const double M = ReducedAngle(meanAnomalyRad);
  const double base = meanAnomalyRad - M;
  // f(E) = E - e sin E - M rises monotonically, and its root lies in
  // [M - e, M + e]: Newton's steps kept inside a shrinking bracket, falling
  // back to halving it, converge for every e below 1.
  double low = M - e, high = M + e;
  double E = M + 0.85 * e * (M >= 0 ? 1 : -1);  // Danby's start
  E = std::clamp(E, low, high);
  for (int iteration = 0; iteration < 100; ++iteration) {
    const double f = KeplerLeft(E, e) - M;
    if (f == 0) break;
    if (f > 0) {
      high = E;
    } else {
      low = E;
    }
    const double slope = 1 - e * std::cos(E);
    double next = E - f / slope;
    if (!(next > low && next < high)) next = 0.5 * (low + high);
    if (next == E || high - low <= 4 * std::numeric_limits<double>::epsilon() * (1 + std::abs(E))) {
      E = next;
      break;
    }
    E = next;
  }
  return base + E;
}

HeliocentricState TwoBodyState(const OrbitalElements& elements, double ttJulianDate) {
  const double e = elements.eccentricity;
  const double a = elements.semimajorAxisAu;
  const double nRadPerDay = elements.meanMotionDegPerDay * kRadPerDeg;
  const double M = elements.meanAnomalyDeg * kRadPerDeg +
                   nRadPerDay * (ttJulianDate - elements.epochTtJulianDate);
  const double E = SolveKepler(ReducedAngle(M), e);
  const double cosE = std::cos(E), sinE = std::sin(E);
  const double b = a * std::sqrt((1 - e) * (1 + e));
  const double eDotPerDay = nRadPerDay / (1 - e * cosE);
  HeliocentricState state;
  state.ttJulianDate = ttJulianDate;
  state.positionAu = FromPerifocal(elements, a * (cosE - e), b * sinE);
  state.velocityAuPerDay = FromPerifocal(elements, -a * sinE * eDotPerDay, b * cosE * eDotPerDay);
  return state;
}

Vector3 PositionAtTrueAnomaly(const OrbitalElements& elements, double trueAnomalyRad) {
  const double e = elements.eccentricity;
  const double p = elements.semimajorAxisAu * (1 - e) * (1 + e);
  const double r = p / (1 + e * std::cos(trueAnomalyRad));
  return FromPerifocal(elements, r * std::cos(trueAnomalyRad), r * std::sin(trueAnomalyRad));
}

OrbitalElements OsculatingElementsAbout(const HeliocentricState& state, double gmAu3PerDay2) {
  const Vector3& r = state.positionAu;
  const Vector3& v = state.velocityAuPerDay;
  const double rLength = Length(r);
  const Vector3 h = Cross(r, v);
  const double hLength = Length(h);
  const Vector3 eVector = Cross(v, h) / gmAu3PerDay2 - r / rLength;
  const double e = Length(eVector);
  OrbitalElements elements;
  elements.epochTtJulianDate = state.ttJulianDate;
  elements.eccentricity = e;
  elements.inclinationDeg = std::atan2(std::hypot(h.x, h.y), h.z) / kRadPerDeg;
  // The node line; in the ecliptic (i = 0) the node is taken at x.
  const Vector3 nodeVector{-h.y, h.x, 0};
  const double nodeLength = Length(nodeVector);
  const double node = nodeLength > 1e-14 * hLength ? std::atan2(nodeVector.y, nodeVector.x) : 0.0;
  elements.ascendingNodeDeg = DegreesIn360(node);
  // Angles in the orbit's plane from the node: of the body (u) and of perihelion.
  const Vector3 nodeUnit{std::cos(node), std::sin(node), 0};
  const Vector3 inPlane = Cross(h, nodeUnit) / hLength;  // 90 degrees on from the node
  const double u = std::atan2(Dot(r, inPlane), Dot(r, nodeUnit));
  const double w = e > 1e-14 ? std::atan2(Dot(eVector, inPlane), Dot(eVector, nodeUnit)) : 0.0;
  elements.argumentOfPerihelionDeg = DegreesIn360(w);
  if (e >= 1) return elements;
  const double energy = 0.5 * Dot(v, v) - gmAu3PerDay2 / rLength;
  const double a = -gmAu3PerDay2 / (2 * energy);
  elements.semimajorAxisAu = a;
  elements.meanMotionDegPerDay = std::sqrt(gmAu3PerDay2 / (a * a * a)) / kRadPerDeg;
  const double trueAnomaly = u - w;
  const double E =
      std::atan2(std::sqrt((1 - e) * (1 + e)) * std::sin(trueAnomaly), e + std::cos(trueAnomaly));
  elements.meanAnomalyDeg = DegreesIn360(E - e * std::sin(E));
  return elements;
}

OrbitalElements OsculatingElements(const HeliocentricState& state) {
  return OsculatingElementsAbout(state, kSunGmAu3PerDay2);
}

}  // namespace mpcorb
