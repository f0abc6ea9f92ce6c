// The orbit picture drawn into images of known size: the Sun at the centre and
// the object's mark where its position puts it, seen from the north and edge-on,
// for a near-Earth object and a distant one; its words for screen readers.
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainterPath>
#include <QPalette>
#include <QPointF>
#include <QString>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motion/barycentric_orbit.h"
#include "motion/object_motion.h"
#include "motion/orbital_elements.h"
#include "motion/planets.h"
#include "picture/orbit_description.h"
#include "picture/orbit_path.h"
#include "picture/orbit_picture.h"
#include "picture/orbit_scene.h"
#include "picture/scale_bar.h"

namespace mpcorb {
namespace {

// 2026-12-26 0h TT.
constexpr double kShownTtJulianDate = 2461400.5;
// CentreOf counts pixels of exactly these values. TestPalette hands kObjectColour to the renderer
// as Highlight, but kSunColour goes into no palette, so it has to equal the colour the renderer
// itself paints the Sun with.
const QColor kObjectColour(200, 0, 30);
const QColor kSunColour(255, 190, 0);

// The line of the real excerpt `file` that names `name`, or none where the excerpt is absent.
std::optional<std::string> RecordNamed(const QString& file, const QByteArray& name) {
  // MPCORB_SHARED_DATA_DIR must be a string literal defined by the build: it is joined to the "/"
  // at compile time.
  QFile excerpt(QStringLiteral(MPCORB_SHARED_DATA_DIR "/") + file);
  if (!excerpt.open(QIODevice::ReadOnly)) return std::nullopt;
  while (!excerpt.atEnd()) {
    const QByteArray line = excerpt.readLine();
    // The first line holding the name anywhere wins. Trimming takes off the line end that readLine
    // keeps, along with any other blanks at either end.
    if (line.contains(name)) return line.trimmed().toStdString();
  }
  // A name that no line holds gives the same result as an excerpt that cannot be opened, and
  // callers that skip on it do so in both cases.
  return std::nullopt;
}

// The scene of a record at the time shown, by two-body motion from its epoch.
std::optional<OrbitScene> SceneOfRecord(const QString& file, const QByteArray& name) {
  const std::optional<std::string> line = RecordNamed(file, name);
  if (!line) return std::nullopt;
  MotionOfRecord motion = MotionFromRecord(*line, MotionModel::kTwoBody);
  if (!motion.motion) return std::nullopt;
  // The object's place and the planets' places below are taken at the same instant, so the scene
  // is one moment and not a mixture of two.
  const HeliocentricState state = motion.motion->StateAt(kShownTtJulianDate);
  // Under two-body motion the orbit keeps its shape, so the elements at the epoch serve for any
  // time and are passed as they stand. IntegratedScene has to ask OrbitToDraw instead, because
  // there the orbit changes with the time.
  return MakeOrbitScene(QString::fromLatin1(name), {motion.motion->ElementsAtEpoch(), {}, false},
                        state.positionAu, PlanetPositionsAu(kShownTtJulianDate),
                        kShownTtJulianDate);
}

// The scene of a record integrated with the planets to `ttJulianDate`, on the
// orbit the picture draws for it, as the window makes it.
std::optional<OrbitScene> IntegratedScene(const QString& file, const QByteArray& name,
                                          double ttJulianDate) {
  const std::optional<std::string> line = RecordNamed(file, name);
  if (!line) return std::nullopt;
  MotionOfRecord motion = MotionFromRecord(*line, MotionModel::kWithPlanets);
  if (!motion.motion) return std::nullopt;
  const HeliocentricState state = motion.motion->StateAt(ttJulianDate);
  // OrbitToDraw gets both the state at the time asked for and the elements at the epoch. Its
  // answer decides whether the scene's orbit is heliocentric or barycentric, which
  // distantOrbitIsDrawnAboutTheBarycentreAndSaysSo checks.
  OrbitScene scene = MakeOrbitScene(QString::fromLatin1(name),
                                    OrbitToDraw(state, motion.motion->ElementsAtEpoch()),
                                    state.positionAu, PlanetPositionsAu(ttJulianDate), ttJulianDate);
  // Both texts are fixed and do not follow ttJulianDate. savedPictureCarriesItsCaption compares
  // them word for word with the lines under the picture, so a change here must be made there too.
  scene.timeText = QStringLiteral("2026-12-26 00:00:00 UTC");
  scene.basisText = QStringLiteral("Integrated with the planets from the epoch");
  return scene;
}

// What breaks the rules of the names in any framing of `scene` at `size` and
// `font`, in words; empty where nothing does. Every name lies inside the picture
// and covers no other, no mark and no guide; each planet drawn is named; the
// object, where it is in the picture and not under a guide, is named, but in a
// picture hardly wider than its name in bold 14 pt. In both views, both extents
// and at zooms from far out to far in.
QString LabelFaultInAnyFraming(OrbitPicture& picture, const OrbitScene& scene, const QSize& size,
                               const QFont& font) {
  // Two views, two extents and four zooms make 16 framings for each call. The same OrbitPicture
  // serves them all, so nothing it keeps from one layout may spoil the next.
  for (const OrbitView view : {OrbitView::kFromNorth, OrbitView::kEdgeOn}) {
    for (const OrbitExtent extent : {OrbitExtent::kWholeOrbit, OrbitExtent::kInnerPlanets}) {
      for (const double zoom : {1.0 / 8, 1.0, 3.0, 40.0}) {
        const OrbitFraming framing{view, extent, zoom};
        const OrbitLayout layout = picture.LayOut(scene, framing, QSizeF(size), font);
        // Built before the checks so that whichever fails first can name the exact framing, size
        // and font needed to repeat it.
        const QString where = QStringLiteral(" at %1, %2, zoom %3, %4 x %5, %6 pt")
                                  .arg(view == OrbitView::kFromNorth ? "north" : "edge-on")
                                  .arg(extent == OrbitExtent::kWholeOrbit ? "whole" : "inner")
                                  .arg(zoom)
                                  .arg(size.width())
                                  .arg(size.height())
                                  .arg(font.pointSizeF());
        // The caption's box is there in every layout, while the scale bar, the legend and the
        // equinox mark are optional and count as guides only where the layout has placed them.
        std::vector<QRectF> guides = {layout.captionPx};
        for (const auto& guide : {layout.scaleBarPx, layout.legendPx, layout.equinoxPx}) {
          if (guide) guides.push_back(*guide);
        }
        for (std::size_t i = 0; i < layout.labels.size(); ++i) {
          const OrbitLabel& label = layout.labels[i];
          // A box that touches the picture's edge from inside still counts as contained, but one
          // with no width or height does not, so an empty label box is reported as outside.
          if (!layout.picturePx.contains(label.boxPx)) return label.text + " outside" + where;
          // Starting at i + 1 compares each pair once and keeps a label from being compared with
          // itself. Boxes that merely share an edge do not intersect and pass.
          for (std::size_t j = i + 1; j < layout.labels.size(); ++j) {
            if (label.boxPx.intersects(layout.labels[j].boxPx)) {
              return label.text + " over " + layout.labels[j].text + where;
            }
          }
          // The braced list needs both pointers to have one type. layout is const and guides is
          // not, so without as_const the list would not compile.
          for (const std::vector<QRectF>* clear : {&layout.marksPx, &std::as_const(guides)}) {
            for (const QRectF& box : *clear) {
              if (label.boxPx.intersects(box)) return label.text + " over a mark or guide" + where;
            }
          }
        }
        for (std::size_t planet = 0; planet < layout.planetDrawn.size(); ++planet) {
          // The cast relies on planetDrawn being in the order of the Planet enumeration; a
          // different order would check one planet's mark against another's name.
          const std::string_view planetName = PlanetName(static_cast<Planet>(planet));
          const bool named = std::any_of(
              layout.labels.begin(), layout.labels.end(), [&](const OrbitLabel& label) {
                return label.text == QLatin1StringView(planetName.data(), planetName.size());
              });
          // The comparison works both ways: a planet drawn without its name fails, and so does a
          // name whose planet is not drawn. Both are reported with the same words.
          if (named != layout.planetDrawn[planet]) {
            return QString::fromLatin1(planetName.data()) + " drawn without its name" + where;
          }
        }
        // A box of 10 by 10 logical pixels centred on the object: an object at (100, 100) gives 95
        // to 105 each way. A guide that reaches into it excuses the missing name below.
        const QRectF objectMark(layout.objectPx - QPointF(5, 5), QSizeF(10, 10));
        const bool underAGuide = std::any_of(guides.begin(), guides.end(), [&](const QRectF& guide) {
          return guide.intersects(objectMark);
        });
        // The object's name is looked for only at the front, so the layout must place that label
        // ahead of the planets' names.
        const bool named = !layout.labels.empty() && layout.labels.front().text == scene.objectName;
        // A missing name counts as a fault only where there is room for it: the object at least 40
        // pixels from every edge, no guide over it, and a picture wider than 480 pixels. Of the
        // sizes the tests use, 720 is held to this and 240 is not; the other rules apply to both.
        if (layout.picturePx.adjusted(40, 40, -40, -40).contains(layout.objectPx) &&
            !underAGuide && size.width() > 2 * 240 && !named) {
          return scene.objectName + " not named" + where;
        }
      }
    }
  }
  return {};
}

// Highlight is the same in the light and the dark palette, so the object's mark can be found by
// kObjectColour in either. The other roles differ, to show that the picture takes them from the
// palette.
QPalette TestPalette(bool dark) {
  QPalette palette;
  palette.setColor(QPalette::Base, dark ? QColor(20, 20, 24) : QColor(Qt::white));
  palette.setColor(QPalette::Text, dark ? QColor(230, 230, 230) : QColor(Qt::black));
  palette.setColor(QPalette::Link, dark ? QColor(120, 170, 255) : QColor(0, 60, 200));
  palette.setColor(QPalette::Highlight, kObjectColour);
  return palette;
}

// The centre, in logical pixels, of the pixels of exactly `colour`; none where there is none.
std::optional<QPointF> CentreOf(const QImage& image, const QColor& colour) {
  // Blended pixels at a smoothed edge differ from the wanted colour and are left out. The mean of
  // the rest is still the mark's centre as long as the mark is symmetric and not partly covered.
  const QRgb wanted = colour.rgba();
  double sumX = 0, sumY = 0;
  long count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != wanted) continue;
      // The half moves from a pixel's corner to its middle. A mark filling columns 319 and 320
      // averages 319.5 and 320.5 to exactly 320, the centre of a picture 640 wide; without the
      // half it would come out at 319.5.
      sumX += x + 0.5;
      sumY += y + 0.5;
      ++count;
    }
  }
  if (count == 0) return std::nullopt;
  // Pixels are counted in device pixels but positions are compared in logical ones: at ratio 2 a
  // mean of 640 becomes 320.
  const double ratio = image.devicePixelRatio();
  return QPointF(sumX / count / ratio, sumY / count / ratio);
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the rows for the slot of
// the same name, and each QFETCH there must match a column in both name and type. The class has no
// fields: each test makes its own scene and OrbitPicture, so none depends on another having run.
class OrbitPictureTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void marksLandWhereThePositionsPutThem_data();
  void marksLandWhereThePositionsPutThem();
  void theWholeOrbitFitsAndTheInnerPlanetsFillThePicture();
  void orbitCurvesSplitAtTheEclipticAndSpanPerihelionToAphelion_data();
  void orbitCurvesSplitAtTheEclipticAndSpanPerihelionToAphelion();
  void zoomScalesAboutTheSun();
  void scaleBarIsARoundLengthThatFits_data();
  void scaleBarIsARoundLengthThatFits();
  void descriptionSaysWhatThePictureShows_data();
  void descriptionSaysWhatThePictureShows();
  void labelsStayInsideAndApart_data();
  void labelsStayInsideAndApart();
  void oddOrbitsKeepTheirLabelsInsideAndApart_data();
  void oddOrbitsKeepTheirLabelsInsideAndApart();
  void distantOrbitIsDrawnAboutTheBarycentreAndSaysSo();
  void savedPictureCarriesItsCaption();
  void marksStandOutFromTheOrbitInADarkPalette();
};

