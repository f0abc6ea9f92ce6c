#include "desktop/kept_choices.h"

#include <QFileInfo>
#include <QSettings>

#include <utility>

namespace mpcorb {
namespace {

const QString kSiteKey = QStringLiteral("Position/site");
const QString kTimeZoneKey = QStringLiteral("Position/timeZone");

QString UserFile() {
  // Only its name is asked: a QSettings that is not written to writes nothing.
  const QSettings settings(QSettings::IniFormat, QSettings::UserScope,
                           QStringLiteral("mpcorb-viewer"), QStringLiteral("mpcorb-viewer"));
  return settings.fileName();
}

}  // namespace

KeptChoices::KeptChoices() : path_(UserFile()) {}

KeptChoices::KeptChoices(QString path) : path_(std::move(path)) {}

KeptChoices::Values KeptChoices::Read() const {
  // A folder in the file's place reads as an empty file to QSettings.
  if (QFileInfo(path_).isDir()) return {};
  const QSettings settings(path_, QSettings::IniFormat);
  if (settings.status() != QSettings::NoError) return {};
  const QVariant site = settings.value(kSiteKey);
  const QVariant timeZone = settings.value(kTimeZoneKey);
  const auto text = [](const QVariant& value) {
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
  };
  return {text(site), text(timeZone)};
}

bool KeptChoices::WriteSite(const QString& text) const { return Write(kSiteKey, text); }

bool KeptChoices::WriteTimeZone(const QString& name) const { return Write(kTimeZoneKey, name); }

bool KeptChoices::Write(const QString& key, const QString& value) const {
  if (QFileInfo(path_).isDir()) return false;
  QSettings settings(path_, QSettings::IniFormat);
  // A file that holds junk is written afresh, its junk gone.
  if (settings.status() == QSettings::FormatError) settings.clear();
  settings.setValue(key, value);
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace mpcorb
