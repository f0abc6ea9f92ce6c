// What assistive tools learn of the window: each field named by its label,
// the small button by what it does, and the status line as a status.
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "fields/picture_field.h"
#include "main_window/main_window.h"
#include "tests/support/window_test_support.h"

using namespace mpcorb;
using namespace mpcorb::testing;

namespace {

// Reads the window through Qt's accessibility interfaces and compares names, roles, values and
// states with what is on the screen. The helper turns a widget into its interface and ends the run
// through qFatal where Qt has none, so the tests can use the returned reference without a null
// check. Each test changes the window through its own methods and then asks the interface again.
QAccessibleInterface& Accessible(QObject* object) {
  QAccessibleInterface* const found = QAccessible::queryAccessibleInterface(object);
  if (found == nullptr) qFatal("no accessible interface for %s", qPrintable(object->objectName()));
  return *found;
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

 private Q_SLOTS:
  // Runs before each test and each data row, so no row sees the texts or status of another.
  void init() { form_ = OpenForm(); }
  void cleanup() { form_.reset(); }

  void eachFieldIsNamedByItsLabel_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    const char* const rows[][3] = {
        {"pfMPCOrb", "pfMPCOrbLabel1", "File"},
        {"pfSearch", "pfSearchLabel1", "Search for"},
        {"pfNumber", "OvcPictureField1Label1", "Number"},
        {"pfName", "OvcAttachedLabel1", "Name"},
        {"pfH", "OvcAttachedLabel2", "H"},
        {"pfG", "OvcAttachedLabel3", "G"},
        {"pfMeanAnom", "OvcAttachedLabel4", "Mean Anom"},
        {"pfArgPer", "OvcAttachedLabel5", "Arg Per"},
        {"pfAscNode", "OvcAttachedLabel6", "Asc Node"},
        {"pfOrbInc", "OvcAttachedLabel7", "Orb Inc"},
        {"pfOrbEc", "OvcAttachedLabel8", "Orb Ec"},
        {"pfSMAxis", "OvcAttachedLabel9", "SM Axis"},
        {"pfDailyMo", "OvcAttachedLabel10", "Daily Mo"},
        {"pfOscDate", "OvcAttachedLabel11", "Osc Date"},
    };
    for (const auto& row : rows) QTest::newRow(row[2]) << row[0] << row[1] << row[2];
  }
  void eachFieldIsNamedByItsLabel() {
    QFETCH(QString, field);
    QFETCH(QString, label);
    QFETCH(QString, name);
    auto* const edit = form_->findChild<PictureField*>(field);
    auto* const caption = form_->findChild<QLabel*>(label);
    QVERIFY(edit != nullptr && caption != nullptr);
    QCOMPARE(caption->buddy(), edit);
    QAccessibleInterface& accessible = Accessible(edit);
    QCOMPARE(accessible.role(), QAccessible::EditableText);
    QCOMPARE(accessible.text(QAccessible::Name), name);
    // The name has to match the visible caption too, so changing a label's text without its row in
    // the table fails here.
    QCOMPARE(accessible.text(QAccessible::Name), caption->text());
    QCOMPARE(accessible.state().readOnly, edit->Role() == FieldRole::kDisplay);
  }

  // What a screen reader reads out for a shown record: "Number 433".
  void aFieldsValueIsItsText() {
    // The line holds the number as 00433; the field drops the leading zeros, and the interface
    // must give the shown text, 433.
    PutRecords(*form_, {CatalogueLine({.number = "00433", .name = "Eros"})});
    QAccessibleInterface& number = Accessible(form_->pfNumber);
    QCOMPARE(number.text(QAccessible::Name), QStringLiteral("Number"));
    QCOMPARE(number.text(QAccessible::Value), QStringLiteral("433"));
    QAccessibleTextInterface* const text = number.textInterface();
    QVERIFY(text != nullptr);
    // The end offset is exclusive: with three characters, text(0, 3) gives the whole value.
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("433"));
    QCOMPARE(Accessible(form_->pfName).text(QAccessible::Value), QStringLiteral("Eros"));
  }

  void theSmallButtonSaysWhatItDoes() {
    const QPushButton& button = *form_->OvcAttachedButton1;
    QCOMPARE(Accessible(form_->OvcAttachedButton1).text(QAccessible::Name),
             QStringLiteral("Choose a catalogue file"));
    QCOMPARE(button.toolTip(), QStringLiteral("Choose a catalogue file"));
    // With neither text nor icon on the button, the name checked above cannot come from a caption.
    QVERIFY(button.text().isEmpty());
    QVERIFY(button.icon().isNull());
  }

  void theStatusPanelIsAStatusBarThatReadsItsText() {
    // The same interface is used before and after SetStatus, so the second name shows that it is
    // fetched at the call and not kept from the first one.
    QAccessibleInterface& status = Accessible(form_->Panel1);
    QCOMPARE(status.role(), QAccessible::StatusBar);
    QVERIFY(status.text(QAccessible::Name).isEmpty());
    form_->SetStatus(QStringLiteral("Match found"));
    QCOMPARE(status.text(QAccessible::Name), QStringLiteral("Match found"));
    QCOMPARE(status.parent()->object(), form_.get());
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
