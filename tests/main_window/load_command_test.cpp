// The Load command through the window: what the user sees before, during and
// after a load, for files that load, files that are no catalogue and files
// that fail.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#if !defined(Q_OS_WIN)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <functional>
#include <memory>

#include "desktop/message_boxes.h"
#include "fields/picture_field.h"
#include "main_window/details_panel.h"
#include "main_window/main_window.h"
#include "tests/support/window_test_support.h"

using namespace mpcorb;
using namespace mpcorb::testing;

namespace {

// Loads small files written to a temporary folder and compares the record list, the twelve fields,
// the status text, the pointer and the message boxes with what is expected. The command runs to
// its end inside btnLoadClick, so a test that looks at the middle of it must set its hook first: a
// zero timer, which fires when the command delivers pending events, or a BoxWatcher, whose
// callback runs while a box is shown. Many tests begin with an earlier record and status, which
// makes visible what a load keeps, clears or replaces.
const std::string kObject1 = CatalogueLine({.number = "00001", .name = "Examplia"});
const std::string kObject2 = CatalogueLine({.number = "00002", .name = "Secunda"});
// Three lines that are no records, an empty one among them; a load has to pass over them to reach
// 00001.
const std::vector<std::string> kHeader = {"MINOR PLANET CENTER ORBIT DATABASE (MPCORB)", "",
                                          "Des'n     H     G   Epoch     M"};

// Runs `inside` at the command's first delivery of pending events: after the
// status text and the busy pointer are set, before the file is read.
void WhilePendingEventsAreDelivered(TForm1& form, std::function<void()> inside) {
  // With the form as context the timer is dropped if the form goes first. The callbacks hold
  // references to a test's local variables, so the test must run the command before it returns.
  QTimer::singleShot(0, &form, std::move(inside));
}

// The earlier state a load must keep where it does nothing: one record shown
// and a status text of its own.
void ShowEarlierRecord(TForm1& form) {
  // Number and name differ from those in the files loaded here, so a leftover of this record
  // cannot be taken for the new one.
  PutRecords(form, {CatalogueLine({.number = "00007", .name = "Earlier"})});
  form.SetStatus(QStringLiteral("before"));
}

}  // namespace

class LoadCommandTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<TempFolder> folder_;

  // Load with `path` in File: nothing is read, the record shown, the list and the
  // pointer stay, no box opens, and the status reads `status`.
  void ExpectLoadChangesOnlyTheStatus(const QString& path, const QString& status) {
    TForm1& form = *form_;
    ShowEarlierRecord(form);
    const QStringList shown = DisplayedTexts(form);
    form.pfMPCOrb->setText(path);
    // The field keeps line breaks and tabs as they are, so it is the command that has to deal with
    // them.
    QCOMPARE(form.pfMPCOrb->text(), path);
    bool eventsDelivered = false;
    // Tells how far the command went: had it reached its delivery of pending events, this timer
    // would have fired. A value still false after the call shows that it returned before that
    // point.
    QTimer::singleShot(0, &form, [&] { eventsDelivered = true; });
    const BoxWatcher boxes;
    form.btnLoadClick();
    QVERIFY(!eventsDelivered);
    QCOMPARE(form.Records().size(), std::size_t{1});
    QCOMPARE(DisplayedTexts(form), shown);
    QCOMPARE(form.Panel1->text(), status);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // Runs the event loop for a moment, so a box opened late would be seen too. The timer above
    // also gets its turn here, while the variable it sets still exists.
    QTest::qWait(20);
    QVERIFY(boxes.Seen().empty());
  }

 private Q_SLOTS:
  void init() {
    form_ = OpenForm();
    folder_ = std::make_unique<TempFolder>();
  }
  void cleanup() {
    form_.reset();
    folder_.reset();
  }

  void anEmptyPathDoesNothing_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("empty field") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("a pasted line break and tab") << " \n\t\r ";
  }
  void anEmptyPathDoesNothing() {
    QFETCH(QString, path);
    // "before" is the text that ShowEarlierRecord set: with nothing but blanks in File the command
    // does not even touch the status.
    ExpectLoadChangesOnlyTheStatus(path, QStringLiteral("before"));
  }

  void aPathThatNamesNoRegularFileSaysSo_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a missing file") << "missing.DAT";
    QTest::newRow("a missing file pasted with its line break") << "missing.DAT\n";
    // Opening a FIFO to read waits for a writer, and none comes here, so the command must find out
    // what the path names before it opens it.
    QTest::newRow("a FIFO, which would never end") << "fifo";
