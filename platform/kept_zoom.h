// The one thing the game keeps between runs: the player's zoom, in
// $XDG_CONFIG_HOME/tavelkorns-game/tavelkorns-game.conf (~/.config when that
// is not set), an INI file Qt's QSettings reads and writes.
#pragma once

#include <QString>

namespace tavelkorn::kept_zoom {

// The zooms the game knows: quarter steps from 50 to 400 %.
inline constexpr double kSmallest = 0.5, kLargest = 4.0;

// The settings file.
QString File();
// The zoom kept by the last run, or 1 (100 %) where there is none. A file that
// is not a regular file (a folder, a pipe: never opened), cannot be read, or
// holds no zoom the game knows (not a quarter step from 50 to 400 %) gives
// 1 and one line on stderr.
double Read();
// Keeps the zoom for the next run. A file that cannot be written is said once
// on stderr a run; the game plays on.
void Write(double zoom);

}  // namespace tavelkorn::kept_zoom
