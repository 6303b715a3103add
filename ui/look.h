// How the game's windows look where no picture covers them.
#pragma once

#include "picture_lists.h"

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

}  // namespace tavelkorn
