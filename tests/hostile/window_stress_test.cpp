// The window under a flood of requests while a long command runs: clicks on
// Load and Search and close requests, queued so that they arrive while a
// 50 MB catalogue is being loaded or searched. Commands may nest inside the
// running one's event delivery; the record list stays valid throughout, the
// window closes only after the command, and nothing crashes.
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/catalogue_loader.h"
#include "decoding/record_decoder.h"
#include "fields/picture_field.h"
#include "hostile_support.h"
#include "main_window/main_window.h"
#include "tests/support/catalogue_loading.h"

namespace mpcorb::hostile {
namespace {

constexpr int kNumberedLines = 99'999;
constexpr int kDesignationLines = 160'000;

// About 50 MB: the numbered objects 1 to 99999, then unnumbered ones.
std::string LargeCatalogue() {
  std::string text = "MPCORB header line\n\n";
  text.reserve(static_cast<std::size_t>(kNumberedLines + kDesignationLines) * 203 + 64);
  for (int number = 1; number <= kNumberedLines; ++number) {
    text += RecordLine(number, "Examplia") + "\n";
  }
  std::string designation = RecordLine(1, "K07T00A");
  designation.replace(0, 7, "K07T00A");
  for (int i = 0; i < kDesignationLines; ++i) text += designation + "\n";
  return text;
}

// A few lines whose numbers and names differ from the large file's.
std::string SmallCatalogue() {
  std::string text;
  for (int number = 1; number <= 500; ++number) {
    std::string line = RecordLine(number == 1 ? 1 : 1000 + number, "Other");
    text += line + "\n";
  }
  return text;
}

// Presses and releases the left button on `button` through the event queue,
// as the window system hands over a user's click.
void PostClick(QPushButton* button) {
  const QPointF centre = QRectF(button->rect()).center();
  const QPointF global = button->mapToGlobal(centre);
  QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, centre, global,
                                                      Qt::LeftButton, Qt::LeftButton,
                                                      Qt::NoModifier));
  QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, centre, global,
                                                      Qt::LeftButton, Qt::NoButton,
                                                      Qt::NoModifier));
}

}  // namespace

class WindowStressTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase();
  void init();
  void cleanup();
  void queuedClicksAndCloseDuringALoad();
  void postedUserClicksAndCloseDuringALoad();
  void closeButtonDuringASearch();
  void loadQueuedDuringASearch();
  void manyCommandsQueuedAtOnce();

 private:
  // The window's list is a catalogue's lines: its size, and every line of the
  // right shape. Checked from inside nested commands as well.
  void VerifyListIsOneOfTheFiles(const char* when);
  // The window shows no modal box in these tests; one that opens would wait
  // for a user for ever, so it is closed and counted.
  void CloseStrayBoxes();

  TempDir dir_;
  QString largeFile_;
  QString smallFile_;
  std::size_t largeLines_ = 0;
  std::size_t smallLines_ = 0;
  std::unique_ptr<TForm1> form_;
  QTimer boxWatch_;
  int strayBoxes_ = 0;
  std::vector<std::string> problems_;
};

void WindowStressTest::initTestCase() {
  const auto large = dir_ / "large.DAT";
  WriteFile(large, LargeCatalogue());
  const auto small = dir_ / "small.DAT";
  WriteFile(small, SmallCatalogue());
  largeFile_ = QString::fromStdString(large.string());
  smallFile_ = QString::fromStdString(small.string());
  largeLines_ = testing::LoadWithAvailableMemory(large.string()).size();
  smallLines_ = testing::LoadWithAvailableMemory(small.string()).size();
  QCOMPARE(largeLines_, static_cast<std::size_t>(kNumberedLines + kDesignationLines));
  QCOMPARE(smallLines_, std::size_t{500});
  connect(&boxWatch_, &QTimer::timeout, this, &WindowStressTest::CloseStrayBoxes);
  boxWatch_.start(100);
}

void WindowStressTest::init() {
  form_ = std::make_unique<TForm1>();
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  strayBoxes_ = 0;
  problems_.clear();
}

void WindowStressTest::cleanup() {
  form_.reset();
  QCOMPARE(strayBoxes_, 0);
}

void WindowStressTest::CloseStrayBoxes() {
  if (QWidget* box = QApplication::activeModalWidget()) {
    ++strayBoxes_;
    box->close();
  }
}

void WindowStressTest::VerifyListIsOneOfTheFiles(const char* when) {
  const RecordList& records = form_->Records();
  const std::size_t size = records.size();
  if (size != 0 && size != largeLines_ && size != smallLines_) {
    problems_.push_back(std::string(when) + ": a list of " + std::to_string(size) + " lines");
    return;
  }
  // Every line read, as a use after release would show under the sanitizers.
  for (std::size_t i = 0; i < size; i += size / 97 + 1) {
    if (records[i].size() != 202) problems_.push_back(std::string(when) + ": a damaged line");
  }
}

