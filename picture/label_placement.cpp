#include "picture/label_placement.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mpcorb {
namespace {

// Between a mark and its name, and the farther rings tried where the near one is full.
constexpr std::array<double, 3> kGapsPx = {3, 10, 20};

}  // namespace

bool LabelPlacement::Free(const QRectF& box) const {
  return std::none_of(taken_.begin(), taken_.end(),
                      [&box](const QRectF& taken) { return taken.intersects(box); });
}

QRectF LabelPlacement::MovedInside(QRectF box) const {
  box.moveLeft(std::clamp(box.left(), picture_.left(), picture_.right() - box.width()));
  box.moveTop(std::clamp(box.top(), picture_.top(), picture_.bottom() - box.height()));
  return box;
}

bool LabelPlacement::ReserveIfFree(const QRectF& box) {
  if (!picture_.contains(box) || !Free(box)) return false;
  Reserve(box);
  return true;
}

std::optional<QRectF> LabelPlacement::Place(QPointF anchor, double markRadiusPx,
                                            const QSizeF& sizePx) {
  if (sizePx.width() > picture_.width() || sizePx.height() > picture_.height()) return {};
  const double w = sizePx.width(), h = sizePx.height();
  for (const double gap : kGapsPx) {
    const double reach = markRadiusPx + gap;
    // Upper right first, as names are read; then the other corners, then the sides.
    const std::array<QPointF, 8> corners = {
        QPointF(reach, -reach - h),         QPointF(reach, reach),
        QPointF(-reach - w, -reach - h),    QPointF(-reach - w, reach),
        QPointF(reach, -h / 2),             QPointF(-reach - w, -h / 2),
        QPointF(-w / 2, -reach - h),        QPointF(-w / 2, reach)};
    for (const QPointF& corner : corners) {
      const QRectF box = MovedInside(QRectF(anchor + corner, sizePx));
      // Moved inside far from its mark, a name would name another place.
      const QPointF nearest(std::clamp(anchor.x(), box.left(), box.right()),
                            std::clamp(anchor.y(), box.top(), box.bottom()));
      const QPointF off = nearest - anchor;
      if (std::max(std::abs(off.x()), std::abs(off.y())) > markRadiusPx + kGapsPx.back() + 1) {
        continue;
      }
      if (Free(box)) {
        Reserve(box);
        return box;
      }
    }
  }
  return {};
}

}  // namespace mpcorb