#if defined(Q_OS_WIN)
    QTest::newRow("a device") << "NUL";  // in any folder
#else
    // Reading this device gives zeros without end.
    QTest::newRow("a device") << "/dev/zero";
#endif
  }
  void aPathThatNamesNoRegularFileSaysSo() {
    QFETCH(QString, name);
    // Made for each row, whether the row uses it or not; the temporary folder is new each time, so
    // the name is still free.
    QVERIFY(QDir(folder_->Path("")).mkdir("folder"));
#if defined(Q_OS_WIN)
    if (name == "fifo") QSKIP("Windows has no FIFOs");
#else
    QCOMPARE(mkfifo(QFile::encodeName(folder_->Path("fifo")).constData(), 0600), 0);
#endif
    // An absolute name is used as it stands, and the others are placed in the temporary folder.
    ExpectLoadChangesOnlyTheStatus(name.startsWith(u'/') ? name : folder_->Path(name),
                                   QStringLiteral("No such file"));
  }

  void loadsFromTheFirstRecordAndShowsIt() {
    std::vector<std::string> lines = kHeader;
    lines.push_back(kObject1);
    lines.push_back(kObject2);
    TForm1& form = *form_;
    form.pfMPCOrb->setText(folder_->WriteLines("MPCORB.DAT", lines));
    const BoxWatcher boxes;
    // A real click, which also covers the connection from the button to the command; most tests
    // below call the command directly.
    QTest::mouseClick(form.btnLoad, Qt::LeftButton);
    QCOMPARE(form.Records().size(), std::size_t{2});
    // Five lines were written and two are kept: the list starts at the first record, and its lines
    // carry no line break.
    QCOMPARE(form.Records()[0], std::string_view(kObject1));
    QCOMPARE(form.pfNumber->text(), QStringLiteral("1"));
    QCOMPARE(form.pfName->text(), QStringLiteral("Examplia"));
    QCOMPARE(form.Panel1->text(), QStringLiteral("Done"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(!form.CommandRunning());
    QTest::qWait(20);
    QVERIFY(boxes.Seen().empty());
  }

  void showsTheBusyPointerAndLoadingWhileItReads() {
    TForm1& form = *form_;
    ShowEarlierRecord(form);
    form.pfMPCOrb->setText(folder_->WriteLines("MPCORB.DAT", {kObject1}));
    Qt::CursorShape pointer = Qt::ArrowCursor;
    QString status;
    // A load of this file cannot give 99, so the 0 checked below proves that the callback ran and
    // saw an emptied list.
    std::size_t records = 99;
    WhilePendingEventsAreDelivered(form, [&] {
      pointer = PointerShape();
      status = form.Panel1->text();
      records = form.Records().size();
    });
    form.btnLoadClick();
    QCOMPARE(pointer, Qt::WaitCursor);
    QCOMPARE(status, QStringLiteral("Loading..."));
    // The earlier lines are gone before the new ones are read.
    QCOMPARE(records, std::size_t{0});
    QCOMPARE(form.Panel1->text(), QStringLiteral("Done"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  void readsTheFileTheFieldNamesAfterPendingEvents() {
    TForm1& form = *form_;
    const QString first = folder_->WriteLines("first.DAT", {kObject1});
    const QString second =
        folder_->WriteLines("second.DAT", {CatalogueLine({.number = "00001", .name = "Other"})});
    form.pfMPCOrb->setText(first);
    // The first file has to exist all the same, because the check for a regular file comes before
    // pending events are delivered. Both records are numbered 00001, so the name tells which file
    // was read.
    WhilePendingEventsAreDelivered(form, [&] { form.pfMPCOrb->setText(second); });
    form.btnLoadClick();
    QCOMPARE(form.pfName->text(), QStringLiteral("Other"));
  }

  void trimsBlanksAndControlCharactersAroundThePath_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("blanks") << "  " << "  ";
    QTest::newRow("a pasted line break") << "" << "\n";
    QTest::newRow("tabs and a CR LF") << "\t" << "\t\r\n";
  }
  void trimsBlanksAndControlCharactersAroundThePath() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    TForm1& form = *form_;
    // The blanks are part of the field's text, not of the file's name: the file is found only if
    // both ends are trimmed.
    form.pfMPCOrb->setText(before + folder_->WriteLines("MPCORB.DAT", {kObject1}) + after);
    form.btnLoadClick();
    QCOMPARE(form.Records().size(), std::size_t{1});
    QCOMPARE(form.Panel1->text(), QStringLiteral("Done"));
  }

  // The path goes to the file system as it spells names, not as Latin-1.
  void loadsFromAFolderWithAnyCharactersInItsName() {
    // The Greek letters and the euro sign have no place in Latin-1, so a path converted that way
    // would name another folder.
    const QString folder = folder_->Path(QStringLiteral("Katalog Ωμέγα €"));
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + "/MPCORB.DAT");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(kObject1 + "\n"));
    // Closing writes out what is still buffered; the command opens the file by its name and must
    // find the full line there.
    file.close();
    form_->pfMPCOrb->setText(file.fileName());
    form_->btnLoadClick();
    QCOMPARE(form_->Records().size(), std::size_t{1});
    QCOMPARE(form_->pfName->text(), QStringLiteral("Examplia"));
  }

  void aFileWithoutRecordsEmptiesTheFieldsAndSaysSo_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("header lines only") << QByteArray("MPCORB\n\nDes'n     H\n");
    // A record line has to begin with 00001 at its first character, so this file counts as one
    // without records.
    QTest::newRow("00001 after a blank") << QByteArray(" 00001    3.52\n");
  }
  void aFileWithoutRecordsEmptiesTheFieldsAndSaysSo() {
    QFETCH(QByteArray, bytes);
    TForm1& form = *form_;
    ShowEarlierRecord(form);
    const QString path = folder_->Write("MPCORB.DAT", bytes);
    form.pfMPCOrb->setText(path);
    // The box comes while the status already reads "Done": the load itself went well.
    QString statusWhileShown;
    // Runs while the box is open, the one moment at which the status behind it can be read.
    const BoxWatcher boxes([&](const SeenBox&) { statusWhileShown = form.Panel1->text(); });
    form.btnLoadClick();
    QVERIFY(form.Records().empty());
    QCOMPARE(DisplayedTexts(form), QStringList(12, QString()));
    QCOMPARE(form.Panel1->text(), QStringLiteral("Done"));
    QCOMPARE(boxes.Seen().size(), std::size_t{1});
    // The message spells the path as the platform does, with backslashes on Windows, although Qt
    // itself uses slashes.
    QCOMPARE(boxes.Seen().front().text,
             QStringLiteral("No MPCORB records in ") + QDir::toNativeSeparators(path) +
                 QStringLiteral("."));
    // A file without records is no failure, so the box has no icon; a file that cannot be opened
    // gets the critical one.
    QCOMPARE(boxes.Seen().front().icon, QMessageBox::NoIcon);
    QCOMPARE(statusWhileShown, QStringLiteral("Done"));
    // The buttons that open the parts have no record to show.
    QVERIFY(!form.pnlDetails->btnPosition->isEnabled());
    QVERIFY(!form.pnlDetails->btnOrbit->isEnabled());
  }

  void aSecondLoadReplacesTheFirst() {
    TForm1& form = *form_;
    form.pfMPCOrb->setText(folder_->WriteLines("two.DAT", {kObject1, kObject2}));
    form.btnLoadClick();
    // Loading the same file again must leave two records, not four.
    form.btnLoadClick();
    QCOMPARE(form.Records().size(), std::size_t{2});
    form.pfMPCOrb->setText(folder_->WriteLines("one.DAT", {kObject1}));
    form.btnLoadClick();
    QCOMPARE(form.Records().size(), std::size_t{1});
  }

  void aFileThatVanishesBeforeItIsReadIsReported() {
    TForm1& form = *form_;
    ShowEarlierRecord(form);
    const QStringList shown = DisplayedTexts(form);
    const QString path = folder_->WriteLines("MPCORB.DAT", {kObject1});
    form.pfMPCOrb->setText(path);
    // The file is still there when the command checks the path and gone when it opens it. The
    // failure therefore comes up as a box and not as the status "No such file".
    WhilePendingEventsAreDelivered(form, [&] { QVERIFY(QFile::remove(path)); });
    QString statusBehindTheBox;
    bool normalPointerBehindTheBox = false;
    const BoxWatcher boxes([&](const SeenBox&) {
      statusBehindTheBox = form.Panel1->text();
      // Qt gives a null override cursor when none is set, which means the normal pointer is back.
      normalPointerBehindTheBox = QApplication::overrideCursor() == nullptr;
    });
    form.btnLoadClick();
    QCOMPARE(boxes.Seen().size(), std::size_t{1});
    const SeenBox& box = boxes.Seen()[0];
    QCOMPARE(box.text, "Cannot open file " + path + ".");
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.title, ApplicationTitle());
    // The literal pins the title down; the line above alone would pass with whatever text both
    // sides share.
    QCOMPARE(box.title, QStringLiteral("load-command-tests"));
    // The failure is reported after the normal pointer and "Done" are back.
    QCOMPARE(statusBehindTheBox, QStringLiteral("Done"));
    QVERIFY(normalPointerBehindTheBox);
    QVERIFY(form.Records().empty());
    QCOMPARE(DisplayedTexts(form), QStringList(12, QString()));
    QVERIFY(form.isVisible());
    QVERIFY(!form.CommandRunning());
  }

  // The list is empty after every failure; the record of the earlier file must
  // go with it, or a search for it would say "No match found" under its values.
  void aFailedLoadEmptiesTheFields_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("report");
    // %1 is the place of the path, filled in when the box is compared.
    QTest::newRow("cannot read") << "cannot read" << "Cannot read file %1.";
    QTest::newRow("damaged compressed data")
        << "damaged" << "Cannot read file %1: damaged compressed data.";
    QTest::newRow("out of memory") << "out of memory" << "Out of memory.";
  }
  void aFailedLoadEmptiesTheFields() {
    QFETCH(QString, kind);
    QFETCH(QString, report);
    QString path;
    if (kind == u"cannot read") {
      // A kernel attribute file says it holds a page but gives fewer bytes.
      path = QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled");
      // This file exists on some Linux systems only; elsewhere the row is skipped.
      if (!QFileInfo(path).isFile()) QSKIP("no kernel attribute file to read");
    } else if (kind == u"damaged") {
      // Begins as a gzip file does, so it is taken for compressed data, and goes on with plain
      // text that cannot be unpacked.
      path = folder_->Write("MPCORB.DAT.gz", QByteArray::fromHex("1f8b0800") + "not deflate data");
    } else {
      // A sparse file of a tebibyte: larger than any memory, and no space on disk.
      path = folder_->Write("MPCORB.DAT", QByteArray());
      QFile huge(path);
      // 2^40 bytes; the shift needs the 64-bit type, as it would overflow an int. Resizing sets
      // the length without writing any data.
      QVERIFY(huge.resize(qint64{1} << 40));
    }
    TForm1& form = *form_;
    ShowEarlierRecord(form);
    form.pfMPCOrb->setText(path);
    QStringList fieldsBehindTheBox;
    // Keeps the fields as they are while the box is open: they must be empty before the user reads
    // the report, not only after it is dismissed.
    const BoxWatcher boxes([&](const SeenBox&) { fieldsBehindTheBox = DisplayedTexts(form); });
    form.btnLoadClick();
    QCOMPARE(boxes.Seen().size(), std::size_t{1});
    // The out-of-memory text has no %1, so arg leaves it unchanged.
    QCOMPARE(boxes.Seen()[0].text, report.arg(path));
    QVERIFY(form.Records().empty());
    QCOMPARE(fieldsBehindTheBox, QStringList(12, QString()));
    QCOMPARE(DisplayedTexts(form), QStringList(12, QString()));
    QCOMPARE(form.Panel1->text(), QStringLiteral("Done"));
  }

  // A transfer that adds a line break after a gzip file leaves it loadable, as
  // gzip -dc reads it: the text, no box, "Done".
  void aGzipFileWithALineBreakAfterItLoads() {
    // "00001 Examplia\n", as gzip -n writes it.
    const QByteArray member = QByteArray::fromHex(
        "1f8b080000000000000333303030305470ad48cc2dc8c94ce402003ed647240f000000");
    TForm1& form = *form_;
    // The added byte lies after the end of the compressed data and must not be reported as damage.
    form.pfMPCOrb->setText(folder_->Write("MPCORB.DAT.gz", member + "\n"));
    const BoxWatcher boxes;
    form.btnLoadClick();
    QVERIFY(boxes.Seen().empty());
    QCOMPARE(form.Records().size(), std::size_t{1});
    // This line is far shorter than a full catalogue line and still counts as a record, because it
    // starts with 00001.
    QCOMPARE(form.Records()[0], std::string_view("00001 Examplia"));
    QCOMPARE(form.Panel1->text(), QStringLiteral("Done"));
  }

  void aFileWithoutReadPermissionIsReported() {
#if defined(Q_OS_WIN)
    QSKIP("Windows keeps the right to read in access lists, which Qt's permissions leave alone");
#else
    // Root could open the file despite its permissions, and no box would come.
    if (geteuid() == 0) QSKIP("root reads every file whatever its permissions");
#endif
    TForm1& form = *form_;
    const QString path = folder_->WriteLines("MPCORB.DAT", {kObject1});
    // The owner may write but not read. The path still names a regular file, so the command gets
    // as far as opening it and reports the same text as for a vanished file.
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    form.pfMPCOrb->setText(path);
    const BoxWatcher boxes;
    form.btnLoadClick();
    QCOMPARE(boxes.Seen().size(), std::size_t{1});
    QCOMPARE(boxes.Seen()[0].text, "Cannot open file " + path + ".");
    QCOMPARE(form.Panel1->text(), QStringLiteral("Done"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  void showsObjectOneOfARealCatalogue_data() {
    QTest::addColumn<QString>("excerpt");
    QTest::newRow("LF") << "assembled/header2026_plus_nebulosa10_LF.DAT";
    QTest::newRow("CR LF") << "assembled/header2026_plus_nebulosa10_CRLF.DAT";
  }
  void showsObjectOneOfARealCatalogue() {
    QFETCH(QString, excerpt);
    const QString path = SharedDataFile(excerpt);
    // SharedDataFile gives an empty path where the excerpt is not there, and the test is then
    // skipped and not failed.
    if (path.isEmpty()) QSKIP("the real catalogue excerpts are not at hand");
    TForm1& form = *form_;
    form.pfMPCOrb->setText(path);
    const BoxWatcher boxes;
    form.btnLoadClick();
    QCOMPARE(form.Records().size(), std::size_t{10});
    // Of the numbers compared here, the osculation date is the one written with the window's
    // separator; the others keep the point.
    const QString osculation =
        QStringLiteral("2460800") + QChar::fromLatin1(form.DecimalSeparator()) + "5";
    // In the order of DisplayedTexts, from Number to Osc Date. The LF and CR LF files must give
    // the same texts, so no carriage return may end up in a field.
    const QStringList ceres = {"1",        "Ceres",    "3.34",      "0.15",
                               "188.70269", "73.27343", "80.25221",  "10.58780",
                               "0.0794013", "2.7660512", "0.21424651", osculation};
    QCOMPARE(DisplayedTexts(form), ceres);
    QCOMPARE(form.Panel1->text(), QStringLiteral("Done"));
    QVERIFY(boxes.Seen().empty());
  }

  // 2006 SQ372 fills all eleven columns of its semimajor axis; the file holds
  // this one record and no header.
  void showsTheWholeSemimajorAxisOfADistantObject() {
    const QString path = SharedDataFile("mpcreader/MissingUncertaintyParameter.txt");
    if (path.isEmpty()) QSKIP("the real catalogue excerpts are not at hand");
    TForm1& form = *form_;
    form.pfMPCOrb->setText(path);
    form.btnLoadClick();
    QCOMPARE(form.Records().size(), std::size_t{1});
    QCOMPARE(form.pfNumber->text(), QStringLiteral("308933"));
    QCOMPARE(form.pfName->text(), QStringLiteral("2006 SQ372"));
    // Three digits, the point and seven decimals make the eleven characters; reading one column
    // too few would lose a digit at one end.
    QCOMPARE(form.pfSMAxis->text(), QStringLiteral("780.1763927"));
    QCOMPARE(form.Panel1->text(), QStringLiteral("Done"));
  }
};

QTEST_MAIN(LoadCommandTest)
#include "load_command_test.moc"
