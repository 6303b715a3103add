// The rules, driven with a recording screen and sound and scripted draws.
#include <gtest/gtest.h>

#include <random>

#include "fakes.h"
#include "rules.h"
#include "state_for_tests.h"

namespace tavelkorn::testing {
namespace {

using Log = std::vector<std::string>;
// The recorder logs the rules' report texts with a "report:" prefix, so these two entries match
// the completion and loss messages however they are worded.
const std::string kCongrats = std::string("report:") + text::kCompleted;
const std::string kSorry = std::string("report:") + text::kLost;

// Each flash cycle lets pending events through once and then paints pictures 1 to 10 in order, so
// for example Paints(2) is 22 entries: events, paint:1..paint:10, events, paint:1..paint:10.
Log Paints(int cycles) {
    Log log;
    for (int i = 0; i < cycles; ++i) {
        log.push_back("events");
        for (int k = 1; k <= 10; ++k) log.push_back("paint:" + std::to_string(k));
    }
    return log;
}

// The first log is taken by value, so the caller's log is never changed; tests use this to put a
// fixed prefix in front of a flash.
Log Concat(Log a, const Log& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A 3 x 3 board and its row-1-turned form in which no line has one colour.
const std::vector<std::string> kMixed3 = {"WBW", "WBW", "BWB"};
// In a checkerboard no row or column has one colour, so a dealt kChecker3 survives settling
// unchanged and adds no points, which the new-game tests rely on.
const std::vector<std::string> kChecker3 = {"WBW", "BWB", "WBW"};

// --- start-up and deals ------------------------------------------------------

TEST_F(RulesTest, StartUpDealsAnUnsettledEightByEightBoardAndPlaysTheDoor) {
    // Start-up deals an 8 x 8 board whatever size was set, so 64 draws are scripted; the preset
    // size, tries and score below are there to be overwritten.
    random.ScriptBoard(std::vector<std::string>(8, "WWWWWWWW"));  // every line one colour
    Edit(game).BoardSize = 3;
    Edit(game).MaxTries = 1;
    Edit(game).TriesLeft = 1;
    Edit(game).Score = 77;

    game.StartUp();

    EXPECT_EQ(game.State().BoardSize, 8);
    EXPECT_EQ(game.State().MaxTries, 3);
    EXPECT_EQ(game.State().TriesLeft, 3);
    EXPECT_EQ(game.State().Score, 0);
    // One draw per cell of the 8 x 8 board, and one reseed for the single deal.
    EXPECT_EQ(random.taken, 64);
    EXPECT_EQ(random.reseeds, 1);
    // neither settled nor drawn
    EXPECT_EQ(game.State().Cells, Board(std::vector<std::string>(8, "WWWWWWWW")));
    // Only the door cue: start-up neither draws the board nor shows a score.
    EXPECT_EQ(out.log, Log{"cue:doorslam.wav"});
}

// The two-colour deal sets Score to 1000 x (3 - TriesLeft) and the three-colour deal to 500 x (3 -
// TriesLeft); with one try left that is 2000 and 1000, and neither deal changes TriesLeft.
TEST_F(RulesTest, StartingScoreFollowsTheTriesTheDealFinds) {
    // The board size is left as it is, so the fallback supplies every cell's draw however many
    // cells that is.
    random.fallback = 0.1;
    const int twoColours[] = {3000, 2000, 1000, 0};
    const int threeColours[] = {1500, 1000, 500, 0};
    for (int t = 0; t <= 3; ++t) {
        Edit(game).TriesLeft = static_cast<std::uint8_t>(t);
        game.DealTwoColours();
        EXPECT_EQ(game.State().Score, twoColours[t]) << "two colours, tries " << t;
        game.DealThreeColours();
        EXPECT_EQ(game.State().Score, threeColours[t]) << "three colours, tries " << t;
        EXPECT_EQ(game.State().TriesLeft, t);
    }
    // Four try counts times two deals each.
    EXPECT_EQ(random.reseeds, 8);  // a fresh seed at every deal
    EXPECT_TRUE(out.log.empty());
}

TEST_F(RulesTest, DealTakesOneDrawPerCellColumnByColumnAndClearsTheRest) {
    Edit(game).BoardSize = 4;
    // Every cell, inside and outside the 4 x 4 square, starts black, so OutsideIsGray shows that
    // the deal grays the cells it does not deal.
    Edit(game).Cells = Board(std::vector<std::string>(8, "BBBBBBBB"));
    // draw i goes to column i / 4 + 1, row i % 4 + 1
    for (int i = 0; i < 16; ++i) random.draws.push_back(i % 3 == 0 ? 0.2 : 0.7);

    game.DealTwoColours();

    // Exactly 4 x 4 draws: the cells past the board take none.
    EXPECT_EQ(random.taken, 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(game.State().Cells(i / 4 + 1, i % 4 + 1), i % 3 == 0 ? kWhite : kBlack) << i;
    // Draw i = 5, for example, lands at column 2, row 2, and since 5 % 3 is not 0 it is 0.7 and
    // becomes black.
    EXPECT_TRUE(OutsideIsGray(game)) << Show(game.State().Cells);
}

// The cases sit on both sides of each boundary: below 1/3 is white, from 1/3 to below 2/3 black,
// from 2/3 gray, so 0.33 is white and exactly 1/3 black.
TEST_F(RulesTest, ThreeColourDealMapsEachThirdOfTheDraws) {
    struct Case {
        double u;
        Cell cell;
    };
    const Case cases[] = {{0.0, kWhite}, {0.33, kWhite},   {1.0 / 3, kBlack},
                          {0.6, kBlack}, {2.0 / 3, kGray}, {0.9999, kGray}};
    // On a 1 x 1 board each deal takes exactly the one draw the case scripts.
    Edit(game).BoardSize = 1;
    for (const auto& c : cases) {
        random.draws = {c.u};
        game.DealThreeColours();
        EXPECT_EQ(game.State().Cells(1, 1), c.cell) << c.u;
    }
}

// --- turning lines over ------------------------------------------------------

TEST_F(RulesTest, RotationsTurnTheActiveSquareOnlyAndScoreEveryCell) {
    // A rotation swaps white and black along one line, leaves gray cells gray, and scores
    // BoardSize points whatever the line holds.
    SetBoard(5, {"WBWBW", "BWBWB", "WWBB.", ".....", "BBBBB"});
    const CellGrid before = game.State().Cells;

    // Row 1 WBWBW turns to BWBWB; the other rows are untouched.
    game.RotateRow(1);
    EXPECT_EQ(game.State().Cells, Board({"BWBWB", "BWBWB", "WWBB.", ".....", "BBBBB"}));
    game.RotateRow(1);
    EXPECT_EQ(game.State().Cells, before);
    // Turning row 1 twice restores it, and each turn scored 5 on a size-5 board.
    EXPECT_EQ(game.State().Score, 10);  // 2 x 5

    game.RotateRow(4);  // all gray: no cell changes, still 5 points
    game.RotateRow(7);  // beyond the board: gray, 5 points
    // Column 8 is past a size-5 board: no cell changes, yet 5 more points make 25.
    game.RotateColumn(8);
    EXPECT_EQ(game.State().Cells, before);
    EXPECT_EQ(game.State().Score, 25);

    // Column 2 reads B W W . B down the rows and turns to W B B . W, the gray cell in row 4
    // staying gray.
    game.RotateColumn(2);
    EXPECT_EQ(game.State().Cells, Board({"WWWBW", "BBBWB", "WBBB.", ".....", "BWBBB"}));
    EXPECT_EQ(game.State().Score, 30);
    // Rotations and scoring alone touch neither screen nor sound.
    EXPECT_TRUE(out.log.empty());
}

// Every white and black cell swaps, gray and outside cells stay gray, and the whole turn is worth
// one point, not one per cell.
TEST_F(RulesTest, InvertAllTurnsEveryCellForOnePoint) {
    SetBoard(3, {"WB.", "BWW", "BBB"});
    game.InvertAll();
    EXPECT_EQ(game.State().Cells, Board({"BW.", "WBB", "WWW"}));
    EXPECT_EQ(game.State().Score, 1);
    EXPECT_TRUE(OutsideIsGray(game));
    game.InvertAll();
    EXPECT_EQ(game.State().Cells, Board({"WB.", "BWW", "BBB"}));
    EXPECT_EQ(game.State().Score, 2);
}

// --- settling ----------------------------------------------------------------

TEST_F(RulesTest, SettleRowByWhatTheRowHolds) {
    // A row whose non-gray cells share one colour is grayed and resets TriesLeft to MaxTries;
    // points depend on the colour and the board size, not on how many cells were coloured, so
    // "W......." on size 8 scores 160 like a full white row.
    struct Case {
        const char* row;
        int points;
        bool cleared;
    };
    const Case cases[] = {
        {"........", 0, false},  {"WWW.....", 160, true},  // white: cleared twice, 20 a cell
        {"W.......", 160, true},                           // gray cells count too
        {"WWWWWWWW", 160, true}, {"BBB.....", 80, true},   // black: cleared once
        {".......B", 80, true},  {"W.B.....", 0, false},  {"WBWBWBWB", 0, false},
    };
    for (const auto& c : cases) {
        // Rows 1 and 2 are mixed so that only row 3 can settle, and their surviving unchanged
        // shows the settle touches row 3 alone.
        SetBoard(8, {"WBWBWBWB", "BWBWBWBW", c.row});
        Edit(game).Score = 0;
        Edit(game).MaxTries = 3;
        // One try left out of three, so a clear shows up as TriesLeft going back to 3.
        Edit(game).TriesLeft = 1;
        game.SettleRow(3);
        EXPECT_EQ(game.State().Score, c.points) << c.row;
        // An all-gray or mixed row is not a clear: tries stay at 1.
        EXPECT_EQ(game.State().TriesLeft, c.cleared ? 3 : 1) << c.row;
        const auto expected =
            c.cleared ? Board({"WBWBWBWB", "BWBWBWBW", "........"}) : Board({"WBWBWBWB", "BWBWBWBW", c.row});
        EXPECT_EQ(game.State().Cells, expected) << c.row;
    }
}

// On a size-5 board a white column scores 20 x 5 = 100 and a black one 10 x 5 = 50.
TEST_F(RulesTest, SettleColumnScoresByBoardSize) {
    struct Case {
        const char* column;
        int points;
    };
    const Case cases[] = {{"W.W..", 100}, {"B..B.", 50}, {"WB...", 0}, {".....", 0}};
    for (const auto& c : cases) {
        std::vector<std::string> rows(5, "WBWBW");
        // Index 2 of each row string is column 3, the column the case writes in.
        for (int r = 0; r < 5; ++r) rows[r][2] = c.column[r];
        SetBoard(5, rows);
        Edit(game).Score = 0;
        game.SettleColumn(3);
        EXPECT_EQ(game.State().Score, c.points) << c.column;
        // Only a column that scored is checked for having been grayed.
        for (int r = 1; r <= 5 && c.points; ++r) EXPECT_EQ(game.State().Cells(3, r), kGray);
    }
    // beyond a size-5 board a line is gray and nothing happens
    Edit(game).TriesLeft = 1;
    // Row 7 and column 7 are all gray past the board, so they neither score nor reset tries.
    game.SettleRow(7);
    game.SettleColumn(7);
    EXPECT_EQ(game.State().Score, 0);
    EXPECT_EQ(game.State().TriesLeft, 1);
}

// --- completion --------------------------------------------------------------

TEST_F(RulesTest, CheckCompletedIgnoresABoardWithOneColouredCell) {
    // A single coloured cell anywhere means the board is not finished: no output and no draws.
    SetBoard(4, {"....", "..B.", "....", "...."});
    game.CheckCompleted();
    EXPECT_TRUE(out.log.empty());
    EXPECT_EQ(random.taken, 0);
    EXPECT_EQ(game.State().Cells, Board({"....", "..B.", "....", "...."}));
}

// An all-gray board is finished: the rules report, show a reward picture, play a cue, refresh the
// counter, reset TriesLeft to MaxTries and deal a new two-colour board, so the score becomes (3 -
// maxTries) x 1000, e.g. 2000 for one try.
TEST_F(RulesTest, CheckCompletedRewardsAndDealsAFreshUndrawnBoard) {
    for (int maxTries = 1; maxTries <= 3; ++maxTries) {
        out.log.clear();
        SetBoard(4, {"....", "....", "....", "...."});
        Edit(game).MaxTries = static_cast<std::uint8_t>(maxTries);
        Edit(game).TriesLeft = 1;
        Edit(game).Score = 1234;
        random.draws = {0.35};  // reward picture 4
        random.ScriptBoard({"WWWW", "WWWW", "WWWW", "WWWW"});

        game.CheckCompleted();

        // There is no "draw" entry: the new board is dealt but left for the caller to draw.
        EXPECT_EQ(out.log, (Log{kCongrats, "picture:4", "cue:all_done.wav", "refresh-counter"}));
        EXPECT_EQ(game.State().TriesLeft, maxTries);
        EXPECT_EQ(game.State().Score, (3 - maxTries) * 1000);
        // the fresh board is neither settled nor drawn yet
        EXPECT_EQ(game.State().Cells, Board({"WWWW", "WWWW", "WWWW", "WWWW"}));
    }
}

// The picture index is floor(u x 10) + 1: 0.0999 gives 1, 0.1 gives 2 and 0.999999 gives 10.
TEST_F(RulesTest, RewardPictureIndexCoversOneToTen) {
    for (auto [u, k] : {std::pair{0.0, 1}, {0.0999, 1}, {0.1, 2}, {0.95, 10}, {0.999999, 10}}) {
        out.log.clear();
        SetBoard(1, {"."});
        // The gray 1 x 1 board is finished at once; u picks the picture and 0.1 deals the next
        // board's single cell.
        random.draws = {u, 0.1};
        game.CheckCompleted();
        // Entry 0 is the completion report, so the picture comes second.
        EXPECT_EQ(out.log.at(1), "picture:" + std::to_string(k)) << u;
    }
}

// --- new games ---------------------------------------------------------------

TEST_F(RulesTest, NewGameSettlesColumnsBeforeRowsOnceEach) {
    // NewGameA deals, settles every column, then every row, once each, and draws; settling column
    // 3 first (black, 10 x 3 = 30) leaves row 1 as W W gray, which then settles as white for 20 x
    // 3 = 60, whereas row 1 settled first would have been mixed.
    Edit(game).TriesLeft = 3;
    // column 3 is black; once it is gray row 1 holds white alone
    random.ScriptBoard({"WWB", "BWB", "WBB"});
    Edit(game).BoardSize = 3;

    game.NewGameA();

    EXPECT_EQ(game.State().Cells, Board({"...", "BW.", "WB."}));
    EXPECT_EQ(game.State().Score, 30 + 60);
    EXPECT_EQ(game.State().TriesLeft, 3);
    // A single draw, after all settling.
    EXPECT_EQ(out.log, Log{"draw"});
}

// A new game scores from the tries left before the deal: game A gives 1000 x (3 - left), so 0
// gives 3000 and 1 gives 2000; game B gives 500 x (3 - left), so 2 gives 500; TriesLeft then
// becomes MaxTries.
TEST_F(RulesTest, NewGameStartsFromTheTriesLeftOver) {
    struct Case {
        int triesLeft;
        bool gameB;
        int score;
    };
    const Case cases[] = {{0, false, 3000}, {1, false, 2000}, {3, false, 0}, {0, true, 1500}, {2, true, 500}};
    for (const auto& c : cases) {
        Edit(game).BoardSize = 3;
        Edit(game).MaxTries = 3;
        Edit(game).TriesLeft = static_cast<std::uint8_t>(c.triesLeft);
        random.ScriptBoard(kChecker3);
        c.gameB ? game.NewGameB() : game.NewGameA();
        EXPECT_EQ(game.State().Score, c.score);
        EXPECT_EQ(game.State().TriesLeft, 3);
        EXPECT_EQ(game.State().Cells, Board(kChecker3));
    }
}

// On a 1 x 1 board any coloured cell is a line of one colour, so settling grays it and the board
// is finished before it is drawn; game A skips '.' because its two-colour deal has no gray.
TEST_F(RulesTest, SizeOneNewGamesFinishAtOnce) {
    for (bool gameB : {false, true}) {
        for (const char first : {'W', 'B', '.'}) {
            if (!gameB && first == '.') continue;
            out.log.clear();
            Edit(game).BoardSize = 1;
            Edit(game).MaxTries = 2;
            Edit(game).TriesLeft = 2;
            // The draws are, in order, the dealt cell, the reward picture, and the next board's
            // cell.
            random.draws = {DrawFor(first), 0.55 /* picture 6 */, 0.7 /* black */};
            gameB ? game.NewGameB() : game.NewGameA();
            EXPECT_EQ(out.log, (Log{kCongrats, "picture:6", "cue:all_done.wav", "refresh-counter", "draw"}));
            EXPECT_EQ(game.State().Cells(1, 1), kBlack);  // the fresh cell is not settled
            // The completion's fresh deal with TriesLeft reset to MaxTries 2 sets the score to
            // 1000 x (3 - 2).
            EXPECT_EQ(game.State().Score, 1000);
            EXPECT_EQ(game.State().TriesLeft, 2);
        }
    }
}

// --- moves -------------------------------------------------------------------

TEST_F(RulesTest, MoveThatClearsNothingSpendsATry) {
    SetBoard(3, kMixed3);
    game.RowMove(0);
    EXPECT_EQ(game.State().Cells, Board({"BWB", "WBW", "BWB"}));
    // A try is spent and the turn scores 3, one per cell of the row on a size-3 board.
    EXPECT_EQ(game.State().TriesLeft, 2);
    EXPECT_EQ(game.State().Score, 3);
    EXPECT_EQ(out.log, (Log{"cue:imsend.wav", "draw"}));

    out.log.clear();
    // SetBoard leaves TriesLeft alone, so this column move takes it from 2 to 1.
    SetBoard(3, kMixed3);
    game.ColumnMove(0);
    EXPECT_EQ(game.State().Cells, Board({"BBW", "BBW", "WWB"}));
    EXPECT_EQ(game.State().TriesLeft, 1);
    // Row moves play imsend.wav and column moves imrcv.wav, each followed by a draw.
    EXPECT_EQ(out.log, (Log{"cue:imrcv.wav", "draw"}));
}

// With the last try spent and nothing cleared, the game is lost: a cue, the loss report, a fresh
// deal, a draw, and both refreshes.
TEST_F(RulesTest, MoveThatClearsNothingOnTheLastTryLoses) {
    SetBoard(3, kMixed3);
    Edit(game).MaxTries = 1;
    Edit(game).TriesLeft = 1;
    random.ScriptBoard(kChecker3);

    game.RowMove(0);

    // The loss cue and report come before the single draw, which shows the newly dealt board.
    EXPECT_EQ(out.log,
              (Log{"cue:imsend.wav", "cue:uhoh.wav", kSorry, "draw", "refresh-board", "refresh-counter"}));
    EXPECT_EQ(game.State().Cells, Board(kChecker3));
    EXPECT_EQ(game.State().Score, 3000);  // dealt while no try was left
    // After the deal TriesLeft is back at MaxTries, here 1.
    EXPECT_EQ(game.State().TriesLeft, 1);
}

// Index 6 is row 7, past a size-5 board: nothing turns, yet 5 points are scored and a try is
// spent.
TEST_F(RulesTest, ArrowBeyondTheBoardStillSpendsATryAndScores) {
    std::vector<std::string> checker5 = {"WBWBW", "BWBWB", "WBWBW", "BWBWB", "WBWBW"};
    SetBoard(5, checker5);
    Edit(game).TriesLeft = 2;
    game.RowMove(6);
    EXPECT_EQ(game.State().Cells, Board(checker5));
    EXPECT_EQ(game.State().Score, 5);
    EXPECT_EQ(game.State().TriesLeft, 1);

    // This is the last try, so column 8 clearing nothing loses and deals checker5 afresh, scoring
    // 1000 x (3 - 0).
    random.ScriptBoard(checker5);
    game.ColumnMove(7);  // the last try, nothing cleared
    EXPECT_EQ(out.log.back(), "refresh-counter");
    EXPECT_EQ(game.State().Score, 3000);
}

TEST_F(RulesTest, MoveThatFinishesTheBoardOnTheLastTryWins) {
    SetBoard(2, {"WB", "BW"});
    Edit(game).MaxTries = 1;
    Edit(game).TriesLeft = 1;
    random.draws = {0.0 /* picture 1 */};
    random.ScriptBoard({"WB", "BW"});

    game.RowMove(0);  // row 1 becomes B W: column 1 is black, column 2 white

    // The move is drawn first, and only then is the cleared board found finished and rewarded; no
    // loss is reported although the last try was used.
    EXPECT_EQ(out.log,
              (Log{"cue:imsend.wav", "draw", kCongrats, "picture:1", "cue:all_done.wav", "refresh-counter"}));
    EXPECT_EQ(game.State().TriesLeft, 1);
    // The fresh deal runs with TriesLeft already reset to MaxTries 1, giving 1000 x (3 - 1).
    EXPECT_EQ(game.State().Score, 2000);  // the next game's start with one try
    EXPECT_EQ(game.State().Cells, Board({"WB", "BW"}));
}

// Start-up deals row 1 all white and leaves it unsettled; rows 2 to 8 alternate so no other line
// has one colour.
TEST_F(RulesTest, FirstMoveSettlesWhatTheStartUpDealLeft) {
    std::vector<std::string> rows = {"WWWWWWWW"};
    for (int r = 2; r <= 8; ++r) rows.push_back(r % 2 ? "WBWBWBWB" : "BWBWBWBW");
    random.ScriptBoard(rows);
    game.StartUp();
    out.log.clear();

    game.RowMove(7);

    // Row 8 turns for 8 points and stays mixed, then the settling after the move clears row 1 for
    // 20 x 8 = 160.
    EXPECT_EQ(game.State().Score, 8 + 160);
    EXPECT_EQ(game.State().TriesLeft, 3);
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(game.State().Cells(c, 1), kGray);
    EXPECT_EQ(out.log, (Log{"cue:imsend.wav", "draw"}));
}

// Index 0 turns the single cell and indexes 1 to 7 miss the board, but either way the one coloured
// cell clears and the board is finished.
TEST_F(RulesTest, SizeOneFinishesOnEveryMove) {
    random.fallback = 0.3;
    for (int index = 0; index < 8; ++index) {
        for (bool row : {true, false}) {
            out.log.clear();
            SetBoard(1, {index % 2 ? "W" : "B"});
            row ? game.RowMove(index) : game.ColumnMove(index);
            // Entry 2 follows the move's cue and draw, so the reward comes after every move here.
            EXPECT_EQ(out.log.at(2), kCongrats) << index << row;
            EXPECT_EQ(game.State().Cells(1, 1), kWhite);  // the next game, dealt with 0.3
        }
    }
}

// --- board commands ----------------------------------------------------------

TEST_F(RulesTest, NewGameButtonClickAndDoubleClick) {
    // The click plays the door and starts a new game on kChecker3, which has nothing to settle.
    SetBoard(3, kMixed3);
    random.ScriptBoard(kChecker3);
    game.NewGameClick();
    EXPECT_EQ(out.log, (Log{"cue:doorslam.wav", "draw"}));

    out.log.clear();
    // The scripted board's only coloured cell settles away, so the new game is finished at once;
    // 0.5 picks picture 6 and the fallback deals the board after it.
    random.ScriptBoard({"...", "...", "..W"});
    random.draws.push_back(0.5);  // the reward of the board that is finished at once
    random.fallback = 0.1;
    // A double-click plays no door cue, unlike the single click.
    game.NewGameDoubleClick();
    EXPECT_EQ(out.log, (Log{kCongrats, "picture:6", "cue:all_done.wav", "refresh-counter", "draw"}));
}

// Inverting costs no try and scores one point; the inverted checkerboard still has no line to
// clear.
TEST_F(RulesTest, InvertAllNeverSpendsATryNorRewards) {
    SetBoard(3, kChecker3);
    Edit(game).TriesLeft = 2;
    game.InvertAllClick();
    EXPECT_EQ(game.State().TriesLeft, 2);
    EXPECT_EQ(game.State().Cells, Board({"BWB", "WBW", "BWB"}));
    EXPECT_EQ(game.State().Score, 1);

    out.log.clear();
    // White rows of two settle away, leaving the board empty.
    SetBoard(2, {"BB", "BB"});  // turns white and settles away entirely
    game.InvertAllClick();
    EXPECT_EQ(out.log, (Log{"cue:doorslam.wav", "draw"}));
    EXPECT_EQ(game.State().Cells, Board({"..", ".."}));
    // An emptied board is not checked for completion here: no report, no reward draw.
    EXPECT_EQ(random.taken, 0);
}

// The click plays the door, settles and draws, checks completion, then flashes floor(u x 100)
// cycles: 0.03 gives 3, 0.0 none and 0.999 gives 99.
TEST_F(RulesTest, FixAllSettlesRedrawsChecksAndFlashes) {
    SetBoard(2, {"WB", "BW"});
    random.draws = {0.03};
    game.FixAllClick();
    // The 2 x 2 checker has no line to clear, so no reward comes before the flash.
    EXPECT_EQ(out.log, Concat({"cue:doorslam.wav", "draw"}, Paints(3)));

    for (auto [r, cycles] : {std::pair{0.0, 0}, {0.999, 99}}) {
        out.log.clear();
        random.draws = {r};
        game.FixAllClick();
        EXPECT_EQ(out.Count("paint:10"), cycles);
        EXPECT_EQ(out.Count("events"), cycles);
    }
}

// An already empty board is rewarded before the flash begins.
TEST_F(RulesTest, FixAllFindsAFinishedBoardBeforeItFlashes) {
    SetBoard(2, {"..", ".."});
    // 0.25 picks picture 3, four 0.1 draws deal the next 2 x 2 board, and 0.01 gives one flash
    // cycle.
    random.draws = {0.25, 0.1, 0.1, 0.1, 0.1, 0.01};  // picture 3, the next deal, one cycle
    game.FixAllClick();
    EXPECT_EQ(out.log, Concat({"cue:doorslam.wav", "draw", kCongrats, "picture:3", "cue:all_done.wav",
                               "refresh-counter"},
                              Paints(1)));
}

// A click made while events are let through runs its whole flash inside the outer one's first
// cycle; the outer flash then paints that cycle and its second.
TEST_F(RulesTest, AFlashClickedDuringAFlashRunsToItsEndFirst) {
    SetBoard(2, {"WB", "BW"});
    random.draws = {0.02 /* outer: 2 cycles */, 0.01 /* inner: 1 cycle */};
    int depth = 0;
    out.onEvents = [&] {
        if (depth++ == 0) game.FixAllClick();
    };

    // The outer click takes 0.02 for its two cycles before the nested click takes 0.01.
    game.FixAllClick();

    Log inner = Concat({"cue:doorslam.wav", "draw"}, Paints(1));
    Log expected = {"cue:doorslam.wav", "draw", "events"};
    expected = Concat(expected, inner);
    for (int k = 1; k <= 10; ++k) expected.push_back("paint:" + std::to_string(k));
    expected = Concat(expected, Paints(1));
    EXPECT_EQ(out.log, expected);
}

// During the second cycle a row move and a tick run in full, yet the flash still paints all three
// of its cycles.
TEST_F(RulesTest, MovesAndTicksDuringAFlashLeaveItPainting) {
    SetBoard(3, kMixed3);
    random.draws = {0.03};
    int cycle = 0;
    out.onEvents = [&] {
        if (cycle++ == 1) {
            game.RowMove(0);
            random.draws.push_back(0.5);
            game.TimerTick();
        }
    };
    game.FixAllClick();
    EXPECT_EQ(out.Count("paint:10"), 3);
    EXPECT_EQ(game.State().TriesLeft, 2);
    // kMixed3 settles nothing, so the score is the row move's 3 less the tick's floor(0.5 x 10) =
    // 5.
    EXPECT_EQ(game.State().Score, 3 - 5);
}

// A draw of 0.5 would flash 50 cycles; Stop during the third events ends it before that cycle
// paints.
TEST_F(RulesTest, AFlashStopsWhenTheWindowGoesAway) {
    SetBoard(2, {"WB", "BW"});
    random.draws = {0.5};
    int cycle = 0;
    out.onEvents = [&] {
        if (++cycle == 3) game.Stop();
    };
    game.FixAllClick();
    EXPECT_EQ(out.Count("paint:10"), 2);
    EXPECT_EQ(out.log.back(), "events");
    EXPECT_EQ(cycle, 3);
}

// A click reports "You have N to finish this row!" after the door cue, while a hover sets the
// status with "tries" in the text.
TEST_F(RulesTest, TriesIndicatorTexts) {
    Edit(game).TriesLeft = 1;
    game.TriesIndicatorClick();
    game.TriesIndicatorHover();
    EXPECT_EQ(out.log, (Log{"cue:doorslam.wav", "report:You have 1 to finish this row!",
                            "status:You have 1 tries to finish this row!"}));
}

// A tick lowers the score by floor(u x 10), then refreshes the board, shows the score text and
// plays imrcv.wav.
TEST_F(RulesTest, TickLowersTheScoreByZeroToNine) {
    for (auto [u, drop] : {std::pair{0.0, 0}, {0.5, 5}, {0.9999, 9}}) {
        out.log.clear();
        Edit(game).Score = 3;
        random.draws = {u};
        game.TimerTick();
        EXPECT_EQ(game.State().Score, 3 - drop);
        EXPECT_EQ(out.log, (Log{"refresh-board", "score:" + ScoreText(game.State().Score), "cue:imrcv.wav"}));
    }
}

// Picture floor(0.75 x 10) + 1 = 8 is painted; the cells stay as they were.
TEST_F(RulesTest, ShowRewardPicturePaintsARewardOverTheBoardOnly) {
    SetBoard(2, {"WB", "BW"});
    random.draws = {0.75};
    game.ShowRewardPicture();
    EXPECT_EQ(out.log, (Log{"cue:doorslam.wav", "paint:8", "refresh-counter"}));
    EXPECT_EQ(game.State().Cells, Board({"WB", "BW"}));
}

// --- the score's limits ------------------------------------------------------

TEST_F(RulesTest, ScoreHoldsAtItsLimits) {
    // Row 1 is a white line, and settling it adds 160 to 32760, which holds at 32767.
    SetBoard(8, {"W......."});
    Edit(game).Score = 32760;
    game.SettleRow(1);
    EXPECT_EQ(game.State().Score, 32767);
    game.RotateRow(2);
    game.InvertAll();
    // The rotation's 8 points and the inversion's 1 point are lost at the upper limit.
    EXPECT_EQ(game.State().Score, 32767);

    // twelve hours of idle ticks
    Edit(game).Score = 0;
    random.fallback = 0.99;
    // 21600 ticks dropping 9 each would take 194400 points, far past the lower limit, where the
    // score stops at -32768.
    for (int i = 0; i < 12 * 60 * 30; ++i) game.TimerTick();
    EXPECT_EQ(game.State().Score, -32768);
    EXPECT_EQ(out.log.back(), "cue:imrcv.wav");
    EXPECT_EQ(out.log[out.log.size() - 2], "score:-32768");
}

// The options reach the rules through one checked setter: a value outside
// its range is refused whole, and nothing else of the state moves.
TEST_F(RulesTest, OptionsOutsideTheirRangesAreRefused) {
    // MaxTries must lie in 1 to 3 and BoardSize in 1 to 8; a pair with either value outside is
    // refused.
    struct Case {
        int maxTries, boardSize;
        bool taken;
    };
    const Case cases[] = {
        {1, 1, true},  {3, 8, true},  {2, 5, true},  {0, 5, false},
        {4, 5, false}, {2, 0, false}, {2, 9, false}, {-1, 300, false},
    };
    for (const auto& c : cases) {
        SetBoard(8, {"WB"});
        Edit(game).MaxTries = 3;
        Edit(game).TriesLeft = 2;
        Edit(game).Score = 42;
        const GameState before = game.State();
        // The setter returns whether it took the pair, and only MaxTries and BoardSize may change.
        EXPECT_EQ(game.SetOptions(c.maxTries, c.boardSize), c.taken) << c.maxTries << "," << c.boardSize;
        EXPECT_EQ(game.State().MaxTries, c.taken ? c.maxTries : 3);
        EXPECT_EQ(game.State().BoardSize, c.taken ? c.boardSize : 8);
        EXPECT_EQ(game.State().TriesLeft, before.TriesLeft);
        EXPECT_EQ(game.State().Score, before.Score);
        EXPECT_EQ(game.State().Cells, before.Cells);
    }
    // Setting options draws nothing and plays nothing.
    EXPECT_TRUE(out.log.empty());
}

TEST_F(RulesTest, MenuGameBPlaysTheDoorThenDealsGameB) {
    random.fallback = 0.9;  // all gray: game B finishes at once
    Edit(game).BoardSize = 1;
    game.MenuNewGameB();
    ASSERT_FALSE(out.log.empty());
    EXPECT_EQ(out.log.front(), "cue:doorslam.wav");
    // The door cue comes first, and the finished 1 x 1 game draws once.
    EXPECT_EQ(out.Count("draw"), 1);
}

// Plain decimal with a leading minus sign, down to both ends of the score's range.
TEST(ScoreText, PlainDecimal) {
    EXPECT_EQ(ScoreText(0), "0");
    EXPECT_EQ(ScoreText(1500), "1500");
    EXPECT_EQ(ScoreText(-7), "-7");
    EXPECT_EQ(ScoreText(-32768), "-32768");
    EXPECT_EQ(ScoreText(32767), "32767");
}

// --- invariants over long random play ----------------------------------------

class SeededRandom : public Random {
public:
    // Draws are uniform in [0, 1) from a Mersenne Twister, and Reseed does nothing, so each seed
    // gives the same run every time.
    explicit SeededRandom(unsigned seed) : engine_(seed) {}
    double Next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    void Reseed() override {}

private:
    std::mt19937 engine_;
};

// Each of 20 seeds plays 2000 random actions, and after each one the board, the cells outside it
// and the try count are checked.
TEST(RulesInvariants, CellsStayInRangeAndOutsideStaysGray) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        Recorder out;
        SeededRandom random(seed);
        Rules game(out, out, random);
        // Actions are chosen from a separate engine, so the choice of an action does not shift the
        // game's own draws.
        std::mt19937 pick(seed);
        game.StartUp();
        for (int step = 0; step < 2000; ++step) {
            // Values 0 to 2 pick a row move, 3 to 5 a column move, 6 to 9 one action each; index
            // serves as a line index and, for options, as BoardSize - 1.
            const int what = static_cast<int>(pick() % 10);
            const int index = pick() % 8;
            switch (what) {
                case 0:
                case 1:
                case 2:
                    game.RowMove(index);
                    break;
                case 3:
                case 4:
                case 5:
                    game.ColumnMove(index);
                    break;
                case 6:
                    game.InvertAllClick();
                    break;
                case 7:
                    game.FixAllClick();
                    break;
                case 8:
                    game.TimerTick();
                    break;
                case 9:
                    // the options dialog: new values, then a new game on closing
                    Edit(game).BoardSize = static_cast<std::uint8_t>(index + 1);
                    Edit(game).MaxTries = static_cast<std::uint8_t>(pick() % 3 + 1);
                    (pick() % 2) ? game.NewGameA() : game.NewGameB();
                    break;
            }
            ASSERT_TRUE(OutsideIsGray(game)) << "seed " << seed << " step " << step;
            for (int c = 1; c <= 8; ++c)
                for (int r = 1; r <= 8; ++r) ASSERT_LE(std::abs(game.State().Cells(c, r)), 1);
            // Tries never reach zero after an action, since a loss or a clear resets them to
            // MaxTries.
            ASSERT_GE(game.State().TriesLeft, 1);
            ASSERT_LE(game.State().TriesLeft, game.State().MaxTries);
        }
    }
}

}  // namespace
}  // namespace tavelkorn::testing
