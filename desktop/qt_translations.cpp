#include "desktop/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace mpcorb {

bool LoadQtTranslations(QCoreApplication& application, const QLocale& locale) {
  // Owned by the application, which uses it until it ends.
  auto* const translator = new QTranslator(&application);
  // qtbase's catalogue holds every text the window shows of Qt. A few languages
  // have none, only a whole catalogue of their own named "qt". "qt" is not asked
  // first: in the other languages it only gathers the catalogues of every Qt
  // module, and fails where one of them is missing, as beside the Windows program.
  const QString folder = QtTranslationsFolder();
  const bool loaded =
      translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder) ||
      translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"), folder);
  return loaded && QCoreApplication::installTranslator(translator);
}

QString QtTranslationsFolder() {
#if defined(_WIN32)
  return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
#else
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

}  // namespace mpcorb
