#include "command_report.h"

#include <utility>

namespace tavelkorn {

namespace {

bool AllGray(const GameState& s, bool row, int line) {
    for (int i = 1; i <= s.BoardSize; ++i)
        if ((row ? s.Cells(i, line) : s.Cells(line, i)) != kGray) return false;
    return true;
}

// "a", "a and b", "a, b and c"
std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

}  // namespace

std::string ReportWords::NewGame(char kind, int boardSize) const {
    const std::string n = std::to_string(boardSize);
    return std::string("New game ") + kind + ", " + n + " by " + n;
}

std::string ReportWords::LineTurned(bool row, int index) const {
    return (row ? "Row " : "Column ") + std::to_string(index) + " turned over";
}

std::string ReportWords::Lines(bool row, const std::vector<int>& numbers) const {
    std::vector<std::string> listed;
    listed.reserve(numbers.size());
    for (int n : numbers) listed.push_back(std::to_string(n));
    const char* kind =
        row ? (numbers.size() == 1 ? "row " : "rows ") : (numbers.size() == 1 ? "column " : "columns ");
    return kind + Listed(listed);
}

std::string ReportWords::Cleared(const std::string& rows, const std::string& columns) const {
    return (rows.empty() ? columns : columns.empty() ? rows : rows + ", " + columns) + " cleared";
}

std::string ReportWords::Points(int points) const {
    return std::to_string(points) + (points == 1 || points == -1 ? " point" : " points");
}

std::string ReportWords::TriesLeft(int left) const {
    return left == 1 ? "1 try left" : std::to_string(left) + " tries left";
}

const ReportWords& ReportWords::English() {
    static const ReportWords english;
    return english;
}

std::string NewGameWords(char kind, int boardSize) { return ReportWords::English().NewGame(kind, boardSize); }

std::string LineTurnedWords(bool row, int index) { return ReportWords::English().LineTurned(row, index); }

// A line is cleared when it was not all gray before and is now. Gray never
// turns back within a game, so comparing the two states is enough; a board of
// another size is a new deal and clears nothing.
std::string Outcome(const GameState& before, const GameState& after, bool withTries,
                    const ReportWords& words) {
    std::vector<std::string> phrases;
    if (before.BoardSize == after.BoardSize) {
        std::string groups[2];  // rows, columns
        for (bool row : {true, false}) {
            std::vector<int> lines;
            for (int line = 1; line <= after.BoardSize; ++line)
                if (!AllGray(before, row, line) && AllGray(after, row, line)) lines.push_back(line);
            if (!lines.empty()) groups[row ? 0 : 1] = words.Lines(row, lines);
        }
        if (!groups[0].empty() || !groups[1].empty()) {
            phrases.push_back(words.Cleared(groups[0], groups[1]));
            phrases.push_back(words.Points(after.Score - before.Score));
        }
    }
    if (withTries && after.TriesLeft != before.TriesLeft) phrases.push_back(words.TriesLeft(after.TriesLeft));
    std::string text;
    for (const auto& phrase : phrases) text += (text.empty() ? "" : ", ") + phrase;
    return text;
}

void CommandReport::Begin(std::string what, const GameState& before, bool dealsAGame) {
    open_ = true;
    dealsAGame_ = dealsAGame;
    what_ = std::move(what);
    before_ = before;
    atFirstReport_.reset();
    reports_.clear();
}

void CommandReport::Reported(const std::string& text, const GameState& now) {
    if (!open_) return;
    if (!atFirstReport_) atFirstReport_ = now;
    reports_.push_back(text);
}

// Sentences in the order they happened: the command with what it cleared and
// scored, what the rules reported, then the fresh board a win or a loss left.
// A new game's own deal is counted from its start: what its settling clears
// is part of the deal, not told.
std::string CommandReport::End(const GameState& after) {
    if (!open_) return {};
    open_ = false;
    std::string text = what_;
    if (!dealsAGame_) {
        // the tries are told by the win or the loss when there is one
        const std::string outcome =
            Outcome(before_, atFirstReport_.value_or(after), !atFirstReport_, *words_);
        if (!outcome.empty()) text += ", " + outcome;
    }
    std::vector<std::string> sentences{text};
    for (std::string report : reports_) {
        // the loss's trailing dots are for the eye; a speech server reads
        // them out ("dot dot dot")
        while (!report.empty() && (report.back() == '.' || report.back() == ' ')) report.pop_back();
        sentences.push_back(report);
    }
    if (!dealsAGame_ && atFirstReport_) sentences.push_back(words_->NewGame('A', after.BoardSize));
    text.clear();
    for (const auto& sentence : sentences) {
        if (!text.empty()) text += text.back() == '!' ? " " : ". ";
        text += sentence;
    }
    return text;
}

}  // namespace tavelkorn
