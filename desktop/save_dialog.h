#pragma once

#include <QString>

#include <optional>
#include <span>

#include "desktop/file_dialog_filters.h"

class QFileDialog;
class QWidget;

namespace mpcorb {

// What a Save dialog asks: its object name (for tests), title, name filters,
// the suffix a name typed without one gets, and the name it offers.
struct SaveDialogText {
  const char* objectName;
  const char* title;
  std::span<const NameFilter> filters;
  const char* defaultSuffix;
  const char* fileName;
};

// The path the user names to save to, or nothing where they cancel. On the
// windows platform it is Windows' own Save dialog, whose failure to show is
// reported in a message box; elsewhere Qt's own, made in `kept` on first use
// and kept, with its history, while `owner` lives. Neither writes its state
// anywhere.
std::optional<QString> AskSavePath(QWidget& owner, QFileDialog*& kept, const SaveDialogText& text);

}  // namespace mpcorb
