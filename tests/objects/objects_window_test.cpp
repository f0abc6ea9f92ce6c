// The Objects part driven as a user drives it: opened with Ctrl+L, conditions
// typed and applied with Return, an error named in place while the list
// stays, a header clicked twice, a row shown in the main window as a search
// shows it, the list copied and saved, and a catalogue put in place while the
// window is open.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "fields/picture_field.h"
#include "main_window/main_window.h"
#include "objects/objects_model.h"
#include "objects/objects_window.h"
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

  static void Apply(ObjectsWindow& objects, const QString& conditions) {
    objects.edConditions->setFocus();
    objects.edConditions->clear();
    QTest::keyClicks(objects.edConditions, conditions);
    QTest::keyClick(objects.edConditions, Qt::Key_Return);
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
};

QTEST_MAIN(ObjectsWindowTest)
#include "objects_window_test.moc"
