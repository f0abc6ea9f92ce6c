#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace mpcorb {

// Windows' own Open dialog, the one every Windows program shows, modal to
// `owner`'s window, with the catalogue name filters. It opens in `folder` where
// that is not empty, with `fileName` in its name box. The path confirmed, with
// forward slashes as Qt writes paths, which need not name a file (its folder must
// exist); nothing where the user cancelled. Throws std::runtime_error where the
// dialog cannot be shown.
std::optional<QString> AskWindowsOpenDialog(QWidget& owner, const QString& folder,
                                            const QString& fileName);

}  // namespace mpcorb
