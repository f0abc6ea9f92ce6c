// The Position part: its fields and how they are named, the time typed with
// Return and Now, the site, the messages for what the model cannot serve, the
// published place of Ceres for a typed time, the table copied and saved, and
// the sky computation dropping results no longer asked for.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <thread>

#include "fields/picture_field.h"
#include "main_window/details_panel.h"
#include "main_window/main_window.h"
#include "motion/utc_time.h"
#include "position/local_time.h"
#include "position/position_table.h"
#include "position/position_window.h"
#include "position/sky_computation.h"
#include "tests/support/window_test_support.h"

using namespace mpcorb;
using namespace mpcorb::testing;

namespace {

// Without a site: theCaptionsSayFromWhere has those with one.
const QStringList kFigureCaptions = {"Object",
                                     "RA (ICRS, geocentric)",
                                     "Dec (ICRS, geocentric)",
                                     "Constellation",
                                     "Distance from the Earth",
                                     "Sun distance",
                                     "Elongation",
                                     "Phase angle",
                                     "V",
                                     "Motion",
                                     "Moon",
                                     "Azimuth",
                                     "Altitude",
                                     "Sun altitude",
                                     "Rises",
                                     "Transits",
                                     "Sets"};
const QString kNotATime = QStringLiteral(
    "not a time: type it as 2026-12-26 21:30:00 (UTC) or 2026-12-26 22:30 local, \"T\" between "
    "allowed");
const QString kNotASite = QStringLiteral("not a site: LON,LAT,HEIGHT needs three numbers");

// The first line of `file` under the shared data that starts with `start`.
std::string SharedLine(const QString& file, const QByteArray& start) {
  QFile data(SharedDataFile(file));
  if (!data.open(QIODevice::ReadOnly)) return {};
  while (!data.atEnd()) {
    const QByteArray line = data.readLine().chopped(1);
    if (line.startsWith(start)) return line.toStdString();
  }
  return {};
}

// "hh mm ss.ss" or "+dd mm ss.s" back to hours or degrees.
double Sexagesimal(const QString& text) {
  const QStringList parts = text.split(u' ');
  if (parts.size() != 3) return NAN;
  const double whole = std::fabs(parts[0].toDouble());
  const double value = whole + parts[1].toDouble() / 60 + parts[2].toDouble() / 3600;
  return parts[0].startsWith(u'-') ? -value : value;
}

double SecondsFromNow(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  const std::optional<UtcInstant> time = ReadUtcTime(utf8.toStdString());
  if (!time) return 1e9;
  const UtcInstant now = UtcNow();
  return std::fabs((time->jd1 - now.jd1) + (time->jd2 - now.jd2)) * 86400;
}

void TypeAndReturn(QLineEdit& field, const QString& text) {
  field.setFocus();
  field.selectAll();
  QTest::keyClicks(&field, text);
  QTest::keyClick(&field, Qt::Key_Return);
}

QString Cell(const PositionTable& table, int row, int column) {
  const QAbstractItemModel& model = *table.tblPlaces->model();
  return model.data(model.index(row, column)).toString();
}

bool RowShown(const PositionWindow& window, PictureField* field) {
  return window.findChild<QFormLayout*>("figures")->isRowVisible(field);
}

}  // namespace

class PositionWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

  // The part opened from the panel for `lines`, the first shown, its first place computed.
  PositionWindow& OpenPart(const std::vector<std::string>& lines) {
    PutRecords(*form_, lines);
    form_->btnMoreClick();
    QTest::mouseClick(form_->pnlDetails->btnPosition, Qt::LeftButton);
    PositionWindow& window = *form_->frmPosition;
    if (!QTest::qWaitForWindowActive(&window)) qWarning("the part did not become active");
    Settle();
    return window;
  }

  void Settle() const { QTRY_VERIFY(!form_->Sky().Computing()); }

 private Q_SLOTS:
  void init() {
    form_ = OpenForm();
    QGuiApplication::clipboard()->clear();
  }
  void cleanup() { form_.reset(); }

  void eachFieldIsNamedByItsCaption() {
    PositionWindow& window = OpenPart({CatalogueLine({})});
    const std::vector<PictureField*> figures = window.Figures();
    QCOMPARE(static_cast<qsizetype>(figures.size()), kFigureCaptions.size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
      PictureField* const field = figures[i];
      const QString& caption = kFigureCaptions[static_cast<qsizetype>(i)];
      QCOMPARE(field->Role(), FieldRole::kDisplay);
      QVERIFY(field->isReadOnly());
      QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name), caption);
      bool labelled = false;
      for (const QLabel* label : window.findChildren<QLabel*>()) {
        labelled |= label->buddy() == field && label->text() == caption;
      }
      QVERIFY2(labelled, qPrintable(caption));
    }
    for (const auto& [field, caption] :
         {std::pair{window.pfTime, "Time (UTC)"}, std::pair{window.pfSite, "Site"}}) {
      QCOMPARE(field->Role(), FieldRole::kEntry);
      QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name),
               QString(caption));
    }
    // Reached from the panel by Tab and by its mnemonic.
    QVERIFY(form_->pnlDetails->btnPosition->focusPolicy() & Qt::TabFocus);
    QCOMPARE(form_->pnlDetails->btnPosition->text(), QStringLiteral("&Position..."));
    window.close();
    QTRY_VERIFY(!window.isVisible());
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::keyClick(form_.get(), Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(window.isVisible());
  }

  // Now when the part opens; it follows the record shown.
  void thePartOpensAtNowAndFollowsTheRecord() {
    PositionWindow& window =
        OpenPart({CatalogueLine({}), CatalogueLine({.number = "00002", .name = "Secunda"})});
    QVERIFY2(SecondsFromNow(window.pfTime->text()) < 5, qPrintable(window.pfTime->text()));
    QCOMPARE(window.pfObject->text(), QStringLiteral("Examplia"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Position of Examplia"));
    QVERIFY(!window.pfRA->text().isEmpty());
    QVERIFY(
        window.lblBasis->text().startsWith("Integrated with the planets from the epoch "
                                           "2005-03-06, "));
    QVERIFY(window.lblBasis->text().endsWith("The orbit's own uncertainty (U) is not included."));
    const QString first = window.pfRA->text();
    form_->ShowRecord(1);
    // While the other's place is on its way, nothing names the object before.
    QVERIFY(window.pfObject->text() != QStringLiteral("Examplia"));
    QVERIFY(window.windowTitle() != QStringLiteral("Position of Examplia"));
    Settle();
    QCOMPARE(window.pfObject->text(), QStringLiteral("Secunda"));
    form_->ShowRecord(-1);
    Settle();
    QCOMPARE(window.lblMessage->text(), QStringLiteral("no record is shown"));
    QCOMPARE(window.pfRA->text(), QString());
    QCOMPARE(window.pfObject->text(), QString());
  }

  // The place of Ceres from its record of epoch 2020-05-31, 740 days on, as
  // JPL Horizons publishes it: within 1" with the planets (the fields show
  // 0.15" and 0.05"); two-body, minutes of arc away.
  void returnComputesThePublishedPlace() {
    const std::string ceres = SharedLine("skyfield_MPCORB.excerpt.DAT", "00001 ");
    const std::string published = SharedLine("../ephemeris/horizons_ceres_2022.tsv", "2459740.5\t");
    if (ceres.empty() || published.empty()) QSKIP("no shared Ceres record or ephemeris");
    const QStringList row = QString::fromStdString(published).split(u'\t');
    const double raHours = row[1].toDouble() / 15;
    const double decDeg = row[2].toDouble();
    PositionWindow& window = OpenPart({ceres});
    TypeAndReturn(*window.pfTime, QStringLiteral("2022-06-10T00:00"));
    Settle();
    QCOMPARE(window.pfTime->text(), QStringLiteral("2022-06-10 00:00:00"));
    QCOMPARE(window.lblMessage->text(), QString());
    QVERIFY2(std::fabs(Sexagesimal(window.pfRA->text()) - raHours) * 15 * 3600 < 1.0,
             qPrintable(window.pfRA->text()));
    QVERIFY2(std::fabs(Sexagesimal(window.pfDec->text()) - decDeg) * 3600 < 1.0,
             qPrintable(window.pfDec->text()));
    QCOMPARE(window.lblBasis->text(),
             QStringLiteral("Integrated with the planets from the epoch 2020-05-31, 740 days "
                            "before. The orbit's own uncertainty (U) is not included."));
    QVERIFY(window.pfDistance->text().startsWith(row[4].left(6)));
    QVERIFY(window.pfSunDistance->text().startsWith(row[3].left(6)));

    QTest::mouseClick(window.chkTwoBody, Qt::LeftButton);
    QVERIFY(window.chkTwoBody->isChecked());
    Settle();
    QVERIFY(window.lblBasis->text().startsWith(
        "Two-body, the Sun alone, from the epoch 2020-05-31, 740 days before."));
    const double offArcsec = std::hypot((Sexagesimal(window.pfRA->text()) - raHours) * 15 * 3600 *
                                            std::cos(decDeg * std::numbers::pi / 180),
                                        (Sexagesimal(window.pfDec->text()) - decDeg) * 3600);
    QVERIFY2(offArcsec > 100, qPrintable(QString::number(offArcsec)));
  }

  void whatTheModelCannotServeIsSaid_data() {
    QTest::addColumn<QString>("eccentricity");
    QTest::addColumn<QString>("meanAnomaly");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a time") << "0.0785432"
                                << "145.12345"
                                << "tomorrow" << kNotATime;
    QTest::newRow("no such day") << "0.0785432"
                                 << "145.12345"
                                 << "2026-02-30 00:00" << kNotATime;
    QTest::newRow("before 1900") << "0.0785432"
                                 << "145.12345"
                                 << "1850-01-01 00:00"
                                 << "no position: the time lies outside 1900-2100";
    QTest::newRow("after 2100") << "0.0785432"
                                << "145.12345"
                                << "2101-01-01T00:00:00"
                                << "no position: the time lies outside 1900-2100";
    QTest::newRow("not elliptic") << "1.0000000"
                                  << "145.12345"
                                  << "2026-01-01 00:00"
                                  << "no position: the orbit is not elliptic";
    QTest::newRow("no mean anomaly") << "0.0785432"
                                     << ""
                                     << "2026-01-01 00:00"
                                     << "no position: the record has no mean anomaly";
  }
  // n blank and a = 0.01 au: the probe's reason, at once.
  void anOrbitTooTightToFollowGetsTheProbesReason() {
    PositionWindow& window = OpenPart(
        {CatalogueLine({}), CatalogueLine({.dailyMo = "", .smAxis = "0.0100000"})});
    form_->ShowRecord(1);
    TypeAndReturn(*window.pfTime, QStringLiteral("2055-03-06 00:00"));
    Settle();
    QCOMPARE(window.lblMessage->text(),
             QStringLiteral("no position: the orbit is too tight to follow over 18262 days"));
  }

  // a = 0.05 au five thousand days on: within the step budget by its period,
  // but the budget's whole work (some 8 s) by its steps, which closing the
  // program does not wait for.
  void closingWhileTheSlowestRecordIntegratesReturns() {
    PositionWindow& window = OpenPart(
        {CatalogueLine({}), CatalogueLine({.dailyMo = "", .smAxis = "0.0500000"})});
    form_->ShowRecord(1);
    TypeAndReturn(*window.pfTime, QStringLiteral("2018-11-13 00:00"));
    QVERIFY(form_->Sky().Computing());
    QTest::qWait(50);
    QVERIFY(form_->Sky().Computing());
    form_.reset();
  }

  // Another record asked for meanwhile is shown within Settle's 5 s, long
  // before the budget's work would have ended.
  void aNewRequestDoesNotWaitForTheSlowestRecord() {
    PositionWindow& window = OpenPart(
        {CatalogueLine({}), CatalogueLine({.dailyMo = "", .smAxis = "0.0500000"})});
    form_->ShowRecord(1);
    TypeAndReturn(*window.pfTime, QStringLiteral("2018-11-13 00:00"));
    QTest::qWait(50);
    QVERIFY(form_->Sky().Computing());
    form_->ShowRecord(0);
    Settle();
    QVERIFY(!window.pfRA->text().isEmpty());
    QCOMPARE(window.lblMessage->text(), QString());
  }

  // The captions say from where the place is seen.
  void theCaptionsSayFromWhere() {
    PositionWindow& window = OpenPart({CatalogueLine({})});
    const auto captionOf = [&](PictureField* field) {
      auto* const figures = window.findChild<QFormLayout*>(QStringLiteral("figures"));
      return qobject_cast<QLabel*>(figures->labelForField(field))->text();
    };
    QCOMPARE(captionOf(window.pfRA), QStringLiteral("RA (ICRS, geocentric)"));
    QCOMPARE(window.pfDistance->accessibleName(),
             QStringLiteral("Distance from the Earth"));
    TypeAndReturn(*window.pfSite, QStringLiteral("11.57,48.14,520"));
    Settle();
    QCOMPARE(captionOf(window.pfRA), QStringLiteral("RA (ICRS, from the site)"));
    QCOMPARE(captionOf(window.pfDec), QStringLiteral("Dec (ICRS, from the site)"));
    QCOMPARE(window.pfDistance->accessibleName(), QStringLiteral("Distance from the site"));
  }

  // A message, and no figure of another time, record or model left standing.
  void whatTheModelCannotServeIsSaid() {
    QFETCH(QString, eccentricity);
    QFETCH(QString, meanAnomaly);
    QFETCH(QString, time);
    QFETCH(QString, message);
    PositionWindow& window =
        OpenPart({CatalogueLine({}), CatalogueLine({.meanAnom = meanAnomaly.toStdString(),
                                                    .orbEc = eccentricity.toStdString()})});
    QVERIFY(!window.pfRA->text().isEmpty());
    form_->ShowRecord(1);
    TypeAndReturn(*window.pfTime, time);
    Settle();
    QCOMPARE(window.lblMessage->text(), message);
    for (PictureField* field : window.Figures()) {
      if (field != window.pfObject) QCOMPARE(field->text(), QString());
    }
    QCOMPARE(window.lblBasis->text(), QString());
    // The next good time shows figures again.
    form_->ShowRecord(0);
    TypeAndReturn(*window.pfTime, QStringLiteral("2026-01-01 00:00"));
    Settle();
    QCOMPARE(window.lblMessage->text(), QString());
    QVERIFY(!window.pfRA->text().isEmpty());
  }

  // After a text that is no time, a place computed for another record (at the
  // time before) shows no figure; the object shown is still named.
  void aTextThatIsNoTimeKeepsTheFiguresEmpty() {
    PositionWindow& window =
        OpenPart({CatalogueLine({}), CatalogueLine({.number = "00002", .name = "Secunda"})});
    TypeAndReturn(*window.pfTime, QStringLiteral("tomorrow"));
    form_->ShowRecord(1);
    Settle();
    QCOMPARE(window.pfObject->text(), QStringLiteral("Secunda"));
    QCOMPARE(window.pfRA->text(), QString());
    QCOMPARE(window.lblMessage->text(), kNotATime);
    TypeAndReturn(*window.pfSite, QStringLiteral("1,2"));
    QCOMPARE(window.lblMessage->text(), kNotATime + QStringLiteral("\n") + kNotASite);
    QTest::mouseClick(window.btnNow, Qt::LeftButton);
    Settle();
    QVERIFY(!window.pfRA->text().isEmpty());
    QCOMPARE(window.lblMessage->text(), kNotASite);
  }

  void nowShowsThisSecond() {
    PositionWindow& window = OpenPart({CatalogueLine({})});
    TypeAndReturn(*window.pfTime, QStringLiteral("2000-01-01 12:00:00"));
    Settle();
    QCOMPARE(window.pfTime->text(), QStringLiteral("2000-01-01 12:00:00"));
    const QString then = window.pfRA->text();
    QTest::mouseClick(window.btnNow, Qt::LeftButton);
    Settle();
    QVERIFY2(SecondsFromNow(window.pfTime->text()) < 5, qPrintable(window.pfTime->text()));
    QVERIFY(window.pfRA->text() != then);
    // Alt+N from the time field.
    TypeAndReturn(*window.pfTime, QStringLiteral("2000-01-01 12:00:00"));
    Settle();
    // A mnemonic clicks its button a moment later, as a press that shows.
    QTest::keyClick(window.pfTime, Qt::Key_N, Qt::AltModifier);
    QTRY_VERIFY2(SecondsFromNow(window.pfTime->text()) < 5, qPrintable(window.pfTime->text()));
  }

  // Minimised and restored, the part keeps the time typed.
  void minimisedThePartKeepsItsTime() {
    PositionWindow& window = OpenPart({CatalogueLine({})});
    TypeAndReturn(*window.pfTime, QStringLiteral("2000-01-01 12:00:00"));
    Settle();
    const QString figure = window.pfRA->text();
    window.showMinimized();
    QTest::qWait(50);
    window.showNormal();
    Settle();
    QCOMPARE(window.pfTime->text(), QStringLiteral("2000-01-01 12:00:00"));
    QCOMPARE(window.pfRA->text(), figure);
  }

  // Typed, the site brings its rows; refused, it says why and the last good
  // site stays; given at start, it is read as the part opens, and it stays
  // while the window lives.
  void theSiteBringsAzimuthAltitudeAndRiseAndSet() {
    form_->SetStartSite(QStringLiteral("11.57,48.14,520"));
    PositionWindow& window = OpenPart({CatalogueLine({})});
    const std::vector<PictureField*> siteRows = {window.pfAzimuth,  window.pfAltitude,
                                                 window.pfSunAltitude, window.pfRises,
                                                 window.pfTransits, window.pfSets};
    QCOMPARE(window.pfSite->text(), QStringLiteral("11.57,48.14,520"));
    for (PictureField* field : siteRows) {
      QVERIFY(RowShown(window, field));
      QVERIFY2(!field->text().isEmpty(), qPrintable(field->accessibleName()));
    }
    const QString altitude = window.pfAltitude->text();
    TypeAndReturn(*window.pfSite, QStringLiteral("500,0,0"));
    Settle();
    QCOMPARE(window.lblMessage->text(),
             QStringLiteral("not a site: the longitude lies outside -180..360"));
    for (PictureField* field : siteRows) QVERIFY(RowShown(window, field));
    QCOMPARE(window.pfAltitude->text(), altitude);
    QVERIFY(!window.pfRA->text().isEmpty());
    window.pfSite->clear();
    QTest::keyClick(window.pfSite, Qt::Key_Return);
    Settle();
    QCOMPARE(window.lblMessage->text(), QString());
    for (PictureField* field : siteRows) QVERIFY(!RowShown(window, field));
    TypeAndReturn(*window.pfSite, QStringLiteral("-70.4,-24.6,2600"));
    Settle();
    window.close();
    QTest::mouseClick(form_->pnlDetails->btnPosition, Qt::LeftButton);
    Settle();
    QCOMPARE(window.pfSite->text(), QStringLiteral("-70.4,-24.6,2600"));
    QVERIFY(window.pfAltitude->text().startsWith('+') || window.pfAltitude->text().startsWith('-'));
  }

  // 30 daily rows from the part's time unless told; copied with a header row,
  // TAB between cells, the local time beside UTC.
  void theTableIsCopiedWithAHeaderRow() {
    PositionWindow& window = OpenPart({CatalogueLine({})});
    PositionTable& table = *window.table;
    QVERIFY(SecondsFromNow(table.pfFrom->text()) < 5);
    QCOMPARE(table.spnRows->value(), 30);
    QCOMPARE(table.spnStep->value(), 1.0);
    QCOMPARE(table.cmbStepUnit->currentText(), QStringLiteral("days"));
    QVERIFY(!table.btnCopy->isEnabled());
    table.pfFrom->WriteText(QStringLiteral("2026-12-26 21:30:00"));
    QTest::mouseClick(table.btnMake, Qt::LeftButton);
    QTRY_COMPARE(table.tblPlaces->model()->rowCount(), 30);
    QVERIFY(table.btnCopy->isEnabled());
    QTest::mouseClick(table.btnCopy, Qt::LeftButton);
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    QCOMPARE(lines.size(), 32);  // the header, 30 rows and the empty text after the last end
    QVERIFY(lines[0].startsWith("Time (UTC)\tLocal time (" + TimeZoneName(window.TimeZone()) +
                                ")\tRA\tDec\t"));
    QVERIFY(lines[1].startsWith("2026-12-26 21:30:00\t"));
    QVERIFY(lines[30].startsWith("2027-01-24 21:30:00\t"));
    QCOMPARE(lines[1].split('\t').size(), lines[0].split('\t').size());
    QCOMPARE(Cell(table, 0, 1), lines[1].split('\t')[1]);
    QCOMPARE(Cell(table, 0, 2), lines[1].split('\t')[2]);

    // Four rows six hours apart, the step typed in hours.
    table.spnStep->setValue(6);
    table.cmbStepUnit->setCurrentIndex(1);
    table.spnRows->setValue(4);
    QTest::keyClick(table.pfFrom, Qt::Key_Return);
    QTRY_COMPARE(table.tblPlaces->model()->rowCount(), 4);
    QCOMPARE(Cell(table, 3, 0), QStringLiteral("2026-12-27 15:30:00"));
    // A new model makes the table again; no row of the other stays.
    const QString integrated = Cell(table, 3, 2);
    window.chkTwoBody->setChecked(true);
    QCOMPARE(table.tblPlaces->model()->rowCount(), 0);
    QTRY_COMPARE(table.tblPlaces->model()->rowCount(), 4);
    QVERIFY(table.lblTableMessage->text().startsWith("Two-body"));
    QVERIFY(Cell(table, 3, 2) != integrated);
  }

  void theTableIsSavedToTheFileNamed() {
    PositionWindow& window = OpenPart({CatalogueLine({})});
    PositionTable& table = *window.table;
    table.pfFrom->WriteText(QStringLiteral("2026-12-26 21:30:00"));
    table.spnRows->setValue(3);
    table.MakeClick();
    QTRY_COMPARE(table.tblPlaces->model()->rowCount(), 3);
    const TempFolder folder;
    const QString path = folder.Path(QStringLiteral("eros"));
    const FileDialogDriver driver([&](QFileDialog& dialog) { Confirm(dialog, path); });
    QTest::mouseClick(table.btnSave, Qt::LeftButton);
    QVERIFY(driver.Seen().dialog != nullptr);
    QFile saved(path + QStringLiteral(".csv"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = saved.readAll().split('\n');
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines[0].startsWith("Time (UTC),Local time ("));
    QVERIFY(lines[0].contains("),RA,Dec,RA (deg),"));
    QVERIFY(lines[1].startsWith("2026-12-26 21:30:00,"));
    QVERIFY(lines[1].endsWith('\r'));
  }

  // Closed while its table is made for the Orbit part's sake and opened again,
  // the part starts afresh: the table it asked for before does not come into it.
  void aTableAskedForBeforeTheCloseStaysAway() {
    PositionWindow& window = OpenPart({CatalogueLine({})});
    form_->btnOrbitClick();
    window.table->spnRows->setValue(10000);
    window.table->cmbStepUnit->setCurrentIndex(0);
    window.table->MakeClick();
    QVERIFY(form_->Sky().ComputingTable());
    window.close();
    form_->btnPositionClick();
    QTRY_VERIFY(!form_->Sky().ComputingTable());
    QTest::qWait(50);
    QCOMPARE(window.table->tblPlaces->model()->rowCount(), 0);
    QVERIFY(!window.table->btnCopy->isEnabled());
    QVERIFY(SecondsFromNow(window.table->pfFrom->text()) < 5);
  }

  // The main window goes while both parts are open, a far place and a long
  // table on their way: nothing the worker or the parts hold outlives it.
  void theWindowGoesWhileBothPartsWaitForResults() {
    PositionWindow& window = OpenPart({CatalogueLine({})});
    form_->btnOrbitClick();
    window.table->spnRows->setValue(10000);
    window.table->cmbStepUnit->setCurrentIndex(0);
    window.table->MakeClick();
    QVERIFY(form_->Sky().ComputingTable());
    form_->Sky().SetTime(*ReadUtcTime("2099-12-31 00:00"));
    QVERIFY(form_->Sky().Computing());
    form_.reset();
  }

  // Two times asked for before the event loop runs: only the later one's result arrives.
  void aResultNoLongerAskedForIsDropped() {
    SkyComputation sky(nullptr);
    const std::string line = CatalogueLine({});
    // No view open: the line is not kept, and the first view finds no record.
    sky.SetRecord(line);
    QSignalSpy results(&sky, &SkyComputation::ResultReady);
    sky.AddViewer();
    QCOMPARE(results.size(), 1);
    QCOMPARE(sky.Latest()->reason, std::string("no record is shown"));
    sky.SetRecord(line);
    const UtcInstant early = *ReadUtcTime("2030-01-01 00:00");
    const UtcInstant late = *ReadUtcTime("2060-01-01 00:00");
    sky.SetTime(early);
    sky.SetTime(late);
    QTRY_VERIFY(!sky.Computing());
    QTest::qWait(50);
    QCOMPARE(results.size(), 2);
    QCOMPARE(UtcTimeText(sky.Latest()->time), UtcTimeText(late));
    QVERIFY(sky.Latest()->place.has_value());
    QVERIFY(sky.Latest()->objectState.has_value());
    QVERIFY(sky.Latest()->orbit.has_value());
    sky.RemoveViewer();
    sky.SetTime(early);
    QTest::qWait(50);
    QCOMPARE(results.size(), 2);  // no view, no computation
  }

  // A computation whose worker waits is ended at once, time after time: its
  // stop once hung the window's closing in the Windows build.
  void aComputationEndsWhileItsWorkerWaits() {
    for (int i = 0; i < 200; ++i) {
      const SkyComputation sky(nullptr);
      // Long enough for the worker to be waiting.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
};

QTEST_MAIN(PositionWindowTest)
#include "position_window_test.moc"
