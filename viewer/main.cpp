// The viewer: one window, open until it is closed. The command line may name
// a catalogue, which is loaded once the window shows (a file manager's
// "Open With" does this); Qt's own options work as ever. Nothing is written.
#include <QApplication>
#include <QIcon>
#include <QLocale>

#include <optional>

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
  if (const std::optional<QString> path =
          mpcorb::CataloguePathArgument(QCoreApplication::arguments())) {
    form.OpenFile(*path);
  }
  return QApplication::exec();
}
