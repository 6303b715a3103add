// Write access to the rules' state, for tests and benchmarks that set up a
// position directly. The game itself never includes this.
#pragma once

#include "declars.h"

namespace tavelkorn {

struct StateForTests {
    static GameState& Of(declars& game) { return game; }
};

inline GameState& Edit(declars& game) { return StateForTests::Of(game); }

}  // namespace tavelkorn
