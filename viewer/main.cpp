// The viewer: one window, open until it is closed. The command line may name
// a catalogue, which is loaded once the window shows (a file manager's
// "Open With" does this); Qt's own options work as ever. The program reads the
// catalogue and writes nothing: no settings, not even those Qt's file dialog
// keeps (see the dialog's making).
#include <QApplication>
#include <QIcon>
#include <QLocale>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <utility>

#include "viewer/main_window.h"
#include "viewer/qt_translations.h"
#include "viewer/start_arguments.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  mpcorb::LoadQtTranslations(application, QLocale::system());
  QGuiApplication::setDesktopFileName(QStringLiteral("mpcorb-viewer"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/mpcorb-viewer.png")));
  mpcorb::TForm1 form;
  form.show();
  const std::span<const char* const> arguments(argv, static_cast<std::size_t>(argc));
  if (std::optional<std::filesystem::path> path = mpcorb::CataloguePathArgument(arguments)) {
    form.OpenFile(std::move(*path));
  }
  return QApplication::exec();
}
