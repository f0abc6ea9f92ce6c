#pragma once

#include <QString>

class QWidget;

namespace mpcorb {

// The caption of the program's message boxes: the program file's name without
// its folder and extension.
QString ApplicationTitle();

// The modal box a failure is reported in: error icon, one OK button.
void ShowErrorBox(QWidget* parent, const QString& text);

// The modal plain message box: no icon, one OK button.
void ShowPlainMessage(QWidget* parent, const QString& text);

}  // namespace mpcorb
