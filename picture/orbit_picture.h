#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <array>
#include <optional>

#include "motion/orbital_elements.h"
#include "picture/orbit_path.h"
#include "picture/orbit_projection.h"
#include "picture/orbit_scene.h"

class QPainter;
class QPalette;

namespace mpcorb {

// What the scale is chosen to fit before zooming.
enum class OrbitExtent { kWholeOrbit, kInnerPlanets };

// How the user has asked to see the scene.
struct OrbitFraming {
  OrbitView view = OrbitView::kFromNorth;
  OrbitExtent extent = OrbitExtent::kWholeOrbit;
  double zoom = 1;  // on the fitting scale

  // One step of the wheel or of + and -.
  OrbitFraming ZoomedIn() const;
  OrbitFraming ZoomedOut() const;
};

// The picture's colours, from the palette so that a dark theme shows it too; the
// Sun keeps its own.
struct OrbitColours {
  QColor background, text, planetOrbit, objectOrbit, objectOrbitSouth, object, sun;
};
OrbitColours OrbitColoursOf(const QPalette& palette);

// Draws orbit scenes. It keeps the curves of the planets' orbits and of the
// object's orbit between paints and draws them afresh only when the orbits
// change, not when the bodies move along them.
class OrbitPicture {
 public:
  // The scale of the scene drawn at `sizePx` (logical pixels).
  double PixelsPerAu(const OrbitScene& scene, const OrbitFraming& framing, const QSizeF& sizePx);
  // Where a heliocentric point lands in the picture (logical pixels, y down).
  QPointF ScreenPoint(const Vector3& positionAu, const OrbitScene& scene,
                      const OrbitFraming& framing, const QSizeF& sizePx);

  void Paint(QPainter& painter, const QSizeF& sizePx, const OrbitScene& scene,
             const OrbitFraming& framing, const OrbitColours& colours);
  // The picture as an image of `sizePx` logical pixels at `devicePixelRatio`.
  QImage Render(const QSize& sizePx, double devicePixelRatio, const OrbitScene& scene,
                const OrbitFraming& framing, const OrbitColours& colours);

 private:
  struct PlanetPaths {
    double ttJulianDate = 0;
    std::array<OrbitPath, 8> paths;
  };
  struct ObjectPath {
    OrbitalElements orbit;
    OrbitPath path;
  };

  const PlanetPaths& PlanetPathsOf(const OrbitScene& scene, OrbitView view);
  const OrbitPath& ObjectPathOf(const OrbitScene& scene, OrbitView view);

  // One of each a view.
  std::array<std::optional<PlanetPaths>, 2> planetPaths_;
  std::array<std::optional<ObjectPath>, 2> objectPaths_;
};

}  // namespace mpcorb