// Qt's own queue: the clicks and the close run in the Load command's delivery
// of pending events, before its read.
void WindowStressTest::queuedClicksAndCloseDuringALoad() {
  TForm1& form = *form_;
  form.pfMPCOrb->WriteText(largeFile_);
  form.pfSearch->WriteText(QStringLiteral("433"));
  bool closeSeenWhileRunning = false;
  QTimer::singleShot(0, form.btnLoad, &QPushButton::click);
  QTimer::singleShot(0, form.btnSearch, &QPushButton::click);
  QTimer::singleShot(0, this, [&] {
    VerifyListIsOneOfTheFiles("queued close");
    closeSeenWhileRunning = form.CommandRunning();
    form.close();
  });
  form.btnLoadClick();

  QVERIFY(closeSeenWhileRunning);
  QVERIFY2(problems_.empty(), problems_.empty() ? "" : problems_.front().c_str());
  // The close waits for the command: the list is there, record 0 is shown.
  QVERIFY(form.isVisible());
  QCOMPARE(form.Records().size(), largeLines_);
  QCOMPARE(form.Panel1->text(), QStringLiteral("Done"));
  QCOMPARE(form.pfNumber->text(), QStringLiteral("1"));
  QTRY_VERIFY(!form.isVisible());
  QVERIFY(form.Records().empty());
}

// Mouse events posted to the buttons as the window system would deliver a
// user's clicks, and a close event posted to the window.
void WindowStressTest::postedUserClicksAndCloseDuringALoad() {
  TForm1& form = *form_;
  form.pfMPCOrb->WriteText(largeFile_);
  form.pfSearch->WriteText(QStringLiteral("99999"));
  PostClick(form.btnLoad);
  PostClick(form.btnSearch);
  QCoreApplication::postEvent(&form, new QCloseEvent);
  form.btnLoadClick();

  QVERIFY(form.isVisible());
  QCOMPARE(form.Records().size(), largeLines_);
  // What was posted runs now or has run inside the command; either way the
  // window ends closed, and the commands it ran saw a whole list.
  QTRY_VERIFY(!form.CommandRunning());
  QTest::qWait(50);
  if (form.isVisible()) {
    // A posted close event reaches closeEvent alone; the Close button is the
    // user's way to ask again.
    form.BitBtn1->click();
  }
  QTRY_VERIFY(!form.isVisible());
  QVERIFY2(problems_.empty(), problems_.empty() ? "" : problems_.front().c_str());
}

// The Close button clicked while the search runs; the match is still shown
// before the window goes.
void WindowStressTest::closeButtonDuringASearch() {
  TForm1& form = *form_;
  form.pfMPCOrb->WriteText(largeFile_);
  form.btnLoadClick();
  QCOMPARE(form.Records().size(), largeLines_);
  form.pfSearch->WriteText(QStringLiteral("2007 ta"));
  QTimer::singleShot(0, form.BitBtn1, &QPushButton::click);
  form.btnSearchClick();

  QVERIFY(form.isVisible());
  QCOMPARE(form.Panel1->text(), QStringLiteral("Match found"));
  QCOMPARE(form.pfName->text(), QStringLiteral("2007 TA"));
  QCOMPARE(form.Records().size(), largeLines_);
  QTRY_VERIFY(!form.isVisible());
}

// A Load of another file that runs inside a search's event delivery replaces
// the list the search works on; whatever is shown must be a line of the list
// the window holds, never one from released memory.
void WindowStressTest::loadQueuedDuringASearch() {
  TForm1& form = *form_;
  form.pfMPCOrb->WriteText(largeFile_);
  form.btnLoadClick();
  form.pfSearch->WriteText(QStringLiteral("433"));
  // The first delivery (before the scan) queues the load for the next one
  // (after the match is found, before it is shown).
  QTimer::singleShot(0, this, [&] {
    QTimer::singleShot(0, this, [&] {
      form.pfMPCOrb->WriteText(smallFile_);
      form.btnLoadClick();
      VerifyListIsOneOfTheFiles("nested load");
    });
  });
  form.btnSearchClick();
  QCoreApplication::processEvents();

  QVERIFY2(problems_.empty(), problems_.empty() ? "" : problems_.front().c_str());
  QCOMPARE(form.Records().size(), smallLines_);
  const QString shownNumber = form.pfNumber->text();
  bool shownFromTheList = shownNumber.isEmpty();
  for (std::size_t i = 0; i < form.Records().size() && !shownFromTheList; ++i) {
    shownFromTheList = DecodeLine(form.Records()[i]).number == shownNumber.toStdString();
  }
  QVERIFY2(shownFromTheList, qPrintable("shown: " + shownNumber));
}

// Dozens of commands queued at once, with closes among them, around a load.
void WindowStressTest::manyCommandsQueuedAtOnce() {
  TForm1& form = *form_;
  form.pfMPCOrb->WriteText(largeFile_);
  const char* const searches[] = {"1", "433", "99999", "2007 TA", "-5", "Examplia"};
  for (int round = 0; round < 4; ++round) {
    for (const char* text : searches) {
      QTimer::singleShot(0, this, [&form, text, this] {
        form.pfSearch->WriteText(QString::fromLatin1(text));
        form.btnSearchClick();
        VerifyListIsOneOfTheFiles("nested search");
      });
    }
    QTimer::singleShot(0, form.btnLoad, &QPushButton::click);
    QTimer::singleShot(0, &form, &QWidget::close);
  }
  form.btnLoadClick();

  QVERIFY(form.isVisible());
  QCOMPARE(form.Records().size(), largeLines_);
  QTRY_VERIFY(!form.isVisible());
  QVERIFY2(problems_.empty(), problems_.empty() ? "" : problems_.front().c_str());
}

}  // namespace mpcorb::hostile

QTEST_MAIN(mpcorb::hostile::WindowStressTest)
#include "window_stress_test.moc"
