// Write access to the rules' state, for tests and benchmarks that set up a
// position directly. The game itself never includes this.
#pragma once

#include "rules.h"

namespace tavelkorn {

struct StateForTests {
    static GameState& Of(Rules& game) { return game; }
};

inline GameState& Edit(Rules& game) { return StateForTests::Of(game); }

}  // namespace tavelkorn
