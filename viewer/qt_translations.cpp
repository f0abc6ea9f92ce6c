#include "viewer/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace mpcorb {

bool LoadQtTranslations(QCoreApplication& application, const QLocale& locale) {
  // Owned by the application, which uses it until it ends.
  auto* const translator = new QTranslator(&application);
  // "qt" gathers the catalogues of every Qt module, qtbase's among them.
  if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace mpcorb
