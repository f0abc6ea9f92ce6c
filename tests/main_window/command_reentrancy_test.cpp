// Events that arrive while a command runs: a request to close the window waits
// until the command has ended, so the record list is never released under it.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

#include "fields/picture_field.h"
#include "main_window/main_window.h"
#include "tests/support/window_test_support.h"

using namespace mpcorb;
using namespace mpcorb::testing;

namespace {

const std::vector<std::string> kCatalogue = {
    CatalogueLine({.number = "00001", .name = "Examplia"}),
    CatalogueLine({.number = "00002", .name = "Secunda"}),
    CatalogueLine({.number = "00433", .name = "Eros"}),
};

// What a close request sent in the middle of a command met.
struct CloseDuringCommand {
  bool accepted = true;
  bool visible = false;
  std::size_t records = 0;
};

}  // namespace

class CommandReentrancyTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<TempFolder> folder_;

  // Asks the window to close, as the window system does for the close box or
  // Alt+F4, at the command's first delivery of pending events.
  void RequestCloseDuringTheCommand() {
    closeSeen_ = CloseDuringCommand();
    QTimer::singleShot(0, form_.get(), [this] {
      closeSeen_.accepted = form_->windowHandle()->close();
      closeSeen_.visible = form_->isVisible();
      closeSeen_.records = form_->Records().size();
    });
  }
  CloseDuringCommand closeSeen_;

 private Q_SLOTS:
  void init() {
    form_ = OpenForm();
    folder_ = std::make_unique<TempFolder>();
  }
  void cleanup() {
    form_.reset();
    folder_.reset();
  }

  void aCloseRequestDuringALoadWaitsUntilItHasEnded() {
    TForm1& form = *form_;
    form.pfMPCOrb->setText(folder_->WriteLines("MPCORB.DAT", kCatalogue));
    RequestCloseDuringTheCommand();
    form.btnLoadClick();
    QVERIFY(!closeSeen_.accepted);
    QVERIFY(closeSeen_.visible);
    // The load went on to its end with the list it was filling.
    QCOMPARE(form.Records().size(), kCatalogue.size());
    QCOMPARE(form.pfName->text(), QStringLiteral("Examplia"));
    QCOMPARE(form.Panel1->text(), QStringLiteral("Done"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // Then the window closes, as it was asked to.
    QTRY_VERIFY(!form.isVisible());
    QVERIFY(form.Records().empty());
  }

  void aCloseRequestDuringASearchWaitsUntilItHasEnded() {
    TForm1& form = *form_;
    PutRecords(form, kCatalogue);
    form.pfSearch->setText(QStringLiteral("433"));
    RequestCloseDuringTheCommand();
    form.btnSearchClick();
    QVERIFY(!closeSeen_.accepted);
    QCOMPARE(closeSeen_.records, kCatalogue.size());
    QCOMPARE(form.Panel1->text(), QStringLiteral("Match found"));
    QCOMPARE(form.pfName->text(), QStringLiteral("Eros"));
    QTRY_VERIFY(!form.isVisible());
    QVERIFY(form.Records().empty());
  }

  // The failure report belongs to the command: closing waits until it is dismissed.
  void aCloseRequestWhileAFailureIsShownWaitsForTheBox() {
    TForm1& form = *form_;
    const QString path = folder_->WriteLines("MPCORB.DAT", kCatalogue);
    form.pfMPCOrb->setText(path);
    QTimer::singleShot(0, &form, [&] { QFile::remove(path); });
    bool acceptedWhileShown = true;
    const BoxWatcher boxes([&](const SeenBox&) { acceptedWhileShown = form.close(); });
    form.btnLoadClick();
    QCOMPARE(boxes.Seen().size(), std::size_t{1});
    QVERIFY(!acceptedWhileShown);
    QTRY_VERIFY(!form.isVisible());
  }

  // Nothing but a load gives the list its lines, and nothing replaces them under a command.
  void theListIsNotReplacedWhileACommandRuns() {
    TForm1& form = *form_;
    PutRecords(form, kCatalogue);
    form.pfSearch->setText(QStringLiteral("433"));
    QTimer::singleShot(0, &form, [&] { form.SetRecords(RecordList()); });
    form.btnSearchClick();
    QCOMPARE(form.Records().size(), kCatalogue.size());
    QCOMPARE(form.pfName->text(), QStringLiteral("Eros"));
  }

  void aCloseRequestWithNoCommandRunningClosesAtOnce() {
    PutRecords(*form_, kCatalogue);
    QVERIFY(form_->close());
    QVERIFY(!form_->isVisible());
    QVERIFY(form_->Records().empty());
  }
};

QTEST_MAIN(CommandReentrancyTest)
#include "command_reentrancy_test.moc"
