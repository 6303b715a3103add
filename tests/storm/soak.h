// Long runs through the real main window.
#pragma once

namespace tavelkorn::storm {

// Twelve idle hours of ticks end at -32768; a long climb holds at 32767.
int ScoreEnds();
// Moves, a hundred options dialogs, the rules panel, the window closed. With
// growthBound > 0 the heap in use may grow by at most that many bytes (and the
// resident size by four times that) across the hundred dialogs.
int OptionsAndRules(long long growthBound);
// Accessible presses of the options button and the eye queued in one turn.
int QueuedPresses();
// A short storm on the program's own sound device and random source.
int RealDevices(long long events);

}  // namespace tavelkorn::storm
