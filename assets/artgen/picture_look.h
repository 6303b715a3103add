// The looks every picture comes in: the game's own, and a high-contrast one
// for players who need plain shapes and strong contrast to read the board.
#pragma once

namespace artgen {

enum class Look { Default, HighContrast };

}  // namespace artgen