// Both objects in both views at scale 1, then two rows at scale 2, one of them dark. The name
// column does double duty as the text searched for in the excerpt and as the scene's object name.
void OrbitPictureTest::marksLandWhereThePositionsPutThem_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<bool>("edgeOn");
  QTest::addColumn<double>("devicePixelRatio");
  QTest::addColumn<bool>("dark");
  const QString nea = QStringLiteral("NEA_2019-07_cut.txt");
  const QString distant = QStringLiteral("Distant_2019-05.txt");
  QTest::newRow("Eros from the north") << nea << QByteArray("(433) Eros") << false << 1.0 << false;
  QTest::newRow("Eros edge-on") << nea << QByteArray("(433) Eros") << true << 1.0 << false;
  QTest::newRow("Sedna from the north")
      << distant << QByteArray("(90377) Sedna") << false << 1.0 << false;
  QTest::newRow("Sedna edge-on") << distant << QByteArray("(90377) Sedna") << true << 1.0 << false;
  QTest::newRow("Eros at scale 2, dark") << nea << QByteArray("(433) Eros") << false << 2.0 << true;
  QTest::newRow("Sedna edge-on at scale 2")
      << distant << QByteArray("(90377) Sedna") << true << 2.0 << false;
}

void OrbitPictureTest::marksLandWhereThePositionsPutThem() {
  QFETCH(QString, file);
  QFETCH(QByteArray, name);
  QFETCH(bool, edgeOn);
  QFETCH(double, devicePixelRatio);
  QFETCH(bool, dark);
  const std::optional<OrbitScene> scene = SceneOfRecord(file, name);
  if (!scene) QSKIP("the real excerpts are absent");
  // The centre of this size, (320, 240), is where the Sun must land, and the literals 320 and 240
  // below depend on it.
  const QSize size(640, 480);
  OrbitFraming framing;
  framing.view = edgeOn ? OrbitView::kEdgeOn : OrbitView::kFromNorth;
  OrbitPicture picture;
  const QPalette palette = TestPalette(dark);
  const QImage image =
      picture.Render(size, devicePixelRatio, *scene, framing, OrbitColoursOf(palette));
  // The image is measured in device pixels, so at ratio 2 it is 1280 by 960.
  QCOMPARE(image.size(), size * devicePixelRatio);
  // This pixel lies next to the left edge at the Sun's height. It must be bare background, so a
  // line drawn there across the full width would fail as surely as a wrong base colour.
  QCOMPARE(image.pixelColor(1, image.height() / 2), palette.color(QPalette::Base));

  const std::optional<QPointF> sun = CentreOf(image, kSunColour);
  QVERIFY(sun);
  // The tolerance is one logical pixel, which is two device pixels in the rows at scale 2.
  QVERIFY2(std::abs(sun->x() - 320) <= 1 && std::abs(sun->y() - 240) <= 1,
           qPrintable(QStringLiteral("Sun at %1, %2").arg(sun->x()).arg(sun->y())));

  // Right and up on the picture: x and y from the north, y and z edge-on.
  const double pixelsPerAu = picture.PixelsPerAu(*scene, framing, QSizeF(size));
  const Vector3& placeAu = scene->objectPositionAu;
  // Edge-on, the line of sight runs along x, so x drops out and the ecliptic's y becomes the
  // horizontal.
  const double rightAu = edgeOn ? placeAu.y : placeAu.x;
  const double upAu = edgeOn ? placeAu.z : placeAu.y;
  // Up is subtracted because screen y grows downwards. At 100 pixels per au, an object 0.5 au
  // right and 0.2 au up belongs at (370, 220).
  const QPointF expected(320 + rightAu * pixelsPerAu, 240 - upAu * pixelsPerAu);
  const std::optional<QPointF> object = CentreOf(image, kObjectColour);
  QVERIFY(object);
  QVERIFY2(std::abs(object->x() - expected.x()) <= 1 && std::abs(object->y() - expected.y()) <= 1,
           qPrintable(QStringLiteral("object at %1, %2, expected %3, %4")
                          .arg(object->x())
                          .arg(object->y())
                          .arg(expected.x())
                          .arg(expected.y())));
}

