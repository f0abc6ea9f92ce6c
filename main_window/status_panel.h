#pragma once

#include <QLabel>

namespace mpcorb {

// The status line along the window's bottom edge: a bevelled label that
// assistive tools know as a status bar, so that its text is read as the
// program's status rather than as one more caption.
class StatusPanel : public QLabel {
  Q_OBJECT

 public:
  explicit StatusPanel(QWidget* parent);
};

}  // namespace mpcorb
