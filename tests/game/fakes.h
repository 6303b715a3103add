// Recording fakes for the rules' outside world.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board_script.h"
#include "rules.h"
#include "state_for_tests.h"

namespace tavelkorn::testing {

// Records every effect on the window and the sound device, in order, as
// short strings: "draw", "status:<text>", "report:<text>", "score:<text>", "picture:<k>",
// "paint:<k>", "refresh-board", "refresh-counter", "events", "cue:<file>".
class Recorder : public Screen, public Sound {
public:
    std::vector<std::string> log;
    std::function<void()> onEvents;  // what runs while pending events are let through

    void DrawBoard(const GameState&) override { log.push_back("draw"); }
    void SetStatus(const std::string& t) override { log.push_back("status:" + t); }
    void ReportStatus(const std::string& t) override { log.push_back("report:" + t); }
    void SetScoreLabel(const std::string& t) override { log.push_back("score:" + t); }
    void SetBoardPicture(int k) override { log.push_back("picture:" + std::to_string(k)); }
    void PaintReward(int k) override { log.push_back("paint:" + std::to_string(k)); }
    void RefreshBoard() override { log.push_back("refresh-board"); }
    void RefreshTriesIndicator() override { log.push_back("refresh-counter"); }
    void DoEvents() override {
        log.push_back("events");
        if (onEvents) onEvents();
    }
    void PlaySound(const std::string& f) override { log.push_back("cue:" + f); }

    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log) n += e == entry;
        return n;
    }
};

// Hands out exactly the draws a test scripts; past the script it gives the
// fallback, or fails the test when there is none.
class ScriptedRandom : public Random {
public:
    std::deque<double> draws;
    std::optional<double> fallback;
    int taken = 0;
    int reseeds = 0;

    double Next() override {
        ++taken;
        if (!draws.empty()) {
            const double u = draws.front();
            draws.pop_front();
            return u;
        }
        if (!fallback) ADD_FAILURE() << "an unscripted random draw";
        return fallback.value_or(0.0);
    }
    void Reseed() override { ++reseeds; }

    // Scripts a deal: rows[r - 1][c - 1] is 'W', 'B' or '.' (board_script.h).
    void ScriptBoard(const std::vector<std::string>& rows) {
        for (double u : DealDraws(rows)) draws.push_back(u);
    }
};

// Builds a board from rows of 'W', 'B' and '.' (gray), row 1 first.
inline CellGrid Board(const std::vector<std::string>& rows) {
    CellGrid g;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const char ch = rows[r][c];
            g(int(c) + 1, int(r) + 1) = ch == 'W' ? kWhite : ch == 'B' ? kBlack : kGray;
        }
    return g;
}

inline std::string Show(const CellGrid& g) {
    std::string s;
    for (int r = 1; r <= 8; ++r) {
        for (int c = 1; c <= 8; ++c) s += g(c, r) == kWhite ? 'W' : g(c, r) == kBlack ? 'B' : '.';
        s += '\n';
    }
    return s;
}

inline bool OutsideIsGray(const Rules& g) {
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 8; ++r)
            if ((c > g.State().BoardSize || r > g.State().BoardSize) && g.State().Cells(c, r) != kGray)
                return false;
    return true;
}

// A rules object wired to the fakes.
class RulesTest : public ::testing::Test {
protected:
    Recorder out;
    ScriptedRandom random;
    Rules game{out, out, random};

    void SetBoard(int size, const std::vector<std::string>& rows) {
        Edit(game).BoardSize = static_cast<std::uint8_t>(size);
        Edit(game).Cells = Board(rows);
    }
};

}  // namespace tavelkorn::testing