void OrbitPictureTest::theWholeOrbitFitsAndTheInnerPlanetsFillThePicture() {
  const std::optional<OrbitScene> sedna =
      SceneOfRecord(QStringLiteral("Distant_2019-05.txt"), "(90377) Sedna");
  if (!sedna) QSKIP("the real excerpts are absent");
  const QSizeF size(640, 480);
  OrbitPicture picture;
  OrbitFraming whole;
  // From the north the aphelion, some 880 au out, lies inside the picture, and near its edge.
  const QPointF aphelion = picture.ScreenPoint(
      PositionAtTrueAnomaly(sedna->objectOrbit, 3.14159265358979), *sedna, whole, size);
  QVERIFY(QRectF(QPointF(0, 0), size).contains(aphelion));
  // Lying inside the picture alone would also be true of an orbit shrunk to a dot. Asking for more
  // than 150 of the 240 pixels from centre to top or bottom proves that the scale is really fitted
  // to the orbit.
  const double aphelionPx = std::hypot(aphelion.x() - 320, aphelion.y() - 240);
  QVERIFY2(aphelionPx > 150, qPrintable(QString::number(aphelionPx)));

  OrbitFraming inner;
  inner.extent = OrbitExtent::kInnerPlanets;
  // Planets are indexed from Mercury at 0, so 3 is Mars, the outermost of the inner planets. Its
  // greatest distance must fit in the half height of 240 pixels and still fill most of it, even
  // though the object's own orbit is hundreds of times larger.
  const double marsPx =
      AphelionAu(sedna->planetOrbits[3]) * picture.PixelsPerAu(*sedna, inner, size);
  QVERIFY2(marsPx > 150 && marsPx <= 240, qPrintable(QString::number(marsPx)));
}

