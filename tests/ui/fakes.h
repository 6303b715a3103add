// Fakes for driving the real windows: a sound device that records the cues
// and a random source that hands out scripted draws.
#pragma once

#include <QStringList>

#include <QtGlobal>

#include <algorithm>
#include <deque>
#include <string_view>

#include "board_script.h"
#include "picture_lists.h"
#include "ports.h"

namespace tavelkorn::testing {

class RecordingSound : public Sound {
public:
    QStringList cues;
    bool echo = false;  // also print each cue on stdout (for a child process)
    void PlaySound(const std::string& file) override {
        cues << QString::fromStdString(file);
        if (echo) {
            std::fputs((file + "\n").c_str(), stdout);
            std::fflush(stdout);
        }
    }
};

// Hands out the queued draws, then the fallback; never fails a test (the
// windows draw at moments a test does not script, such as the timer's).
class QueuedRandom : public Random {
public:
    std::deque<double> draws;
    double fallback = 0.1;
    double Next() override {
        if (draws.empty()) return fallback;
        const double u = draws.front();
        draws.pop_front();
        return u;
    }
    void Reseed() override {}

    // Scripts a deal from rows of 'W', 'B' and '.' (board_script.h).
    void ScriptBoard(const QStringList& rows) {
        std::vector<std::string> ascii;
        for (const QString& row : rows) ascii.push_back(row.toStdString());
        for (double u : DealDraws(ascii)) draws.push_back(u);
    }
};

// The picture of list 1 with that key. The tests' keys come from their
// tables, so they are looked up at run time (the game's own are checked when
// it compiles).
inline const QPixmap& List1Picture(PictureLists& pictures, std::string_view key) {
    const auto& keys = pictures::kList1;
    const auto at = std::find(keys.begin(), keys.end(), key);
    if (at == keys.end()) qFatal("no picture has the key %.*s", int(key.size()), key.data());
    return pictures.List1(int(at - keys.begin()) + 1);
}

}  // namespace tavelkorn::testing
