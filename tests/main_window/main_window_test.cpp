// The window as it opens, as the keyboard moves through it, as it shows a
// record, as it picks a file and as it closes.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

#include "comparison/decimal_separator.h"
#include "fields/picture_field.h"
#include "main_window/details_panel.h"
#include "main_window/main_window.h"
#include "orbit/orbit_window.h"
#include "position/position_window.h"
#include "tests/support/window_test_support.h"

using namespace mpcorb;
using namespace mpcorb::testing;

namespace {

// The object names in the order that Tab visits them, beginning with the field that has the focus
// when the window opens. Positions 5 to 16 are the twelve display fields, and
// membersAreTheNamedControls reads them as kTabOrder[5 + i]. A name added before pfNumber
// therefore shifts that check as well.
const QStringList kTabOrder = {
    "pfMPCOrb", "OvcAttachedButton1", "btnLoad",  "pfSearch",  "btnSearch", "pfNumber",
    "pfName",   "pfH",                "pfG",      "pfMeanAnom", "pfArgPer", "pfAscNode",
    "pfOrbInc", "pfOrbEc",            "pfSMAxis", "pfDailyMo", "pfOscDate", "BitBtn1",
};

// Joins the two halves of a Julian date with the separator the form itself uses, so that an
// expected text holds under whatever locale the test runs: "2453435" and "5" give 2453435.5 or
// 2453435,5.
QString OscDate(const TForm1& form, const char* day, const char* fraction) {
  return QLatin1StringView(day) + QChar::fromLatin1(form.DecimalSeparator()) +
         QLatin1StringView(fraction);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot of the same name. Every row gets its own window from init, so a test may close,
// move or fill the form without harm to the next. Settings of the whole application are not
// renewed in this way, and a test that changes one has to put it back itself.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

 private Q_SLOTS:
  // Runs before every test function and again before every data row.
  void init() { form_ = OpenForm(); }
  // Destroys the window before the next init opens another. Qt Test calls it even when a QCOMPARE
  // or QVERIFY has left the test early.
  void cleanup() { form_.reset(); }

  void opensEmptyWithTheFocusInTheFileField() {
    const TForm1& form = *form_;
    QCOMPARE(form.windowTitle(), QStringLiteral("MPCORB Data"));
    QCOMPARE(QApplication::focusWidget(), form.pfMPCOrb);
    QVERIFY(form.pfMPCOrb->text().isEmpty());
    QVERIFY(form.pfSearch->text().isEmpty());
    // One empty text for each of the twelve display fields; comparing whole lists also checks
    // their number.
    QCOMPARE(DisplayedTexts(form), QStringList(12, QString()));
    QVERIFY(form.Panel1->text().isEmpty());
    QVERIFY(form.Records().empty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(!form.CommandRunning());
  }

  void isAFixedDialogFramedWindow() {
    const TForm1& form = *form_;
    QVERIFY(form.isWindow());
    // Not a QDialog: Esc and Enter have nothing to reject or accept.
    QCOMPARE(qobject_cast<const QDialog*>(&form), nullptr);
    QCOMPARE(form.size(), QSize(221, 544));
    // Minimum and maximum equal to the size are what make the window fixed: neither the user nor a
    // layout can resize it.
    QCOMPARE(form.minimumSize(), QSize(221, 544));
    QCOMPARE(form.maximumSize(), QSize(221, 544));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The centre of a QRect is in whole pixels, so a window of odd width on a screen of even width
    // can come out one pixel off. manhattanLength adds both axes: (1, 0) passes and (1, 1), which
    // gives 2, fails.
    const QPoint offCentre = form.geometry().center() - screen.center();
    QVERIFY2(offCentre.manhattanLength() <= 1,
             qPrintable(QStringLiteral("%1 %2").arg(offCentre.x()).arg(offCentre.y())));
  }

  void usesTheSansFontAt8PointsOnTheButtonFace() {
    const TForm1& form = *form_;
    QCOMPARE(form.font().pointSize(), 8);
    // The family is compared with the system's general font and not with a fixed name, since it
    // differs from one desktop to another.
    QCOMPARE(form.font().family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    QCOMPARE(form.btnLoad->font(), form.font());
    QCOMPARE(form.pfOscDate->font(), form.font());
    QCOMPARE(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));
    QVERIFY(form.autoFillBackground());
  }

  // A 14-point desktop font makes the window's font larger in step and the
  // window with it, so that no caption is cut, the More panel's included; at
  // the default font the window keeps its places (placesEachControl).
  void aLargerDesktopFontGrowsTheWindowToFitItsCaptions() {
    const QFont desktop = QApplication::font();
    QFont large = desktop;
    large.setPointSize(14);
    // The font has to change before OpenForm, because the window under test is the second one,
    // opened below with the large font; form_ was opened by init with the ordinary one.
    QApplication::setFont(large);
    // QVERIFY returns from the function when it fails, so the restoring stands in a scope guard.
    // Without it the large font would stay for the tests that follow, and placesEachControl would
    // measure a grown window.
    const auto restore = qScopeGuard([&desktop] { QApplication::setFont(desktop); });
    const std::unique_ptr<TForm1> form = OpenForm();
    QVERIFY(form->font().pointSizeF() > 12);
    QVERIFY(form->width() > 221 && form->height() > 544);
    // Opens the More panel, so that isVisibleTo below lets its labels and buttons into the two
    // loops too.
    form->btnMoreClick();
    QVERIFY(form->DetailsOpen());
    int captions = 0;
    for (const QLabel* label : form->findChildren<QLabel*>()) {
      // Skips labels that one line of text cannot judge: empty ones, those that wrap over several
      // lines, and those hidden within the form. isVisibleTo asks about the form's own hierarchy,
      // so the answer does not depend on whether the form itself is on the screen.
      if (label->text().isEmpty() || label->wordWrap() || !label->isVisibleTo(form.get())) {
        continue;
      }
      const QFontMetrics metrics(label->font());
      const QString what = label->objectName() + QStringLiteral(" ") + label->text();
      QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(), qPrintable(what));
      QVERIFY2(metrics.height() <= label->height(), qPrintable(what));
      ++captions;
    }
    for (const QPushButton* button : form->findChildren<QPushButton*>()) {
      if (button->text().isEmpty() || !button->isVisibleTo(form.get())) continue;
      // The ampersand marks the shortcut letter and takes no room in the caption, so "&Close" is
      // measured as "Close".
      const QString text = QString(button->text()).remove(QLatin1Char('&'));
      const QFontMetrics metrics(button->font());
      QVERIFY2(metrics.horizontalAdvance(text) <= button->width(), qPrintable(text));
      QVERIFY2(metrics.height() < button->height(), qPrintable(text));
      // Each control stays inside the window.
      QVERIFY2(form->rect().contains(button->geometry().translated(
                   button->parentWidget()->mapTo(form.get(), QPoint(0, 0)))),
               qPrintable(text));
    }
    // Keeps the loop from passing on nothing: the twelve labels beside the values alone would not
    // be enough, so others must have been measured too.
    QVERIFY(captions > 12);
  }

  void placesEachControl_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::newRow("pfMPCOrb") << "pfMPCOrb" << QRect(19, 23, 156, 21) << "";
    QTest::newRow("OvcAttachedButton1") << "OvcAttachedButton1" << QRect(176, 23, 21, 21) << "";
    QTest::newRow("btnLoad") << "btnLoad" << QRect(19, 48, 75, 25) << "Load";
    QTest::newRow("pfSearch") << "pfSearch" << QRect(19, 101, 130, 21) << "";
    QTest::newRow("btnSearch") << "btnSearch" << QRect(19, 124, 75, 25) << "Search";
    // The display fields share their left edge, width and height, so that only the top is listed.
    // The tops go down by 26 and 25 pixels in turn: 176, 202, 227, 253 and so on to 457.
    const std::pair<const char*, int> displayFields[] = {
        {"pfNumber", 176},  {"pfName", 202},   {"pfH", 227},      {"pfG", 253},
        {"pfMeanAnom", 278}, {"pfArgPer", 304}, {"pfAscNode", 329}, {"pfOrbInc", 355},
        {"pfOrbEc", 380},   {"pfSMAxis", 406}, {"pfDailyMo", 431}, {"pfOscDate", 457},
    };
    for (const auto& [name, top] : displayFields) {
      QTest::newRow(name) << name << QRect(82, top, 130, 19) << "";
    }
    QTest::newRow("BitBtn1") << "BitBtn1" << QRect(112, 488, 75, 25) << "&Close";
    // The status panel fills the foot of the window: its top of 521 and height of 23 add up to the
    // window's 544.
    QTest::newRow("Panel1") << "Panel1" << QRect(0, 521, 221, 23) << "";
  }
  void placesEachControl() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    // Searches by object name at any depth below the form. The geometry compared next is relative
    // to the control's own parent.
    const QWidget* const control = form_->findChild<QWidget*>(name);
    QVERIFY2(control != nullptr, qPrintable(name));
    QCOMPARE(control->geometry(), place);
    // The caption column counts for push buttons only; for fields and the panel it is left empty
    // and not compared.
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
      QCOMPARE(button->text(), caption);
      // With no default button, Return in a field has no button to press by way of the window.
      QVERIFY(!button->isDefault());
    }
  }

  void attachesEachLabelToItsField_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("field");
    // The offset runs from the field's top left corner to the label's bottom left corner. A
    // negative y thus means that the label ends above the top of the field, as with "File", which
    // ends 3 pixels above it and starts 1 pixel further right.
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("File") << "pfMPCOrbLabel1" << "File" << "pfMPCOrb" << QPoint(1, -3);
    QTest::newRow("Search for") << "pfSearchLabel1" << "Search for" << "pfSearch"
                                << QPoint(-3, -1);
    const char* const rows[][3] = {
        {"OvcPictureField1Label1", "Number", "pfNumber"},
        {"OvcAttachedLabel1", "Name", "pfName"},
        {"OvcAttachedLabel2", "H", "pfH"},
        {"OvcAttachedLabel3", "G", "pfG"},
        {"OvcAttachedLabel4", "Mean Anom", "pfMeanAnom"},
        {"OvcAttachedLabel5", "Arg Per", "pfArgPer"},
        {"OvcAttachedLabel6", "Asc Node", "pfAscNode"},
        {"OvcAttachedLabel7", "Orb Inc", "pfOrbInc"},
        {"OvcAttachedLabel8", "Orb Ec", "pfOrbEc"},
        {"OvcAttachedLabel9", "SM Axis", "pfSMAxis"},
        {"OvcAttachedLabel10", "Daily Mo", "pfDailyMo"},
        {"OvcAttachedLabel11", "Osc Date", "pfOscDate"},
    };
    for (const auto& row : rows) {
      // The labels of the values stand to the left of their fields. For pfNumber at (82, 176) the
      // offset gives a left edge of 12 and a bottom of 188, and with the height of 13 a top of
      // 175.
      QTest::newRow(row[1]) << row[0] << row[1] << row[2] << QPoint(-70, 12);
    }
  }
  void attachesEachLabelToItsField() {
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(QString, field);
    QFETCH(QPoint, offset);
    const auto* const text = form_->findChild<QLabel*>(label);
    const auto* const owner = form_->findChild<PictureField*>(field);
    // Both pointers are checked first, since findChild gives null for an unknown name or a wrong
    // type and the lines below use them at once.
    QVERIFY(text != nullptr && owner != nullptr);
    QCOMPARE(text->text(), caption);
    QCOMPARE(text->x() - owner->x(), offset.x());
    QCOMPARE(text->y() + text->height() - owner->y(), offset.y());
    QCOMPARE(text->height(), 13);
    // Sized to its text, so nothing of the caption is cut off.
    QCOMPARE(text->width(), text->sizeHint().width());
    QCOMPARE(text->focusPolicy(), Qt::NoFocus);
    // The sign test picks out the labels with the offset (-70, 12). The two labels above their
    // fields, at (1, -3) and (-3, -1), may overlap them from side to side. For the others the last
    // pixel column has to end before the field begins.
    if (offset.x() < 0 && offset.y() > 0) QVERIFY(text->geometry().right() < owner->x());
  }

  void fieldsHaveTheirLengthsAndRoles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("display");
    QTest::newRow("pfMPCOrb") << "pfMPCOrb" << 255 << false;
    QTest::newRow("pfSearch") << "pfSearch" << 20 << false;
    QTest::newRow("pfNumber") << "pfNumber" << 10 << true;
    QTest::newRow("pfName") << "pfName" << 20 << true;
    for (const char* name : {"pfH", "pfG", "pfMeanAnom", "pfArgPer", "pfAscNode", "pfOrbInc",
                             "pfOrbEc", "pfDailyMo", "pfOscDate"}) {
      QTest::newRow(name) << name << 10 << true;
    }
    QTest::newRow("pfSMAxis") << "pfSMAxis" << 11 << true;
  }
  void fieldsHaveTheirLengthsAndRoles() {
    QFETCH(QString, name);
    QFETCH(int, maxLength);
    QFETCH(bool, display);
    const auto* const field = form_->findChild<PictureField*>(name);
    QVERIFY(field != nullptr);
    QCOMPARE(field->maxLength(), maxLength);
    QCOMPARE(field->Role() == FieldRole::kDisplay, display);
    // The frame follows from the role: entry fields have one and display fields do not.
    QCOMPARE(field->hasFrame(), !display);
  }

  void membersAreTheNamedControls() {
    const TForm1& form = *form_;
    QCOMPARE(form.findChild<QWidget*>("pfMPCOrb"), form.pfMPCOrb);
    QCOMPARE(form.findChild<QWidget*>("BitBtn1"), form.BitBtn1);
    const std::array<PictureField*, 12> fields = form.DisplayFields();
    for (int i = 0; i < 12; ++i) {
      // Ties the order of DisplayFields to the tab order; the cast is there because std::array is
      // indexed by an unsigned type.
      QCOMPARE(fields[static_cast<std::size_t>(i)]->objectName(), kTabOrder[5 + i]);
    }
    QVERIFY(!form.BitBtn1->icon().isNull());
    QCOMPARE(form.Panel1->alignment(), Qt::AlignCenter);
    QCOMPARE(form.Panel1->frameShape(), QFrame::Box);
    QCOMPARE(form.Panel1->frameShadow(), QFrame::Raised);
    QCOMPARE(form.Panel1->focusPolicy(), Qt::NoFocus);
  }

  void tabVisitsEveryControlInOrder() {
    QStringList visited;
    // Runs once more than there are names. With 18 names it notes 19 controls and presses Tab 18
    // times, so the last entry shows the focus back at the start.
    for (int step = 0; step <= kTabOrder.size(); ++step) {
      QWidget* const focus = QApplication::focusWidget();
      QVERIFY(focus != nullptr);
      visited << focus->objectName();
      if (step < kTabOrder.size()) QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(visited, kTabOrder + QStringList{"pfMPCOrb"});
    // From the first control, Shift+Tab has to wrap round to the last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form_->BitBtn1);
  }

  // Return runs the command of an entry field only; Esc is nobody's key.
  void escapeAndEnterInADisplayFieldStartNothing_data() {
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<int>("key");
    for (const char* field : {"pfMPCOrb", "pfSearch", "pfNumber"}) {
      QTest::addRow("Esc in %s", field) << field << int(Qt::Key_Escape);
    }
    // Qt has two codes here, Key_Enter for the number pad and Key_Return for the main keyboard, so
    // both have a row.
    QTest::newRow("Enter in pfNumber") << "pfNumber" << int(Qt::Key_Enter);
    QTest::newRow("Return in pfNumber") << "pfNumber" << int(Qt::Key_Return);
  }
  void escapeAndEnterInADisplayFieldStartNothing() {
    QFETCH(QString, fieldName);
    QFETCH(int, key);
    TempFolder folder;
    // The file holds another record than the one put into the form, and the search field is filled
    // too. A load or search started by mistake would thus have something to work on and show up in
    // the records, the fields, the status or a box.
    const QString path = folder.WriteLines("MPCORB.DAT", {CatalogueLine({.number = "00002"})});
    TForm1& form = *form_;
    PutRecords(form, {CatalogueLine({})});
    form.pfMPCOrb->setText(path);
    form.pfSearch->setText(QStringLiteral("1"));
    // A marker text: any command that writes a status of its own would replace it.
    form.SetStatus(QStringLiteral("before"));
    const QStringList shown = DisplayedTexts(form);
    const BoxWatcher boxes;
    auto* const field = form.findChild<PictureField*>(fieldName);
    field->setFocus();
    QTest::keyClick(field, static_cast<Qt::Key>(key));
    // Gives events that the key may have queued time to run before the test concludes that nothing
    // happened.
    QTest::qWait(20);
    QVERIFY(form.isVisible());
    QCOMPARE(form.Panel1->text(), QStringLiteral("before"));
    QCOMPARE(DisplayedTexts(form), shown);
    QCOMPARE(form.Records().size(), std::size_t{1});
    QVERIFY(boxes.Seen().empty());
  }

  // Return confirms the file dialog; its key release, which comes to the
  // window once the dialog has closed, loads nothing.
  void returnInTheFileDialogLoadsNothing() {
    TempFolder folder;
    const QString chosen = folder.WriteLines("chosen.DAT", {CatalogueLine({})});
    TForm1& form = *form_;
    form.pfMPCOrb->setFocus();
    // The driver must exist before the click, because OvcAttachedButton1Click returns only once
    // the dialog has closed; the callback does its work while the dialog is open.
    const FileDialogDriver driver([&](QFileDialog& dialog) {
      QLineEdit& box = FileNameBox(dialog);
      box.setText(chosen);
      box.setFocus();
      // Only the press is sent, and to the dialog's window as the platform would deliver it. The
      // matching release follows further down, to the main window.
      QTest::keyPress(dialog.windowHandle(), Qt::Key_Return);
    });
    form.OvcAttachedButton1Click();
    QVERIFY(driver.Seen().dialog != nullptr);
    // The window manager gives the window back its activation, and the focus
    // goes back to the file field.
    form.activateWindow();
    // Activation comes from the window system at a later time, so the test waits for it instead of
    // checking once.
    QTRY_VERIFY(form.isActiveWindow());
    form.pfMPCOrb->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), form.pfMPCOrb);
    QTest::keyRelease(form.windowHandle(), Qt::Key_Return);
    // Leaves time for a load that the release might have started, so that the empty record list
    // below means something.
    QTest::qWait(50);
    QCOMPARE(form.pfMPCOrb->text(), QDir::toNativeSeparators(chosen));
    QVERIFY(form.Records().empty());
    QVERIFY(form.Panel1->text().isEmpty());
  }

  // A button with the focus is pressed by Enter or the space bar, as any other.
  void enterOrSpacePressesTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("space") << int(Qt::Key_Space);
  }
  void enterOrSpacePressesTheFocusedButton() {
    QFETCH(int, key);
    const BoxWatcher boxes;
    // The search field is still empty, so pressing the button brings up the message asked for
    // below. That box is the sign that the key reached the button.
    form_->btnSearch->setFocus();
    QTest::keyClick(form_->btnSearch, static_cast<Qt::Key>(key));
    QTRY_COMPARE(boxes.Seen().size(), std::size_t{1});
    QCOMPARE(boxes.Seen()[0].text, QStringLiteral("Enter a search value and try again"));
  }

  void controlPAndControlOOpenThePartsWhileARecordIsShown_data() {
    QTest::addColumn<bool>("panelOpen");
    QTest::addColumn<QString>("focused");
    QTest::newRow("More closed, focus in the file field") << false << "pfMPCOrb";
    QTest::newRow("More closed, focus in a value") << false << "pfName";
    QTest::newRow("More open, focus on Close") << true << "BitBtn1";
  }
  // Ctrl+P opens the Position part and Ctrl+O the Orbit part wherever the focus
  // is, the More panel open or not, while a record is shown; with none, the keys
  // and the panel's buttons do nothing.
  void controlPAndControlOOpenThePartsWhileARecordIsShown() {
    QFETCH(bool, panelOpen);
    QFETCH(QString, focused);
    TForm1& form = *form_;
    if (panelOpen) form.btnMoreClick();
    QWidget* const focus = form.findChild<QWidget*>(focused);
    focus->setFocus();
    // Without a record the two buttons are disabled, whether the panel around them is open or not.
    for (QPushButton* button : {form.pnlDetails->btnPosition, form.pnlDetails->btnOrbit}) {
      QVERIFY(!button->isEnabled());
    }
    QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(focus, Qt::Key_O, Qt::ControlModifier);
    // A null pointer shows that the part was not even created, which is more than finding it
    // hidden.
    QVERIFY(form.frmPosition == nullptr && form.frmOrbit == nullptr);

    PutRecords(form, {CatalogueLine({})});
    for (QPushButton* button : {form.pnlDetails->btnPosition, form.pnlDetails->btnOrbit}) {
      QVERIFY(button->isEnabled());
    }
    QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(form.frmPosition != nullptr);
    QTRY_VERIFY(form.frmPosition->isVisible());
    // The Position window may have taken the activation when it opened. The main window has to be
    // active and hold the focus again before Ctrl+O can count as typed into it.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(form.frmOrbit != nullptr);
    QTRY_VERIFY(form.frmOrbit->isVisible());
    // Opening the parts leaves the More panel as it was, open or closed.
    QCOMPARE(form.DetailsOpen(), panelOpen);

    // An index outside the list shows no record, and the buttons have to go back to disabled.
    form.ShowRecord(-1);
    for (QPushButton* button : {form.pnlDetails->btnPosition, form.pnlDetails->btnOrbit}) {
      QVERIFY(!button->isEnabled());
    }
  }

  void showRecordWritesEachTextIntoItsField() {
    TForm1& form = *form_;
    PutRecords(form, {CatalogueLine({})});
    // The texts stand in the order of the display fields, from Number to Osc Date. The last one is
    // built with OscDate because its separator depends on the locale.
    const QStringList expected = {"1",         "Examplia",  "3.52",      "0.15",
                                  "145.12345", "73.45678",  "80.31234",  "10.59012",
                                  "0.0785432", "2.7661234", "0.21412345",
                                  OscDate(form, "2453435", "5")};
    QCOMPARE(DisplayedTexts(form), expected);
  }

  void showRecordOutsideTheListClearsEveryField_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << 2 << -1;
    // Two lines have the indexes 0 and 1, so 2 is the first one outside the list.
    QTest::newRow("the number of lines") << 2 << 2;
    QTest::newRow("far beyond") << 2 << 2000000000;
    QTest::newRow("0 of an empty list") << 0 << 0;
  }
  void showRecordOutsideTheListClearsEveryField() {
    QFETCH(int, lines);
    QFETCH(int, index);
    TForm1& form = *form_;
    // Fills the fields first, as the check confirms; otherwise their being empty at the end would
    // prove nothing.
    PutRecords(form, {CatalogueLine({})});
    QCOMPARE(form.pfName->text(), QStringLiteral("Examplia"));
    // Builds a list of equal lines, as many as the row asks for. With 0 lines the list is empty,
    // and even index 0 lies outside it.
    PutRecords(form, std::vector<std::string>(static_cast<std::size_t>(lines), CatalogueLine({})),
               index);
    QCOMPARE(DisplayedTexts(form), QStringList(12, QString()));
  }

  void showRecordCutsTextsToTheirFields_data() {
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("shown");
    QTest::newRow("SM Axis of 10") << "pfSMAxis" << "10.1234567" << "10.1234567";
    QTest::newRow("SM Axis of 11") << "pfSMAxis" << "100.1234567" << "100.1234567";
    // The text has 11 characters and the field takes 10, so the final 8 is dropped. It is a cut
    // and not a rounding, which would have given 0.01234568.
    QTest::newRow("Daily Mo of 11") << "pfDailyMo" << "0.012345678" << "0.01234567";
    QTest::newRow("Name of 20") << "pfName" << "Abcdefghijklmnopqrst" << "Abcdefghijklmnopqrst";
  }
  void showRecordCutsTextsToTheirFields() {
    QFETCH(QString, fieldName);
    QFETCH(QString, columns);
    QFETCH(QString, shown);
    // Only the column named by the row is replaced; the others keep the defaults of LineColumns.
    LineColumns line;
    const std::string value = columns.toStdString();
    if (fieldName == u"pfSMAxis") line.smAxis = value;
    if (fieldName == u"pfDailyMo") line.dailyMo = value;
    if (fieldName == u"pfName") line.name = value;
    PutRecords(*form_, {CatalogueLine(line)});
    QCOMPARE(form_->findChild<PictureField*>(fieldName)->text(), shown);
  }

  void showRecordShowsEveryByteAsOneCharacter() {
    // Three bytes lie above 0x7F and would not be valid UTF-8 where they stand. A hex escape goes
    // on for as long as hex digits follow, so these work only because a space, an n and an m come
    // next; a letter from a to f would need the literal split.
    const std::string name = "Caf\xE9 \xC5ngstr\xF6m";
    PutRecords(*form_, {CatalogueLine({.name = name})});
    QCOMPARE(form_->pfName->text(), QString::fromLatin1(name.data(), name.size()));
    QCOMPARE(form_->pfName->text().size(), static_cast<qsizetype>(name.size()));
  }

  // A short packed designation unpacks with a NUL in it; the Name ends there.
  void aNameWithANulShowsUpToIt() {
    // In a packed designation J stands for 19, so J95X reads as 1995 X. The comparison also fails
    // if anything follows the X, a NUL included.
    PutRecords(*form_, {CatalogueLine({.number = "J95X", .name = "J95X"})});
    QCOMPARE(form_->pfName->text(), QStringLiteral("1995 X"));
  }

  void fileDialogPutsTheConfirmedPathInTheFileField() {
    TempFolder folder;
    const QString path = folder.WriteLines("MPCORB.DAT", {CatalogueLine({})});
    TForm1& form = *form_;
    const FileDialogDriver driver([&](QFileDialog& dialog) {
      Confirm(dialog, path);
    });
    QTest::mouseClick(form.OvcAttachedButton1, Qt::LeftButton);
    QCOMPARE(form.pfMPCOrb->text(), QDir::toNativeSeparators(path));
    // Picking a file loads nothing.
    QVERIFY(form.Records().empty());
    QVERIFY(form.Panel1->text().isEmpty());
    const SeenDialog& seen = driver.Seen();
    // The dialog is the form's own member, which is why its settings can still be read here after
    // it has closed.
    QCOMPARE(seen.dialog, form.odlgMPCORB);
    QCOMPARE(seen.dialog->objectName(), QStringLiteral("odlgMPCORB"));
    QVERIFY(seen.modal);
    QCOMPARE(seen.title, QStringLiteral("Open"));
    // AnyFile lets the user confirm a name that does not exist, which
    // fileDialogTakesANameThatNamesNoFile depends on.
    QCOMPARE(seen.dialog->fileMode(), QFileDialog::AnyFile);
    QCOMPARE(seen.dialog->acceptMode(), QFileDialog::AcceptOpen);
    QVERIFY(seen.dialog->isSizeGripEnabled());
  }

  void fileDialogTakesANameThatNamesNoFile() {
    TempFolder folder;
    const QString path = folder.Path("not-there.DAT");
    const FileDialogDriver driver([&](QFileDialog& dialog) {
      Confirm(dialog, path);
    });
    form_->OvcAttachedButton1Click();
    QCOMPARE(form_->pfMPCOrb->text(), QDir::toNativeSeparators(path));
  }

  void cancellingTheFileDialogChangesNothing() {
    form_->pfMPCOrb->setText(QStringLiteral("/earlier/MPCORB.DAT"));
    const FileDialogDriver driver([](QFileDialog& dialog) {
      Cancel(dialog, QStringLiteral("/elsewhere/other.DAT"));
    });
    form_->OvcAttachedButton1Click();
    // Makes sure that the dialog did open; the unchanged path would otherwise pass even if the
    // click had done nothing.
    QVERIFY(driver.Seen().dialog != nullptr);
    QCOMPARE(form_->pfMPCOrb->text(), QStringLiteral("/earlier/MPCORB.DAT"));
  }

  void aLongPathKeepsItsFirst255Characters() {
    TempFolder folder;
    // Two folder names of 120 characters stay within the usual limit of 255 for a single name.
    // Together with the slash between them and "/MPCORB.DAT" they make 252 characters, and the
    // temporary folder's path in front carries the whole beyond 255.
    QString folders = folder.Path(QString(120, u'a') + "/" + QString(120, u'b'));
    QVERIFY(QDir().mkpath(folders));
    const QString path = folders + "/MPCORB.DAT";
    // Guards the premise: with a shorter path nothing would be cut and the test would pass for no
    // reason.
    QVERIFY(path.size() >= 256);
    const FileDialogDriver driver([&](QFileDialog& dialog) {
      Confirm(dialog, path);
    });
    form_->OvcAttachedButton1Click();
    // The field shows the path as the system writes it (with \ on Windows).
    QCOMPARE(form_->pfMPCOrb->text(), QDir::toNativeSeparators(path).left(255));
  }

  void fileDialogOffersTheNameConfirmedBefore() {
    TempFolder folder;
    const QString first = folder.WriteLines("first.DAT", {});
    {
      // The inner block ends this driver's life before the next one is made, so that a single
      // driver at a time answers the dialog.
      const FileDialogDriver driver([&](QFileDialog& dialog) {
        Confirm(dialog, first);
      });
      form_->OvcAttachedButton1Click();
    }
    // A cancelled choice is not remembered.
    {
      const FileDialogDriver driver([&](QFileDialog& dialog) {
        Cancel(dialog, folder.Path("cancelled.DAT"));
      });
      form_->OvcAttachedButton1Click();
      QCOMPARE(driver.Seen().folder, QFileInfo(first).absolutePath());
      QCOMPARE(driver.Seen().offeredName, QStringLiteral("first.DAT"));
    }
    // This third opening shows what the cancelled one left behind: the folder and name must still
    // be those of first.DAT.
    const FileDialogDriver driver([](QFileDialog& dialog) { dialog.reject(); });
    form_->OvcAttachedButton1Click();
    QCOMPARE(driver.Seen().folder, QFileInfo(first).absolutePath());
    QCOMPARE(driver.Seen().offeredName, QStringLiteral("first.DAT"));
    QCOMPARE(driver.Seen().dialog, form_->odlgMPCORB);
  }

  void fileDialogOpensOnTheFolderOfThePathInTheFileField_data() {
    QTest::addColumn<QString>("inField");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("offeredName");
    // The folders get their paths only when the test runs, so the rows hold the markers %1 and %2,
    // which the test function fills in.
    QTest::newRow("a file") << "%1/MPCORB.DAT" << "%1" << "MPCORB.DAT";
    QTest::newRow("a file not there yet") << "%1/new.DAT" << "%1" << "new.DAT";
    // The blank in front and the line break at the end must not become part of the folder or the
    // name.
    QTest::newRow("pasted with a line break") << " %1/MPCORB.DAT\n" << "%1" << "MPCORB.DAT";
    // The name box keeps what the dialog had.
    QTest::newRow("a folder") << "%1/sub" << "%1/sub" << QString();
    QTest::newRow("a file in no folder: the name confirmed before")
        << "/no/such/folder/x.DAT" << "%2" << "first.DAT";
    QTest::newRow("empty: the name confirmed before") << "" << "%2" << "first.DAT";
  }
  void fileDialogOpensOnTheFolderOfThePathInTheFileField() {
    QFETCH(QString, inField);
    QFETCH(QString, folder);
    QFETCH(QString, offeredName);
    TempFolder files;
    TempFolder earlier;
    files.WriteLines("MPCORB.DAT", {});
    QVERIFY(QDir(files.Path("")).mkdir("sub"));
    // The file confirmed first lies in a folder of its own, so a fallback to it can be told from
    // the folder of the path in the field.
    const QString first = earlier.WriteLines("first.DAT", {});
    const QString filesPath = QDir(files.Path("")).absolutePath();
    const QString earlierPath = QFileInfo(first).absolutePath();
    {
      const FileDialogDriver driver([&](QFileDialog& dialog) { Confirm(dialog, first); });
      form_->OvcAttachedButton1Click();
    }
    // %1 the folder of the files, %2 the folder of the file confirmed before.
    const auto fill = [&](QString text) {
      return text.replace("%1", filesPath).replace("%2", earlierPath);
    };
    // Replaces the path that confirming first.DAT has just put into the field.
    form_->pfMPCOrb->setText(fill(inField));
    const FileDialogDriver driver([](QFileDialog& dialog) { dialog.reject(); });
    form_->OvcAttachedButton1Click();
    QCOMPARE(driver.Seen().folder, fill(folder));
    // A null text in the row means that the offered name is not compared, as for the row with a
    // folder.
    if (!offeredName.isNull()) QCOMPARE(driver.Seen().offeredName, offeredName);
  }

  // Under a file dialog the user's own choice of file types, with every file a
  // choice away.
  void fileDialogOffersCataloguesAndAllFiles() {
    const FileDialogDriver driver([](QFileDialog& dialog) { dialog.reject(); });
    form_->OvcAttachedButton1Click();
    QCOMPARE(driver.Seen().dialog->nameFilters(),
             QStringList({"MPCORB catalogues (*.DAT *.dat *.txt *.gz)", "All files (*)"}));
  }

  // Away from the window, so that a box centred on it would stand elsewhere.
  void messageBoxesAreCentredOnTheScreen_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("plain message") << "plain";
    QTest::newRow("error box") << "error";
  }
  void messageBoxesAreCentredOnTheScreen() {
    QFETCH(QString, box);
    TForm1& form = *form_;
    // The available geometry leaves out the space that the desktop keeps for things such as task
    // bars, and the centre is measured within it.
    const QRect area = form.screen()->availableGeometry();
    form.move(area.topLeft());
    // The window manager may carry out the move later, so the test waits until the frame, title
    // bar included, has arrived in the corner.
    QTRY_COMPARE(form.frameGeometry().topLeft(), area.topLeft());
    TempFolder folder;
    const BoxWatcher boxes;
    if (box == u"plain") {
      // The search field is empty, which brings up the plain message.
      form.btnSearchClick();
    } else {
      // Four bytes are too few for a complete gzip file, so the load ends in the error box.
      form.pfMPCOrb->setText(folder.Write("MPCORB.DAT.gz", QByteArray::fromHex("1f8b0800")));
      form.btnLoadClick();
    }
    // Checked before the first box is read, since indexing an empty list would be undefined
    // behaviour.
    QCOMPARE(boxes.Seen().size(), std::size_t{1});
    const SeenBox& seen = boxes.Seen()[0];
    QCOMPARE(seen.screenArea, area);
    const QPoint offCentre = seen.frame.center() - area.center();
    QVERIFY2(offCentre.manhattanLength() <= 1,
             qPrintable(QStringLiteral("%1, %2 px off").arg(offCentre.x()).arg(offCentre.y())));
  }

  void closesAndReleasesTheRecords_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Close button") << "Close button";
    QTest::newRow("Alt+C") << "Alt+C";
    QTest::newRow("close box") << "close box";
    QTest::newRow("Alt+F4") << "Alt+F4";
  }
  void closesAndReleasesTheRecords() {
    QFETCH(QString, how);
    TForm1& form = *form_;
    PutRecords(form, {CatalogueLine({}), CatalogueLine({.number = "00002"})});
    QCOMPARE(form.Records().size(), std::size_t{2});
    // Exactly one of the four conditions holds in a row, so the window is closed in one way only.
    if (how == u"Close button") QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    // The letter comes from the button's caption "&Close". The key is sent to another control to
    // show that the shortcut works across the window.
    if (how == u"Alt+C") QTest::keyClick(form.pfSearch, Qt::Key_C, Qt::AltModifier);
    // The window system's close request, as the title bar's close box sends it.
    if (how == u"close box") QVERIFY(form.windowHandle()->close());
    if (how == u"Alt+F4") QTest::keyClick(form.pfMPCOrb, Qt::Key_F4, Qt::AltModifier);
    QTRY_VERIFY(!form.isVisible());
    // The form object still exists here, as cleanup destroys it later. The empty list thus shows
    // that closing released the records and not the destructor.
    QVERIFY(form.Records().empty());
  }

  // Run once more under a German locale, where the Julian date reads 2453435,5.
  void readsTheDecimalSeparatorOfTheUserLocale() {
    TForm1& form = *form_;
    // Empty in an ordinary run, where the form is compared with the system locale alone. A run
    // under a chosen locale sets it, and its first character is then the separator the form has to
    // use.
    const QByteArray expected = qgetenv("MPCORB_EXPECTED_DECIMAL_SEPARATOR");
#if defined(Q_OS_WIN)
    // wine takes a program's locale from the host's, where it is installed, and
    // its number formats from the registry that every program of a prefix shares.
    if (!expected.isEmpty()) QSKIP("wine cannot give one program a locale of its own");
#endif
    if (!expected.isEmpty()) QCOMPARE(form.DecimalSeparator(), expected[0]);
    QCOMPARE(form.DecimalSeparator(), DecimalSeparatorOf(QLocale::system()));
    QEvent localeChange(QEvent::LocaleChange);
    // sendEvent delivers the event before it returns, so the form has already dealt with the
    // change when the separator is compared again.
    QApplication::sendEvent(&form, &localeChange);
    QCOMPARE(form.DecimalSeparator(), DecimalSeparatorOf(QLocale::system()));
    PutRecords(form, {CatalogueLine({})});
    QCOMPARE(form.pfOscDate->text(), OscDate(form, "2453435", "5"));
  }
};

// Supplies main, which creates the QApplication and runs the test slots. The .moc file is included
// below because a class with Q_OBJECT defined in a source file needs its generated code in that
// same file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
