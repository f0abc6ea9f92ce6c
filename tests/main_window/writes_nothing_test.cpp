// The viewer writes nothing: started and closed, with and without the file
// dialog, it leaves no file in a home of its own, and at start it has made no
// file dialog, whose file system model would list the working folder.
#include <QApplication>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "fields/picture_field.h"
#include "main_window/main_window.h"
#include "position/position_table.h"
#include "position/position_window.h"
#include "position/sky_computation.h"
#include "tests/support/window_test_support.h"

using namespace mpcorb;
using namespace mpcorb::testing;

namespace {

// The home of this run, made before Qt reads where the user's settings are.
QString home;

// Every file and folder under the home.
QStringList WrittenInHome() {
  QStringList written;
  QDirIterator entries(home, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
  while (entries.hasNext()) written << entries.next();
  return written;
}

}  // namespace

class WritesNothingTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void startsWithoutAFileDialog() {
    const std::unique_ptr<TForm1> form = OpenForm();
    QCOMPARE(form->odlgMPCORB, nullptr);
    QVERIFY(form->findChildren<QFileDialog*>().isEmpty());
    QVERIFY(form->findChildren<QFileSystemModel*>().isEmpty());
  }

  void startingAndClosingWritesNothing() {
    std::unique_ptr<TForm1> form = OpenForm();
    form->close();
    form.reset();
    QCOMPARE(WrittenInHome(), QStringList());
  }

  // The Position part with a site and a table of places, closed unsaved.
  void thePositionPartWritesNothing() {
    std::unique_ptr<TForm1> form = OpenForm();
    PutRecords(*form, {CatalogueLine({})});
    form->SetStartSite(QStringLiteral("11.57,48.14,520"));
    form->btnPositionClick();
    PositionTable& table = *form->frmPosition->table;
    table.MakeClick();
    QTRY_VERIFY(!form->Sky().ComputingTable() && !form->Sky().Computing());
    QVERIFY(form->Sky().LatestTable().has_value());
    form->frmPosition->close();
    form->close();
    form.reset();
    QCOMPARE(WrittenInHome(), QStringList());
  }

  // The dialog keeps the name confirmed last while the window lives, and no longer.
  void theFileDialogWritesNothing() {
    TempFolder folder;
    const QString chosen = folder.WriteLines(QStringLiteral("chosen.DAT"), {});
    std::unique_ptr<TForm1> form = OpenForm();
    {
      const FileDialogDriver driver([&](QFileDialog& dialog) { Confirm(dialog, chosen); });
      form->OvcAttachedButton1Click();
      QVERIFY(driver.Seen().dialog != nullptr);
    }
    form->pfMPCOrb->clear();
    const FileDialogDriver driver([](QFileDialog& dialog) { dialog.reject(); });
    form->OvcAttachedButton1Click();
    QCOMPARE(driver.Seen().offeredName, QStringLiteral("chosen.DAT"));
    form->close();
    form.reset();
    QCOMPARE(WrittenInHome(), QStringList());

    form = OpenForm();
    const FileDialogDriver afresh([](QFileDialog& dialog) { dialog.reject(); });
    form->OvcAttachedButton1Click();
    QCOMPARE(afresh.Seen().offeredName, QString());
  }
};

int main(int argc, char* argv[]) {
  const QTemporaryDir freshHome;
  if (!freshHome.isValid()) qFatal("cannot make a home");
  home = freshHome.path();
  qputenv("HOME", home.toLocal8Bit());
  for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                               "XDG_STATE_HOME"}) {
    qunsetenv(variable);
  }
  int failed = 0;
  {
    QApplication application(argc, argv);
    WritesNothingTest test;
    failed = QTest::qExec(&test, argc, argv);
  }
  // What Qt writes as the program ends.
  const QStringList written = WrittenInHome();
  if (!written.isEmpty()) {
    qWarning("written in the home at exit: %s", qPrintable(written.join(u' ')));
    failed = 1;
  }
  return failed;
}

#include "writes_nothing_test.moc"
