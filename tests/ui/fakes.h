// Fakes for driving the real windows: a sound device that records the cues
// and a random source that hands out scripted draws.
#pragma once

#include <QStringList>

#include <deque>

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

}  // namespace tavelkorn::testing