void OrbitPictureTest::orbitCurvesSplitAtTheEclipticAndSpanPerihelionToAphelion_data() {
  QTest::addColumn<double>("eccentricity");
  QTest::addColumn<double>("semimajorAxisAu");
  QTest::addColumn<double>("inclinationDeg");
  QTest::newRow("Eros-like") << 0.2227 << 1.458 << 10.83;
  QTest::newRow("Sedna-like") << 0.841 << 478.9 << 11.93;
  // Perihelion is 40 x 0.005 = 0.2 au and aphelion 79.8 au, so the path has to turn very sharply
  // near the Sun; an inclination above 90 degrees also reverses the motion.
  QTest::newRow("near-parabolic, retrograde") << 0.995 << 40.0 << 162.0;
}

// Edge-on, a point's height is its z: the north curve never dips below the
// ecliptic nor the south one rises above it, and from the north the curves
// reach from the perihelion distance to the aphelion distance.
void OrbitPictureTest::orbitCurvesSplitAtTheEclipticAndSpanPerihelionToAphelion() {
  QFETCH(double, eccentricity);
  QFETCH(double, semimajorAxisAu);
  QFETCH(double, inclinationDeg);
  OrbitalElements orbit;
  orbit.eccentricity = eccentricity;
  orbit.semimajorAxisAu = semimajorAxisAu;
  orbit.inclinationDeg = inclinationDeg;
  orbit.argumentOfPerihelionDeg = 178.8;
  orbit.ascendingNodeDeg = 304.3;
  // Where the curve meets the ecliptic, z is zero only up to rounding. The allowance grows with
  // the orbit, since the rounding does: about 5e-7 au for the Sedna-like row.
  const double tinyAu = 1e-9 * semimajorAxisAu;
  const OrbitPath edgeOn = OrbitPathOf(orbit, OrbitView::kEdgeOn);
  QVERIFY(!edgeOn.northAu.isEmpty() && !edgeOn.southAu.isEmpty());
  for (int i = 0; i < edgeOn.northAu.elementCount(); ++i) {
    // The path is in au with y upwards, not yet turned over for the screen, so north is positive
    // here.
    QVERIFY(edgeOn.northAu.elementAt(i).y >= -tinyAu);
  }
  for (int i = 0; i < edgeOn.southAu.elementCount(); ++i) {
    QVERIFY(edgeOn.southAu.elementAt(i).y <= tinyAu);
  }
  const OrbitPath fromNorth = OrbitPathOf(orbit, OrbitView::kFromNorth);
  double nearestAu = 1e300, farthestAu = 0;
  const QPainterPath& whole = fromNorth.wholeAu;
  // The extremes are taken over the path's elements alone, not along the curve between them, so
  // the path needs an element close to each apsis to pass.
  for (int i = 0; i < whole.elementCount(); ++i) {
    const QPointF point = whole.elementAt(i);
    // From the north a distance shrinks by the cosine of the latitude: the
    // extremes are those of the distance in space only at the line of the
    // apsides, which lies near the ecliptic here (argument of perihelion near 180).
    const double distanceAu = std::hypot(point.x(), point.y());
    nearestAu = std::min(nearestAu, distanceAu);
    farthestAu = std::max(farthestAu, distanceAu);
  }
  const double perihelionAu = PerihelionAu(orbit), aphelionAu = AphelionAu(orbit);
  const double sinArgument = std::sin(178.8 * std::numbers::pi / 180);
  // The sine of the perihelion's latitude is sin(argument) x sin(inclination), and this is the
  // cosine of that latitude. The aphelion lies opposite, at the same latitude on the other side,
  // so one factor serves both. For the Eros-like row it is about 0.99999.
  const double flattening =
      std::sqrt(1 - std::pow(sinArgument * std::sin(inclinationDeg * std::numbers::pi / 180), 2));
  // The allowance is a thousandth of the perihelion distance itself, only 0.0002 au in the
  // near-parabolic row. One taken from the semimajor axis would be 0.04 au there and would hide a
  // badly cut corner at the Sun.
  QVERIFY2(std::abs(nearestAu - perihelionAu * flattening) < 1e-3 * perihelionAu,
           qPrintable(QString::number(nearestAu)));
  QVERIFY2(std::abs(farthestAu - aphelionAu * flattening) < 1e-3 * aphelionAu,
           qPrintable(QString::number(farthestAu)));
}

