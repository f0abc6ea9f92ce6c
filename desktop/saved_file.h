#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QImage;
class QWidget;

namespace mpcorb {

// Writes `bytes` to `path` whole or not at all (QSaveFile); where it fails,
// says so in an error box over `owner`: "The table could not be saved to
// PATH: REASON", `what` being "The table". False where it failed.
bool SaveFileOrSay(QWidget& owner, const QString& path, QByteArrayView bytes, const QString& what);

// The image as the bytes of a PNG file; empty where it cannot be encoded.
QByteArray PngBytes(const QImage& image);

}  // namespace mpcorb
