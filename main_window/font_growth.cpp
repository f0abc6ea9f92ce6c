#include "main_window/font_growth.h"

#include <QAbstractButton>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace mpcorb {
namespace {

constexpr double kDesignedPointSize = 8;
constexpr double kDesignedDesktopPointSize = 9;

// A caption's text as it shows: without the & that marks its key.
QString Shown(QString caption) { return caption.remove(QLatin1Char('&')); }

// What share more room `control` needs than its place gives: 1 where its text
// fits. A caption needs its width and its font's height; a button its text and
// its icon across, and a little more than a line high; a field a line of its font.
double Need(const QWidget& control) {
  const QFontMetrics metrics(control.font());
  double widthPx = 0, heightPx = 0;
  if (const auto* label = qobject_cast<const QLabel*>(&control)) {
    if (label->text().isEmpty() || label->wordWrap()) return 1;
    widthPx = metrics.horizontalAdvance(Shown(label->text())) + 2 * label->frameWidth();
    heightPx = metrics.height() + 2 * label->frameWidth();
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
    if (button->text().isEmpty()) return 1;
    constexpr int kSidePx = 4;
    widthPx = metrics.horizontalAdvance(Shown(button->text())) +
              (button->icon().isNull() ? 0 : button->iconSize().width() + kSidePx);
    heightPx = metrics.height() + kSidePx;
  } else if (qobject_cast<const QLineEdit*>(&control) != nullptr) {
    heightPx = metrics.height();
  } else {
    return 1;
  }
  return std::max({1.0, widthPx / std::max(1, control.width()),
                   heightPx / std::max(1, control.height())});
}

// The controls placed by hand: children of a widget without a layout, and theirs.
QList<QWidget*> PlacedControls(QWidget& parent) {
  QList<QWidget*> placed;
  if (parent.layout() != nullptr) return placed;
  for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow()) continue;
    placed << child;
    placed << PlacedControls(*child);
  }
  return placed;
}

}  // namespace

QFont WindowFont(const QFont& desktopFont) {
  QFont font = desktopFont;
  const double desktopPoints = desktopFont.pointSizeF() > 0 ? desktopFont.pointSizeF()
                                                            : kDesignedDesktopPointSize;
  font.setPointSizeF(
      std::max(kDesignedPointSize, kDesignedPointSize * desktopPoints / kDesignedDesktopPointSize));
  return font;
}

void GrowToItsFont(QWidget& window) {
  if (window.font().pointSizeF() <= kDesignedPointSize) return;
  const QList<QWidget*> placed = PlacedControls(window);
  double growth = 1;
  for (const QWidget* control : placed) {
    // Hidden, a panel's captions still need their room for when it opens.
    growth = std::max(growth, Need(*control));
  }
  if (growth <= 1) return;
  const auto grown = [growth](int length) {
    return static_cast<int>(std::ceil(length * growth));
  };
  for (QWidget* control : placed) {
    const QRect place = control->geometry();
    control->setGeometry(grown(place.x()), grown(place.y()), grown(place.width()),
                         grown(place.height()));
  }
  window.setFixedSize(grown(window.width()), grown(window.height()));
}

}  // namespace mpcorb
