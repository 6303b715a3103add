// Closing a dialog on Wayland without leaving the keyboard behind with it.
#pragma once

class QWidget;

namespace tavelkorn {

// On Wayland, takes a window's picture off the screen (commits an empty
// surface) just before Qt destroys the window's surface as it hides it. A
// compositor may go on showing a window destroyed while on screen as it fades
// it out, and Weston keeps the keyboard with such a window until the fade
// ends, so the keys pressed in that time reach no window. A window taken off
// the screen first is not faded: the keyboard goes back to the window under
// it (the game) at once. Does nothing on other platforms.
void UnmapBeforeHiding(QWidget* window);

}  // namespace tavelkorn
