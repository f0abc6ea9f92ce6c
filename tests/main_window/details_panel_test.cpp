// The More panel: how it widens the window and keeps it on the screen, the
// keyboard's way through it, the record's further texts in it, and the copies
// of the record from its buttons and from the window's context menu.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>

#include "fields/picture_field.h"
#include "main_window/details_panel.h"
#include "main_window/main_window.h"
#include "tests/support/heap_in_use.h"
#include "tests/support/window_test_support.h"

using namespace mpcorb;
using namespace mpcorb::testing;

namespace {

// Drives the More panel through clicks, keys and direct calls, and compares the window's size, the
// focus, the panel's texts and the clipboard with expected values. The helpers build one fully
// filled catalogue line and the texts it must give, so the display and copy tests check against
// the same list. A record reaches the window through PutRecords or ShowRecord; the panel's fields
// stay empty until the panel is opened and then follow the record shown. The clipboard is shared
// by the whole process and is therefore cleared before each test.
const QStringList kPanelFields = {
    "pfDesignation", "pfPacked",     "pfU",     "pfReference", "pfObservations", "pfOppositions",
    "pfArc",         "pfRMS",        "pfPerturbers", "pfComputer", "pfOrbitType", "pfFlags",
    "pfLastObs",     "pfPerihelion", "pfAphelion",   "pfPeriod",  "pfEpoch",
};
// Runs parallel to kPanelFields, 17 entries in each: a field and its caption stand at the same
// index. ExamplePanelTexts keeps the same order, and so do the copied values, so a new field must
// go to the same place in all three lists.
const QStringList kPanelCaptions = {
    "Designation", "Packed",     "U",         "Reference", "Observations", "Oppositions",
    "Arc",         "RMS",        "Perturbers", "Computer", "Orbit type",   "Flags",
    "Last obs",    "Perihelion", "Aphelion",  "Period",    "Epoch",
};

// The default test line with the further columns a record of the MPC holds.
std::string FullLine() {
  std::string line = CatalogueLine({});
  // Columns count from 1, as in the catalogue format, so column 106 is index 105. The text
  // replaces just as many characters as it has, which keeps the later columns in place.
  const auto put = [&line](std::size_t column, std::string_view text) {
    line.replace(column - 1, text.size(), text);
  };
  put(106, "E");
  put(108, "MPO123456");
  put(118, " 1234");
  put(124, " 12");
  put(128, "1990-2020");
  put(138, "0.50");
  put(143, "M-v");
  put(147, "38h");
  put(151, "MPCLINUX");
  put(162, "1804");
  put(167, "    (1) Examplia");
  put(195, "20200101");
  return line;
}

QStringList PanelTexts(const TForm1& form) {
  QStringList texts;
  for (const PictureField* field : form.pnlDetails->Fields()) texts << field->text();
  return texts;
}

// The epoch of the default line, K0536, with its distance from today.
QString ExampleEpoch() {
  // daysTo is positive for a date in the past, which is the sign that the "days ago" wording
  // needs.
  const qint64 days = QDate(2005, 3, 6).daysTo(QDate::currentDate());
  return QStringLiteral("2005-03-06, %1 days ago").arg(days);
}

// Joins two parts with the separator the window uses. With a point, "4" and "60 y (" give "4.60 y
// (", and "1681" and "3 d)" complete it to "4.60 y (1681.3 d)".
QString Number(const TForm1& form, const char* whole, const char* fraction) {
  return QLatin1StringView(whole) + QChar::fromLatin1(form.DecimalSeparator()) +
         QLatin1StringView(fraction);
}

// The distances follow from the default line's axis a = 2.7661234 and eccentricity e = 0.0785432:
// a(1 - e) = 2.5488632 and a(1 + e) = 2.9833836. The period agrees with the daily motion: 360 /
// 0.21412345 = 1681.3 days. The padded " 1234" and " 12" lose their blanks, and the two perturber
// columns are joined as "M-v 38h".
QStringList ExamplePanelTexts(const TForm1& form) {
  return {"(1) Examplia", "00001", "E", "MPO123456", "1234", "12", "1990-2020", "0.50",
          "M-v 38h", "MPCLINUX", "Amor", "NEO, 1-km NEO", "2020-01-01",
          Number(form, "2", "5488632"), Number(form, "2", "9833836"),
          Number(form, "4", "60 y (") + Number(form, "1681", "3 d)"), ExampleEpoch()};
}

// Opens the window's context menu over `where` and gives its entries, each
// with whether it is enabled; triggers the entry `choose` where one is named.
QStringList ContextMenuEntries(QWidget& where, const QString& choose = {}) {
  QStringList entries;
  // Has to be started before the event is sent: the callback runs while the menu is open, inside
  // the sendEvent call below, and fills the list that is returned right after it. It can hold
  // references to the local list and to the argument because both outlive that call.
  QTimer::singleShot(0, [&entries, &choose] {
    auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Without an open menu the list stays empty, and the comparison in the calling test fails.
    if (menu == nullptr) return;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
      entries << action->text() + (action->isEnabled() ? "" : " (disabled)");
      // Compares the plain text, without the added " (disabled)", so a caller names an entry just
      // as the menu shows it.
      if (action->text() == choose) chosen = action;
    }
    if (chosen != nullptr) {
      // Goes through the menu's own key handling, which triggers the entry and closes the menu in
      // one step.
      menu->setActiveAction(chosen);
      QTest::keyClick(menu, Qt::Key_Return);
    } else {
      menu->close();
    }
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), where.mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(&where, &event);
  return entries;
}

}  // namespace

class DetailsPanelTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

 private Q_SLOTS:
  void init() {
    form_ = OpenForm();
    // A text left by an earlier test could otherwise pass for the copy that the next test expects.
    QGuiApplication::clipboard()->clear();
  }
  void cleanup() { form_.reset(); }

  void moreWidensTheWindowAndLessNarrowsIt() {
    TForm1& form = *form_;
    QCOMPARE(form.btnMore->geometry(), QRect(19, 488, 75, 25));
    QCOMPARE(form.btnMore->text(), QStringLiteral("&More >>"));
    QVERIFY(!form.DetailsOpen());
    QVERIFY(!form.pnlDetails->isVisible());
    // The second round shows that opening and closing leaves nothing behind: the width goes from
    // 221 to 221 + kWidth and back to 221 both times.
    for (int round = 0; round < 2; ++round) {
      QTest::mouseClick(form.btnMore, Qt::LeftButton);
      QVERIFY(form.DetailsOpen() && form.pnlDetails->isVisible());
      QCOMPARE(form.btnMore->text(), QStringLiteral("<< &Less"));
      QCOMPARE(form.size(), QSize(221 + DetailsPanel::kWidth, 544));
      // Equal minimum, maximum and current size mean that the user cannot resize the window,
      // whether it is wide or narrow. The limits must therefore change together with the size.
      QCOMPARE(form.minimumSize(), form.size());
      QCOMPARE(form.maximumSize(), form.size());
      QCOMPARE(form.pnlDetails->geometry(), QRect(221, 0, DetailsPanel::kWidth, 521));
      QCOMPARE(form.Panel1->geometry(), QRect(0, 521, form.width(), 23));
      QTest::mouseClick(form.btnMore, Qt::LeftButton);
      QVERIFY(!form.DetailsOpen() && !form.pnlDetails->isVisible());
      QCOMPARE(form.btnMore->text(), QStringLiteral("&More >>"));
      QCOMPARE(form.size(), QSize(221, 544));
      QCOMPARE(form.minimumSize(), QSize(221, 544));
      QCOMPARE(form.maximumSize(), QSize(221, 544));
      QCOMPARE(form.Panel1->geometry(), QRect(0, 521, 221, 23));
    }
    // Alt+M opens it as a click does, Alt+L closes it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    // A mnemonic presses the button with a short animation and the click comes at its end, so the
    // state is waited for. The letter changes with the caption, M for "&More >>" and L for "<<
    // &Less".
    QTRY_VERIFY(form.DetailsOpen());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    QTRY_VERIFY(!form.DetailsOpen());
  }

  // A window at the screen's right edge moves left as it widens.
  void theWiderWindowStaysOnTheScreen() {
    TForm1& form = *form_;
    const QRect available = form.screen()->availableGeometry();
    // QRect::right() is x + width - 1, hence the + 1. With a screen ending at 1919 and a frame 221
    // wide, x becomes 1699 and the frame's last column is 1919.
    form.move(available.right() - form.frameGeometry().width() + 1, form.frameGeometry().y());
    QTRY_COMPARE(form.frameGeometry().right(), available.right());
    form.btnMoreClick();
    // At once, not only once the window is painted again.
    QVERIFY2(available.contains(form.frameGeometry()),
                 qPrintable(QStringLiteral("frame right %1").arg(form.frameGeometry().right())));
    // Still flush with the edge: the window moves left by just as much as it grew.
    QCOMPARE(form.frameGeometry().right(), available.right());
  }

  // Closed, Tab goes round as it always has (the window tests check it); open,
  // the new controls follow Close.
  void tabGoesFromCloseThroughThePanel() {
    TForm1& form = *form_;
    // Tab passes over disabled buttons, and the panel's copy buttons are disabled while no record
    // is shown, so the full round needs a record.
    PutRecords(form, {FullLine()});
    form.btnMoreClick();
    form.BitBtn1->setFocus();
    // One step for More, 17 for the fields, five for the panel's buttons and one back to File make
    // 24 presses of Tab.
    const QStringList expected =
        QStringList{"btnMore"} + kPanelFields +
        QStringList{"btnPosition", "btnOrbit", "btnObjects", "btnCopyLine", "btnCopyValues",
                    "pfMPCOrb"};
    QStringList visited;
    for (int step = 0; step < expected.size(); ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    // Closed from the keyboard, the focus stays on the button and Tab leaves it for File.
    form.btnMore->setFocus();
    QTest::keyClick(form.btnMore, Qt::Key_Space);
    QVERIFY(!form.DetailsOpen());
    QCOMPARE(QApplication::focusWidget(), form.btnMore);
    QTest::keyClick(form.btnMore, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.pfMPCOrb);
  }

  void eachTextHasItsCaptionAsItsName() {
    const TForm1& form = *form_;
    for (int row = 0; row < kPanelFields.size(); ++row) {
      auto* const field = form.findChild<PictureField*>(kPanelFields[row]);
      QVERIFY2(field != nullptr, qPrintable(kPanelFields[row]));
      QCOMPARE(field->Role(), FieldRole::kDisplay);
      QVERIFY(field->isReadOnly());
      QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name),
               kPanelCaptions[row]);
      bool labelled = false;
      for (const QLabel* label : form.pnlDetails->findChildren<QLabel*>()) {
        // Buddy and text must match on the same label; two labels with one half each would not do.
        labelled |= label->buddy() == field && label->text() == kPanelCaptions[row];
      }
      QVERIFY2(labelled, qPrintable(kPanelCaptions[row]));
    }
  }

  // Decoded when the panel opens, refilled and emptied as the twelve fields are.
  void thePanelFollowsTheFields() {
    TForm1& form = *form_;
    // One empty text for each entry of kPanelFields.
    const QStringList empty(17, QString());
    PutRecords(form, {FullLine(), CatalogueLine({.number = "00002", .name = "Secunda"})});
    QCOMPARE(PanelTexts(form), empty);  // closed: nothing decoded yet
    form.btnMoreClick();
    QCOMPARE(PanelTexts(form), ExamplePanelTexts(form));
    // The explanation belongs to the letter E that FullLine puts into column 106; it has to go
    // when the field is emptied.
    QCOMPARE(form.findChild<PictureField*>("pfU")->toolTip(),
             QStringLiteral("The orbital eccentricity was assumed"));

    // Records count from 0, so this is Secunda, and -1 shows no record.
    form.ShowRecord(1);
    QCOMPARE(PanelTexts(form)[0], QStringLiteral("Secunda"));
    form.ShowRecord(-1);
    QCOMPARE(PanelTexts(form), empty);
    QVERIFY(form.findChild<PictureField*>("pfU")->toolTip().isEmpty());

    form.ShowRecord(0);
    form.pfSearch->setText(QStringLiteral("Nowhere"));
    form.btnSearchClick();
    QCOMPARE(form.Panel1->text(), QStringLiteral("No match found"));
    QCOMPARE(PanelTexts(form), empty);
    form.pfSearch->setText(QStringLiteral("Secunda"));
    form.btnSearchClick();
    // Index 1 of the twelve main fields is Name. The main fields and the panel must show the same
    // record after a search.
    QCOMPARE(DisplayedTexts(form)[1], QStringLiteral("Secunda"));
    QCOMPARE(PanelTexts(form)[0], QStringLiteral("Secunda"));
  }

  void theCopyButtonsPutTheRecordOnTheClipboard() {
    TForm1& form = *form_;
    const std::string line = FullLine() + "   ";  // trailing blanks are the line's too
    PutRecords(form, {line});
    form.btnMoreClick();
    QTest::mouseClick(form.pnlDetails->btnCopyLine, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(line));

    QTest::mouseClick(form.pnlDetails->btnCopyValues, Qt::LeftButton);
    // One caption, a tab and the value on each line: the twelve main fields first, then the 17 of
    // the panel. Of the twelve, Osc Date is the one expected with the window's decimal separator;
    // the others keep the point.
    QStringList expected = {"Number\t1",
                            "Name\tExamplia",
                            "H\t3.52",
                            "G\t0.15",
                            "Mean Anom\t145.12345",
                            "Arg Per\t73.45678",
                            "Asc Node\t80.31234",
                            "Orb Inc\t10.59012",
                            "Orb Ec\t0.0785432",
                            "SM Axis\t2.7661234",
                            "Daily Mo\t0.21412345",
                            "Osc Date\t" + Number(form, "2453435", "5")};
    const QStringList texts = ExamplePanelTexts(form);
    for (int row = 0; row < kPanelCaptions.size(); ++row) {
      expected << kPanelCaptions[row] + "\t" + texts[row];
    }
    // split keeps empty parts, so a line break after the last value would add an entry and fail
    // the comparison.
    QCOMPARE(QGuiApplication::clipboard()->text().split('\n'), expected);

    // The values are the same with the panel closed.
    QGuiApplication::clipboard()->clear();
    form.btnMoreClick();
    // Called directly, as the button cannot be clicked while its panel is hidden.
    form.CopyValuesClick();
    QCOMPARE(QGuiApplication::clipboard()->text().split('\n'), expected);
  }

  // The panel reads the record from the list each time it needs it: a line of
  // 64 MiB shown takes no memory beside the list, the panel closed or open.
  void theRecordShownIsReadFromTheListNotCopied() {
    if (!HeapInUse()) QSKIP("the allocator's figures are not known here");
    TForm1& form = *form_;
    const std::string line = FullLine() + std::string(std::size_t{64} << 20, ' ');
    PutRecords(form, {line}, -1);
    // Measured when the list already holds the line and before the record is shown, so the
    // difference is what showing it costs.
    const std::size_t before = *HeapInUse();
    // One MiB leaves room for the texts of the fields but is far below the 64 MiB that a second
    // copy of the line would take.
    const std::size_t kLittle = std::size_t{1} << 20;
    form.ShowRecord(0);
    QVERIFY2(*HeapInUse() < before + kLittle, "the line is held twice with the panel closed");
    form.btnMoreClick();
    QCOMPARE(PanelTexts(form), ExamplePanelTexts(form));
    QVERIFY2(*HeapInUse() < before + kLittle, "the line is held twice with the panel open");
    // Comes after the last measurement, because the text put on the clipboard needs memory of its
    // own.
    form.CopyLineClick();
    QCOMPARE(QGuiApplication::clipboard()->text().size(), qsizetype(line.size()));
  }

  // The MPC writes 00 where it knows no day, or no month and day.
  void theLastObservationShowsWhatIsKnownOfItsDate() {
    TForm1& form = *form_;
    std::string line = FullLine();
    // Index 194 is column 195, where FullLine put 20200101. With month and day both 00, the year
    // is what remains to show.
    line.replace(194, 8, "19960000");
    PutRecords(form, {line});
    form.btnMoreClick();
    QCOMPARE(PanelTexts(form)[kPanelCaptions.indexOf("Last obs")], QStringLiteral("1996"));
  }

  void theContextMenuCopiesOnlyWhileARecordIsShown() {
    TForm1& form = *form_;
    // The menu is opened over a label here and over the window itself further down; both places
    // must give the same entries.
    QCOMPARE(ContextMenuEntries(*form.OvcAttachedLabel4),
             (QStringList{"Copy line (disabled)", "Copy values (disabled)"}));
    QVERIFY(!form.pnlDetails->btnCopyLine->isEnabled());
    QVERIFY(!form.pnlDetails->btnCopyValues->isEnabled());

    PutRecords(form, {FullLine()});
    // Chooses the entry as well as listing it, so the clipboard below holds what the menu's own
    // command copied.
    QCOMPARE(ContextMenuEntries(*form.OvcAttachedLabel4, "Copy line"),
             (QStringList{"Copy line", "Copy values"}));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(FullLine()));
    QVERIFY(form.pnlDetails->btnCopyLine->isEnabled());
    QVERIFY(form.pnlDetails->btnCopyValues->isEnabled());

    form.ShowRecord(-1);
    QCOMPARE(ContextMenuEntries(form),
             (QStringList{"Copy line (disabled)", "Copy values (disabled)"}));
    QVERIFY(!form.pnlDetails->btnCopyLine->isEnabled());
    QVERIFY(!form.pnlDetails->btnCopyValues->isEnabled());
  }

  void theEpochSaysHowLongAgoItWas_data() {
    // Positive days lie in the past and negative ones in the future, as daysTo counts from the
    // epoch to today.
    QTest::addColumn<qint64>("days");
    QTest::addColumn<QString>("shown");
    QTest::newRow("605 days ago") << qint64{605} << "2019-04-27, 605 days ago";
    QTest::newRow("yesterday") << qint64{1} << "2019-04-27, 1 day ago";
    QTest::newRow("today") << qint64{0} << "2019-04-27, today";
    QTest::newRow("tomorrow") << qint64{-1} << "2019-04-27, in 1 day";
    QTest::newRow("in 12 days") << qint64{-12} << "2019-04-27, in 12 days";
  }
  void theEpochSaysHowLongAgoItWas() {
    QFETCH(qint64, days);
    QFETCH(QString, shown);
    // The distance is passed in, so these rows give the same result on whatever day they run.
    QCOMPARE(EpochWithDistance("2019-04-27", days), shown);
  }
};

QTEST_MAIN(DetailsPanelTest)
#include "details_panel_test.moc"
