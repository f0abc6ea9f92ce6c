#include "main_window/status_panel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace mpcorb {
namespace {

// A status bar whose name is the status text, as a label's name is its text;
// the label already tells assistive tools when that text changes.
class AccessibleStatusPanel : public QAccessibleWidget {
 public:
  explicit AccessibleStatusPanel(StatusPanel* panel)
      : QAccessibleWidget(panel, QAccessible::StatusBar) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return static_cast<const QLabel*>(widget())->text();
    }
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* MakeAccessibleStatusPanel(const QString& className, QObject* object) {
  if (className != QLatin1StringView(StatusPanel::staticMetaObject.className())) return nullptr;
  // Qt's accessibility cache takes ownership of the interface.
  return new AccessibleStatusPanel(static_cast<StatusPanel*>(object));
}

}  // namespace

StatusPanel::StatusPanel(QWidget* parent) : QLabel(parent) {
  static const bool kInstalled = [] {
    QAccessible::installFactory(&MakeAccessibleStatusPanel);
    return true;
  }();
  static_cast<void>(kInstalled);
}

}  // namespace mpcorb
