#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include "picture/orbit_projection.h"
#include "picture/orbit_scene.h"

namespace mpcorb {

// The picture's name for screen readers: "Orbit of (433) Eros".
QString OrbitAccessibleName(const OrbitScene& scene);

// What the picture shows, in words: "perihelion 1.13 au inside Mars's orbit,
// aphelion 1.78 au; crosses the orbit of Mars; inclination 10.8 degrees; now
// 1.50 au from the Sun". Figures to three digits, with `decimalSeparator`. A
// barycentric orbit says so first ("barycentric orbit: perihelion ...").
QString OrbitDescription(const OrbitScene& scene, QChar decimalSeparator = QLatin1Char('.'));

// "Seen from the north of the ecliptic", "Edge-on, seen from the equinox's side".
QString OrbitViewText(OrbitView view);
// "Heliocentric osculating orbit", or "Barycentric osculating orbit": about the
// centre of mass of the Sun and planets.
QString OrbitKindText(const OrbitScene& scene);

// The caption's lines in the picture: the view and the kind of orbit.
QStringList OrbitCaptionLines(const OrbitScene& scene, OrbitView view);
// The lines under a saved or copied picture, which has no window round it to
// say them: the object and the time, and what its place rests on.
QStringList OrbitFootLines(const OrbitScene& scene);

}  // namespace mpcorb
