// Where the game's windows sit on the screen and what their title bars offer.
#pragma once

class QSize;
class QWidget;

namespace tavelkorn {

// Before any window is made: where a window of this client size (in
// device-independent pixels) would not fit the primary screen's available
// area at the scale asked for (QT_SCALE_FACTOR=2 or a 192 dpi screen on a
// 1024 x 600 screen, say), the screen's scale is lowered to the largest
// quarter step that fits, frame included, and never below 1, so that every
// control and the status line stay on the screen. Scales of 1 or less, and
// Wayland, where the compositor scales, are left alone.
void FitScaleToScreen(QSize client);

// Centres a top-level window in its screen's available area as a whole, frame
// and title bar included: left = area width / 2 - outer width / 2, top the
// same way, in single precision. Along a way the window does not fit, it goes
// to the area's edge instead (left or top), so that its title bar is on the
// screen. Until the window manager has framed the window, the frame
// of `framedLike` (a window it has framed already) stands in for its own.
void CentreWhole(QWidget* window, const QWidget* framedLike = nullptr);

// Keeps a window centred as a whole at every showing: once the window
// manager's frame around it is known, it is centred again if that frame is not
// the one it was centred with. A fixed-size window is never full screen or
// maximized, even where a window manager offers that regardless of its hints:
// it goes back to its normal state at once. On Wayland, where a client cannot
// place itself, the compositor places it (a dialog lies over its parent).
void KeepCentred(QWidget* window, const QWidget* framedLike = nullptr);

}  // namespace tavelkorn
