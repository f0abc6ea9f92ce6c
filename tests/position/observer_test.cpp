// What an observer reads and sets in the Position part: the time zone and the
// local times beside UTC, a time typed in local time, UT before 1960, the
// night's events in order, the fields beside the place, the altitude plot,
// the table's start and its most rows, and the site and zone kept between runs.
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <memory>
#include <optional>
#include <string>

#include "desktop/kept_choices.h"
#include "fields/picture_field.h"
#include "main_window/main_window.h"
#include "motion/utc_time.h"
#include "position/altitude_plot_widget.h"
#include "position/local_time.h"
#include "position/position_table.h"
#include "position/position_window.h"
#include "position/sky_computation.h"
#include "tests/support/window_test_support.h"

using namespace mpcorb;
using namespace mpcorb::testing;

namespace {

void TypeAndReturn(QLineEdit& field, const QString& text) {
  field.setFocus();
  field.selectAll();
  QTest::keyClicks(&field, text);
  QTest::keyClick(&field, Qt::Key_Return);
}

// The UTC instant an event field starts with, "2026-12-26 15:49:12 UTC (...)".
std::optional<UtcInstant> EventUtc(const QString& text) {
  return ReadUtcTime(text.left(19).toStdString());
}

double DaysBetween(UtcInstant later, UtcInstant earlier) {
  return (later.jd1 - earlier.jd1) + (later.jd2 - earlier.jd2);
}

// The Ceres record of epoch 2020-05-31 in the shared excerpt, or empty.
std::string SharedCeres() {
  QFile data(SharedDataFile(QStringLiteral("skyfield_MPCORB.excerpt.DAT")));
  if (!data.open(QIODevice::ReadOnly)) return {};
  while (!data.atEnd()) {
    const QByteArray line = data.readLine().chopped(1);
    if (line.startsWith("00001 ")) return line.toStdString();
  }
  return {};
}

}  // namespace

class ObserverTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;
  std::optional<TempFolder> folder_;

  PositionWindow& OpenPart(const std::vector<std::string>& lines) {
    PutRecords(*form_, lines);
    form_->btnPositionClick();
    PositionWindow& window = *form_->frmPosition;
    if (!QTest::qWaitForWindowActive(&window)) qWarning("the part did not become active");
    Settle();
    return window;
  }

  void Settle() const { QTRY_VERIFY(!form_->Sky().Computing()); }

  QString KeptPath() const { return folder_->Path(QStringLiteral("config/mpcorb-viewer.ini")); }

 private Q_SLOTS:
  void init() {
    folder_.emplace();
    form_ = OpenForm();
  }
  void cleanup() {
    form_.reset();
    folder_.reset();
  }

  // The zone typed shows the local time beside UTC; a time typed as local is
  // read in that zone, one in another zone's name in that one; a zone Qt does
  // not know is refused and the one before stays.
  void theZoneAndTimesTypedInIt() {
    PositionWindow& window = OpenPart({CatalogueLine({})});
    QCOMPARE(QAccessible::queryAccessibleInterface(window.pfZone)->text(QAccessible::Name),
             QStringLiteral("Time zone"));
    QCOMPARE(QAccessible::queryAccessibleInterface(window.pfLocalTime)->text(QAccessible::Name),
             QStringLiteral("Local time"));
    QVERIFY(window.pfLocalTime->isReadOnly());
    QCOMPARE(TimeZoneName(window.TimeZone()), TimeZoneName(QTimeZone::systemTimeZone()));
    TypeAndReturn(*window.pfZone, QStringLiteral("Europe/Berlin"));
    TypeAndReturn(*window.pfTime, QStringLiteral("2026-12-26 21:30:00"));
    Settle();
    // Windows names the zone at length, which its offset replaces.
    QVERIFY2(QRegularExpression(QStringLiteral("^2026-12-26 22:30:00 (CET|UTC\\+01:00)$"))
                 .match(window.pfLocalTime->text())
                 .hasMatch(),
             qPrintable(window.pfLocalTime->text()));
    struct Case {
      const char* typed;
      const char* utc;
    };
    const Case cases[] = {
        {"2026-07-01 12:00 local", "2026-07-01 10:00:00"},
        {"2026-12-26 22:30 Local", "2026-12-26 21:30:00"},
        {"2026-12-26 22:30 America/New_York", "2026-12-27 03:30:00"},
        {"2026-12-26 22:30 UTC", "2026-12-26 22:30:00"},
        {"2026-12-26T22:30:00Z", "2026-12-26 22:30:00"},
    };
    for (const Case& c : cases) {
      TypeAndReturn(*window.pfTime, QString::fromLatin1(c.typed));
      Settle();
      QCOMPARE(window.pfTime->text(), QString::fromLatin1(c.utc));
    }
    // A zone whose abbreviation is its offset, and one half an hour off.
    const QDateTime noon(QDate(2026, 12, 26), QTime(12, 0), QTimeZone::utc());
    QCOMPARE(ZoneLabel(noon.toTimeZone(QTimeZone("Etc/GMT-3"))), QStringLiteral("UTC+03:00"));
    QCOMPARE(ZoneLabel(noon.toTimeZone(QTimeZone::utc())), QStringLiteral("UTC"));
    const QString newfoundland = ZoneLabel(noon.toTimeZone(QTimeZone("America/St_Johns")));
    QVERIFY2(newfoundland == "NST" || newfoundland == "UTC-03:30", qPrintable(newfoundland));
    // The hour that summer time skips is no time.
    TypeAndReturn(*window.pfTime, QStringLiteral("2026-03-29 02:30 local"));
    QVERIFY(window.lblMessage->text().startsWith("not a time: "));
    QCOMPARE(window.pfRA->text(), QString());
    TypeAndReturn(*window.pfZone, QStringLiteral("Mars/Olympus_Mons"));
    QVERIFY(window.lblMessage->text().contains("not a time zone: "));
    QCOMPARE(TimeZoneName(window.TimeZone()), QStringLiteral("Europe/Berlin"));
    window.pfZone->clear();
    QTest::keyClick(window.pfZone, Qt::Key_Return);
    QCOMPARE(TimeZoneName(window.TimeZone()), TimeZoneName(QTimeZone::systemTimeZone()));
    // Before 1960 the time is UT, and says so.
    TypeAndReturn(*window.pfTime, QStringLiteral("1950-06-01 00:00"));
    Settle();
    QCOMPARE(window.pfTime->text(), QStringLiteral("1950-06-01 00:00:00 UT"));
    QVERIFY(!window.pfRA->text().isEmpty());
  }

  // From Munich the events of Ceres come in order, each with its date, in UTC
  // and local time: the pass that holds the time where it is up, else the next.
  void theNightsEventsInOrderWithLocalTimes() {
    const std::string ceres = SharedCeres();
    if (ceres.empty()) QSKIP("no shared Ceres record");
    PositionWindow& window = OpenPart({ceres});
    TypeAndReturn(*window.pfZone, QStringLiteral("Europe/Berlin"));
    TypeAndReturn(*window.pfSite, QStringLiteral("48.14N 11.57E 520m"));
    const QRegularExpression event(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d UTC "
                       "\\((\\d{4}-\\d\\d-\\d\\d )?[0-9:]{8} (CES?T|UTC\\+0[12]:00)\\)$"));
    for (const char* typed : {"2022-06-10 12:00", "2022-06-10 23:00", "2022-12-24 23:59:40"}) {
      TypeAndReturn(*window.pfTime, QString::fromLatin1(typed));
      Settle();
      const UtcInstant time = *ReadUtcTime(typed);
      for (PictureField* field : {window.pfRises, window.pfTransits, window.pfSets}) {
        QVERIFY2(event.match(field->text()).hasMatch(), qPrintable(field->text()));
      }
      const UtcInstant rises = *EventUtc(window.pfRises->text());
      const UtcInstant transits = *EventUtc(window.pfTransits->text());
      const UtcInstant sets = *EventUtc(window.pfSets->text());
      QVERIFY(DaysBetween(transits, rises) > 0 && DaysBetween(sets, transits) > 0);
      QVERIFY(DaysBetween(sets, rises) < 1);
      const bool up = window.pfAltitude->text().chopped(1).toDouble() > -34.0 / 60;
      if (up) {
        QVERIFY(DaysBetween(time, rises) >= 0 && DaysBetween(sets, time) >= 0);
      } else {
        QVERIFY(DaysBetween(rises, time) > 0);
      }
    }
    // Far south Ceres, at Dec +27 in June 2022, never rises.
    TypeAndReturn(*window.pfSite, QStringLiteral("80S 10E"));
    TypeAndReturn(*window.pfTime, QStringLiteral("2022-06-10 12:00"));
    Settle();
    QCOMPARE(window.pfRises->text(), QStringLiteral("never rises"));
  }

  // The place of Ceres on 2022-06-10: in Gemini (by astropy for Horizons'
  // place), at 0h UTC 21.97 degrees east of the Sun (Horizons) in the evening
  // sky; from Munich at 20:00 UTC the Sun 6.70 degrees below the horizon
  // (astropy's airless altitude), in nautical twilight.
  void theFieldsBesideThePlace() {
    const std::string ceres = SharedCeres();
    if (ceres.empty()) QSKIP("no shared Ceres record");
    PositionWindow& window = OpenPart({ceres});
    TypeAndReturn(*window.pfSite, QStringLiteral("48 08 24N 11 34 12E 520"));
    TypeAndReturn(*window.pfTime, QStringLiteral("2022-06-10 00:00"));
    Settle();
    QCOMPARE(window.lblMessage->text(), QString());
    QCOMPARE(window.pfConstellation->text(), QStringLiteral("Gemini (Gem)"));
    QCOMPARE(window.pfElongation->text(), QStringLiteral("22.0\u00B0 east"));
    TypeAndReturn(*window.pfTime, QStringLiteral("2022-06-10 20:00"));
    Settle();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d\"/h, PA \\d+\\.\\d\u00B0$"))
                 .match(window.pfMotion->text())
                 .hasMatch(),
             qPrintable(window.pfMotion->text()));
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d\u00B0 away, \\d+% lit$"))
                 .match(window.pfMoon->text())
                 .hasMatch(),
             qPrintable(window.pfMoon->text()));
    QCOMPARE(window.pfSunAltitude->text(), QStringLiteral("-6.7\u00B0 (nautical twilight)"));
  }

  // With a site the part plots the night, describes it to screen readers, and
  // saves and copies the plot; without one it shows no plot.
  void theAltitudePlotOfTheNight() {
    PositionWindow& window = OpenPart({CatalogueLine({})});
    QVERIFY(window.grpAltitude->isHidden());
    TypeAndReturn(*window.pfZone, QStringLiteral("Europe/Berlin"));
    TypeAndReturn(*window.pfSite, QStringLiteral("48.14N 11.57E 520m"));
    TypeAndReturn(*window.pfTime, QStringLiteral("2026-12-26 21:30"));
    Settle();
    QVERIFY(!window.grpAltitude->isHidden());
    QVERIFY(window.btnSavePlot->isEnabled() && window.btnCopyPlot->isEnabled());
    // Munich's sunset on 2026-12-26 is near 16:25 CET, its sunrise near 08:05.
    const QString description = window.pbAltitude->accessibleDescription();
    const QRegularExpression shape(QStringLiteral(
        "^Altitude of Examplia from sunset 2026-12-26 16:2\\d to sunrise 2026-12-27 0[78]:\\d\\d "
        "Europe/Berlin: highest [-+]\\d+\\.\\d\u00B0 at \\d\\d:\\d\\d; .*; at the time shown, "
        "22:30, [-+]\\d+\\.\\d\u00B0\\.$"));
    QVERIFY2(shape.match(description).hasMatch(), qPrintable(description));
    QCOMPARE(QAccessible::queryAccessibleInterface(window.pbAltitude)->role(),
             QAccessible::Graphic);

    const QString path = folder_->Path(QStringLiteral("night.png"));
    QVERIFY(window.SavePlotTo(path));
    const QImage saved(path);
    QCOMPARE(saved.size(), window.pbAltitude->Picture().size());
    QTest::mouseClick(window.btnCopyPlot, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->image().size(), saved.size());

    window.pfSite->clear();
    QTest::keyClick(window.pfSite, Qt::Key_Return);
    Settle();
    QVERIFY(window.grpAltitude->isHidden());
    QVERIFY(!window.btnSavePlot->isEnabled());
  }

  // The table starts at the part's time until its start is typed; rows asked
  // beyond the most a table has are said.
  void theTablesStartAndItsMostRows() {
    PositionWindow& window = OpenPart({CatalogueLine({})});
    PositionTable& table = *window.table;
    TypeAndReturn(*window.pfTime, QStringLiteral("2026-12-26 21:30"));
    Settle();
    QCOMPARE(table.pfFrom->text(), QStringLiteral("2026-12-26 21:30:00"));
    TypeAndReturn(*table.pfFrom, QStringLiteral("2027-01-01 00:00"));
    TypeAndReturn(*window.pfTime, QStringLiteral("2026-12-27 21:30"));
    Settle();
    QCOMPARE(table.pfFrom->text(), QStringLiteral("2027-01-01 00:00"));
    table.spnRows->setValue(25000);
    table.cmbStepUnit->setCurrentIndex(0);
    table.MakeClick();
    QTRY_COMPARE_WITH_TIMEOUT(table.tblPlaces->model()->rowCount(), 10000, 30000);
    QVERIFY2(table.lblTableMessage->text().endsWith(
                 QStringLiteral("10000 rows, the most a table has, of the 25000 asked for")),
             qPrintable(table.lblTableMessage->text()));
  }

  // The site and zone the user sets are kept and come back at the next run; a
  // site given at start is used for the run and not kept; what the file holds
  // that is no site or zone is left aside.
  void theSiteAndZoneAreKeptBetweenRuns() {
    form_->KeepChoicesIn(KeptChoices(KeptPath()));
    PositionWindow& window = OpenPart({CatalogueLine({})});
    QVERIFY(!QFile::exists(KeptPath()));
    TypeAndReturn(*window.pfSite, QStringLiteral("48.14N 11.57E 520m"));
    TypeAndReturn(*window.pfZone, QStringLiteral("Asia/Tokyo"));
    TypeAndReturn(*window.pfSite, QStringLiteral("1,2"));  // refused: not kept
    Settle();
    QCOMPARE(KeptChoices(KeptPath()).Read().site, QStringLiteral("48.14N 11.57E 520m"));

    form_ = OpenForm();
    form_->KeepChoicesIn(KeptChoices(KeptPath()));
    PositionWindow& again = OpenPart({CatalogueLine({})});
    QCOMPARE(again.pfSite->text(), QStringLiteral("48.14N 11.57E 520m"));
    QCOMPARE(TimeZoneName(again.TimeZone()), QStringLiteral("Asia/Tokyo"));
    QVERIFY(!again.pfAltitude->text().isEmpty());

    form_ = OpenForm();
    form_->KeepChoicesIn(KeptChoices(KeptPath()));
    form_->SetStartSite(QStringLiteral("-70.4,-24.6,2600"));
    PositionWindow& started = OpenPart({CatalogueLine({})});
    QCOMPARE(started.pfSite->text(), QStringLiteral("-70.4,-24.6,2600"));
    QCOMPARE(KeptChoices(KeptPath()).Read().site, QStringLiteral("48.14N 11.57E 520m"));

    QFile junk(KeptPath());
    QVERIFY(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    junk.write("[Position]\nsite=north pole\ntimeZone=Nowhere/Land\n");
    junk.close();
    form_ = OpenForm();
    form_->KeepChoicesIn(KeptChoices(KeptPath()));
    PositionWindow& fresh = OpenPart({CatalogueLine({})});
    QCOMPARE(fresh.pfSite->text(), QString());
    QCOMPARE(fresh.lblMessage->text(), QString());
    QCOMPARE(TimeZoneName(fresh.TimeZone()), TimeZoneName(QTimeZone::systemTimeZone()));
  }

  // A file that cannot be written is said once, and the part works on.
  void aFileThatCannotBeWrittenIsSaidOnce() {
    const QString blocker = folder_->Write(QStringLiteral("blocker"), "");
    form_->KeepChoicesIn(KeptChoices(blocker + QStringLiteral("/mpcorb-viewer.ini")));
    PositionWindow& window = OpenPart({CatalogueLine({})});
    QVERIFY(window.lblKept->isHidden());
    TypeAndReturn(*window.pfSite, QStringLiteral("48.14N 11.57E 520m"));
    Settle();
    QVERIFY(!window.lblKept->isHidden());
    QVERIFY(window.lblKept->text().startsWith(
        "The site and time zone cannot be kept for the next run: "));
    window.lblKept->hide();
    TypeAndReturn(*window.pfZone, QStringLiteral("UTC"));
    QVERIFY(window.lblKept->isHidden());
    QVERIFY(!window.pfAltitude->text().isEmpty());
  }
};

QTEST_MAIN(ObserverTest)
#include "observer_test.moc"
