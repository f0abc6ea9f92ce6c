#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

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

// How much of its caption a picture carries: on the screen, the view and the
// kind of orbit, the window saying the rest; saved or copied, under the
// picture also the object, the time and what the place rests on.
enum class OrbitCaption { kOnScreen, kWhole };

// A name placed in the picture, in logical pixels.
struct OrbitLabel {
  QString text;
  QRectF boxPx;
  bool bold = false;
};

// Where everything goes in a picture of one size and font: each name inside the
// picture and clear of the marks, the guides and the other names; a planet and
// its orbit drawn only where its name has room, never as an unnamed curve.
struct OrbitLayout {
  double pixelsPerAu = 1;
  QRectF picturePx;
  QPointF sunPx, objectPx;
  std::optional<QPointF> perihelionPx, nodePx;
  // The arrow of the direction of motion on the object's orbit: tail to tip.
  std::optional<QLineF> motionPx;
  std::array<bool, 8> planetDrawn{};
  std::array<QPointF, 8> planetPx{};
  // Every mark's box: the Sun's, the planets' and the object's discs, the
  // perihelion's and the node's marks, the arrow's head.
  std::vector<QRectF> marksPx;
  std::vector<OrbitLabel> labels;
  // The guides, each where there is room: the caption at the upper left, the
  // scale bar at the foot on the left, the legend of the lines at the foot on
  // the right, the arrow to the vernal equinox at the upper right (from the north).
  QStringList caption;
  QRectF captionPx;
  std::optional<QRectF> scaleBarPx, legendPx, equinoxPx;
  double scaleBarAu = 1;
};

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

  // Where everything goes at `sizePx` with `font`, the painter's.
  OrbitLayout LayOut(const OrbitScene& scene, const OrbitFraming& framing, const QSizeF& sizePx,
                     const QFont& font);

  void Paint(QPainter& painter, const QSizeF& sizePx, const OrbitScene& scene,
             const OrbitFraming& framing, const OrbitColours& colours);
  // The picture as an image of `sizePx` logical pixels at `devicePixelRatio`;
  // with the whole caption, taller by the lines under the picture.
  QImage Render(const QSize& sizePx, double devicePixelRatio, const OrbitScene& scene,
                const OrbitFraming& framing, const OrbitColours& colours,
                OrbitCaption caption = OrbitCaption::kOnScreen, const QFont& font = QFont());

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
