// The Objects part driven as a user drives it: opened with Ctrl+L, conditions
// typed and applied with Return, an error named in place while the list
// stays, a header clicked twice, a row shown in the main window as a search
// shows it, the list copied and saved, and a catalogue put in place while the
// window is open. With the sky: a time and a site typed, a sky condition and
// a sort by a sky column agreeing with the engine's own list at that time and
// site, what they rest on said, a malformed time, site, near or dark named in
// place, and a long request cancelled.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>

#include <chrono>
#include <memory>
#include <utility>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/c_locale_names.h"
#include "fields/picture_field.h"
#include "main_window/main_window.h"
#include "motion/site_text.h"
#include "objects/list_worker.h"
#include "objects/objects_model.h"
#include "objects/objects_window.h"
#include "selection/cell_text.h"
#include "selection/near_field.h"
#include "selection/object_list.h"
#include "selection/sky_fields.h"
#include "tests/support/window_test_support.h"

using namespace mpcorb;
using namespace mpcorb::testing;

namespace {

std::string Line(const char* number, const char* h, const char* smAxis, const char* name) {
  LineColumns columns;
  columns.number = number;
  columns.h = h;
  columns.smAxis = smAxis;
  columns.name = name;
  return CatalogueLine(columns);
}

// Four records and a blank line, as a catalogue ends.
RecordList Catalogue() {
  static const std::vector<std::string> lines = {
      Line("00001", "3.52", "2.7661234", "Examplia"),
      Line("00002", "14.10", "2.1000000", "Secunda"),
      Line("00003", "", "3.3000000", "Tertia"),
      Line("00004", "9.25", "1.4582028", "Quarta"),
      "",
  };
  std::vector<std::string_view> views(lines.begin(), lines.end());
  return RecordList::FromLines(views);
}

// Six records on one orbit, spread along it, bright to faint.
RecordList SkyCatalogue() {
  static const std::vector<std::string> lines = [] {
    const char* names[] = {"Prima", "Secunda", "Tertia", "Quarta", "Quinta", "Sexta"};
    const char* anomalies[] = {"0.00000", "60.00000", "120.00000",
                               "180.00000", "240.00000", "300.00000"};
    const char* magnitudes[] = {"3.40", "5.50", "8.00", "4.20", "13.50", "6.10"};
    std::vector<std::string> made;
    for (int i = 0; i < 6; ++i) {
      LineColumns columns;
      columns.number = "0000" + std::to_string(i + 1);
      columns.h = magnitudes[i];
      columns.meanAnom = anomalies[i];
      columns.name = names[i];
      made.push_back(CatalogueLine(columns));
    }
    return made;
  }();
  std::vector<std::string_view> views(lines.begin(), lines.end());
  return RecordList::FromLines(views);
}

// The names of the list the engine itself makes of `records` at `time` from
// `site`, as the window lists them.
std::vector<QString> EngineList(const RecordList& records, const char* time, const char* site,
                                const char* conditions, const char* sortedBy = nullptr,
                                bool descending = false) {
  CatalogueSky sky(records);
  std::optional<Site> from;
  if (site != nullptr) from = ReadSite(site).site;
  std::vector<std::string> words = SplitConditionLine(conditions);
  std::optional<NearPlace> near;
  for (std::string& word : words) {
    if (const Reading<NearCondition> read = ReadNear(word); read.value) {
      near = read.value->place;
      word = read.value->range;
    }
  }
  const FieldsWithSky fields = FieldsAt(sky, *ReadUtcTime(time), from, near);
  const Reading<std::vector<Condition>> read = ReadConditions(words, fields.fields);
  SortOrder order;
  if (sortedBy != nullptr) order = {fields.fields.Find(sortedBy), descending};
  CatalogueColumns columns(records);
  ListWorkspace workspace;
  std::vector<std::uint32_t> rows;
  sky.Elements();
  if (!read.value ||
      !SelectObjects(columns, *read.value, order, CLocaleNamesEqual, workspace, rows)) {
    return {QStringLiteral("the engine made no list")};
  }
  std::vector<QString> names;
  for (const std::uint32_t row : rows) {
    names.push_back(QString::fromLatin1(ObjectText(records[row])));
  }
  return names;
}

std::vector<QString> Column(const ObjectsModel& model, int column) {
  std::vector<QString> texts;
  for (int row = 0; row < model.rowCount(); ++row) {
    texts.push_back(model.data(model.index(row, column), Qt::DisplayRole).toString());
  }
  return texts;
}

}  // namespace

class ObjectsWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

  ObjectsWindow& Open() {
    QTest::keyClick(form_.get(), Qt::Key_L, Qt::ControlModifier);
    ObjectsWindow* const objects = form_->frmObjects;
    if (objects == nullptr) QTest::qFail("Ctrl+L opened no Objects window", __FILE__, __LINE__);
    if (!QTest::qWaitForWindowExposed(objects)) QTest::qFail("not shown", __FILE__, __LINE__);
    return *objects;
  }

  static void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }
  static void Apply(ObjectsWindow& objects, const QString& conditions) {
    Type(objects.edConditions, conditions);
  }
  static int ColumnOf(const ObjectsModel& model, const QString& title) {
    for (int column = 0; column < model.columnCount(); ++column) {
      if (model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() == title)
        return column;
    }
    return -1;
  }

 private Q_SLOTS:
  void init() {
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->SetRecords(Catalogue());
  }
  void cleanup() { form_.reset(); }

  void opensWithCtrlLListingEveryRecordUnderItsNames() {
    ObjectsWindow& objects = Open();
    QVERIFY(objects.isVisible());
    QTRY_COMPARE(objects.lblCount->text(), QStringLiteral("4 of 4 objects"));
    QCOMPARE(QAccessible::queryAccessibleInterface(objects.edConditions)->text(QAccessible::Name),
             QStringLiteral("Conditions"));
    QCOMPARE(QAccessible::queryAccessibleInterface(objects.tblObjects)->text(QAccessible::Name),
             QStringLiteral("Objects"));
    const ObjectsModel& model = objects.Model();
    QCOMPARE(Column(model, 0), (std::vector<QString>{"Examplia", "Secunda", "Tertia", "Quarta"}));
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("H"));
    // Rows of one height: the view measures none of them.
    QCOMPARE(objects.tblObjects->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    // A second Ctrl+L brings the same window back.
    QTest::keyClick(form_.get(), Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(form_->frmObjects, &objects);
  }

  void appliesConditionsOnReturnAndNamesAnErrorInPlace() {
    ObjectsWindow& objects = Open();
    Apply(objects, QStringLiteral("H:..10 a:1.."));
    QTRY_COMPARE(objects.lblCount->text(), QStringLiteral("2 of 4 objects"));
    QCOMPARE(Column(objects.Model(), 0), (std::vector<QString>{"Examplia", "Quarta"}));
    QVERIFY(objects.lblMessage->text().isEmpty());
    const std::pair<const char*, const char*> wrong[] = {
        {"Hmag:..18", "unknown field 'Hmag'"},
        {"H:1x", "'1x' is not a number"},
    };
    for (const auto& [conditions, message] : wrong) {
      Apply(objects, QString::fromLatin1(conditions));
      QCOMPARE(objects.lblMessage->text(), QString::fromLatin1(message));
      QVERIFY(!objects.Waiting());
      QCOMPARE(objects.lblCount->text(), QStringLiteral("2 of 4 objects"));
      QCOMPARE(objects.Model().rowCount(), 2);
    }
  }

  void sortsByAHeaderClickedAndDescendsWhenClickedAgain() {
    ObjectsWindow& objects = Open();
    QTRY_COMPARE(objects.Model().rowCount(), 4);
    QHeaderView* const header = objects.tblObjects->horizontalHeader();
    const QPoint onH(header->sectionViewportPosition(1) + 4, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onH);
    QTRY_VERIFY(!objects.Waiting());
    QCOMPARE(Column(objects.Model(), 0),
             (std::vector<QString>{"Examplia", "Quarta", "Secunda", "Tertia"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onH);
    QTRY_VERIFY(!objects.Waiting());
    // Blanks last either way.
    QCOMPARE(Column(objects.Model(), 0),
             (std::vector<QString>{"Secunda", "Quarta", "Examplia", "Tertia"}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(header->sortIndicatorSection(), 1);
  }

  void showsTheRowChosenInTheMainWindowAsASearchWould() {
    ObjectsWindow& objects = Open();
    Apply(objects, QStringLiteral("H:9.."));
    QTRY_COMPARE(objects.lblCount->text(), QStringLiteral("2 of 4 objects"));
    // Tab goes to the table, whose first row is current.
    QTest::keyClick(objects.edConditions, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), objects.tblObjects);
    QCOMPARE(objects.tblObjects->currentIndex().row(), 0);
    QTest::keyClick(objects.tblObjects, Qt::Key_Down);
    QTest::keyClick(objects.tblObjects, Qt::Key_Return);
    QCOMPARE(form_->Panel1->text(), QStringLiteral("Match found"));
    QCOMPARE(form_->pfNumber->text(), QStringLiteral("4"));
    QCOMPARE(form_->pfName->text(), QStringLiteral("Quarta"));
    QCOMPARE(form_->pfSearch->text(), QStringLiteral("4"));
    const QPoint first = objects.tblObjects->visualRect(objects.Model().index(0, 0)).center();
    // A view takes a double click as the second click of a pair.
    QTest::mouseClick(objects.tblObjects->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(objects.tblObjects->viewport(), Qt::LeftButton, {}, first);
    QCOMPARE(form_->pfName->text(), QStringLiteral("Secunda"));
  }

  void copiesAndSavesTheListAsTheTableShowsIt() {
    ObjectsWindow& objects = Open();
    Apply(objects, QStringLiteral("H:..10"));
    QTRY_COMPARE(objects.lblCount->text(), QStringLiteral("2 of 4 objects"));
    objects.CopyListClick();
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied, QStringLiteral("Object\tH\ta\te\tincl\tq\ttype\n"
                                    "Examplia\t3.52\t2.7661234\t0.0785432\t10.59012\t2.5488632\t\n"
                                    "Quarta\t9.25\t1.4582028\t0.0785432\t10.59012\t1.3436709\t\n"));
    const TempFolder folder;
    const QString path = folder.Path(QStringLiteral("objects.csv"));
    QVERIFY(objects.SaveListTo(path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLatin1(saved.readAll()), QString(copied).replace(u'\t', u','));
  }

  void aCatalogueInPlaceMeanwhileIsListedAnew() {
    ObjectsWindow& objects = Open();
    Apply(objects, QStringLiteral("H:..10"));
    // Put in place before that list can have come: it is dropped, and the
    // conditions answer for the new catalogue.
    form_->SetRecords(RecordList::FromLines(
        std::vector<std::string_view>{Line("00007", "5.00", "1.0000000", "Septima")}));
    QTRY_COMPARE(objects.lblCount->text(), QStringLiteral("1 of 1 objects"));
    QCOMPARE(Column(objects.Model(), 0), (std::vector<QString>{"Septima"}));
    form_->SetRecords(RecordList());
    QTRY_COMPARE(objects.lblCount->text(), QStringLiteral("0 of 0 objects"));
  }

  void listsTheSkyAtTheTimeAndFromTheSiteTyped() {
    form_->SetRecords(SkyCatalogue());
    ObjectsWindow& objects = Open();
    QCOMPARE(QAccessible::queryAccessibleInterface(objects.edTime)->text(QAccessible::Name),
             QStringLiteral("Time (UTC)"));
    QCOMPARE(QAccessible::queryAccessibleInterface(objects.edSite)->text(QAccessible::Name),
             QStringLiteral("Site"));
    objects.SetTimeZone(QTimeZone("Europe/Berlin"));
    // A local time, read as the Position part reads it, is shown in UTC.
    Type(objects.edTime, QStringLiteral("2026-07-15 06:00 local"));
    QCOMPARE(objects.edTime->text(), QStringLiteral("2026-07-15 04:00:00"));
    // Windows' zones have no short names: the offset stands for one there.
    const QString local = objects.lblLocalTime->text();
    QVERIFY2(local == QStringLiteral("Local time: 2026-07-15 06:00:00 CEST") ||
                 local == QStringLiteral("Local time: 2026-07-15 06:00:00 UTC+02:00"),
             qPrintable(local));
    Type(objects.edSite, QStringLiteral("48.14N 11.57E 520m"));
    Apply(objects, QStringLiteral("V:..12 alt:20.."));
    QTRY_VERIFY(!objects.Waiting());
    QVERIFY(objects.lblMessage->text().isEmpty());
    const std::vector<QString> expected =
        EngineList(form_->Records(), "2026-07-15 04:00", "48.14N 11.57E 520m", "V:..12 alt:20..");
    QVERIFY(expected.size() > 1 && expected.size() < 6);
    QCOMPARE(Column(objects.Model(), 0), expected);
    QVERIFY(ColumnOf(objects.Model(), "V") > 0 && ColumnOf(objects.Model(), "alt") > 0);
    QVERIFY2(objects.lblBasis->text().startsWith(
                 "The sky's figures are two-body, from each record's epoch, "),
             qPrintable(objects.lblBasis->text()));
    QVERIFY(objects.lblBasis->text().contains("days from the time; seen from the site."));
    // A label of its own, which a screen reader reads as it is.
    QCOMPARE(QAccessible::queryAccessibleInterface(objects.lblBasis)->text(QAccessible::Name),
             objects.lblBasis->text());
    // From the Earth's centre there is no altitude: no object stands above 20 degrees.
    Type(objects.edSite, QString());
    QTRY_COMPARE(objects.lblCount->text(), QStringLiteral("0 of 6 objects"));
    Type(objects.edSite, QStringLiteral("48.14N 11.57E 520m"));
    QTRY_COMPARE(Column(objects.Model(), 0), expected);
    // Another time, another sky.
    Type(objects.edTime, QStringLiteral("2026-12-15 22:00"));
    QTRY_COMPARE(Column(objects.Model(), 0),
                 EngineList(form_->Records(), "2026-12-15 22:00", "48.14N 11.57E 520m",
                            "V:..12 alt:20.."));
    // The row chosen is the record in the main window.
    QTest::keyClick(objects.edConditions, Qt::Key_Tab);
    QTest::keyClick(objects.tblObjects, Qt::Key_Return);
    QCOMPARE(form_->Panel1->text(), QStringLiteral("Match found"));
    QCOMPARE(form_->pfName->text(), Column(objects.Model(), 0).front());
  }

  void sortsByASkyColumnClicked() {
    form_->SetRecords(SkyCatalogue());
    ObjectsWindow& objects = Open();
    Type(objects.edTime, QStringLiteral("2026-01-15 22:00"));
    Apply(objects, QStringLiteral("V:.."));
    QTRY_VERIFY(!objects.Waiting());
    QHeaderView* const header = objects.tblObjects->horizontalHeader();
    const int v = ColumnOf(objects.Model(), "V");
    QVERIFY(v > 0);
    const QPoint onV(header->sectionViewportPosition(v) + 4, header->height() / 2);
    for (const bool descending : {false, true}) {
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onV);
      QTRY_VERIFY(!objects.Waiting());
      QCOMPARE(Column(objects.Model(), 0), EngineList(form_->Records(), "2026-01-15 22:00",
                                                      nullptr, "V:..", "V", descending));
      QCOMPARE(header->sortIndicatorSection(), v);
    }
    // The order holds at a new time, by the figures of that time.
    Type(objects.edTime, QStringLiteral("2026-04-15 22:00"));
    QTRY_COMPARE(Column(objects.Model(), 0), EngineList(form_->Records(), "2026-04-15 22:00",
                                                        nullptr, "V:..", "V", true));
  }

  void listsWhatIsNearAPlaceTypedInHoursAndDegrees() {
    form_->SetRecords(SkyCatalogue());
    ObjectsWindow& objects = Open();
    // Days from the records' epoch: each object's integrated place is soon found.
    Type(objects.edTime, QStringLiteral("2005-03-10 00:00"));
    Apply(objects, QStringLiteral("near:\"12 00 00 +00 00 00\" 5400'"));
    QTRY_VERIFY(!objects.Waiting());
    QVERIFY2(objects.lblMessage->text().isEmpty(), qPrintable(objects.lblMessage->text()));
    const std::vector<QString> expected =
        EngineList(form_->Records(), "2005-03-10 00:00", nullptr, "near:180,0,90");
    QVERIFY(expected.size() > 1 && expected.size() < 6);
    QCOMPARE(Column(objects.Model(), 0), expected);
    QVERIFY(ColumnOf(objects.Model(), "near") > 0);
    QVERIFY2(objects.lblBasis->text().endsWith(
                 "The objects near the place, and their near column, are decided by the motion "
                 "integrated with the planets."),
             qPrintable(objects.lblBasis->text()));
  }

  void namesAMalformedTimeSiteNearOrDarkInPlace() {
    form_->SetRecords(SkyCatalogue());
    ObjectsWindow& objects = Open();
    Type(objects.edTime, QStringLiteral("2026-01-15 22:00"));
    Apply(objects, QStringLiteral("V:..9"));
    QTRY_VERIFY(!objects.Waiting());
    const std::vector<QString> before = Column(objects.Model(), 0);
    const QString count = objects.lblCount->text();
    struct Wrong {
      QLineEdit* field;
      const char* text;
      const char* message;
    };
    const Wrong wrong[] = {
        {objects.edTime, "2026-13-01",
         "Time (UTC): not a time: type it as 2026-12-26 21:30:00 (UTC) or 2026-12-26 22:30 local"},
        {objects.edTime, "1850-01-01 00:00",
         "Time (UTC): no position: the time lies outside 1900-2100"},
        {objects.edSite, "91N 11E", "Site: "},
        {objects.edConditions, "near:\"05 35 17.3 -05 23 28\" 30",
         "'near:05 35 17.3 -05 23 28' is not near:\"hh mm ss.s \xB1"
         "dd mm ss\" R' (R in arc minutes)"},
        {objects.edConditions, "near:400,0,1",
         "'near:400,0,1' is not near:RA,DEC,RADIUS in degrees (0..360, -90..90, 0..180)"},
        {objects.edConditions, "dark:95", "'dark:95' is not dark:ALT, ALT in -90..90"},
        {objects.edConditions, "dark:30", "dark:ALT needs a site"},
    };
    for (const Wrong& w : wrong) {
      Type(w.field, QString::fromLatin1(w.text));
      QVERIFY2(objects.lblMessage->text().startsWith(QString::fromLatin1(w.message)),
               qPrintable(objects.lblMessage->text()));
      QVERIFY(!objects.Waiting());
      QCOMPARE(objects.lblCount->text(), count);
      QCOMPARE(Column(objects.Model(), 0), before);
    }
    // The time before stays in force: the next list is at it.
    Apply(objects, QStringLiteral("V:..10"));
    QTRY_COMPARE(Column(objects.Model(), 0),
                 EngineList(form_->Records(), "2026-01-15 22:00", nullptr, "V:..10"));
  }

  void cancelStopsALongRequestAndTheListBeforeStays() {
    form_->SetRecords(SkyCatalogue());
    ObjectsWindow& objects = Open();
    Apply(objects, QStringLiteral("H:..4.5"));
    QTRY_COMPARE(objects.lblCount->text(), QStringLiteral("2 of 6 objects"));
    // Every object a candidate, each integrated over forty years: long enough
    // for the progress bar, which a quick list never shows.
    QVERIFY(objects.pbWorking->isHidden());
    Type(objects.edTime, QStringLiteral("2045-01-01 00:00"));
    QTRY_VERIFY(!objects.Waiting());
    Apply(objects, QStringLiteral("near:0,0,180"));
    QTRY_VERIFY(objects.pbWorking->isVisible());
    QVERIFY(objects.btnCancel->isVisible());
    QTest::mouseClick(objects.btnCancel, Qt::LeftButton);
    QVERIFY(!objects.Waiting());
    QVERIFY(objects.pbWorking->isHidden());
    QCOMPARE(objects.lblCount->text(), QStringLiteral("2 of 6 objects"));
    QCOMPARE(Column(objects.Model(), 0), (std::vector<QString>{"Prima", "Quarta"}));
    QCOMPARE(objects.edTime->text(), QStringLiteral("2045-01-01 00:00:00"));
    // What comes next is listed: the request cancelled answers nothing.
    Apply(objects, QStringLiteral("H:..6"));
    QTRY_COMPARE(objects.lblCount->text(), QStringLiteral("3 of 6 objects"));
  }

  // A list's worker that waits is ended at once, time after time, as the
  // window's closing ends it: the way it was stopped once hung in the
  // Windows build.
  void aListWorkerEndsWhileItWaits() {
    for (int i = 0; i < 200; ++i) {
      const ListWorker worker([](ObjectListResult) {});
      // Long enough for the worker to be waiting.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
};

QTEST_MAIN(ObjectsWindowTest)
#include "objects_window_test.moc"
