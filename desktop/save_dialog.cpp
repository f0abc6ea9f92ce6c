#include "desktop/save_dialog.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QSettings>
#include <QStringList>

#include <exception>

#include "desktop/message_boxes.h"
#if defined(_WIN32)
#include "desktop/windows_file_dialog.h"
#endif

namespace mpcorb {

std::optional<QString> AskSavePath(QWidget& owner, QFileDialog*& kept, const SaveDialogText& text) {
#if defined(_WIN32)
  // Qt's dialog would write its history to the registry.
  if (QGuiApplication::platformName() == QStringLiteral("windows")) {
    try {
      return AskWindowsSaveDialog(owner, QString::fromLatin1(text.title), text.filters,
                                  QString::fromLatin1(text.defaultSuffix),
                                  QString::fromLatin1(text.fileName));
    } catch (const std::exception& failure) {
      ShowErrorBox(&owner, QString::fromLocal8Bit(failure.what()));
      return std::nullopt;
    }
  }
#endif
  if (kept == nullptr) {
    // As the open dialog: Qt's dialog keeps its history where nothing can be written.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
    kept = new QFileDialog(&owner, QString::fromLatin1(text.title));
    kept->setObjectName(QString::fromLatin1(text.objectName));
    kept->setAcceptMode(QFileDialog::AcceptSave);
    kept->setOption(QFileDialog::DontUseNativeDialog);
    kept->setNameFilters(QtNameFilters(text.filters));
    kept->setDefaultSuffix(QString::fromLatin1(text.defaultSuffix));
    kept->selectFile(QString::fromLatin1(text.fileName));
  }
  if (kept->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = kept->selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.first();
}

}  // namespace mpcorb
