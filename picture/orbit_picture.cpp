#include "picture/orbit_picture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "motion/planets.h"
#include "picture/scale_bar.h"

namespace mpcorb {
namespace {

constexpr double kZoomStep = 1.25;
constexpr double kLeastZoom = 1.0 / 64;
constexpr double kMostZoom = 65536;
constexpr double kMarginPx = 24;
constexpr std::size_t kMars = static_cast<std::size_t>(Planet::kMars);
// A planet's orbit is drawn where it is at least this wide, and named where it
// is wide enough that the names of its neighbours do not run into each other.
constexpr double kLeastOrbitRadiusPx = 3;
constexpr double kLeastNamedOrbitRadiusPx = 18;
constexpr double kSunRadiusPx = 5;
constexpr double kPlanetRadiusPx = 2.5;
constexpr double kObjectRadiusPx = 4.5;
constexpr double kMarkPx = 3;

std::size_t ViewIndex(OrbitView view) { return view == OrbitView::kFromNorth ? 0 : 1; }

bool SameOrbit(const OrbitalElements& a, const OrbitalElements& b) {
  return a.epochTtJulianDate == b.epochTtJulianDate && a.meanAnomalyDeg == b.meanAnomalyDeg &&
         a.argumentOfPerihelionDeg == b.argumentOfPerihelionDeg &&
         a.ascendingNodeDeg == b.ascendingNodeDeg && a.inclinationDeg == b.inclinationDeg &&
         a.eccentricity == b.eccentricity && a.semimajorAxisAu == b.semimajorAxisAu;
}

QColor WithAlpha(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

QPen CosmeticPen(const QColor& colour, double widthPx, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(colour, widthPx, style, Qt::FlatCap, Qt::RoundJoin);
  pen.setCosmetic(true);
  return pen;
}

void DrawDisc(QPainter& painter, QPointF centre, double radiusPx, const QColor& colour) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(centre, radiusPx, radiusPx);
}

// A body's name to the upper right of its mark; a point's of the orbit to the
// lower right, so that the two stay apart where a body is at the point.
void DrawName(QPainter& painter, QPointF mark, const QString& name, const QColor& colour) {
  painter.setPen(colour);
  painter.drawText(mark + QPointF(6, -5), name);
}

void DrawPointName(QPainter& painter, QPointF mark, const QString& name, const QColor& colour) {
  painter.setPen(colour);
  painter.drawText(mark + QPointF(6, 6 + painter.fontMetrics().ascent()), name);
}

QString ViewCaption(OrbitView view) {
  return view == OrbitView::kFromNorth ? QStringLiteral("Seen from the north of the ecliptic")
                                       : QStringLiteral("Edge-on, seen from the equinox's side");
}

}  // namespace

OrbitFraming OrbitFraming::ZoomedIn() const {
  OrbitFraming zoomed = *this;
  zoomed.zoom = std::min(kMostZoom, zoom * kZoomStep);
  return zoomed;
}

OrbitFraming OrbitFraming::ZoomedOut() const {
  OrbitFraming zoomed = *this;
  zoomed.zoom = std::max(kLeastZoom, zoom / kZoomStep);
  return zoomed;
}

OrbitColours OrbitColoursOf(const QPalette& palette) {
  OrbitColours colours;
  colours.background = palette.color(QPalette::Base);
  colours.text = palette.color(QPalette::Text);
  colours.planetOrbit = WithAlpha(colours.text, 110);
  colours.objectOrbit = palette.color(QPalette::Link);
  colours.objectOrbitSouth = WithAlpha(colours.objectOrbit, 120);
  colours.object = palette.color(QPalette::Highlight);
  colours.sun = QColor(255, 190, 0);
  return colours;
}

const OrbitPicture::PlanetPaths& OrbitPicture::PlanetPathsOf(const OrbitScene& scene,
                                                             OrbitView view) {
  std::optional<PlanetPaths>& cached = planetPaths_[ViewIndex(view)];
  if (!cached || cached->ttJulianDate != scene.planetOrbitsTtJulianDate) {
    cached.emplace();
    cached->ttJulianDate = scene.planetOrbitsTtJulianDate;
    for (std::size_t planet = 0; planet < cached->paths.size(); ++planet) {
      cached->paths[planet] = OrbitPathOf(scene.planetOrbits[planet], view, 360);
    }
  }
  return *cached;
}

const OrbitPath& OrbitPicture::ObjectPathOf(const OrbitScene& scene, OrbitView view) {
  std::optional<ObjectPath>& cached = objectPaths_[ViewIndex(view)];
  if (!cached || !SameOrbit(cached->orbit, scene.objectOrbit)) {
    cached = ObjectPath{scene.objectOrbit, OrbitPathOf(scene.objectOrbit, view)};
  }
  return cached->path;
}

double OrbitPicture::PixelsPerAu(const OrbitScene& scene, const OrbitFraming& framing,
                                 const QSizeF& sizePx) {
  QRectF extentAu;
  if (framing.extent == OrbitExtent::kInnerPlanets) {
    extentAu = PlanetPathsOf(scene, framing.view).paths[kMars].boundsAu;
  } else {
    const QPointF objectAu = OnViewPlaneAu(scene.objectPositionAu, framing.view);
    const QRectF orbitAu = ObjectPathOf(scene, framing.view).boundsAu;
    extentAu = QRectF(
        QPointF(std::min(orbitAu.left(), objectAu.x()), std::min(orbitAu.top(), objectAu.y())),
        QPointF(std::max(orbitAu.right(), objectAu.x()), std::max(orbitAu.bottom(), objectAu.y())));
  }
  return FittingPixelsPerAu(extentAu, sizePx, kMarginPx) * framing.zoom;
}

QPointF OrbitPicture::ScreenPoint(const Vector3& positionAu, const OrbitScene& scene,
                                  const OrbitFraming& framing, const QSizeF& sizePx) {
  return WorldToScreen(sizePx, PixelsPerAu(scene, framing, sizePx))
      .map(OnViewPlaneAu(positionAu, framing.view));
}

void OrbitPicture::Paint(QPainter& painter, const QSizeF& sizePx, const OrbitScene& scene,
                         const OrbitFraming& framing, const OrbitColours& colours) {
  const double pixelsPerAu = PixelsPerAu(scene, framing, sizePx);
  const QTransform worldToScreen = WorldToScreen(sizePx, pixelsPerAu);
  const PlanetPaths& planetPaths = PlanetPathsOf(scene, framing.view);
  const OrbitPath& objectPath = ObjectPathOf(scene, framing.view);
  const double reachPx = std::hypot(sizePx.width(), sizePx.height()) / 2;

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRectF(QPointF(0, 0), sizePx), colours.background);

