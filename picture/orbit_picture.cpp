/*
 * Draws one object and the eight planets about the Sun. Paint is the centre: LayOut tells it where
 * things go in pixels, PlanetPathsOf and ObjectPathOf supply the curves in au, and a world
 * transform scales those curves to the screen before marks, labels and guides are added in pixels.
 * Render wraps Paint in an image and can add text lines under the picture. The path caches, one
 * slot a view, fill themselves on first use, also when only a scale is asked for through
 * PixelsPerAu, so no set-up call is needed.
 */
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
#include <tuple>
#include <utility>

#include "motion/planets.h"
#include "picture/orbit_description.h"
#include "picture/orbit_layout_sizes.h"
#include "picture/scale_bar.h"

namespace mpcorb {
namespace {

// From a zoom of 1, 19 steps out reach the lower bound and 50 steps in the upper one. The last
// step is cut short at the bound, so stepping back from there lands on other values than on the
// way: 1/64 goes to 1.25/64.
constexpr double kZoomStep = 1.25;
constexpr double kLeastZoom = 1.0 / 64;
constexpr double kMostZoom = 65536;
// Indexes the planets' arrays by the enum's value, which holds only while Planet and those arrays
// keep the same order.
constexpr std::size_t kMars = static_cast<std::size_t>(Planet::kMars);

std::size_t ViewIndex(OrbitView view) { return view == OrbitView::kFromNorth ? 0 : 1; }

// Compares exactly, so a change in the last digit counts as another orbit and a NaN element
// matches nothing, not even itself. The price of a mismatch is only that the path is built again.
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

// A cosmetic pen keeps its width in pixels under the au transform set in Paint; otherwise a width
// of 1.5 would be drawn 1.5 au wide.
QPen CosmeticPen(const QColor& colour, double widthPx, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(colour, widthPx, style, Qt::FlatCap, Qt::RoundJoin);
  pen.setCosmetic(true);
  return pen;
}

// Leaves the painter without a pen and with this brush, so whoever draws next must set both for
// itself.
void DrawDisc(QPainter& painter, QPointF centre, double radiusPx, const QColor& colour) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(centre, radiusPx, radiusPx);
}

// A mark on the object's orbit in the text's colour, ringed in the background's,
// so that it stands out from the orbit's line in any palette.
void DrawOrbitMark(QPainter& painter, const QPolygonF& shape, const OrbitColours& colours) {
  painter.setPen(CosmeticPen(colours.background, 1.5));
  painter.setBrush(colours.text);
  painter.drawPolygon(shape);
}

// An arrowhead with its tip at `line`'s end, pointing along it.
QPolygonF ArrowHead(const QLineF& line) {
  // `back` runs from tip to tail, and `side` is half of it turned by a right angle, so the base is
  // as wide as the head is long. A line from (0, 0) to (8, 0) gives the tip (8, 0) and the corners
  // (0, -4) and (0, 4).
  const QPointF back = line.p1() - line.p2();
  const QPointF side(-back.y() / 2, back.x() / 2);
  return QPolygonF({line.p2(), line.p1() + side, line.p1() - side});
}

// `text` in `box`, its baseline a font's ascent below the box's top.
void DrawText(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour) {
  painter.setPen(colour);
  // Drawing at a point neither wraps nor clips: only the box's left and top count here, and the
  // text must have been fitted to the width beforehand.
  painter.drawText(QPointF(box.left(), box.top() + painter.fontMetrics().ascent()), text);
}

void DrawGuides(QPainter& painter, const OrbitLayout& layout, const OrbitColours& colours) {
  const QFontMetricsF metrics(painter.font());
  const double linePx = metrics.height();
  // The caption on a veil of the background, for an orbit may run under it.
  painter.setPen(Qt::NoPen);
  // At 200 of 255 about a fifth of a curve underneath still shows through.
  painter.setBrush(WithAlpha(colours.background, 200));
  painter.drawRect(layout.captionPx.adjusted(-3, -1, 3, 1));
  for (qsizetype line = 0; line < layout.caption.size(); ++line) {
    DrawText(painter, layout.captionPx.adjusted(0, linePx * static_cast<double>(line), 0, 0),
             layout.caption[line], colours.text);
  }
  if (layout.scaleBarPx) {
    const QRectF& box = *layout.scaleBarPx;
    const QPointF barLeft = box.bottomLeft() - QPointF(0, 1);
    // The bar's length comes from the picture's own scale: 2 au at 50 pixels per au is 100 pixels.
    const QPointF barRight = barLeft + QPointF(layout.scaleBarAu * layout.pixelsPerAu, 0);
    painter.setPen(CosmeticPen(colours.text, 1));
    painter.drawLine(barLeft, barRight);
    painter.drawLine(barLeft, barLeft - QPointF(0, kScaleBarTickPx));
    painter.drawLine(barRight, barRight - QPointF(0, kScaleBarTickPx));
    DrawText(painter, box, ScaleBarText(layout.scaleBarAu), colours.text);
  }
  if (layout.legendPx) {
    const QRectF& box = *layout.legendPx;
    // The samples repeat the colours and line styles Paint uses for the two parts of the object's
    // orbit; change them together or the legend no longer matches the curve.
    const std::array<std::tuple<QString, QColor, Qt::PenStyle>, 2> rows = {
        std::tuple{kLegendNorth, colours.objectOrbit, Qt::SolidLine},
        std::tuple{kLegendSouth, colours.objectOrbitSouth, Qt::DashLine}};
    for (std::size_t row = 0; row < rows.size(); ++row) {
      const auto& [text, colour, style] = rows[row];
      // Rows are one line of the painter's font high, so that font must be the one LayOut was
      // given.
      const QRectF rowBox(box.left(), box.top() + linePx * static_cast<double>(row), box.width(),
                          linePx);
      painter.setPen(CosmeticPen(colour, 1.5, style));
      painter.drawLine(QPointF(rowBox.left(), rowBox.center().y()),
                       QPointF(rowBox.left() + kLegendSamplePx, rowBox.center().y()));
      DrawText(painter, rowBox.adjusted(kLegendSamplePx + kLegendGapPx, 0, 0, 0), text,
               colours.text);
    }
  }
  if (layout.equinoxPx) {
    const QRectF& box = *layout.equinoxPx;
    DrawText(painter, box, kEquinoxText, colours.text);
    // The arrow takes the right end of the box, the text its left; the box must be wide enough for
    // both.
    const QLineF arrow(QPointF(box.right() - kEquinoxArrowPx, box.center().y()),
                       QPointF(box.right(), box.center().y()));
    painter.setPen(CosmeticPen(colours.text, 1));
    painter.drawLine(arrow);
    QLineF head = arrow;
    // Moving only the tail keeps the tip at the box's right edge and shortens the line to the
    // head's length, which ArrowHead also takes as its width.
    head.setP1(arrow.p2() - QPointF(kArrowHeadPx * 0.8, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.text);
    painter.drawPolygon(ArrowHead(head));
  }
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
  // Translucent shades of the palette's own colours stay fainter than the full ones on a light or
  // a dark base alike.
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
  // The date alone is the key, so a scene's planet orbits must follow from their date, as
  // MakeOrbitScene ensures. Exact comparison works because PlanetOrbitsDate gives the identical
  // number for all times that round to the same year.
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
  // The centre is not part of the key: the path is kept relative to what the orbit is about, and
  // both PixelsPerAu and Paint shift it by orbitCentreAu. A moving barycentre thus leaves the
  // cached curve valid.
  if (!cached || !SameOrbit(cached->orbit, scene.objectOrbit)) {
    cached = ObjectPath{scene.objectOrbit, OrbitPathOf(scene.objectOrbit, view)};
  }
  return cached->path;
}

double OrbitPicture::PixelsPerAu(const OrbitScene& scene, const OrbitFraming& framing,
                                 const QSizeF& sizePx) {
  QRectF extentAu;
  if (framing.extent == OrbitExtent::kInnerPlanets) {
    // Mars has the outermost of the four inner orbits, so its bounds hold the others too. The
    // object plays no part in this extent and may fall outside the picture.
    extentAu = PlanetPathsOf(scene, framing.view).paths[kMars].boundsAu;
  } else {
    const QPointF objectAu = OnViewPlaneAu(scene.objectPositionAu, framing.view);
    const QRectF orbitAu = ObjectPathOf(scene, framing.view)
                               .boundsAu.translated(OnViewPlaneAu(scene.orbitCentreAu, framing.view));
    // The object is taken in separately since it may lie off the curve when the elements are those
    // of another time. QRectF::united would not do: it ignores a rectangle without width and
    // height, which a point is.
    extentAu = QRectF(
        QPointF(std::min(orbitAu.left(), objectAu.x()), std::min(orbitAu.top(), objectAu.y())),
        QPointF(std::max(orbitAu.right(), objectAu.x()), std::max(orbitAu.bottom(), objectAu.y())));
  }
  // Fitted below the caption's two lines, which would hide what runs under them;
  // the Sun stays at the centre, so the margin is the same at the foot.
  const double captionPx = 2 * QFontMetricsF(QFont()).height();
  // With a height of 400 and lines of 16, 336 pixels remain. The floor of 1 keeps the height
  // positive in a very small window.
  const QSizeF clearPx(sizePx.width(), std::max(1.0, sizePx.height() - 2 * captionPx));
  return FittingPixelsPerAu(extentAu, clearPx, kOrbitMarginPx) * framing.zoom;
}

QPointF OrbitPicture::ScreenPoint(const Vector3& positionAu, const OrbitScene& scene,
                                  const OrbitFraming& framing, const QSizeF& sizePx) {
  // Uses the full size, not the height reduced for the caption, because the Sun sits at the centre
  // of the whole picture.
  return WorldToScreen(sizePx, PixelsPerAu(scene, framing, sizePx))
      .map(OnViewPlaneAu(positionAu, framing.view));
}

void OrbitPicture::Paint(QPainter& painter, const QSizeF& sizePx, const OrbitScene& scene,
                         const OrbitFraming& framing, const OrbitColours& colours) {
  // The layout is measured with the painter's font, so a caller must set the font before calling
  // Paint.
  const OrbitLayout layout = LayOut(scene, framing, sizePx, painter.font());
  const QTransform worldToScreen = WorldToScreen(sizePx, layout.pixelsPerAu);
  // Both references point into the caches and stay good through this paint: the two calls fill
  // separate slots, and nothing below asks for paths again.
  const PlanetPaths& planetPaths = PlanetPathsOf(scene, framing.view);
  const OrbitPath& objectPath = ObjectPathOf(scene, framing.view);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(layout.picturePx, colours.background);

  // The curves in the world's units; pens and marks in pixels.
  const QTransform given = painter.worldTransform();
  // Qt applies the left factor first: au to picture pixels, then whatever transform the caller had
  // set. At 50 pixels per au in a picture of 400 by 300, the point (1, 0) goes to (250, 150)
  // before the caller's part.
  painter.setWorldTransform(worldToScreen * given);
  // drawPath also fills with the current brush, which would turn the orbits into solid shapes.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(CosmeticPen(colours.planetOrbit, 1));
  for (std::size_t planet = 0; planet < layout.planetDrawn.size(); ++planet) {
    if (layout.planetDrawn[planet]) painter.drawPath(planetPaths.paths[planet].wholeAu);
  }
  const QPointF centreAu = OnViewPlaneAu(scene.orbitCentreAu, framing.view);
  // The shift is in au and so must come before the scaling; after it, the same numbers would move
  // the curve by pixels.
  painter.setWorldTransform(QTransform::fromTranslate(centreAu.x(), centreAu.y()) *
                            worldToScreen * given);
  // The dashed part goes first, so the solid northern part lies on top where the two meet or
  // cross.
  painter.setPen(CosmeticPen(colours.objectOrbitSouth, 1.5, Qt::DashLine));
  painter.drawPath(objectPath.southAu);
  painter.setPen(CosmeticPen(colours.objectOrbit, 1.5));
  painter.drawPath(objectPath.northAu);
  // The layout's positions are already in pixels, so the au transform must be gone before any mark
  // is drawn.
  painter.setWorldTransform(given);

  // A second pass, after all the curves, so that no orbit is drawn across a planet's disc.
  for (std::size_t planet = 0; planet < layout.planetDrawn.size(); ++planet) {
    if (layout.planetDrawn[planet]) {
      DrawDisc(painter, layout.planetPx[planet], kPlanetRadiusPx, colours.text);
    }
  }
  DrawDisc(painter, layout.sunPx, kSunRadiusPx, colours.sun);
  // Perihelion a small square, the ascending node a small triangle.
  if (layout.perihelionPx) {
    const QPointF& at = *layout.perihelionPx;
    DrawOrbitMark(painter,
                  QPolygonF(QRectF(at - QPointF(kMarkPx, kMarkPx), at + QPointF(kMarkPx, kMarkPx))),
                  colours);
  }
  if (layout.nodePx) {
    const QPointF& at = *layout.nodePx;
    // Screen y runs down, so the first vertex is the top one and the triangle points up.
    DrawOrbitMark(painter,
                  QPolygonF({at + QPointF(0, -kMarkPx - 1), at + QPointF(kMarkPx + 1, kMarkPx),
                             at + QPointF(-kMarkPx - 1, kMarkPx)}),
                  colours);
  }
  if (layout.motionPx) {
    // A shaft and a head, apart from the node's triangle, ringed like the marks.
    QLineF head = *layout.motionPx;
    head.setP1(head.pointAt(1 - kArrowHeadPx / head.length()));
    // The wide background stroke goes first, leaving a rim of 1.25 pixels on each side of the
    // shaft. The shaft ends at the head's base, so it cannot blunt the tip.
    for (const auto& [colour, widthPx] : {std::pair{colours.background, 4.0},
                                          std::pair{colours.text, 1.5}}) {
      painter.setPen(CosmeticPen(colour, widthPx));
      painter.drawLine(QLineF(layout.motionPx->p1(), head.p1()));
    }
    DrawOrbitMark(painter, ArrowHead(head), colours);
  }
  // Drawn after the other marks, so the object stays visible when it is at perihelion or at the
  // node.
  DrawDisc(painter, layout.objectPx, kObjectRadiusPx, colours.object);

  for (const OrbitLabel& label : layout.labels) {
    // Saved for each label, since a bold font left behind would change the line height DrawGuides
    // measures.
    painter.save();
    if (label.bold) {
      QFont bold = painter.font();
      bold.setBold(true);
      painter.setFont(bold);
    }
    DrawText(painter, label.boxPx, label.text, colours.text);
    painter.restore();
  }
  DrawGuides(painter, layout, colours);
  painter.restore();
}

QImage OrbitPicture::Render(const QSize& sizePx, double devicePixelRatio, const OrbitScene& scene,
                            const OrbitFraming& framing, const OrbitColours& colours,
                            OrbitCaption caption, const QFont& font) {
  const QFontMetricsF metrics(font);
  QStringList foot;
  if (caption == OrbitCaption::kWhole) {
    for (const QString& line : OrbitFootLines(scene)) {
      foot << metrics.elidedText(line, Qt::ElideRight, sizePx.width() - kOrbitMarginPx);
    }
  }
  const double linePx = metrics.height();
  // Rounded up to whole pixels so the last line is not cut: two lines of 15.3 with a margin of 12
  // need 36.6 and get 37. Without foot lines the image keeps the size asked for.
  const int footPx =
      foot.isEmpty() ? 0 : static_cast<int>(std::ceil(linePx * static_cast<double>(foot.size()) +
                                                      kOrbitMarginPx / 2));
  const QSize wholePx(sizePx.width(), sizePx.height() + footPx);
  QImage image(wholePx * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
  // Set before the painter is opened, so that drawing is in logical pixels: 400 by 300 at a ratio
  // of 2 fills 800 by 600 device pixels.
  image.setDevicePixelRatio(devicePixelRatio);
  QPainter painter(&image);
  painter.setFont(font);
  // Given the size without the foot, so the Sun's place and the scale are the same with either
  // caption.
  Paint(painter, QSizeF(sizePx), scene, framing, colours);
  if (footPx > 0) {
    const QRectF footBox(0, sizePx.height(), sizePx.width(), footPx);
    // Paint sets no clip, so curves may run on below the picture; filling the foot afterwards
    // covers them. The fill is also needed because a new QImage's pixels are uninitialised.
    painter.fillRect(footBox, colours.background);
    painter.setPen(CosmeticPen(colours.planetOrbit, 1));
    painter.drawLine(footBox.topLeft(), footBox.topRight());
    for (qsizetype line = 0; line < foot.size(); ++line) {
      DrawText(painter,
               QRectF(kOrbitMarginPx / 2,
                      footBox.top() + kOrbitMarginPx / 4 + linePx * static_cast<double>(line),
                      footBox.width(), linePx),
               foot[line], colours.text);
    }
  }
  return image;
}

}  // namespace mpcorb
