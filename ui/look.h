// How the game's windows look where no picture covers them.
#pragma once

class QWidget;

namespace tavelkorn {

// Fills the window's background with white (the bands between the pictures,
// the dialog around its buttons).
void FillWhite(QWidget* window);

}  // namespace tavelkorn
