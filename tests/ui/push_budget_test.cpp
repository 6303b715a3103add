// The share of a burst of on-screen pictures spent pushing them to the window
// system, on a simulated clock: a fast window system gets every picture, one
// that paces frames gets some and never holds the burst up.
#include <gtest/gtest.h>

#include <chrono>

#include "push_budget.h"

namespace tavelkorn {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Burst {
    int pushed = 0;
    Clock::duration took{};  // painting and pushing, from the first picture to the last
};

// Paints `pictures` one after the other (10 us each) starting at `start`;
// every push allowed takes push(n) for the n-th push.
template <class PushTime>
Burst Paint(PushBudget& budget, Clock::time_point& now, int pictures, PushTime push) {
    Burst burst;
    const Clock::time_point start = now;
    for (int i = 0; i < pictures; ++i) {
        now += 10us;
        if (budget.Earn(now)) {
            now += push(burst.pushed++);
            budget.Spend(push(burst.pushed - 1), now);
        }
    }
    burst.took = now - start;
    return burst;
}

PushBudget TheSurfaces() { return PushBudget(1500us, 20ms, 500ms); }

TEST(PushBudget, AFastWindowSystemGetsEveryPicture) {
    PushBudget budget = TheSurfaces();
    Clock::time_point now{1h};
    const Burst flash = Paint(budget, now, 990, [](int) { return 300us; });
    EXPECT_EQ(flash.pushed, 990);
}

TEST(PushBudget, APacedWindowSystemGetsSomeAndTheFlashStaysShort) {
    struct Case {
        const char* what;
        Clock::duration frame;
    };
    for (const Case c : {Case{"60 Hz", 16700us}, Case{"30 Hz", 33300us}, Case{"a slow 5 Hz", 200ms}}) {
        PushBudget budget = TheSurfaces();
        Clock::time_point now{1h};
        const Burst flash = Paint(budget, now, 990, [&](int) { return c.frame; });
        EXPECT_LE(flash.took, 1600ms + c.frame) << c.what;  // 990 x 1.5 ms, the saved 20 ms, one push
        EXPECT_GE(flash.pushed, static_cast<int>(1400ms / c.frame)) << c.what;  // pushed all along
    }
}

TEST(PushBudget, OneStallIsPaidOffAndAnIdleSpellStartsAfresh) {
    PushBudget budget = TheSurfaces();
    Clock::time_point now{1h};
    // the first push stalls for a second: the rest of this burst is skipped
    Burst flash =
        Paint(budget, now, 100, [](int n) { return n == 0 ? Clock::duration(1s) : Clock::duration(300us); });
    EXPECT_EQ(flash.pushed, 1);
    EXPECT_LE(flash.took, 1100ms);
    // a burst right after it is still paying
    flash = Paint(budget, now, 10, [](int) { return 300us; });
    EXPECT_EQ(flash.pushed, 0);
    // after half a second without pictures a new burst is pushed in full again
    now += 600ms;
    flash = Paint(budget, now, 10, [](int) { return 300us; });
    EXPECT_EQ(flash.pushed, 10);
}

}  // namespace
}  // namespace tavelkorn
