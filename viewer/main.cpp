// The viewer: one window, open until it is closed. Nothing is read from the
// command line beyond Qt's own options, and nothing is written.
#include <QApplication>
#include <QIcon>
#include <QLocale>

#include "viewer/main_window.h"
#include "viewer/qt_translations.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  mpcorb::LoadQtTranslations(application, QLocale::system());
  QGuiApplication::setDesktopFileName(QStringLiteral("mpcorb-viewer"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/mpcorb-viewer.png")));
  mpcorb::TForm1 form;
  form.show();
  return QApplication::exec();
}
