#pragma once

#include <QPainterPath>
#include <QRectF>

#include "motion/orbital_elements.h"
#include "picture/orbit_projection.h"

namespace mpcorb {

// An elliptic orbit as curves on the view plane, in au: the arcs north of the
// ecliptic and those south of it apart, so that the south can be drawn lighter.
struct OrbitPath {
  QPainterPath northAu;
  QPainterPath southAu;
  // The whole orbit as one closed curve, for an orbit drawn in one style: a
  // translucent pen darkens where the ends of two curves overlap.
  QPainterPath wholeAu;
  QRectF boundsAu;  // of the whole orbit
};

// The orbit in `points` steps of equal eccentric anomaly, which keep the steps
// short at aphelion where equal steps of true anomaly would stretch them.
OrbitPath OrbitPathOf(const OrbitalElements& orbit, OrbitView view, int points = 720);

// The true anomaly of the ascending node, where the object crosses the ecliptic northwards.
double AscendingNodeTrueAnomalyRad(const OrbitalElements& orbit);

}  // namespace mpcorb
