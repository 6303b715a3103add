// What one command of the player's did, in a few words for a player who
// cannot see the board: "Row 2 turned over, column 3 cleared, 88 points".
// The window opens a report as a command starts, hands on what the rules
// report while it runs (a win, a loss) and reads the words when it ends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules.h"

namespace tavelkorn {

// The words a report is made of. These are English; the window hands in its
// own words for another language. The rules never see them.
class ReportWords {
public:
    virtual ~ReportWords() = default;
    // "New game A, 8 by 8"
    virtual std::string NewGame(char kind, int boardSize) const;
    // "Row 2 turned over", "Column 8 turned over"
    virtual std::string LineTurned(bool row, int index) const;
    // "row 2", "rows 1, 2 and 3": lines of one kind, numbers rising
    virtual std::string Lines(bool row, const std::vector<int>& numbers) const;
    // "row 2, column 3 cleared": either group may be empty, not both
    virtual std::string Cleared(const std::string& rows, const std::string& columns) const;
    // "88 points", "1 point", "-1 point"
    virtual std::string Points(int points) const;
    // "1 try left", "3 tries left"
    virtual std::string TriesLeft(int left) const;

    static const ReportWords& English();
};

class CommandReport {
public:
    // A command starts: its own words ("Row 2 turned over", "New game A,
    // 8 by 8") and the state before it. A command that deals a game itself
    // says so in its words; any other that ends with a fresh board (after a
    // win or a loss) has the new game told after what it reported.
    void Begin(std::string what, const GameState& before, bool dealsAGame = false);
    bool Open() const { return open_; }

    // The rules reported something while the command ran. The lines cleared
    // and the points scored are counted up to the first report: a board
    // dealt after it is a new game, not part of the move.
    void Reported(const std::string& text, const GameState& now);

    // The command has ended: its words, and the report is closed. Empty when
    // none was open.
    std::string End(const GameState& after);

    // The words the reports are made of from now on (kept, not owned).
    void SetWords(const ReportWords& words) { words_ = &words; }

private:
    const ReportWords* words_ = &ReportWords::English();
    bool open_ = false;
    bool dealsAGame_ = false;
    std::string what_;
    GameState before_;
    std::optional<GameState> atFirstReport_;
    std::vector<std::string> reports_;
};

// The lines of the board that turned gray between two states, the points
// scored and the tries left where they changed: "row 2 and column 3 cleared,
// 180 points, 3 tries left". Empty when none of that changed.
std::string Outcome(const GameState& before, const GameState& after, bool withTries = true,
                    const ReportWords& words = ReportWords::English());

// "New game A, 8 by 8"
std::string NewGameWords(char kind, int boardSize);

// "Row 2 turned over", "Column 8 turned over"
std::string LineTurnedWords(bool row, int index);

}  // namespace tavelkorn
