// Where the game's windows sit on the screen and what their title bars offer.
#pragma once

#include <QMargins>

class QWidget;

namespace tavelkorn {

// The window manager's frame around a shown window, in the widgets' pixels:
// empty while it is not known (no window manager, or not framed yet).
QMargins FrameAround(const QWidget* window);

// Before a window is shown: the frame the window manager will put round it,
// as it tells it in _NET_FRAME_EXTENTS when asked with
// _NET_REQUEST_FRAME_EXTENTS (every EWMH window manager that offers that
// request). Empty where there is none, where the window system is not X11,
// or where no answer comes within a tenth of a second. Makes the window's
// native window.
QMargins AskFrameExtents(QWidget* window);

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
