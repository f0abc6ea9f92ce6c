#include "desktop/saved_file.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QSaveFile>

#include "desktop/message_boxes.h"

namespace mpcorb {

bool SaveFileOrSay(QWidget& owner, const QString& path, QByteArrayView bytes, const QString& what) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(bytes.data(), bytes.size()) != bytes.size() || !file.commit()) {
    ShowErrorBox(&owner, what + QStringLiteral(" could not be saved to ") +
                             QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                             file.errorString());
    return false;
  }
  return true;
}

QByteArray PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return {};
  return bytes;
}

}  // namespace mpcorb
