#pragma once

class QFont;
class QWidget;

namespace mpcorb {

// The window's font: 8 points where the desktop's is 9, the size the window's
// places were drawn for, and larger in step where the desktop's is larger.
QFont WindowFont(const QFont& desktopFont);

// Grows a window placed control by control, without layouts, where its font is
// larger than the 8 points it was drawn for and needs more room than the places
// give: every place and size of the window's controls, of the controls of its
// panels and of the window itself, by the largest share any caption, button or
// line of text lacks. At 8 points, whatever the font's family measures, the
// window keeps its places as drawn.
void GrowToItsFont(QWidget& window);

}  // namespace mpcorb
