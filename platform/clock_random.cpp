#include "clock_random.h"

#include <chrono>

namespace tavelkorn {

ClockRandom::ClockRandom() { ClockRandom::Reseed(); }

double ClockRandom::Next() {
    // 32 random bits scaled into [0, 1): never reaches 1.
    return static_cast<double>(engine_()) * (1.0 / 4294967296.0);
}

// Nanoseconds from the clock, so two deals in the same instant of a double
// click still get different boards.
void ClockRandom::Reseed() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<unsigned>(now), static_cast<unsigned>(now >> 32)};
    engine_.seed(seq);
}

}  // namespace tavelkorn
