/*
 * Turns the command line into one of four outcomes without printing or exiting: the parser is told
 * every accepted option, the arguments are parsed once, and the result is tested for a fault, then
 * help, then version. What is left means a normal start. The value of --site and the file name are
 * not handed back; they are declared so that they parse and appear in the help.
 */
#include "viewer/start_options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <array>

namespace mpcorb {
namespace {

// Qt's own options, which QGuiApplication and QApplication take out of the
// arguments once they are made: known here so that they pass, and not shown.
constexpr std::array kQtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",    "session",       "display", "geometry",
    "style",    "stylesheet",         "qmljsdebugger", "name",    "title",
    "visual"};
constexpr std::array kQtOptionsAlone = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The value name is what makes the parser take a following word: without it, "offscreen" in
// "-platform offscreen" would count as the positional file.
QCommandLineOption HiddenOption(const char* name, bool withValue) {
  QCommandLineOption option(QString::fromLatin1(name));
  if (withValue) option.setValueName(QStringLiteral("value"));
  option.setFlags(QCommandLineOption::HiddenFromHelp);
  return option;
}

}  // namespace

StartRequest ReadStartOptions(const QStringList& arguments) {
  QCommandLineParser parser;
  // "-platform offscreen" as Qt writes its options, "--site" as ours.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      QStringLiteral("A viewer of the Minor Planet Center's MPCORB orbit catalogue."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  parser.addOption(QCommandLineOption(
      QStringLiteral("site"),
      QStringLiteral("The Position part's site: degrees east and north, metres high."),
      QStringLiteral("LON,LAT,HEIGHT")));
  parser.addPositionalArgument(QStringLiteral("file"),
                               QStringLiteral("The catalogue to load, as MPCORB.DAT."),
                               QStringLiteral("[file]"));
  for (const char* name : kQtOptionsWithValue) parser.addOption(HiddenOption(name, true));
  for (const char* name : kQtOptionsAlone) parser.addOption(HiddenOption(name, false));

  // An empty list has no element 0 to read, hence the fixed name; otherwise "/opt/bin/viewer"
  // gives "viewer".
  const QString program =
      arguments.isEmpty() ? QStringLiteral("mpcorb-viewer") : QFileInfo(arguments[0]).fileName();
  // parse() reports failure, where process() would print and end the program itself. A fault wins
  // over help: "--help --bogus" ends here.
  if (!parser.parse(arguments)) {
    return {StartRequest::Kind::kFault, program + QStringLiteral(": ") + parser.errorText() +
                                            QStringLiteral("\n") + program +
                                            QStringLiteral(" --help lists the options.\n")};
  }
  // --help-all, which the parser adds beside --help, gives the same text: Qt's
  // options are Qt's to document.
  if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
    return {StartRequest::Kind::kHelp, parser.helpText()};
  }
  // Reached only without a help option, so "--help --version" prints the help. Name and version
  // come from QCoreApplication, so they must be set before this call.
  if (parser.isSet(version)) {
    return {StartRequest::Kind::kVersion, QCoreApplication::applicationName() +
                                              QStringLiteral(" ") +
                                              QCoreApplication::applicationVersion() +
                                              QStringLiteral("\n")};
  }
  // The defaults stand: kStart with empty text.
  return {};
}

}  // namespace mpcorb