void OrbitPictureTest::zoomScalesAboutTheSun() {
  const std::optional<OrbitScene> eros =
      SceneOfRecord(QStringLiteral("NEA_2019-07_cut.txt"), "(433) Eros");
  if (!eros) QSKIP("the real excerpts are absent");
  const QSizeF size(640, 480);
  OrbitPicture picture;
  const OrbitFraming fitting;
  // ZoomedIn returns a new framing and leaves fitting as it was, so the two scales can be compared
  // afterwards.
  const OrbitFraming zoomed = fitting.ZoomedIn().ZoomedIn();
  const double ratio =
      picture.PixelsPerAu(*eros, zoomed, size) / picture.PixelsPerAu(*eros, fitting, size);
  QCOMPARE(ratio, 1.25 * 1.25);
  QCOMPARE(zoomed.ZoomedOut().ZoomedOut().zoom, 1.0);
  // The zero vector is the Sun, the origin of the scene's positions, and it must stay at the
  // centre whatever the zoom.
  const QPointF sun = picture.ScreenPoint(Vector3{}, *eros, zoomed, size);
  QCOMPARE(sun, QPointF(320, 240));
}

void OrbitPictureTest::scaleBarIsARoundLengthThatFits_data() {
  QTest::addColumn<double>("pixelsPerAu");
  QTest::addColumn<double>("longestPx");
  QTest::addColumn<QString>("text");
  // 160 pixels at 100 per au leave room for 1.6 au, and the longest of the steps 1, 2, 5 and their
  // tens that fits is 1 au. In the same way 0.99 au gives 0.5, 640 au gives 500, and 0.024 au
  // gives 0.02.
  QTest::newRow("one au") << 100.0 << 160.0 << QStringLiteral("1 au");
  QTest::newRow("just fits") << 100.0 << 200.0 << QStringLiteral("2 au");
  QTest::newRow("half") << 100.0 << 99.0 << QStringLiteral("0.5 au");
  QTest::newRow("Sedna's scale") << 0.25 << 160.0 << QStringLiteral("500 au");
  QTest::newRow("close") << 5000.0 << 120.0 << QStringLiteral("0.02 au");
}

