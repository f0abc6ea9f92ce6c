#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include "motion/vector3.h"

namespace mpcorb {

// From where the picture looks at the solar system.
enum class OrbitView {
  kFromNorth,  // down on the ecliptic from its north: x (the equinox) right, y up
  kEdgeOn,     // from the equinox's side: the ecliptic horizontal, y right, z up
};

// A heliocentric ecliptic point on the picture's plane, in au, before scaling:
// its right and up.
QPointF OnViewPlaneAu(const Vector3& positionAu, OrbitView view);

// The world (the view plane, au) to the screen (pixels, y down) for a picture of
// `sizePx` with the Sun at its centre and `pixelsPerAu`.
QTransform WorldToScreen(const QSizeF& sizePx, double pixelsPerAu);

// The scale at which `extentAu`, a rectangle on the view plane, fits into a
// picture of `sizePx` with the Sun kept at the centre and `marginPx` on each side.
double FittingPixelsPerAu(const QRectF& extentAu, const QSizeF& sizePx, double marginPx);

}  // namespace mpcorb
