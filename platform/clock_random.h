// The game's pseudo-random source: uniform draws, re-seeded from the clock.
#pragma once

#include <random>

#include "ports.h"

namespace tavelkorn {

class ClockRandom : public Random {
public:
    ClockRandom();
    double Next() override;
    void Reseed() override;

private:
    std::mt19937 engine_;
};

}  // namespace tavelkorn
