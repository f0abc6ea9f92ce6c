#pragma once

#include <QChar>
#include <QString>

#include "picture/orbit_scene.h"

namespace mpcorb {

// The picture's name for screen readers: "Orbit of (433) Eros".
QString OrbitAccessibleName(const OrbitScene& scene);

// What the picture shows, in words: "perihelion 1.13 au inside Mars's orbit,
// aphelion 1.78 au; crosses the orbit of Mars; inclination 10.8 degrees; now
// 1.50 au from the Sun". Figures to three digits, with `decimalSeparator`.
QString OrbitDescription(const OrbitScene& scene, QChar decimalSeparator = QLatin1Char('.'));

}  // namespace mpcorb
