// Fakes for driving the real windows: a sound device that records the cues
// and a random source that hands out scripted draws.
#pragma once

#include <QStringList>

#include <QtGlobal>

#include <algorithm>
#include <deque>
#include <string_view>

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

    // A deal of size n from rows of 'W', 'B' and '.', column by column.
    void ScriptBoard(const QStringList& rows) {
        for (int c = 0; c < rows.size(); ++c)
            for (int r = 0; r < rows.size(); ++r) {
                const QChar ch = rows[r][c];
                draws.push_back(ch == 'W' ? 0.1 : ch == 'B' ? 0.5 : 0.9);
            }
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
