// The ways into a command besides its button: Return in an entry field, a
// catalogue named on the command line, and a file dropped on the window.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/file_system_path.h"
#include "fields/picture_field.h"
#include "main_window/main_window.h"
#include "tests/support/window_test_support.h"
#include "viewer/start_arguments.h"

using namespace mpcorb;
using namespace mpcorb::testing;

namespace {

// Drives the main window through key presses, clicks and drag events, and checks which catalogue
// it ends up holding and what its status panel says. Each test gets a new form and a new folder,
// writes its files there and then types a path, passes it to OpenFile() or drops it with Drag.
// Searches and loads started by a key or a button have ended when the call returns, so their
// results are compared at once; a path that is opened or dropped loads later, from the event loop,
// so those tests wait with QTRY_COMPARE. Two table-driven tests read the command line alone.
const std::vector<std::string> kCatalogue = {
    CatalogueLine({.number = "00001", .name = "Examplia"}),
    CatalogueLine({.number = "00433", .h = "10.43", .name = "Eros"}),
};

// A drag over `target`, sent to the window as the window system sends it, so
// that the window itself finds the widget that takes it.
class Drag {
 public:
  // The drag points at the centre of the target, in the form's coordinates. The form must already
  // have its native window, since windowHandle() is null before that. The mime data is owned here
  // and lent to each event as a plain pointer, so one Drag serves the whole enter, move and drop
  // sequence.
  Drag(TForm1& form, const QWidget& target, std::unique_ptr<QMimeData> data,
       Qt::DropActions offered = Qt::CopyAction)
      : window_(*form.windowHandle()),
        at_(target.mapTo(&form, target.rect().center())),
        data_(std::move(data)),
        offered_(offered) {}

  // Enters and moves over the target; true where the drag cursor says the drop is taken.
  bool Hover() {
    // The enter event comes first, as in a real drag, and the move follows at the same point. Both
    // have to be accepted, because a window may take the enter and still refuse the position.
    QDragEnterEvent enter(at_, offered_, data_.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window_, &enter);
    QDragMoveEvent move(at_, offered_, data_.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window_, &move);
    taken_ = move.dropAction();
    return enter.isAccepted() && move.isAccepted();
  }

  // Call Hover() first: Qt's widget window settles during enter and move which widget the drop
  // goes to.
  bool Drop() {
    QDropEvent drop(QPointF(at_), offered_, data_.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window_, &drop);
    taken_ = drop.dropAction();
    return drop.isAccepted();
  }

  // What the window told the drag source it does with the data.
  Qt::DropAction Taken() const noexcept { return taken_; }

 private:
  QWindow& window_;
  QPoint at_;
  std::unique_ptr<QMimeData> data_;
  Qt::DropActions offered_;
  Qt::DropAction taken_ = Qt::IgnoreAction;
};

std::unique_ptr<QMimeData> Urls(const QList<QUrl>& urls) {
  auto data = std::make_unique<QMimeData>();
  data->setUrls(urls);
  return data;
}

}  // namespace

