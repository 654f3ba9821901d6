#pragma once
// Where a top-level window stands when it is first shown.

class QWidget;

namespace ui {

// Centres `window` (a top-level widget, about to be shown or shown) on the
// available area of its screen, its frame and title bar included; a window
// taller or wider than the area keeps its frame's top left corner, and so
// its title bar, on the screen. While the window manager has not framed the
// window yet, the frame of another window shown, or else a title bar of
// the style's height, stands in for its own.
void centerOnScreen(QWidget& window);

} // namespace ui