void OrbitPictureTest::scaleBarIsARoundLengthThatFits() {
  QFETCH(double, pixelsPerAu);
  QFETCH(double, longestPx);
  QFETCH(QString, text);
  const double lengthAu = ScaleBarLengthAu(pixelsPerAu, longestPx);
  QCOMPARE(ScaleBarText(lengthAu), text);
  // The small factor lets through the bar that fills the room exactly, as 2 au does in 200 pixels,
  // should rounding push the product just above it.
  QVERIFY(lengthAu * pixelsPerAu <= longestPx * (1 + 1e-12));
  // The widest gap between steps is from 2 to 5, a factor of 2.5. Room for just under 5 au yields
  // a bar of 2 au, slightly more than 1/2.5 of the room, so anything shorter means that a step was
  // missed.
  QVERIFY(lengthAu * pixelsPerAu > longestPx / 2.5);
}

void OrbitPictureTest::descriptionSaysWhatThePictureShows_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<double>("sunDistanceAu");
  QTest::addColumn<QChar>("decimalSeparator");
  QTest::addColumn<QString>("description");
  // Figures keep three significant digits, including a closing zero: 1.5 is written 1.50, and in
  // the next row 83.46 becomes 83,5.
  QTest::newRow("Eros") << QStringLiteral("NEA_2019-07_cut.txt") << QByteArray("(433) Eros") << 1.5
                        << QChar(u'.')
                        << QStringLiteral(
                               "perihelion 1.13 au inside Mars's orbit, aphelion 1.78 au; "
                               "crosses the orbit of Mars; inclination 10.8 degrees; "
                               "now 1.50 au from the Sun");
  // The perihelion lies beyond Neptune, so no crossing is mentioned. The comma comes from the
  // separator passed in and must reach every decimal number in the text.
  QTest::newRow("Sedna, decimal comma")
      << QStringLiteral("Distant_2019-05.txt") << QByteArray("(90377) Sedna") << 83.46
      << QChar(u',')
      << QStringLiteral(
             "perihelion 76,2 au beyond Neptune's orbit, aphelion 882 au; "
             "inclination 11,9 degrees; now 83,5 au from the Sun");
}

void OrbitPictureTest::descriptionSaysWhatThePictureShows() {
  QFETCH(QString, file);
  QFETCH(QByteArray, name);
  QFETCH(double, sunDistanceAu);
  QFETCH(QChar, decimalSeparator);
  QFETCH(QString, description);
  std::optional<OrbitScene> scene = SceneOfRecord(file, name);
  if (!scene) QSKIP("the real excerpts are absent");
  // The place is overwritten so that the distance in the words does not hang on the computed
  // motion. Since 0.6 and 0.8 are the sides of a right triangle with hypotenuse 1, 1.5 au gives
  // (0.9, -1.2, 0), exactly 1.5 au from the Sun.
  scene->objectPositionAu = Vector3{0.6 * sunDistanceAu, -0.8 * sunDistanceAu, 0};
  QCOMPARE(OrbitAccessibleName(*scene), QStringLiteral("Orbit of ") + QString::fromLatin1(name));
  QCOMPARE(OrbitDescription(*scene, decimalSeparator), description);
}

void OrbitPictureTest::labelsStayInsideAndApart_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<double>("devicePixelRatio");
  QTest::addColumn<double>("pointSize");
  const QString nea = QStringLiteral("NEA_2019-07_cut.txt");
  const QString distant = QStringLiteral("Distant_2019-05.txt");
  const QString sq372 = QStringLiteral("mpcreader/MissingUncertaintyParameter.txt");
  const QSize large(720, 540), small(240, 180);
  for (const auto& [file, name] : {std::pair{nea, QByteArray("(433) Eros")},
                                   std::pair{distant, QByteArray("(90377) Sedna")},
                                   std::pair{sq372, QByteArray("(308933) 2006 SQ372")},
                                   std::pair{distant, QByteArray("2008 KV42")}}) {
    const QByteArray row = name + ", ";
    // A point size of 0 stands for the default font; the test sets a size only when it is above 0.
    QTest::newRow(row + "default font") << file << name << large << 1.0 << 0.0;
    QTest::newRow(row + "14 pt at scale 2") << file << name << large << 2.0 << 14.0;
    QTest::newRow(row + "14 pt, smallest picture") << file << name << small << 1.0 << 14.0;
  }
}

