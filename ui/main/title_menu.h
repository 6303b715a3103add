// The zones of the title strip's menu, tried in this order. Each holds the
// points with 0 <= y <= 32 whose x lies in its closed range; the first zone
// that holds a point wins, so x = 256 is the rules and the ranges leave gaps
// (31 < x < 32 and so on) that belong to no zone.
#pragma once

#include <QtGlobal>

#include <optional>

namespace tavelkorn {

enum class TitleZone { NewGameA, NewGameB, Picture, Quit, Rules, Options };

struct TitleZoneInfo {
    TitleZone zone;
    double from, to;
    const char* hint;  // the status text while pressed over it (English; translated where shown)
};

inline constexpr TitleZoneInfo kTitleZones[] = {
    //: Status line (321 points wide) while the title menu is held over NEW's left half: new game A (black and
    //: white balls)
    {TitleZone::NewGameA, 0, 31, QT_TRANSLATE_NOOP("TitleMenu", "Starts a new game : A")},
    //: Status line (321 points wide) while the title menu is held over NEW's right half: new game B (gray
    //: balls too)
    {TitleZone::NewGameB, 32, 63, QT_TRANSLATE_NOOP("TitleMenu", "Starts a new game : B")},
    //: Status line (321 points wide) while the title menu is held over GIRL: shows another reward picture
    {TitleZone::Picture, 64, 127, QT_TRANSLATE_NOOP("TitleMenu", "Change girl ...")},
    //: Status line (321 points wide) while the title menu is held over QUIT
    {TitleZone::Quit, 128, 191, QT_TRANSLATE_NOOP("TitleMenu", "Quits this game ...")},
    //: Status line (321 points wide) while the title menu is held over RULES: shows the rules panel
    {TitleZone::Rules, 192, 256, QT_TRANSLATE_NOOP("TitleMenu", "Gives a basic rules school ...")},
    //: Status line (321 points wide) while the title menu is held over O: opens the options
    {TitleZone::Options, 256, 288, QT_TRANSLATE_NOOP("TitleMenu", "Show options dialog ...")},
};

inline const TitleZoneInfo* TitleZoneAt(double x, double y) {
    if (y < 0 || y > 32) return nullptr;
    for (const auto& z : kTitleZones)
        if (x >= z.from && x <= z.to) return &z;
    return nullptr;
}

}  // namespace tavelkorn
