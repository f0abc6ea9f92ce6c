// The Orbit part: opened from the More panel, it follows the record shown and
// the time chosen in the Position part, says why where a record has no orbit to
// draw, and saves and copies the picture it shows, at any screen scale.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHideEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "fields/picture_field.h"
#include "main_window/details_panel.h"
#include "main_window/main_window.h"
#include "motion/utc_time.h"
#include "orbit/orbit_picture_widget.h"
#include "orbit/orbit_window.h"
#include "picture/orbit_scene.h"
#include "position/position_window.h"
#include "position/sky_computation.h"
#include "tests/support/window_test_support.h"

using namespace mpcorb;
using namespace mpcorb::testing;

namespace {

// The line of the real excerpt `file` that names `name`, or none where it is absent.
std::optional<std::string> RealRecord(const QString& file, const QByteArray& name) {
  QFile excerpt(SharedDataFile(file));
  if (excerpt.fileName().isEmpty() || !excerpt.open(QIODevice::ReadOnly)) return std::nullopt;
  while (!excerpt.atEnd()) {
    const QByteArray line = excerpt.readLine();
    if (line.contains(name)) return line.trimmed().toStdString();
  }
  return std::nullopt;
}

UtcInstant Utc(const char* text) { return *ReadUtcTime(text); }

// The centre of the pixels of exactly `colour` in a picture, in logical pixels.
std::optional<QPointF> CentreOf(const QImage& image, const QColor& colour) {
  double sumX = 0, sumY = 0;
  long count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != colour.rgba()) continue;
      sumX += x + 0.5;
      sumY += y + 0.5;
      ++count;
    }
  }
  if (count == 0) return std::nullopt;
  return QPointF(sumX / count, sumY / count) / image.devicePixelRatio();
}

}  // namespace

class OrbitWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;
  std::optional<std::string> eros_;

  // The Orbit part opened by keyboard from the More panel, its picture shown.
  OrbitWindow& OpenOrbit() {
    TForm1& form = *form_;
    if (!form.DetailsOpen()) form.btnMoreClick();
    form.pnlDetails->btnCopyLine->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    // A mnemonic clicks its button a moment later, as the button shows itself pressed.
    [&] { QTRY_VERIFY(form.frmOrbit != nullptr); }();
    if (form.frmOrbit == nullptr) form.btnOrbitClick();
    [&] { QVERIFY(QTest::qWaitForWindowExposed(form.frmOrbit)); }();
    return *form.frmOrbit;
  }

 private Q_SLOTS:
  void init() {
    eros_ = RealRecord(QStringLiteral("NEA_2019-07_cut.txt"), "(433) Eros");
    if (!eros_) QSKIP("the real excerpts are absent");
    form_ = OpenForm();
    PutRecords(
        *form_,
        {*eros_, CatalogueLine({.number = "00002", .orbEc = "1.0123456", .name = "Hyperbolica"}),
         CatalogueLine({.number = "00003", .name = "Ellipsia"})});
    form_->Sky().SetTime(Utc("2026-12-26 21:30:00"));
  }
  void cleanup() { form_.reset(); }

  void opensFromThePanelWithThePictureOfTheRecordShown() {
    OrbitWindow& orbit = OpenOrbit();
    QTRY_VERIFY2(orbit.PictureShown(), qPrintable(orbit.lblNoPicture->text()));
    QCOMPARE(orbit.windowTitle(), QStringLiteral("Orbit of (433) Eros"));
    QCOMPARE(orbit.pbOrbit->accessibleName(), QStringLiteral("Orbit of (433) Eros"));
    QVERIFY2(orbit.pbOrbit->accessibleDescription().startsWith(QStringLiteral(
                 "perihelion 1.13 au inside Mars's orbit, aphelion 1.78 au; crosses the orbit "
                 "of Mars; inclination 10.8 degrees; now ")),
             qPrintable(orbit.pbOrbit->accessibleDescription()));
    // Assistive tools read it as a picture, with its words.
    QAccessibleInterface* const picture = QAccessible::queryAccessibleInterface(orbit.pbOrbit);
    QVERIFY(picture != nullptr);
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("Orbit of (433) Eros"));
    QCOMPARE(picture->text(QAccessible::Description), orbit.pbOrbit->accessibleDescription());
    QVERIFY(orbit.btnSavePicture->isEnabled());
    QVERIFY(orbit.btnCopyPicture->isEnabled());
    // A second click brings the same part to the front.
    form_->btnOrbitClick();
    QCOMPARE(form_->findChildren<OrbitWindow*>().size(), 1);
  }

  void aRecordWithNoEllipseGetsTheReasonInPlaceOfThePicture() {
    OrbitWindow& orbit = OpenOrbit();
    QTRY_VERIFY(orbit.PictureShown());
    form_->ShowRecord(1);
    QTRY_COMPARE(orbit.lblNoPicture->text(),
                 QStringLiteral("no position: the orbit is not elliptic"));
    QCOMPARE(orbit.stkPicture->currentWidget(), orbit.lblNoPicture);
    QVERIFY(!orbit.btnSavePicture->isEnabled());
    QVERIFY(!orbit.btnCopyPicture->isEnabled());
    form_->ShowRecord(0);
    QTRY_VERIFY(orbit.PictureShown());
  }

  // The picture of the record shown before goes as soon as another is shown,
  // not once the other's result has come.
  void anotherRecordShownTakesThePictureOfTheOneBeforeAway() {
    OrbitWindow& orbit = OpenOrbit();
    QTRY_VERIFY(orbit.PictureShown());
    form_->ShowRecord(2);
    QVERIFY(!orbit.PictureShown());
    QVERIFY(orbit.pbOrbit->accessibleName() != QStringLiteral("Orbit of (433) Eros"));
    QTRY_VERIFY(orbit.PictureShown());
    QCOMPARE(orbit.pbOrbit->accessibleName(), QStringLiteral("Orbit of Ellipsia"));
  }

  // Hidden by the window system, as when the main window is minimised, the part
  // keeps its time and picture for when it comes back, as the Position part does.
  void hiddenByTheWindowSystemThePartKeepsItsTime() {
    OrbitWindow& orbit = OpenOrbit();
    const UtcInstant chosen = Utc("2000-01-01 12:00:00");
    form_->Sky().SetTime(chosen);
    QTRY_VERIFY(orbit.PictureShown() && !form_->Sky().Computing());
    QHideEvent hidden;
    QSpontaneKeyEvent::setSpontaneous(&hidden);
    QApplication::instance()->notify(&orbit, &hidden);
    QCOMPARE(form_->Sky().Viewers(), 1);
    QShowEvent shown;
    QSpontaneKeyEvent::setSpontaneous(&shown);
    QApplication::instance()->notify(&orbit, &shown);
    QCOMPARE(UtcTimeText(form_->Sky().Time()), UtcTimeText(chosen));
    QVERIFY(orbit.PictureShown());
  }

  void aTimeTypedInThePositionPartMovesEveryBody() {
    OrbitWindow& orbit = OpenOrbit();
    QTRY_VERIFY(orbit.PictureShown());
    const OrbitScene before = *orbit.pbOrbit->Scene();
    form_->btnPositionClick();
    PositionWindow& position = *form_->frmPosition;
    position.pfTime->WriteText(QStringLiteral("2027-03-01 00:00:00"));
    position.TimeEntered();
    QTRY_VERIFY(orbit.pbOrbit->Scene() &&
                orbit.pbOrbit->Scene()->objectPositionAu != before.objectPositionAu);
    const OrbitScene after = *orbit.pbOrbit->Scene();
    QVERIFY(orbit.lblTime->text().startsWith(QStringLiteral("At 2027-03-01 00:00:00 UTC")));
    // Some 65 days on: Eros moves tenths of an au, the Earth more than one.
    const Vector3 erosMoved = after.objectPositionAu - before.objectPositionAu;
    QVERIFY(Length(erosMoved) > 0.1);
    for (std::size_t planet = 0; planet < after.planetPositionsAu.size(); ++planet) {
      QVERIFY(after.planetPositionsAu[planet] != before.planetPositionsAu[planet]);
    }
    const Vector3 earthMoved = after.planetPositionsAu[2] - before.planetPositionsAu[2];
    QVERIFY(Length(earthMoved) > 1.0);
    position.close();
  }

  void theChoicesReframeThePicture() {
    OrbitWindow& orbit = OpenOrbit();
    QTRY_VERIFY(orbit.PictureShown());
    QCOMPARE(orbit.pbOrbit->Framing().view, OrbitView::kFromNorth);
    QTest::keyClick(&orbit, Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(orbit.pbOrbit->Framing().view, OrbitView::kEdgeOn);
    QTest::keyClick(&orbit, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(orbit.pbOrbit->Framing().extent, OrbitExtent::kInnerPlanets);
    orbit.pbOrbit->setFocus();
    QTest::keyClick(orbit.pbOrbit, Qt::Key_Plus);
    QCOMPARE(orbit.pbOrbit->Framing().zoom, 1.25);
    QTest::keyClick(orbit.pbOrbit, Qt::Key_Minus);
    QTest::keyClick(orbit.pbOrbit, Qt::Key_Minus);
    QCOMPARE(orbit.pbOrbit->Framing().zoom, 0.8);
    QWheelEvent notch(QPointF(10, 10), orbit.pbOrbit->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(orbit.pbOrbit, &notch);
    QCOMPARE(orbit.pbOrbit->Framing().zoom, 1.0);
    // Whole orbit, chosen again after a zoom, fits the whole orbit again.
    QTest::keyClick(&orbit, Qt::Key_W, Qt::AltModifier);
    QTRY_COMPARE(orbit.pbOrbit->Framing().extent, OrbitExtent::kWholeOrbit);
    QTest::keyClick(orbit.pbOrbit, Qt::Key_Plus);
    QTest::keyClick(orbit.pbOrbit, Qt::Key_Plus);
    QTest::mouseClick(orbit.rbWholeOrbit, Qt::LeftButton);
    QCOMPARE(orbit.pbOrbit->Framing().zoom, 1.0);
    // Another object starts at its own fitting scale, in the view chosen.
    orbit.pbOrbit->ZoomIn();
    form_->ShowRecord(2);
    QTRY_VERIFY(orbit.PictureShown() &&
                orbit.pbOrbit->Scene()->objectName != QStringLiteral("(433) Eros"));
    QCOMPARE(orbit.pbOrbit->Framing().zoom, 1.0);
    QCOMPARE(orbit.pbOrbit->Framing().view, OrbitView::kEdgeOn);
  }

  // At the screen's scale (1, or 2 where QT_SCALE_FACTOR says so) the saved
  // picture has the widget's device pixels and under them the lines of its
  // caption, and the object's mark is where the picture puts the object.
  void savesAndCopiesThePictureShown() {
    OrbitWindow& orbit = OpenOrbit();
    QTRY_VERIFY(orbit.PictureShown());
    const TempFolder folder;
    const QString path = folder.Path(QStringLiteral("eros.png"));
    FileDialogDriver driver([&path](QFileDialog& dialog) { Confirm(dialog, path); });
    QTest::keyClick(&orbit, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(QFile::exists(path));
    QCOMPARE(driver.Seen().title, QStringLiteral("Save the picture as PNG"));
    QImage saved;
    QVERIFY(saved.load(path, "PNG"));
    const double ratio = orbit.pbOrbit->devicePixelRatioF();
    QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
    QCOMPARE(saved.width(), orbit.pbOrbit->width() * ratio);
    QVERIFY(saved.height() > orbit.pbOrbit->height() * ratio);
    saved.setDevicePixelRatio(ratio);
    const std::optional<QPointF> mark =
        CentreOf(saved, orbit.pbOrbit->palette().color(QPalette::Highlight));
    QVERIFY(mark);
    const QPointF expected = orbit.pbOrbit->ScreenPoint(orbit.pbOrbit->Scene()->objectPositionAu);
    QVERIFY2(std::abs(mark->x() - expected.x()) <= 1 && std::abs(mark->y() - expected.y()) <= 1,
             qPrintable(QStringLiteral("%1,%2 against %3,%4")
                            .arg(mark->x())
                            .arg(mark->y())
                            .arg(expected.x())
                            .arg(expected.y())));

    QApplication::clipboard()->clear();
    QTest::mouseClick(orbit.btnCopyPicture, Qt::LeftButton);
    const QImage copied = QApplication::clipboard()->image();
    QCOMPARE(copied.size(), saved.size());
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
             saved.convertToFormat(QImage::Format_RGB32));
  }

  void aSaveCancelledWritesNothing() {
    OrbitWindow& orbit = OpenOrbit();
    QTRY_VERIFY(orbit.PictureShown());
    const TempFolder folder;
    const QString path = folder.Path(QStringLiteral("never.png"));
    FileDialogDriver driver([&path](QFileDialog& dialog) { Cancel(dialog, path); });
    orbit.SavePictureClick();
    QVERIFY(!QFile::exists(path));
  }
};

QTEST_MAIN(OrbitWindowTest)
#include "orbit_window_test.moc"
