// Where the game's windows sit on the screen and what their title bars offer.
#pragma once

class QWidget;

namespace tavelkorn {

// Centres a top-level window on its screen as a whole, frame and title bar
// included: left = screen width / 2 - outer width / 2, top the same way, in
// single precision. Until the window manager has framed the window, the frame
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