// Every name lies inside the picture and covers no other, no mark and no guide;
// each planet drawn is named, in both views at every zoom of the buttons, with
// the short caption of the screen and the whole one of a saved picture.
void OrbitPictureTest::labelsStayInsideAndApart() {
  QFETCH(QString, file);
  QFETCH(QByteArray, name);
  QFETCH(QSize, size);
  QFETCH(double, devicePixelRatio);
  QFETCH(double, pointSize);
  const std::optional<OrbitScene> scene = IntegratedScene(file, name, kShownTtJulianDate);
  if (!scene) QSKIP("the real excerpts are absent");
  QFont font;
  if (pointSize > 0) font.setPointSizeF(pointSize);
  OrbitPicture picture;
  const QString fault = LabelFaultInAnyFraming(picture, *scene, size, font);
  QVERIFY2(fault.isEmpty(), qPrintable(fault));
  // Drawn at the pixel ratio the names keep to the picture's logical size.
  const QImage image = picture.Render(size, devicePixelRatio, *scene, OrbitFraming{},
                                      OrbitColoursOf(TestPalette(false)), OrbitCaption::kOnScreen,
                                      font);
  QCOMPARE(image.size(), size * devicePixelRatio);
}

void OrbitPictureTest::oddOrbitsKeepTheirLabelsInsideAndApart_data() {
  QTest::addColumn<double>("eccentricity");
  QTest::addColumn<double>("semimajorAxisAu");
  QTest::addColumn<double>("inclinationDeg");
  // Perihelion is 300 x 0.00005 = 0.015 au against an aphelion of almost 600 au, so with the whole
  // orbit in view the perihelion's mark falls practically on the Sun.
  QTest::newRow("e close to 1") << 0.99995 << 300.0 << 40.0;
  QTest::newRow("a over 1,000 au") << 0.6 << 4000.0 << 25.0;
  QTest::newRow("i above 90 degrees") << 0.3 << 2.5 << 150.0;
  // With no inclination the whole orbit has z = 0, so edge-on it collapses to a line along the
  // ecliptic and the labels have to find room around it.
  QTest::newRow("in the ecliptic") << 0.1 << 1.2 << 0.0;
  QTest::newRow("polar, near the Sun") << 0.95 << 0.8 << 90.0;
}

