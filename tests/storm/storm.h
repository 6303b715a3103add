// The seeded event storm over both windows.
#pragma once

#include <cstdint>

#include "ports.h"

namespace tavelkorn::storm {

struct StormSettings {
    std::uint64_t seed = 1;
    long long events = 100000;  // at least this many events are delivered
    bool progress = false;      // a line every 10 000 events
    int stallSeconds = 60;      // no event for this long: a hang, reported
};

// Runs the storm; 0 when every check held, 1 (with the seed and the last
// events printed) at the first broken one. With no sound device and random
// source given, a silent one that checks the cue names and a seeded one.
int RunStorm(const StormSettings& settings, Sound* sound = nullptr, Random* random = nullptr);

}  // namespace tavelkorn::storm
