#include "desktop/screen_area.h"

#include <QScreen>
#include <QWidget>

namespace mpcorb {

QRect MovedInto(QRect frame, const QRect& available) {
  if (frame.right() > available.right()) frame.moveRight(available.right());
  if (frame.bottom() > available.bottom()) frame.moveBottom(available.bottom());
  if (frame.left() < available.left()) frame.moveLeft(available.left());
  if (frame.top() < available.top()) frame.moveTop(available.top());
  return frame;
}

void MoveFrameInto(QWidget& window, const QRect& available) {
  const QRect frame = window.frameGeometry();
  // A position given by move() is the frame's.
  if (!available.contains(frame)) window.move(MovedInto(frame, available).topLeft());
}

void KeepOnItsScreen(QWidget& window) {
  if (const QScreen* screen = window.screen()) MoveFrameInto(window, screen->availableGeometry());
}

}  // namespace mpcorb
