#pragma once

#include <QString>

#include <optional>
#include <span>

#include "desktop/file_dialog_filters.h"

class QWidget;

// Windows' own Open and Save dialogs, the ones every Windows program shows,
// modal to the owner's window. Qt's QFileDialog is not used there: it reads and
// writes its state in the registry.
namespace mpcorb {

// The Open dialog with the catalogue name filters. It opens in `folder` where
// that is not empty, with `fileName` in its name box. The path confirmed, with
// forward slashes as Qt writes paths, which need not name a file (its folder must
// exist); nothing where the user cancelled. Throws std::runtime_error where the
// dialog cannot be shown.
std::optional<QString> AskWindowsOpenDialog(QWidget& owner, const QString& folder,
                                            const QString& fileName);

// The Save dialog, titled `title`, with `filters`, offering `fileName`; a name
// typed without an extension gets `defaultSuffix`, and the dialog asks before a
// file is replaced. The path confirmed, with forward slashes; nothing where the
// user cancelled. Throws std::runtime_error where the dialog cannot be shown.
std::optional<QString> AskWindowsSaveDialog(QWidget& owner, const QString& title,
                                            std::span<const NameFilter> filters,
                                            const QString& defaultSuffix,
                                            const QString& fileName);

}  // namespace mpcorb
