// The command line: --help and --version, in the player's language, answered
// before any window or display is thought of.
#pragma once

#include <optional>

namespace tavelkorn {

// With no argument, nothing: the game starts. Otherwise the arguments are
// read with an application object of their own, gone when this returns:
// --help prints the usage, --version the name and version, anything else one
// line on stderr; the status the program is to exit with then (0, or 2 for a
// wrong argument). Nothing is returned for no argument at all.
std::optional<int> AnswerCommandLine(int argc, char** argv);

}  // namespace tavelkorn
