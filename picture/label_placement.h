#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace mpcorb {

// Where the names of the picture go: each beside its mark, inside the picture,
// clear of the marks and of the names already placed. Names are placed in the
// order they are asked for, so the more important come first and a name with no
// room left is left out.
class LabelPlacement {
 public:
  explicit LabelPlacement(const QRectF& pictureRect) : picture_(pictureRect) {}

  // Space no name may cover: a mark, or a guide's box.
  void Reserve(const QRectF& box) { taken_.push_back(box); }
  // Reserves `box` where it lies inside the picture and clear of what is
  // taken, for a guide that is left out where it does not fit.
  bool ReserveIfFree(const QRectF& box);

  // A box of `sizePx` beside the mark at `anchor` of `markRadiusPx`: the first
  // of the places round it that, moved inside the picture where it would cross
  // the edge, covers nothing taken; none where every place does.
  std::optional<QRectF> Place(QPointF anchor, double markRadiusPx, const QSizeF& sizePx);

 private:
  bool Free(const QRectF& box) const;
  QRectF MovedInside(QRectF box) const;

  QRectF picture_;
  std::vector<QRectF> taken_;
};

}  // namespace mpcorb