// Qt Test calls init() and cleanup() around each row of a test, and a slot ending in _data fills
// the rows for the slot of the same name. No test sees the records or files of another.
class EntryAndOpeningTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<TempFolder> folder_;

  // Returns the path as the tests type it or turn it into a URL. A second name gives a second file
  // with the same records, so tests that use two files tell them apart by path.
  QString WriteCatalogue(const QString& name = QStringLiteral("MPCORB.DAT")) {
    return folder_->WriteLines(name, kCatalogue);
  }

 private Q_SLOTS:
  void init() {
    form_ = OpenForm();
    folder_ = std::make_unique<TempFolder>();
  }
  void cleanup() {
    // The form goes before the folder, so no window is left working on files that are being
    // removed. The folder object goes last, as its path is still needed below.
    form_.reset();
    // Qt cannot name a file whose name is no UTF-8 to remove it.
    std::error_code ignored;
    // The overload with an error code does not throw, so a failed removal does not end the test
    // run.
    std::filesystem::remove_all(FileSystemPath(folder_->Path(QString())), ignored);
    folder_.reset();
  }

  // Qt has two key codes for this: Key_Return for the main key and Key_Enter for the one on the
  // keypad, which also carries the keypad modifier. A handler that knew one of them would fail the
  // other row.
  void returnInTheSearchFieldSearches_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
  }
  void returnInTheSearchFieldSearches() {
    QFETCH(int, key);
    TForm1& form = *form_;
    PutRecords(form, kCatalogue);
    const BoxWatcher boxes;
    QTest::mouseClick(form.pfSearch, Qt::LeftButton);
    QTest::keyClicks(form.pfSearch, QStringLiteral("433"));
    QTest::keyClick(form.pfSearch, static_cast<Qt::Key>(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // The search has run to its end inside keyClick(). The record stored as 00433 is found by 433
    // and shown without its zeros, the focus stays in the field for the next search, and no
    // override cursor is left behind.
    QCOMPARE(form.Panel1->text(), QStringLiteral("Match found"));
    QCOMPARE(form.pfNumber->text(), QStringLiteral("433"));
    QCOMPARE(form.pfName->text(), QStringLiteral("Eros"));
    QCOMPARE(QApplication::focusWidget(), form.pfSearch);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(boxes.Seen().empty());
  }

  // The load runs inside the key press: the records are there, the first one is shown and no
  // command is running when keyClick() returns.
  void returnInTheFileFieldLoads() {
    TForm1& form = *form_;
    const BoxWatcher boxes;
    QTest::keyClicks(form.pfMPCOrb, WriteCatalogue());
    QTest::keyClick(form.pfMPCOrb, Qt::Key_Return);
    QCOMPARE(form.Panel1->text(), QStringLiteral("Done"));
    QCOMPARE(form.Records().size(), kCatalogue.size());
    QCOMPARE(form.pfName->text(), QStringLiteral("Examplia"));
    QVERIFY(!form.CommandRunning());
    QVERIFY(boxes.Seen().empty());
  }

  void returnWithNoSearchTextAsksForOneAsTheButtonDoes() {
    TForm1& form = *form_;
    PutRecords(form, kCatalogue);
    // Blanks alone count as no search text.
    form.pfSearch->setText(QStringLiteral("   "));
    SeenBox clicked;
    {
      // The button's box is the model for the other. This watcher ends with the block, so each of
      // the two sees exactly one box, and the box is copied out because the watcher's own list
      // goes with it.
      const BoxWatcher byButton;
      QTest::mouseClick(form.btnSearch, Qt::LeftButton);
      QCOMPARE(byButton.Seen().size(), std::size_t{1});
      clicked = byButton.Seen()[0];
    }
    const BoxWatcher byReturn;
    QTest::keyClick(form.pfSearch, Qt::Key_Return);
    QCOMPARE(byReturn.Seen().size(), std::size_t{1});
    const SeenBox& returned = byReturn.Seen()[0];
    QCOMPARE(returned.text, QStringLiteral("Enter a search value and try again"));
    QCOMPARE(returned.text, clicked.text);
    QCOMPARE(returned.title, clicked.title);
    QCOMPARE(returned.icon, clicked.icon);
    QCOMPARE(returned.buttons, clicked.buttons);
    // The refused search leaves the record shown before it in place.
    QCOMPARE(form.pfName->text(), QStringLiteral("Examplia"));
  }

  // The first element is the program's own name and is never a path, as the row "none" shows.
  // Where `given` is false the path column is not compared.
  void theCataloguePathIsTheFirstArgumentThatIsNoOption_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("given");
    QTest::newRow("none") << QByteArrayList{"mpcorb-viewer"} << QByteArray() << false;
    QTest::newRow("one path") << QByteArrayList{"mpcorb-viewer", "/data/MPCORB.DAT"}
                              << QByteArray("/data/MPCORB.DAT") << true;
    QTest::newRow("a second path is ignored")
        << QByteArrayList{"mpcorb-viewer", "MPCORB.DAT", "other.DAT"} << QByteArray("MPCORB.DAT")
        << true;
    QTest::newRow("an unknown option is ignored")
        << QByteArrayList{"mpcorb-viewer", "--verbose", "MPCORB.DAT"}
        << QByteArray("MPCORB.DAT") << true;
    // After -- a leading dash no longer makes an option, so -odd.DAT is the path.
    QTest::newRow("after --, a name that starts with a dash")
        << QByteArrayList{"mpcorb-viewer", "--", "-odd.DAT"} << QByteArray("-odd.DAT") << true;
    QTest::newRow("-- alone") << QByteArrayList{"mpcorb-viewer", "--"} << QByteArray() << false;
    // --site takes the next argument as its value. Without that rule 11.57,48.14,520 would be the
    // first argument that is no option, and would be opened as the catalogue.
    QTest::newRow("the value of --site is no path")
        << QByteArrayList{"mpcorb-viewer", "--site", "11.57,48.14,520", "MPCORB.DAT"}
        << QByteArray("MPCORB.DAT") << true;
    QTest::newRow("--site=... is an option")
        << QByteArrayList{"mpcorb-viewer", "--site=11.57,48.14,520"} << QByteArray() << false;
    QTest::newRow("blanks kept")
        << QByteArrayList{"mpcorb-viewer", " cat.dat "} << QByteArray(" cat.dat ") << true;
  }
  void theCataloguePathIsTheFirstArgumentThatIsNoOption() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, path);
    QFETCH(bool, given);
    std::vector<std::filesystem::path> paths;
    for (const QByteArray& argument : arguments) paths.emplace_back(argument.toStdString());
    const std::optional<std::filesystem::path> found = CataloguePathArgument(paths);
    QCOMPARE(found.has_value(), given);
    if (given) QCOMPARE(QByteArray::fromStdString(found->string()), path);
  }

  // Read from the same argument list as the catalogue's path, whichever of the two comes first.
  void theSiteIsTheValueOfSite_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArray>("site");
    QTest::addColumn<bool>("given");
    QTest::newRow("none") << QByteArrayList{"mpcorb-viewer", "MPCORB.DAT"} << QByteArray()
                          << false;
    QTest::newRow("apart") << QByteArrayList{"mpcorb-viewer", "MPCORB.DAT", "--site", "1,2,3"}
                           << QByteArray("1,2,3") << true;
    QTest::newRow("joined") << QByteArrayList{"mpcorb-viewer", "--site=-70.4,-24.6,2600"}
                            << QByteArray("-70.4,-24.6,2600") << true;
    // The two ways of writing the option count alike: 4,5,6 wins because it comes later, not
    // because it stands apart.
    QTest::newRow("the last counts")
        << QByteArrayList{"mpcorb-viewer", "--site=1,2,3", "--site", "4,5,6"}
        << QByteArray("4,5,6") << true;
    // With no argument after it, --site gives no site at all rather than an empty one.
    QTest::newRow("without its value") << QByteArrayList{"mpcorb-viewer", "--site"}
                                       << QByteArray() << false;
    // Behind -- the word --site is an ordinary argument, so there is no site.
    QTest::newRow("a path after --") << QByteArrayList{"mpcorb-viewer", "--", "--site", "1,2,3"}
                                     << QByteArray() << false;
  }
  void theSiteIsTheValueOfSite() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, site);
    QFETCH(bool, given);
    std::vector<std::filesystem::path> paths;
    for (const QByteArray& argument : arguments) paths.emplace_back(argument.toStdString());
    const std::optional<std::string> found = SiteArgument(paths);
    QCOMPARE(found.has_value(), given);
    if (given) QCOMPARE(QByteArray::fromStdString(*found), site);
  }

  // As the program starts with a path: the window shows, then the file loads.
  void aPathGivenAtStartLoadsOnceTheWindowShows() {
    const QString path = WriteCatalogue();
    // Replaces the form from init() with one not yet shown, as at program start.
    form_ = std::make_unique<TForm1>();
    TForm1& form = *form_;
    form.show();
    form.OpenFile(FileSystemPath(path));
    QCOMPARE(form.pfMPCOrb->text(), path);
    // OpenFile() has written the field but not loaded yet. The load starts once the event loop
    // runs, which QTRY_COMPARE sees to.
    QVERIFY(form.Records().empty());
    QTRY_COMPARE(form.Panel1->text(), QStringLiteral("Done"));
    QCOMPARE(form.Records().size(), kCatalogue.size());
    QCOMPARE(form.pfNumber->text(), QStringLiteral("1"));
  }

  // A path given at start or dropped is loaded exactly as given: one longer than
  // the field does not load what the field holds of it, and one that ends with
  // a blank does not load the file without it. The field shows what it holds,
  // and a later click on Load reads the field as ever.
  void aPathFromOutsideIsLoadedExactlyAsGiven_data() {
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("statusAfterOpening");
    QTest::addColumn<QString>("nameAfterOpening");
    QTest::addColumn<QString>("nameAfterLoad");
    // The folder's own path is %1, and %2 the letters that make the whole path
    // 271 characters long; the file named by its first 255 is there too.
#if defined(Q_OS_WIN)
    // Windows drops the blanks at the end of a name: the path names cat.dat.
    const QString blankStatus = "Done";
    const QString blankName = "Trimmed";
#else
    const QString blankStatus = "No such file";
    const QString blankName = "";
#endif
    // Both ways in run through the same two paths, which makes four rows.
    for (const bool dropped : {false, true}) {
      const char* const way = dropped ? "dropped" : "given at start";
      QTest::addRow("271 characters, %s", way)
          << dropped << "%1/%2.DAT" << "Done" << "Whole" << "Prefix";
      QTest::addRow("a blank at the end, %s", way)
          << dropped << "%1/cat.dat " << blankStatus << blankName << "Trimmed";
    }
  }
  void aPathFromOutsideIsLoadedExactlyAsGiven() {
    QFETCH(bool, dropped);
    QFETCH(QString, given);
    QFETCH(QString, statusAfterOpening);
    QFETCH(QString, nameAfterOpening);
    QFETCH(QString, nameAfterLoad);
    TForm1& form = *form_;
    const QString folder = QDir(folder_->Path(QString())).absolutePath();
    // Fills the path up to 271 characters: the 1 is the slash and the 4 is ".DAT". With a folder
    // of 20 characters that makes 246 letters, and 20 + 1 + 246 + 4 = 271.
    const QString letters(271 - folder.size() - 1 - 4, u'x');
    const QString whole = folder + "/" + letters + ".DAT";
    // Holds when the folder's path is longer than 11 characters.
    QVERIFY(letters.size() < 255);
    folder_->WriteLines(whole.mid(folder.size() + 1), {CatalogueLine({.name = "Whole"})});
    // The first 255 characters lose the last 16, that is ".DAT" and 12 letters, so this file's
    // name is letters alone. It exists so that loading a cut path would succeed and show "Prefix"
    // instead of failing unnoticed. WriteLines() takes names inside the folder, hence mid().
    folder_->WriteLines(whole.left(255).mid(folder.size() + 1),
                        {CatalogueLine({.name = "Prefix"})});
    folder_->WriteLines("cat.dat", {CatalogueLine({.name = "Trimmed"})});
    // replace() changes the string it is called on, so it works on a copy. The rows without %2
    // pass through the second call unchanged.
    const QString path = QString(given).replace("%1", folder).replace("%2", letters);

    if (dropped) {
      Drag drag(form, form, Urls({QUrl::fromLocalFile(path)}));
      QVERIFY(drag.Hover());
      QVERIFY(drag.Drop());
    } else {
      form.OpenFile(FileSystemPath(path));
    }
    // The field holds at most 255 characters, so the long path is cut here although the whole of
    // it is loaded.
    QCOMPARE(form.pfMPCOrb->text(), path.left(255));
    QTRY_COMPARE(form.Panel1->text(), statusAfterOpening);
    QCOMPARE(form.pfName->text(), nameAfterOpening);
    // Scrolled to its end, the field shows the file's name.
    QCOMPARE(form.pfMPCOrb->cursorPosition(), form.pfMPCOrb->text().size());

    // Load goes by the field this time: the cut path finds "Prefix", and "cat.dat " finds
    // "Trimmed" because the blank at the end is dropped.
    form.btnLoadClick();
    QCOMPARE(form.Panel1->text(), QStringLiteral("Done"));
    QCOMPARE(form.pfName->text(), nameAfterLoad);
  }

  // A name that is no UTF-8 (a Latin-1 name) opens however it comes: Qt shows
  // its byte as U+FFFD, the window loads the file the system named.
  void aNameThatIsNoUtf8Opens_data() {
    QTest::addColumn<QString>("way");
    for (const char* way : {"argument", "drop", "dialog"}) QTest::newRow(way) << way;
  }
  void aNameThatIsNoUtf8Opens() {
#if defined(_WIN32)
    QSKIP("Windows names files in UTF-16, which Qt holds whole");
#else
    QFETCH(QString, way);
    TForm1& form = *form_;
    // The name is built from bytes, since a QString could not carry the lone byte E9 to the file
    // system. The escape ends at the dot, which is no hex digit.
    const std::string file = QFile::encodeName(folder_->Path(QString())).toStdString() +
                             "/caf\xE9.dat";
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line : kCatalogue) out << line << '\n';
    // Closed before the check, so that a failure in writing out the last bytes shows in the
    // stream's state.
    out.close();
    QVERIFY(out);
    const QString shown = folder_->Path(QStringLiteral("caf\uFFFD.dat"));

    if (way == u"argument") {
      // The path goes from argv to OpenFile() as a file system path, with no QString on the way
      // that would turn the byte into U+FFFD.
      const std::array<const char*, 2> argv = {"mpcorb-viewer", file.c_str()};
      form.OpenFile(CataloguePathArgument(ProgramArguments(2, argv.data())).value());
    } else if (way == u"drop") {
      // As a file manager offers it: the path's bytes percent-encoded.
      auto data = std::make_unique<QMimeData>();
      // Set as raw data because a URL made from a QString would already have lost the byte.
      // Percent-encoding writes it as %E9, and the slash is exempt so that the path keeps its
      // parts.
      data->setData(QStringLiteral("text/uri-list"),
                    "file://" + QByteArray::fromStdString(file).toPercentEncoding("/") + "\r\n");
      Drag drag(form, *form.pfName, std::move(data));
      QVERIFY(drag.Hover());
      QVERIFY(drag.Drop());
    } else {
      // The driver must be in place before the click, which returns once the dialog is answered
      // and the field filled. Here the load is a click of its own.
      const FileDialogDriver driver([&](QFileDialog& dialog) { Confirm(dialog, shown); });
      form.OvcAttachedButton1Click();
      QCOMPARE(form.pfMPCOrb->text(), shown);
      form.btnLoadClick();
    }
    QTRY_COMPARE(form.Panel1->text(), QStringLiteral("Done"));
    QCOMPARE(form.Records().size(), kCatalogue.size());
    QCOMPARE(form.pfName->text(), QStringLiteral("Examplia"));
    QCOMPARE(form.pfMPCOrb->text(), shown);

    // What the field shows names the same file.
    form.ShowRecord(-1);
    // The text in the field has U+FFFD where the file's name has another byte, so taken literally
    // it names no such file. The window has to connect that text with the path it was given.
    form.btnLoadClick();
    QCOMPARE(form.pfName->text(), QStringLiteral("Examplia"));
