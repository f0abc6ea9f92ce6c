// Where the picture's marks, names and guides go; orbit_picture.cpp draws them.
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string_view>

#include "motion/planets.h"
#include "picture/label_placement.h"
#include "picture/orbit_description.h"
#include "picture/orbit_layout_sizes.h"
#include "picture/orbit_picture.h"
#include "picture/scale_bar.h"

namespace mpcorb {
namespace {

QRectF Around(QPointF centre, double radiusPx) {
  return {centre - QPointF(radiusPx, radiusPx), centre + QPointF(radiusPx, radiusPx)};
}

QString PlanetText(std::size_t planet) {
  const std::string_view name = PlanetName(static_cast<Planet>(planet));
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QSizeF TextSize(const QFontMetricsF& metrics, const QString& text) {
  return {metrics.horizontalAdvance(text), metrics.height()};
}

// The true anomaly at which the orbit passes nearest `positionAu` (the object's
// place, on the orbit it osculates): its angle from perihelion in the orbit's plane.
double TrueAnomalyOf(const OrbitScene& scene, const Vector3& positionAu) {
  const Vector3 relative = positionAu - scene.orbitCentreAu;
  const Vector3 towardsPerihelion = PositionAtTrueAnomaly(scene.objectOrbit, 0);
  const Vector3 ninetyOn = PositionAtTrueAnomaly(scene.objectOrbit, std::numbers::pi / 2);
  return std::atan2(Dot(relative, ninetyOn) / Length(ninetyOn),
                    Dot(relative, towardsPerihelion) / Length(towardsPerihelion));
}

// Planets outermost first: the inner ones crowd round the Sun and are the first
// to go where there is no room; the Earth before them all.
constexpr std::array<std::size_t, 8> kPlanetsByImportance = {2, 7, 6, 5, 4, 3, 1, 0};

}  // namespace

OrbitLayout OrbitPicture::LayOut(const OrbitScene& scene, const OrbitFraming& framing,
                                 const QSizeF& sizePx, const QFont& font) {
  OrbitLayout layout;
  layout.pixelsPerAu = PixelsPerAu(scene, framing, sizePx);
  layout.picturePx = QRectF(QPointF(0, 0), sizePx);
  const QTransform worldToScreen = WorldToScreen(sizePx, layout.pixelsPerAu);
  const auto screen = [&](const Vector3& positionAu) {
    return worldToScreen.map(OnViewPlaneAu(positionAu, framing.view));
  };
  const QFontMetricsF metrics(font);
  QFont boldFont = font;
  boldFont.setBold(true);
  const QFontMetricsF boldMetrics(boldFont);
  const double linePx = metrics.height();
  const double edgePx = kOrbitMarginPx / 2;
  LabelPlacement placement(layout.picturePx.adjusted(2, 2, -2, -2));

  // The guides first: they stay where they are, and names keep off them.
  layout.caption = OrbitCaptionLines(scene, framing.view);
  const double captionWidthPx = sizePx.width() - 2 * edgePx;
  double widestPx = 0;
  for (QString& line : layout.caption) {
    line = metrics.elidedText(line, Qt::ElideRight, captionWidthPx);
    widestPx = std::max(widestPx, metrics.horizontalAdvance(line));
  }
  layout.captionPx =
      QRectF(edgePx, edgePx / 2, widestPx, linePx * static_cast<double>(layout.caption.size()));
  placement.Reserve(layout.captionPx);

  layout.scaleBarAu = ScaleBarLengthAu(layout.pixelsPerAu, sizePx.width() / 4);
  const QString barText = ScaleBarText(layout.scaleBarAu);
  const double barPx = layout.scaleBarAu * layout.pixelsPerAu;
  const QRectF barBox(edgePx, sizePx.height() - edgePx - kScaleBarTickPx - linePx,
                      std::max(barPx, metrics.horizontalAdvance(barText)),
                      linePx + kScaleBarTickPx + 1);
  if (placement.ReserveIfFree(barBox)) layout.scaleBarPx = barBox;

  const double legendTextPx = std::max(metrics.horizontalAdvance(kLegendNorth),
                                       metrics.horizontalAdvance(kLegendSouth));
  const double legendWidthPx = kLegendSamplePx + kLegendGapPx + legendTextPx;
  const QRectF legendBox(sizePx.width() - edgePx - legendWidthPx,
                         sizePx.height() - edgePx - 2 * linePx, legendWidthPx, 2 * linePx);
  if (placement.ReserveIfFree(legendBox)) layout.legendPx = legendBox;

  if (framing.view == OrbitView::kFromNorth) {
    const double equinoxWidthPx =
        metrics.horizontalAdvance(kEquinoxText) + kLegendGapPx + kEquinoxArrowPx;
    const QRectF equinoxBox(sizePx.width() - edgePx - equinoxWidthPx, edgePx / 2,
                            equinoxWidthPx, linePx);
    if (placement.ReserveIfFree(equinoxBox)) layout.equinoxPx = equinoxBox;
  }

  // The marks: names keep off every one of them.
  layout.sunPx = worldToScreen.map(QPointF(0, 0));
  const QRectF sunBox = Around(layout.sunPx, kSunRadiusPx + 1);
  layout.marksPx.push_back(sunBox);
  placement.Reserve(sunBox);
  layout.objectPx = screen(scene.objectPositionAu);
  const bool objectInside = layout.picturePx.contains(layout.objectPx);
  if (objectInside) {
    layout.marksPx.push_back(Around(layout.objectPx, kObjectRadiusPx));
    placement.Reserve(layout.marksPx.back());
  }
  // A point of the orbit is marked where it lies in the picture and off the
  // Sun's disc, under which neither its mark nor its name would show.
  const auto orbitMark = [&](double trueAnomalyRad) -> std::optional<QPointF> {
    const QPointF point = screen(ObjectOrbitPointAu(scene, trueAnomalyRad));
    if (!layout.picturePx.contains(point)) return std::nullopt;
    if (Around(point, kMarkPx).intersects(sunBox)) return std::nullopt;
    return point;
  };
  layout.perihelionPx = orbitMark(0);
  if (scene.objectOrbit.inclinationDeg > 0) {
    layout.nodePx = orbitMark(AscendingNodeTrueAnomalyRad(scene.objectOrbit));
  }
  for (const std::optional<QPointF>& mark : {layout.perihelionPx, layout.nodePx}) {
    if (!mark) continue;
    layout.marksPx.push_back(Around(*mark, kMarkPx + 1));
    placement.Reserve(layout.marksPx.back());
  }

  // The arrow of motion: on the orbit a little ahead of the object, pointing
  // the way it goes, where the orbit runs far enough in the picture.
  const double objectAnomaly = TrueAnomalyOf(scene, scene.objectPositionAu);
  constexpr int kArrowSteps = 720;
  for (int step = 1; objectInside && step < kArrowSteps; ++step) {
    const double anomaly = objectAnomaly + 2 * std::numbers::pi * step / kArrowSteps;
    const QPointF tip = screen(ObjectOrbitPointAu(scene, anomaly));
    if (QLineF(layout.objectPx, tip).length() < kArrowAheadPx) continue;
    const QPointF before = screen(ObjectOrbitPointAu(scene, anomaly - 1e-3));
    QLineF back(tip, before);
    if (back.length() <= 0 || !layout.picturePx.contains(tip)) break;
    back.setLength(kArrowLengthPx);
    layout.motionPx = QLineF(back.p2(), tip);
    const QRectF arrowBox =
        QRectF(back.p2(), tip).normalized().adjusted(-kArrowHeadPx / 2, -kArrowHeadPx / 2,
                                                     kArrowHeadPx / 2, kArrowHeadPx / 2);
    layout.marksPx.push_back(arrowBox);
    placement.Reserve(arrowBox);
    break;
  }

  // The names, the most important first: the object's and its orbit's points', then the
  // planets' in kPlanetsByImportance's order.
  if (objectInside) {
    if (const auto box = placement.Place(layout.objectPx, kObjectRadiusPx,
                                         TextSize(boldMetrics, scene.objectName))) {
      layout.labels.push_back({scene.objectName, *box, true});
    }
  }
  const std::array<std::pair<std::optional<QPointF>, QString>, 2> points = {
      std::pair{layout.perihelionPx, QStringLiteral("perihelion")},
      std::pair{layout.nodePx, QStringLiteral("ascending node")}};
  for (const auto& [mark, name] : points) {
    if (!mark) continue;
    if (const auto box = placement.Place(*mark, kMarkPx + 1, TextSize(metrics, name))) {
      layout.labels.push_back({name, *box, false});
    }
  }
  // The planets that may be drawn: an orbit wide enough to read apart from the
  // Sun and within the picture's reach, for a larger one shows only as a stray
  // arc or, edge-on, as lines across the whole picture; the planet inside the
  // picture and off the Sun.
  const double reachPx = std::hypot(sizePx.width(), sizePx.height()) / 2;
  std::array<bool, 8> candidate{};
  for (std::size_t planet = 0; planet < candidate.size(); ++planet) {
    layout.planetPx[planet] = screen(scene.planetPositionsAu[planet]);
    const QRectF disc = Around(layout.planetPx[planet], kPlanetRadiusPx);
    const double orbitPx = AphelionAu(scene.planetOrbits[planet]) * layout.pixelsPerAu;
    candidate[planet] = orbitPx >= kLeastNamedOrbitRadiusPx && orbitPx <= reachPx &&
                        layout.picturePx.contains(disc) && !disc.intersects(sunBox);
    // A planet under a name of the object's is left out, and its orbit with it;
    // beside another mark, as the Earth at a perihelion near its orbit, it stays.
    candidate[planet] =
        candidate[planet] &&
        std::none_of(layout.labels.begin(), layout.labels.end(),
                     [&disc](const OrbitLabel& label) { return label.boxPx.intersects(disc); });
    if (!candidate[planet]) continue;
    layout.marksPx.push_back(disc);
    placement.Reserve(disc);
  }
  for (const std::size_t planet : kPlanetsByImportance) {
    if (!candidate[planet]) continue;
    const QString name = PlanetText(planet);
    if (const auto box =
            placement.Place(layout.planetPx[planet], kPlanetRadiusPx, TextSize(metrics, name))) {
      layout.labels.push_back({name, *box, false});
      layout.planetDrawn[planet] = true;
    }
  }
  return layout;
}

}  // namespace mpcorb
