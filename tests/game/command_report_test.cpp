// What a command is told to have done, with the real rules behind it: the
// recording screen hands the rules' reports on as the window does.
#include <gtest/gtest.h>

#include <functional>

#include "command_report.h"
#include "fakes.h"
#include "rules.h"
#include "state_for_tests.h"

namespace tavelkorn::testing {
namespace {

class Reporting : public Recorder {
public:
    CommandReport report;
    const Rules* game = nullptr;
    void ReportStatus(const std::string& t) override {
        Recorder::ReportStatus(t);
        report.Reported(t, game->State());
    }
};

class CommandReportTest : public ::testing::Test {
protected:
    Reporting out;
    ScriptedRandom random;
    Rules game{out, out, random};

    CommandReportTest() { out.game = &game; }

    void SetBoard(int size, int tries, const std::vector<std::string>& rows) {
        Edit(game).BoardSize = static_cast<std::uint8_t>(size);
        Edit(game).MaxTries = static_cast<std::uint8_t>(tries);
        Edit(game).TriesLeft = static_cast<std::uint8_t>(tries);
        Edit(game).Cells = Board(rows);
    }

    std::string Tell(const std::string& what, bool dealsAGame, const std::function<void()>& command) {
        out.report.Begin(what, game.State(), dealsAGame);
        command();
        return out.report.End(game.State());
    }
};

const std::string kCongrats = text::kCompleted;
const std::string kSorry = text::kLost;

TEST_F(CommandReportTest, MovesTellWhatTheyClearedScoredAndSpent) {
    struct Case {
        const char* what;
        int size, tries;
        std::vector<std::string> rows;
        bool row;
        int index;
        std::string told;
    };
    const std::vector<std::string> checker = {"WBW", "BWB", "WBW"};
    const Case cases[] = {
        {"nothing cleared: a try spent", 3, 3, checker, true, 0, "Row 1 turned over, 2 tries left"},
        {"down to the last try", 3, 2, checker, false, 2, "Column 3 turned over, 1 try left"},
        {"an arrow beyond the board", 3, 3, checker, true, 6, "Row 7 turned over, 2 tries left"},
    };
    for (const Case& c : cases) {
        SetBoard(c.size, c.tries, c.rows);
        EXPECT_EQ(Tell(LineTurnedWords(c.row, c.index + 1), false,
                       [&] { c.row ? game.RowMove(c.index) : game.ColumnMove(c.index); }),
                  c.told)
            << c.what;
    }
}

TEST_F(CommandReportTest, ClearedLinesAndPointsAreCounted) {
    // 8 x 8: row 1 all white, left unsettled by the deal; the first move
    // (row 8) turns 8 balls and the sweep clears row 1 twice: 8 + 160
    std::vector<std::string> rows = {"WWWWWWWW"};
    for (int r = 2; r <= 8; ++r) rows.push_back(r % 2 ? "WBWBWBWB" : "BWBWBWBW");
    SetBoard(8, 3, rows);
    EXPECT_EQ(Tell(LineTurnedWords(true, 8), false, [&] { game.RowMove(7); }),
              "Row 8 turned over, row 1 cleared, 168 points");

    // 4 x 4: column 1 turned makes row 3 all black, cleared at 10 a ball;
    // the try spent comes back, so the tries are not told
    SetBoard(4, 3, {"WBWB", "BWBW", "WBBB", "BWWB"});
    Edit(game).Score = 0;
    EXPECT_EQ(Tell(LineTurnedWords(false, 1), false, [&] { game.ColumnMove(0); }),
              "Column 1 turned over, row 3 cleared, 44 points");
}

TEST_F(CommandReportTest, WinsAndLossesAreToldWithTheGameThatFollows) {
    // the last try, nothing cleared: lost, and a new game A dealt
    SetBoard(3, 1, {"WBW", "WBW", "BWB"});
    random.ScriptBoard({"WBW", "BWB", "WBW"});
    EXPECT_EQ(Tell(LineTurnedWords(true, 1), false, [&] { game.RowMove(0); }),
              "Row 1 turned over. Sorry, try another time. New game A, 3 by 3");

    // row 1 of W B / B W turned: both columns clear, then both rows: the
    // board is won; the points are those up to the win, not the new deal's
    SetBoard(2, 1, {"WB", "BW"});
    Edit(game).Score = 0;
    random.draws = {0.0 /* picture 1 */};
    random.ScriptBoard({"WB", "BW"});
    EXPECT_EQ(Tell(LineTurnedWords(true, 1), false, [&] { game.RowMove(0); }),
              "Row 1 turned over, rows 1 and 2, columns 1 and 2 cleared, 62 points. " + kCongrats +
                  " New game A, 2 by 2");
}

TEST_F(CommandReportTest, NewGamesTellTheirKindAndSizeOnly) {
    SetBoard(3, 3, {"WBW", "WBW", "BWB"});
    random.ScriptBoard({"WWW", "BWB", "WBW"});  // row 1 settles as it is dealt: not told
    EXPECT_EQ(Tell(NewGameWords('A', 3), true, [&] { game.NewGameClick(); }), "New game A, 3 by 3");

    // a board of one ball is finished as it is dealt
    SetBoard(1, 3, {"W"});
    random.fallback = 0.3;
    EXPECT_EQ(Tell(NewGameWords('B', 1), true, [&] { game.NewGameDoubleClick(); }),
              "New game B, 1 by 1. " + kCongrats);
}

TEST_F(CommandReportTest, BoardCommandsTellWhatTheyCleared) {
    // invert all: a checker board stays mixed, no try spent; a black row
    // left unsettled turns white and is cleared twice (60, and 1 for the
    // turn)
    SetBoard(3, 3, {"WBW", "BWB", "WBW"});
    EXPECT_EQ(Tell("Board turned over", false, [&] { game.InvertAllClick(); }), "Board turned over");
    SetBoard(3, 3, {"BBB", "BWB", "WBW"});
    Edit(game).Score = 0;
    EXPECT_EQ(Tell("Board turned over", false, [&] { game.InvertAllClick(); }),
              "Board turned over, row 1 cleared, 61 points");
}

TEST_F(CommandReportTest, OnlyAnOpenReportHasWords) {
    CommandReport report;
    EXPECT_EQ(report.End(game.State()), "");
    report.Reported(kSorry, game.State());  // outside a command: not kept
    report.Begin("Board turned over", game.State());
    EXPECT_TRUE(report.Open());
    EXPECT_EQ(report.End(game.State()), "Board turned over");
    EXPECT_FALSE(report.Open());
    EXPECT_EQ(report.End(game.State()), "");
}

TEST(OutcomeWords, TriesAndPointsInTheirNumber) {
    GameState before, after;
    before.TriesLeft = 2;
    after.TriesLeft = 1;
    EXPECT_EQ(Outcome(before, after), "1 try left");
    EXPECT_EQ(Outcome(before, after, false), "");
    EXPECT_EQ(Outcome(before, before), "");
    // a board of another size is a new deal: nothing cleared by a move
    after = before;
    after.BoardSize = 3;
    EXPECT_EQ(Outcome(before, after), "");
}

}  // namespace
}  // namespace tavelkorn::testing
