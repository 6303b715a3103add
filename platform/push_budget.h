// How much of a burst of on-screen drawing may wait for the window system.
// Every picture painted earns a share of pushing time, saved up to a most;
// a picture is pushed only while there is time in hand, and the push costs
// what it took. Where the window system takes a frame at once, every picture
// is pushed; where it makes the painter wait (a compositor pacing frames), the
// pictures in between are skipped, so a burst of n pictures spends at most
// n shares pushing (plus the saved-up most and one slow push).
#pragma once

#include <algorithm>
#include <chrono>

namespace tavelkorn {

class PushBudget {
public:
    using Duration = std::chrono::steady_clock::duration;

    PushBudget(Duration share, Duration most, Duration idle)
        : share_(share), most_(most), idle_(idle), credit_(most) {}

    // Whether `now` starts a new burst: nothing was painted for the idle spell.
    bool Idle(std::chrono::steady_clock::time_point now) const { return now - last_ >= idle_; }

    // A picture was painted at `now`: may it be pushed? After an idle spell
    // (a new burst) the saved-up most is back in hand.
    bool Earn(std::chrono::steady_clock::time_point now) {
        if (Idle(now)) credit_ = most_;
        last_ = now;
        credit_ = std::min(credit_ + share_, most_);
        return credit_ > Duration::zero();
    }
    // What the push just made took; the time it took is not idle.
    void Spend(Duration took, std::chrono::steady_clock::time_point now) {
        credit_ -= took;
        last_ = now;
    }

private:
    Duration share_, most_, idle_;
    Duration credit_;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace tavelkorn
