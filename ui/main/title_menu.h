// The zones of the title strip's menu, tried in this order. Each holds the
// points with 0 <= y <= 32 whose x lies in its closed range; the first zone
// that holds a point wins, so x = 256 is the rules and the ranges leave gaps
// (31 < x < 32 and so on) that belong to no zone.
#pragma once

#include <optional>

namespace tavelkorn {

enum class TitleZone { NewGameA, NewGameB, Picture, Quit, Rules, Options };

struct TitleZoneInfo {
    TitleZone zone;
    double from, to;
    const char* hint;  // the status text while pressed over it
};

inline constexpr TitleZoneInfo kTitleZones[] = {
    {TitleZone::NewGameA, 0, 31, "Starts a new game : A"},
    {TitleZone::NewGameB, 32, 63, "Starts a new game : B"},
    {TitleZone::Picture, 64, 127, "Change girl ..."},
    {TitleZone::Quit, 128, 191, "Quits this game ..."},
    {TitleZone::Rules, 192, 256, "Gives a basic rules school ..."},
    {TitleZone::Options, 256, 288, "Show options dialog ..."},
};

inline const TitleZoneInfo* TitleZoneAt(double x, double y) {
    if (y < 0 || y > 32) return nullptr;
    for (const auto& z : kTitleZones)
        if (x >= z.from && x <= z.to) return &z;
    return nullptr;
}

}  // namespace tavelkorn