#endif
  }

  // A path that arrives while a command runs is loaded once that command has ended.
  void aFileOpenedDuringASearchLoadsAfterIt() {
    TForm1& form = *form_;
    PutRecords(form, {CatalogueLine({.number = "00007", .name = "Earlier"})});
    form.pfSearch->setText(QStringLiteral("7"));
    const QString path = WriteCatalogue();
    // A timer of 0 ms fires the next time events are handled, which is meant to be inside the
    // search started below.
    QTimer::singleShot(0, &form, [&] { form.OpenFile(FileSystemPath(path)); });
    form.btnSearchClick();
    QCOMPARE(form.Panel1->text(), QStringLiteral("Match found"));
    QCOMPARE(form.pfName->text(), QStringLiteral("Earlier"));
    // The one record is still the earlier one: the new path has waited, and the search's result
    // was not replaced under it.
    QCOMPARE(form.Records().size(), std::size_t{1});
    QTRY_COMPARE(form.Panel1->text(), QStringLiteral("Done"));
    QCOMPARE(form.Records().size(), kCatalogue.size());
  }

  void aDroppedFileIsWrittenIntoTheFileFieldAndLoaded_data() {
    QTest::addColumn<QString>("over");
    for (const char* name : {"pfSearch", "pfName", "btnLoad", "Panel1", "Form1"}) {
      QTest::newRow(name) << name;
    }
  }
  void aDroppedFileIsWrittenIntoTheFileFieldAndLoaded() {
    QFETCH(QString, over);
    TForm1& form = *form_;
    const QString path = WriteCatalogue();
    form.pfSearch->setText(QStringLiteral("kept"));
    // findChild() looks among the children and does not return the form itself, so Form1 is
    // handled apart.
    const QWidget* const target =
        over == u"Form1" ? &form : form.findChild<QWidget*>(over);
    QVERIFY(target != nullptr);
    Drag drag(form, *target, Urls({QUrl::fromLocalFile(path)}));
    QVERIFY(drag.Hover());
    QVERIFY(drag.Drop());
    QCOMPARE(form.pfMPCOrb->text(), path);
    QTRY_COMPARE(form.Panel1->text(), QStringLiteral("Done"));
    QCOMPARE(form.Records().size(), kCatalogue.size());
    // A line edit takes drops of its own by default. Over pfSearch the file must still go to the
    // file field and leave this text alone.
    QCOMPARE(form.pfSearch->text(), QStringLiteral("kept"));
  }

  // A file manager that offers to move the file must be told it was copied,
  // or it removes the file after the drop.
  void aDroppedFileIsCopiedNeverMoved_data() {
    QTest::addColumn<int>("offered");
    QTest::addColumn<bool>("taken");
    QTest::newRow("copy or move") << int(Qt::CopyAction | Qt::MoveAction) << true;
    QTest::newRow("move, link or copy") << int(Qt::MoveAction | Qt::LinkAction | Qt::CopyAction)
                                        << true;
    // With no copy on offer the window cannot answer "copied", so it has to refuse the drag.
    QTest::newRow("move only") << int(Qt::MoveAction) << false;
  }
  void aDroppedFileIsCopiedNeverMoved() {
    QFETCH(int, offered);
    QFETCH(bool, taken);
    TForm1& form = *form_;
    const QString path = WriteCatalogue();
    Drag drag(form, *form.pfName, Urls({QUrl::fromLocalFile(path)}),
              Qt::DropActions::fromInt(offered));
    // For the row that is refused the test ends here. For the others the answer must be a copy
    // both while hovering and at the drop, even where a move was offered too.
    QCOMPARE(drag.Hover(), taken);
    if (!taken) return;
    QCOMPARE(drag.Taken(), Qt::CopyAction);
    QVERIFY(drag.Drop());
    QCOMPARE(drag.Taken(), Qt::CopyAction);
    QTRY_COMPARE(form.Panel1->text(), QStringLiteral("Done"));
    QVERIFY(QFile::exists(path));
  }

  // Three kinds over three targets, nine rows. Two of the targets are line edits, which would take
  // plain text if left to themselves.
  void dropsThatNameNoLocalFileAreRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("over");
    for (const char* over : {"pfMPCOrb", "pfSearch", "Form1"}) {
      for (const char* kind : {"two files", "a remote URL", "text"}) {
        QTest::addRow("%s over %s", kind, over) << kind << over;
      }
    }
  }
  void dropsThatNameNoLocalFileAreRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, over);
    TForm1& form = *form_;
    const QString path = WriteCatalogue();
    std::unique_ptr<QMimeData> data;
    if (kind == u"two files") {
      data = Urls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(WriteCatalogue("b.DAT"))});
    } else if (kind == u"a remote URL") {
      data = Urls({QUrl(QStringLiteral("https://example.org/MPCORB.DAT"))});
    } else {
      data = std::make_unique<QMimeData>();
      // The text is the path of a file that exists, so it is refused for being text and not for
      // naming nothing.
      data->setText(path);
    }
    form.pfMPCOrb->setText(QStringLiteral("before"));
    const QWidget* const target = over == u"Form1" ? &form : form.findChild<QWidget*>(over);
    Drag drag(form, *target, std::move(data));
    QVERIFY(!drag.Hover());
    // Sent although the hover was refused: even then a drop must change nothing.
    drag.Drop();
    // A load would start later from the event loop, so the loop gets some time before the checks
    // that nothing happened.
    QTest::qWait(20);
    QCOMPARE(form.pfMPCOrb->text(), QStringLiteral("before"));
    QVERIFY(form.pfSearch->text().isEmpty());
    QVERIFY(form.Records().empty());
    QVERIFY(form.Panel1->text().isEmpty());
  }

  void aDragWhileACommandRunsIsRefused() {
    TForm1& form = *form_;
    form.pfMPCOrb->setText(WriteCatalogue());
    const QString other = WriteCatalogue(QStringLiteral("other.DAT"));
    // Starts as true, so the test fails if the timer does not fire during the load, instead of
    // passing without having tried the drag.
    bool takenDuringTheLoad = true;
    QTimer::singleShot(0, &form, [&] {
      Drag drag(form, *form.pfName, Urls({QUrl::fromLocalFile(other)}));
      takenDuringTheLoad = drag.Hover();
    });
    form.btnLoadClick();
    QVERIFY(!takenDuringTheLoad);
    QVERIFY(form.pfMPCOrb->text() != other);
    // The same drag is taken once the load has ended, so the refusal came from the running command
    // and not from the file or the target.
    Drag after(form, *form.pfName, Urls({QUrl::fromLocalFile(other)}));
    QVERIFY(after.Hover());
  }
};

// Makes the full QApplication that widgets need. The moc file is included below because the class
// with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(EntryAndOpeningTest)
#include "entry_and_opening_test.moc"
