#pragma once

#include <QRect>

class QWidget;

namespace mpcorb {

// `frame` moved into `available` where it sticks out; where it is larger, its
// top left corner goes to the area's, so that the title bar stays within reach.
QRect MovedInto(QRect frame, const QRect& available);

// Moves `window`, frame and all, into `available` where it sticks out of it, as
// MovedInto places a frame.
void MoveFrameInto(QWidget& window, const QRect& available);

// MoveFrameInto the available area of the screen the window is on: for a
// window that has just grown.
void KeepOnItsScreen(QWidget& window);

}  // namespace mpcorb
