/*
 * Takes heliocentric points to the screen in two steps: OnViewPlaneAu drops the axis along the
 * line of sight, and WorldToScreen scales about the Sun and turns y downwards. FittingPixelsPerAu
 * finds the scale for the second step.
 */
#include "picture/orbit_projection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mpcorb {

QPointF OnViewPlaneAu(const Vector3& positionAu, OrbitView view) {
  switch (view) {
    case OrbitView::kFromNorth:
      return {positionAu.x, positionAu.y};
    case OrbitView::kEdgeOn:
      break;
  }
  // Looking from +x towards the Sun with the ecliptic's north up, +y is to the right.
  return {positionAu.y, positionAu.z};
}

QTransform WorldToScreen(const QSizeF& sizePx, double pixelsPerAu) {
  return QTransform(pixelsPerAu, 0, 0, -pixelsPerAu, sizePx.width() / 2, sizePx.height() / 2);
}

double FittingPixelsPerAu(const QRectF& extentAu, const QSizeF& sizePx, double marginPx) {
  // With the Sun fixed at the centre the farther side decides: an extent from -1 to 3 au needs 3
  // au on both sides.
  const double halfWidthAu = std::max(std::abs(extentAu.left()), std::abs(extentAu.right()));
  const double halfHeightAu = std::max(std::abs(extentAu.top()), std::abs(extentAu.bottom()));
  const double halfWidthPx = std::max(1.0, sizePx.width() / 2 - marginPx);
  const double halfHeightPx = std::max(1.0, sizePx.height() / 2 - marginPx);
  constexpr double kTiny = 1e-9;
  // Infinity means no limit from this direction, as for a flat orbit seen edge-on; if neither
  // limits, the scale is 1.
  const double across =
      halfWidthAu > kTiny ? halfWidthPx / halfWidthAu : std::numeric_limits<double>::infinity();
  const double up =
      halfHeightAu > kTiny ? halfHeightPx / halfHeightAu : std::numeric_limits<double>::infinity();
  const double fitting = std::min(across, up);
  return std::isfinite(fitting) ? fitting : 1.0;
}

}  // namespace mpcorb