  // The curves in the world's units; pens and marks in pixels.
  const QTransform given = painter.worldTransform();
  painter.setWorldTransform(worldToScreen * given);
  painter.setBrush(Qt::NoBrush);
  std::array<bool, 8> planetShown{};
  for (std::size_t planet = 0; planet < planetShown.size(); ++planet) {
    const OrbitalElements& orbit = scene.planetOrbits[planet];
    planetShown[planet] = AphelionAu(orbit) * pixelsPerAu >= kLeastOrbitRadiusPx &&
                          PerihelionAu(orbit) * pixelsPerAu <= reachPx;
    if (!planetShown[planet]) continue;
    painter.setPen(CosmeticPen(colours.planetOrbit, 1));
    painter.drawPath(planetPaths.paths[planet].wholeAu);
  }
  painter.setPen(CosmeticPen(colours.objectOrbitSouth, 1.5, Qt::DashLine));
  painter.drawPath(objectPath.southAu);
  painter.setPen(CosmeticPen(colours.objectOrbit, 1.5));
  painter.drawPath(objectPath.northAu);
  painter.setWorldTransform(given);

  const auto screen = [&](const Vector3& positionAu) {
    return worldToScreen.map(OnViewPlaneAu(positionAu, framing.view));
  };
  for (std::size_t planet = 0; planet < planetShown.size(); ++planet) {
    if (!planetShown[planet]) continue;
    const QPointF place = screen(scene.planetPositionsAu[planet]);
    DrawDisc(painter, place, kPlanetRadiusPx, colours.text);
    if (AphelionAu(scene.planetOrbits[planet]) * pixelsPerAu >= kLeastNamedOrbitRadiusPx) {
      const std::string_view name = PlanetName(static_cast<Planet>(planet));
      DrawName(painter, place,
               QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())), colours.text);
    }
  }

  // The Sun above the planets' orbits and those planets that the scale puts within its disc.
  DrawDisc(painter, worldToScreen.map(QPointF(0, 0)), kSunRadiusPx, colours.sun);

  // Perihelion a small square, the ascending node a small triangle, each in the orbit's colour.
  const QPointF perihelion = screen(PositionAtTrueAnomaly(scene.objectOrbit, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(colours.objectOrbit);
  painter.drawRect(
      QRectF(perihelion - QPointF(kMarkPx, kMarkPx), perihelion + QPointF(kMarkPx, kMarkPx)));
  DrawPointName(painter, perihelion, QStringLiteral("perihelion"), colours.objectOrbit);
  if (scene.objectOrbit.inclinationDeg > 0) {
    const QPointF node = screen(
        PositionAtTrueAnomaly(scene.objectOrbit, AscendingNodeTrueAnomalyRad(scene.objectOrbit)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.objectOrbit);
    painter.drawPolygon(
        QPolygonF({node + QPointF(0, -kMarkPx - 1), node + QPointF(kMarkPx + 1, kMarkPx),
                   node + QPointF(-kMarkPx - 1, kMarkPx)}));
    DrawPointName(painter, node, QStringLiteral("ascending node"), colours.objectOrbit);
  }

  const QPointF object = screen(scene.objectPositionAu);
  DrawDisc(painter, object, kObjectRadiusPx, colours.object);
  painter.save();
  QFont bold = painter.font();
  bold.setBold(true);
  painter.setFont(bold);
  DrawName(painter, object, scene.objectName, colours.text);
  painter.restore();

  // The scale bar at the foot on the left, at most a quarter of the width.
  const double barAu = ScaleBarLengthAu(pixelsPerAu, sizePx.width() / 4);
  const double barPx = barAu * pixelsPerAu;
  const QPointF barLeft(kMarginPx / 2, sizePx.height() - kMarginPx / 2);
  const QPointF barRight = barLeft + QPointF(barPx, 0);
  painter.setPen(CosmeticPen(colours.text, 1));
  painter.drawLine(barLeft, barRight);
  painter.drawLine(barLeft, barLeft - QPointF(0, 4));
  painter.drawLine(barRight, barRight - QPointF(0, 4));
  painter.drawText(barLeft + QPointF(0, -6), ScaleBarText(barAu));

  const QFontMetricsF metrics(painter.font());
  painter.drawText(QPointF(kMarginPx / 2, kMarginPx / 2 + metrics.ascent() / 2),
                   ViewCaption(framing.view));
  painter.restore();
}

QImage OrbitPicture::Render(const QSize& sizePx, double devicePixelRatio, const OrbitScene& scene,
                            const OrbitFraming& framing, const OrbitColours& colours) {
  QImage image(sizePx * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatio);
  QPainter painter(&image);
  Paint(painter, QSizeF(sizePx), scene, framing, colours);
  return image;
}

}  // namespace mpcorb
