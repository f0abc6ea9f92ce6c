#include "picture/orbit_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mpcorb {
namespace {

double TrueAnomalyOfEccentric(double eccentricAnomalyRad, double eccentricity) {
  const double halfTan =
      std::sqrt((1 + eccentricity) / (1 - eccentricity)) * std::tan(eccentricAnomalyRad / 2);
  return 2 * std::atan(halfTan);
}

}  // namespace

OrbitPath OrbitPathOf(const OrbitalElements& orbit, OrbitView view, int points) {
  OrbitPath path;
  // QRectF's union drops empty rectangles, and a point is one: the bounds are kept by hand.
  QPointF lowest, highest;
  bool wasNorth = false;
  Vector3 previousAu;
  for (int step = 0; step <= points; ++step) {
    // From aphelion round to aphelion, so that tan(E/2) never meets E = pi inside.
    const double eccentric = -std::numbers::pi + 2 * std::numbers::pi * step / points;
    const double trueAnomaly = step == 0 || step == points
                                   ? std::numbers::pi
                                   : TrueAnomalyOfEccentric(eccentric, orbit.eccentricity);
    const Vector3 positionAu = PositionAtTrueAnomaly(orbit, trueAnomaly);
    const QPointF point = OnViewPlaneAu(positionAu, view);
    const bool north = positionAu.z >= 0;
    if (step == 0) {
      path.wholeAu.moveTo(point);
    } else if (step < points) {
      path.wholeAu.lineTo(point);
    } else {
      path.wholeAu.closeSubpath();
    }
    if (step == 0) {
      (north ? path.northAu : path.southAu).moveTo(point);
      lowest = highest = point;
    } else if (north == wasNorth) {
      (north ? path.northAu : path.southAu).lineTo(point);
    } else {
      // Each arc ends where the next begins: on the ecliptic, between the two steps.
      const double toEcliptic = previousAu.z / (previousAu.z - positionAu.z);
      const QPointF crossing =
          OnViewPlaneAu(previousAu + toEcliptic * (positionAu - previousAu), view);
      (wasNorth ? path.northAu : path.southAu).lineTo(crossing);
      (north ? path.northAu : path.southAu).moveTo(crossing);
      (north ? path.northAu : path.southAu).lineTo(point);
    }
    lowest = QPointF(std::min(lowest.x(), point.x()), std::min(lowest.y(), point.y()));
    highest = QPointF(std::max(highest.x(), point.x()), std::max(highest.y(), point.y()));
    previousAu = positionAu;
    wasNorth = north;
  }
  path.boundsAu = QRectF(lowest, highest);
  return path;
}

double AscendingNodeTrueAnomalyRad(const OrbitalElements& orbit) {
  return -orbit.argumentOfPerihelionDeg * std::numbers::pi / 180;
}

}  // namespace mpcorb
