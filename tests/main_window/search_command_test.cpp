// The Search command through the window: the message for an empty search
// text, the status texts, the fields and the pointer during and after a search.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include "desktop/message_boxes.h"
#include "fields/picture_field.h"
#include "main_window/main_window.h"
#include "tests/support/window_test_support.h"

using namespace mpcorb;
using namespace mpcorb::testing;

namespace {

// The tests lean on these entries: record 1, counted from zero, is Secunda, 433 occurs once, and
// the last line has a packed designation where the others have a number.
const std::vector<std::string> kCatalogue = {
    CatalogueLine({.number = "00001", .name = "Examplia"}),
    CatalogueLine({.number = "00002", .name = "Secunda"}),
    CatalogueLine({.number = "00433", .h = "10.43", .name = "Eros"}),
    CatalogueLine({.number = "K07T00A", .h = "17.82", .name = "K07T00A"}),
};

}  // namespace

// Qt Test runs init() before and cleanup() after every data row, so each row starts with a new
// window. A slot whose name ends in _data fills the table from which the slot of the same name
// fetches its values.
class SearchCommandTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

 private Q_SLOTS:
  void init() {
    form_ = OpenForm();
    PutRecords(*form_, kCatalogue, 1);
    // A text that no search writes, so finding it again proves that the status was left alone.
    form_->SetStatus(QStringLiteral("before"));
  }
  void cleanup() { form_.reset(); }

  void anEmptySearchTextAsksForOneAndChangesNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "    ";
    QTest::newRow("a tab") << "\t";
  }
  void anEmptySearchTextAsksForOneAndChangesNothing() {
    QFETCH(QString, typed);
    TForm1& form = *form_;
    // Taken before the click, to compare with the fields once the box is gone.
    const QStringList shown = DisplayedTexts(form);
    form.pfSearch->setText(typed);
    // Starts as false, so the check below also fails if the watcher's function never ran.
    bool normalPointerBehindTheBox = false;
    const BoxWatcher boxes([&](const SeenBox&) {
      normalPointerBehindTheBox = QApplication::overrideCursor() == nullptr;
    });
    QTest::mouseClick(form.btnSearch, Qt::LeftButton);
    // Checked first because the next line reads element 0; a failing QCOMPARE leaves the function.
    QCOMPARE(boxes.Seen().size(), std::size_t{1});
    const SeenBox& box = boxes.Seen()[0];
    QCOMPARE(box.text, QStringLiteral("Enter a search value and try again"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.title, ApplicationTitle());
    QVERIFY(normalPointerBehindTheBox);
    QCOMPARE(DisplayedTexts(form), shown);
    QCOMPARE(form.Panel1->text(), QStringLiteral("before"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  void showsTheRecordFound_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("a number") << "433" << "433" << "Eros";
    QTest::newRow("the first line") << "1" << "1" << "Examplia";
    QTest::newRow("blanks around it") << "  433  " << "433" << "Eros";
    QTest::newRow("leading zeros") << "00433" << "433" << "Eros";
    // The catalogue holds this one packed as K07T00A: K07 is 2007, T and the final A are the
    // letters, and 00 is a cycle count that is not written out. It has no number, so pfNumber is
    // expected to be empty.
    QTest::newRow("a designation") << "2007 TA" << "" << "2007 TA";
    QTest::newRow("a designation in small letters") << "2007 ta" << "" << "2007 TA";
  }
  void showsTheRecordFound() {
    QFETCH(QString, typed);
    QFETCH(QString, number);
    QFETCH(QString, name);
    TForm1& form = *form_;
    form.pfSearch->setText(typed);
    // Must exist before the search runs, since it is there to show that a successful search opens
    // no box.
    const BoxWatcher boxes;
    form.btnSearchClick();
    QCOMPARE(form.Panel1->text(), QStringLiteral("Match found"));
    QCOMPARE(form.pfNumber->text(), number);
    QCOMPARE(form.pfName->text(), name);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(boxes.Seen().empty());
  }

  void noMatchLeavesEveryFieldEmpty_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("a number beyond the list") << "99999";
    QTest::newRow("a name nobody has") << "Nemo";
  }
  void noMatchLeavesEveryFieldEmpty() {
    QFETCH(QString, typed);
    TForm1& form = *form_;
    // Makes sure a record is on show first; otherwise empty fields after the search would prove
    // nothing.
    QCOMPARE(form.pfName->text(), QStringLiteral("Secunda"));
    form.pfSearch->setText(typed);
    form.btnSearchClick();
    QCOMPARE(form.Panel1->text(), QStringLiteral("No match found"));
    QCOMPARE(DisplayedTexts(form), QStringList(12, QString()));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  void anEmptyListFindsNothing() {
    TForm1& form = *form_;
    form.SetRecords(RecordList());
    // In kCatalogue this text finds Examplia, so the missing match comes from the empty list
    // alone.
    form.pfSearch->setText(QStringLiteral("1"));
    form.btnSearchClick();
    QCOMPARE(form.Panel1->text(), QStringLiteral("No match found"));
    QCOMPARE(DisplayedTexts(form), QStringList(12, QString()));
  }

  void showsTheBusyPointerAndEmptyFieldsWhileItSearches() {
    TForm1& form = *form_;
    form.pfSearch->setText(QStringLiteral("433"));
    Qt::CursorShape pointer = Qt::ArrowCursor;
    QString status;
    QStringList fields;
    // Queued before the search and run only when events are processed, so it looks at the window
    // from within btnSearchClick(). If the search handled no events, pointer would still be the
    // arrow and the first comparison would fail.
    QTimer::singleShot(0, &form, [&] {
      pointer = PointerShape();
      status = form.Panel1->text();
      fields = DisplayedTexts(form);
    });
    form.btnSearchClick();
    QCOMPARE(pointer, Qt::WaitCursor);
    QCOMPARE(status, QStringLiteral("Searching..."));
    QCOMPARE(fields, QStringList(12, QString()));
    QCOMPARE(form.Panel1->text(), QStringLiteral("Match found"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  void findsObjectsOfARealCatalogue_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("by number") << "4" << "4" << "Vesta";
    QTest::newRow("the last") << "10" << "10" << "Hygiea";
    QTest::newRow("a numbered object by its name") << "ceres" << "1" << "Ceres";
  }
  void findsObjectsOfARealCatalogue() {
    QFETCH(QString, typed);
    QFETCH(QString, number);
    QFETCH(QString, name);
    const QString path =
        SharedDataFile(QStringLiteral("assembled/header2026_plus_nebulosa10_LF.DAT"));
    // Skips the row instead of failing it where the shared data is not installed.
    if (path.isEmpty()) QSKIP("the real catalogue excerpts are not at hand");
    TForm1& form = *form_;
    form.pfMPCOrb->setText(path);
    // The load has to come before the search: Vesta, Hygiea and Ceres are not in kCatalogue, so a
    // match shows that the file's records replaced those from init().
    form.btnLoadClick();
    form.pfSearch->setText(typed);
    form.btnSearchClick();
    QCOMPARE(form.Panel1->text(), QStringLiteral("Match found"));
    QCOMPARE(form.pfNumber->text(), number);
    QCOMPARE(form.pfName->text(), name);
  }
};

// Supplies a main() with the QApplication that widgets need. The moc file is included after it
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(SearchCommandTest)
#include "search_command_test.moc"