// Hostile and odd orbits, by two-body motion from an epoch, under the same rules.
void OrbitPictureTest::oddOrbitsKeepTheirLabelsInsideAndApart() {
  QFETCH(double, eccentricity);
  QFETCH(double, semimajorAxisAu);
  QFETCH(double, inclinationDeg);
  // The values go in by position, so they must keep the order of the struct's fields. The epoch is
  // 400 days before the time shown, which makes TwoBodyState carry the object along its orbit.
  OrbitalElements orbit{kShownTtJulianDate - 400, 10, 150, 80, inclinationDeg,
                        eccentricity, semimajorAxisAu, 0};
  // Kepler's third law: k / a^1.5 is the mean motion in radians a day, turned here into degrees.
  // For a = 2.5 au it is about 0.249 degrees a day, some 100 degrees over the 400 days.
  orbit.meanMotionDegPerDay = kGaussK / std::pow(semimajorAxisAu, 1.5) * 180 / std::numbers::pi;
  const HeliocentricState state = TwoBodyState(orbit, kShownTtJulianDate);
  const OrbitScene scene =
      MakeOrbitScene(QStringLiteral("(99999) Odd"), {orbit, {}, false}, state.positionAu,
                     PlanetPositionsAu(kShownTtJulianDate), kShownTtJulianDate);
  OrbitPicture picture;
  QFont large;
  large.setPointSize(14);
  for (const QFont& font : {QFont(), large}) {
    for (const QSize& size : {QSize(720, 540), QSize(240, 180)}) {
      const QString fault = LabelFaultInAnyFraming(picture, scene, size, font);
      QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
  }
}

// 2006 SQ372's heliocentric aphelion runs from 1,380 to 2,228 au over the
// years; the picture draws and describes the barycentric orbit, and says so.
void OrbitPictureTest::distantOrbitIsDrawnAboutTheBarycentreAndSaysSo() {
  const QString file = QStringLiteral("mpcreader/MissingUncertaintyParameter.txt");
  const QByteArray name("(308933) 2006 SQ372");
  for (const double tt : {2433282.5 /* 1950 */, 2458484.5 /* 2019 */, 2488069.5 /* 2100 */}) {
    const std::optional<OrbitScene> scene = IntegratedScene(file, name, tt);
    if (!scene) QSKIP("the real excerpts are absent");
    QVERIFY(scene->barycentricOrbit);
    // The scene's positions are measured from the Sun, so an orbit about the barycentre must carry
    // a centre away from zero.
    QVERIFY(scene->orbitCentreAu != Vector3{});
    const QString description = OrbitDescription(*scene);
    QVERIFY2(description.startsWith(QStringLiteral("barycentric orbit: perihelion ")),
             qPrintable(description));
    // Three per cent of 1536 allows 1,490 to 1,582 au at all three dates, far narrower than the
    // swing of the heliocentric aphelion, so a heliocentric orbit could not hold to it over the
    // years.
    QVERIFY2(std::abs(AphelionAu(scene->objectOrbit) - 1536) < 0.03 * 1536,
             qPrintable(description));
    QVERIFY(OrbitCaptionLines(*scene, OrbitView::kFromNorth)
                .contains(QStringLiteral("Barycentric osculating orbit")));
    // The whole orbit fits about the barycentre: its aphelion lies in the picture.
    OrbitPicture picture;
    const QSizeF size(640, 480);
    // The point is asked of the scene and not of the elements alone, because the elements do not
    // say where the orbit's centre lies.
    const QPointF aphelion = picture.ScreenPoint(ObjectOrbitPointAu(*scene, std::numbers::pi),
                                                 *scene, OrbitFraming{}, size);
    QVERIFY(QRectF(QPointF(0, 0), size).contains(aphelion));
  }
  const std::optional<OrbitScene> eros = IntegratedScene(
      QStringLiteral("NEA_2019-07_cut.txt"), QByteArray("(433) Eros"), kShownTtJulianDate);
  // The counterpart: a near-Earth object integrated in the same way keeps its heliocentric orbit,
  // and its caption has to say that.
  QVERIFY(eros && !eros->barycentricOrbit);
  QVERIFY(OrbitCaptionLines(*eros, OrbitView::kEdgeOn)
              .contains(QStringLiteral("Heliocentric osculating orbit")));
}

// The saved picture names the object, the time, the view and what the orbit
// rests on: the picture as the screen shows it, with the lines under it.
void OrbitPictureTest::savedPictureCarriesItsCaption() {
  const std::optional<OrbitScene> eros = IntegratedScene(
      QStringLiteral("NEA_2019-07_cut.txt"), QByteArray("(433) Eros"), kShownTtJulianDate);
  if (!eros) QSKIP("the real excerpts are absent");
  QCOMPARE(OrbitCaptionLines(*eros, OrbitView::kEdgeOn),
           QStringList({QStringLiteral("Edge-on, seen from the equinox's side"),
                        QStringLiteral("Heliocentric osculating orbit")}));
  QCOMPARE(OrbitFootLines(*eros),
           QStringList({QStringLiteral("(433) Eros at 2026-12-26 00:00:00 UTC"),
                        QStringLiteral("Integrated with the planets from the epoch")}));
  OrbitPicture picture;
  const QSize size(640, 480);
  const OrbitColours colours = OrbitColoursOf(TestPalette(false));
  for (const double ratio : {1.0, 2.0}) {
    const QImage onScreen = picture.Render(size, ratio, *eros, OrbitFraming{}, colours);
    const QImage saved =
        picture.Render(size, ratio, *eros, OrbitFraming{}, colours, OrbitCaption::kWhole);
    QCOMPARE(saved.width(), onScreen.width());
    // The foot holds two lines of text, so the added height must exceed two line heights of the
    // default font, multiplied by the ratio because the image's height is in device pixels.
    QVERIFY(saved.height() > onScreen.height() + 2 * QFontMetrics(QFont()).height() * ratio);
    // The upper part must match the screen's picture pixel for pixel: the foot is added below and
    // may neither shift nor rescale what is above.
    QCOMPARE(saved.copy(onScreen.rect()), onScreen);
    // Text under the picture: pixels of the text's colour.
    const QImage foot = saved.copy(0, onScreen.height(), saved.width(),
                                   saved.height() - onScreen.height());
    QVERIFY(CentreOf(foot, colours.text).has_value());
  }
}

// The perihelion's mark takes the text's colour, not the orbit's, in a dark palette.
void OrbitPictureTest::marksStandOutFromTheOrbitInADarkPalette() {
  const std::optional<OrbitScene> eros =
      SceneOfRecord(QStringLiteral("NEA_2019-07_cut.txt"), "(433) Eros");
  if (!eros) QSKIP("the real excerpts are absent");
  OrbitPicture picture;
  const QSize size(640, 480);
  const QPalette dark = TestPalette(true);
  // Ratio 1 makes device and logical pixels the same, so a position from the layout can be used
  // directly to read a pixel of the image.
  const QImage image = picture.Render(size, 1, *eros, OrbitFraming{}, OrbitColoursOf(dark));
  // The layout must be asked for with the same framing, size and font as the drawing, or the mark
  // would be looked for in the wrong place.
  const OrbitLayout layout =
      picture.LayOut(*eros, OrbitFraming{}, QSizeF(size), QFont());
  QVERIFY(layout.perihelionPx);
  const QPoint mark = layout.perihelionPx->toPoint();
  QCOMPARE(image.pixelColor(mark), dark.color(QPalette::Text));
}

}  // namespace mpcorb

// The test needs an application object for its fonts and images, and this macro creates it. The
// class is defined in a source file, so its generated meta-object code has to be included after
// it.
QTEST_MAIN(mpcorb::OrbitPictureTest)
#include "orbit_picture_test.moc"
