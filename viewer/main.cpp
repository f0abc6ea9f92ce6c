// The viewer: one window, open until it is closed. The command line may name
// a catalogue, which is loaded once the window shows (a file manager's
// "Open With" does this), and "--site SITE" the Position part's site for this
// run, in place of the one kept ("48.14N 11.57E 520m", LON,LAT,HEIGHT); Qt's
// own options work as ever. "--help" and "--version" answer on standard output
// with no window and no display; an unknown option ends with 2. The program
// reads the catalogue and writes nothing but what the user saves (a table of
// places, a picture, a plot) to the file the user names, and the site and time
// zone the user sets in the Position part, to the user's settings file: no
// other settings, not even those Qt's file dialogs keep (see the dialogs'
// making).
#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QLocale>

#include <cstdio>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/file_system_path.h"
#include "desktop/kept_choices.h"
#include "desktop/qt_translations.h"
#include "main_window/main_window.h"
#include "viewer/start_arguments.h"
#include "viewer/start_options.h"

int main(int argc, char* argv[]) {
  QCoreApplication::setApplicationName(QStringLiteral("mpcorb-viewer"));
  QCoreApplication::setApplicationVersion(QStringLiteral(MPCORB_VERSION));
  {
    // The options are read before the window's application is made, which
    // needs a display: without one, --help still answers.
    const QCoreApplication reading(argc, argv);
    const mpcorb::StartRequest request = mpcorb::ReadStartOptions(QCoreApplication::arguments());
    if (request.kind != mpcorb::StartRequest::Kind::kStart) {
      const bool fault = request.kind == mpcorb::StartRequest::Kind::kFault;
      std::fputs(request.text.toLocal8Bit().constData(), fault ? stderr : stdout);
      return fault ? 2 : 0;
    }
  }
  QApplication application(argc, argv);
  mpcorb::LoadQtTranslations(application, QLocale::system());
  QGuiApplication::setDesktopFileName(QStringLiteral("mpcorb-viewer"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/mpcorb-viewer.png")));
  mpcorb::TForm1 form;
  form.KeepChoicesIn(mpcorb::KeptChoices());
  form.show();
  const std::vector<std::filesystem::path> arguments = mpcorb::ProgramArguments(argc, argv);
  if (const std::optional<std::string> site = mpcorb::SiteArgument(arguments)) {
    form.SetStartSite(QString::fromStdString(*site));
  }
  if (std::optional<std::filesystem::path> path = mpcorb::CataloguePathArgument(arguments)) {
    form.OpenFile(std::move(*path));
  }
  return QApplication::exec();
}
