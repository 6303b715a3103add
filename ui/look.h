// How the game's windows look where no picture covers them.
#pragma once

#include "picture_lists.h"

class QScrollBar;
class QWidget;

namespace tavelkorn {

// Fills the window's background with white (the bands between the pictures,
// the dialog around its buttons).
void FillWhite(QWidget* window);

// The window's colours in that look: in the default look the desktop's own
// with the white background; in the high-contrast look black on white
// throughout (texts, the rules panel, its scroll bar, the selection in dark
// blue), whatever colours the desktop has.
void ApplyLook(QWidget* window, Look look);
// A scroll bar in that look: the style's own in the default look; in the
// high-contrast look a black handle and arrows in a black-framed white trough
// (the style's is light gray on lighter gray). Only the scroll bar's style
// sheet is set: one on the window would restyle every control in it.
void ApplyLook(QScrollBar* bar, Look look);

}  // namespace tavelkorn
