// What the command line asks before any window: the help and the version on
// standard output, an unknown option refused with 2, Qt's own options and a
// catalogue's path let through; and the real program answering --help with no
// display to open a window on.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>

#include "viewer/start_options.h"

using mpcorb::ReadStartOptions;
using mpcorb::StartRequest;
using Kind = mpcorb::StartRequest::Kind;

// Checks the answer to the command line at two levels. ReadStartOptions() is called directly on a
// table of arguments, and the kind of request and the start of its text are compared; then the
// built program is run as a child with no display, and its exit code and both streams are
// compared. Kind is made known to Qt's meta-type system so that it can be a column of the table.
Q_DECLARE_METATYPE(Kind)

class StartOptionsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Runs once, before the other slots. The version row expects exactly this name and number, while
  // the child process below reports its own MPCORB_VERSION.
  void initTestCase() {
    QCoreApplication::setApplicationName(QStringLiteral("mpcorb-viewer"));
    QCoreApplication::setApplicationVersion(QStringLiteral("0.1.0"));
  }

  // textStart is a prefix, not the whole text. The rows that simply start the viewer give none, so
  // for them the kind alone counts.
  void optionsAreReadAsQtReadsThem_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("textStart");
    // Qt names the program in the usage as it was started.
    const QString usage = QStringLiteral("Usage: ");
    QTest::newRow("nothing") << QStringList() << Kind::kStart << QString();
    QTest::newRow("a catalogue") << QStringList{"MPCORB.DAT"} << Kind::kStart << QString();
    QTest::newRow("--help") << QStringList{"--help"} << Kind::kHelp << usage;
    QTest::newRow("-h") << QStringList{"-h"} << Kind::kHelp << usage;
    QTest::newRow("--help-all") << QStringList{"--help-all"} << Kind::kHelp << usage;
    QTest::newRow("help after a path") << QStringList{"MPCORB.DAT", "--help"} << Kind::kHelp
                                       << usage;
    QTest::newRow("--version") << QStringList{"--version"} << Kind::kVersion
                               << QStringLiteral("mpcorb-viewer 0.1.0\n");
    // -platform and -qwindowgeometry take the next argument as their value and -reverse takes
    // none. All three must pass, though they are not the viewer's own options.
    QTest::newRow("Qt's options") << QStringList{"-platform", "offscreen", "-reverse",
                                                 "-qwindowgeometry", "640x480", "MPCORB.DAT"}
                                  << Kind::kStart << QString();
    QTest::newRow("Qt's with its value joined") << QStringList{"-style=fusion"} << Kind::kStart
                                                << QString();
    QTest::newRow("the site") << QStringList{"--site", "7.5,47,400"} << Kind::kStart << QString();
    QTest::newRow("the site joined") << QStringList{"--site=7.5,47,400"} << Kind::kStart
                                     << QString();
    // Behind -- even --help is a file's name, so the viewer starts.
    QTest::newRow("a file named --help after --")
        << QStringList{"--", "--help"} << Kind::kStart << QString();
    QTest::newRow("unknown") << QStringList{"--frobnicate"} << Kind::kFault
                             << QStringLiteral(
                                    "mpcorb-viewer: Unknown option 'frobnicate'.\n"
                                    "mpcorb-viewer --help lists the options.\n");
    QTest::newRow("the site with no value")
        << QStringList{"--site"} << Kind::kFault
        << QStringLiteral("mpcorb-viewer: Missing value after '--site'.\n");
  }

  void optionsAreReadAsQtReadsThem() {
    QFETCH(QStringList, arguments);
    QFETCH(Kind, kind);
    QFETCH(QString, textStart);
    // The list must begin with the program, as argv does; without it the first real argument would
    // be taken for the name.
    arguments.prepend(QStringLiteral("/usr/bin/mpcorb-viewer"));
    const StartRequest request = ReadStartOptions(arguments);
    QCOMPARE(request.kind, kind);
    QVERIFY2(request.text.startsWith(textStart), qPrintable(request.text));
    if (kind == Kind::kHelp) {
      QVERIFY(request.text.contains(QStringLiteral(" [options] [file]\n")));
      QVERIFY(request.text.contains(QStringLiteral("--site <LON,LAT,HEIGHT>")));
      // Qt's options are accepted but not listed. This holds for --help-all too, since its row
      // goes through the same checks.
      QVERIFY(!request.text.contains(QStringLiteral("platform")));
    }
  }

  // xcb with no display would abort in making the window's application.
  void theProgramAnswersWithNoDisplay_data() {
    // Help and version answer on standard output with 0, a wrong option on standard error with 2.
    // An empty text in a row means that this stream must stay empty.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << QStringLiteral("mpcorb-viewer " MPCORB_VERSION "\n") << QString();
    QTest::newRow("--help") << QStringList{"--help"} << 0 << QStringLiteral("Usage: ")
                            << QString();
    QTest::newRow("unknown") << QStringList{"--frobnicate"} << 2 << QString()
                             << QStringLiteral("mpcorb-viewer: Unknown option 'frobnicate'.\n");
  }

  void theProgramAnswersWithNoDisplay() {
#ifdef Q_OS_WIN
    QSKIP("a program of the graphical subsystem has no console to answer on");
#endif
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    QProcess viewer;
    // Starts from the test's own environment, so that the program still finds its libraries, and
    // takes away both ways to a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    viewer.setProcessEnvironment(environment);
    viewer.start(QStringLiteral(MPCORB_VIEWER), arguments);
    // Also false if the program could not be started, so a wrong path fails here and not in the
    // comparisons below.
    QVERIFY(viewer.waitForFinished(20000));
    // An abort counts as a crash exit, so it is caught before the exit code is read.
    QCOMPARE(viewer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(viewer.exitCode(), exitCode);
    const QString out = QString::fromLocal8Bit(viewer.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(viewer.readAllStandardError());
    // startsWith() accepts any text when the expected one is empty, so that case needs its own
    // check. For --frobnicate it makes sure that nothing reaches standard output.
    QVERIFY2(out.startsWith(output) && (output.isEmpty() ? out.isEmpty() : true),
             qPrintable(out));
    QVERIFY2(err.startsWith(errors) && (errors.isEmpty() ? err.isEmpty() : true),
             qPrintable(err));
  }
};

// Makes a QCoreApplication without a GUI, so this test itself needs no display either.
QTEST_GUILESS_MAIN(StartOptionsTest)
#include "start_options_test.moc"
