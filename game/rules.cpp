#include "rules.h"

#include <algorithm>
#include <cmath>

namespace tavelkorn {

std::string ScoreText(std::int16_t n) { return std::to_string(n); }

Rules::Rules(Screen& screen, Sound& sound, Random& random)
    : screen_(screen), sound_(sound), random_(random) {}

void Rules::PlaySound(const std::string& file) { sound_.PlaySound(file); }

// The score is a 16-bit number that must never wrap: a change that would pass
// either end holds it at that end.
void Rules::AddScore(int delta) {
    const int next = std::clamp(int{Score} + delta, -32768, 32767);
    Score = static_cast<std::int16_t>(next);
}

int Rules::DrawIndex(int scale) {
    const int k = static_cast<int>(std::floor(scale * random_.Next()));
    return std::clamp(k, 0, scale - 1);
}

bool Rules::SetOptions(int maxTries, int boardSize) {
    if (maxTries < 1 || maxTries > 3 || boardSize < 1 || boardSize > 8) return false;
    MaxTries = static_cast<std::uint8_t>(maxTries);
    BoardSize = static_cast<std::uint8_t>(boardSize);
    return true;
}

void Rules::StartUp() {
    BoardSize = 8;
    MaxTries = 3;
    TriesLeft = 3;
    DealTwoColours();
    PlaySound(cue::kDoorSlam);
}

// --- board operations -------------------------------------------------------

Cell& Rules::LineCell(Line kind, std::uint8_t line, int i) {
    return kind == Line::Row ? Cells(i, line) : Cells(line, i);
}

// Every cell of the line within the board size is turned over and earns a
// point, gray ones included.
void Rules::RotateLine(Line kind, std::uint8_t line) {
    const int n = BoardSize;
    for (int i = 1; i <= n; ++i) {
        Cell& cell = LineCell(kind, line, i);
        cell = static_cast<Cell>(-cell);
        AddScore(1);
    }
}

void Rules::RotateRow(std::uint8_t row) { RotateLine(Line::Row, row); }
void Rules::RotateColumn(std::uint8_t column) { RotateLine(Line::Column, column); }

// Turns over all 64 cells whatever the board size: the ones outside the
// active square are gray and stay gray. One point for the whole call.
void Rules::InvertAll() {
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 8; ++r) Cells(c, r) = static_cast<Cell>(-Cells(c, r));
    AddScore(1);
}

// --- deals ------------------------------------------------------------------

// The deal reads TriesLeft as its caller left it: a new game asked for with
// tries to spare starts lower than one started after a loss.
void Rules::DealTwoColours() {
    Cells = CellGrid{};
    random_.Reseed();
    for (int c = 1; c <= BoardSize; ++c)
        for (int r = 1; r <= BoardSize; ++r) Cells(c, r) = DrawIndex(2) == 0 ? kWhite : kBlack;
    Score = static_cast<std::int16_t>((3 - TriesLeft) * 1000);
}

void Rules::DealThreeColours() {
    Cells = CellGrid{};
    random_.Reseed();
    for (int c = 1; c <= BoardSize; ++c)
        for (int r = 1; r <= BoardSize; ++r) {
            static constexpr Cell kByDraw[3] = {kWhite, kBlack, kGray};
            Cells(c, r) = kByDraw[DrawIndex(3)];
        }
    Score = static_cast<std::int16_t>((3 - TriesLeft) * 500);
}

// --- settling ---------------------------------------------------------------

void Rules::ClearLine(Line kind, std::uint8_t line) {
    for (int i = 1; i <= BoardSize; ++i) {
        LineCell(kind, line, i) = kGray;
        AddScore(10);
    }
    TriesLeft = MaxTries;
}

// Three tests in a row, each over all eight cells (the ones outside the board
// size are always gray). A white line passes the second test and is cleared;
// being all gray then, it passes the third as well and is cleared again, so a
// white line scores 20 per cell and a black one 10 per cell.
void Rules::SettleLine(Line kind, std::uint8_t line) {
    auto any = [&](Cell v) {
        for (int i = 1; i <= 8; ++i)
            if (LineCell(kind, line, i) == v) return true;
        return false;
    };
    if (!any(kWhite) && !any(kBlack)) return;
    if (!any(kBlack)) ClearLine(kind, line);
    if (any(kWhite)) return;
    ClearLine(kind, line);
}

void Rules::SettleRow(std::uint8_t row) { SettleLine(Line::Row, row); }
void Rules::SettleColumn(std::uint8_t column) { SettleLine(Line::Column, column); }

void Rules::CheckCompleted() {
    for (int c = 1; c <= BoardSize; ++c)
        for (int r = 1; r <= BoardSize; ++r)
            if (Cells(c, r) != kGray) return;
    screen_.ReportStatus(text::kCompleted);
    screen_.SetBoardPicture(DrawIndex(10) + 1);
    PlaySound(cue::kAllDone);
    screen_.RefreshTriesIndicator();
    TriesLeft = MaxTries;
    DealTwoColours();
}

// --- new games --------------------------------------------------------------

// The deal comes before the tries are refilled, so the starting score follows
// from the tries the previous game left over. All columns are settled before
// any row, each line once.
void Rules::NewGame(void (Rules::*deal)()) {
    (this->*deal)();
    for (int c = 1; c <= BoardSize; ++c) SettleColumn(static_cast<std::uint8_t>(c));
    for (int r = 1; r <= BoardSize; ++r) SettleRow(static_cast<std::uint8_t>(r));
    CheckCompleted();
    TriesLeft = MaxTries;
    screen_.DrawBoard(State());
}

void Rules::NewGameA() { NewGame(&Rules::DealTwoColours); }
void Rules::NewGameB() { NewGame(&Rules::DealThreeColours); }

// --- moves and commands -----------------------------------------------------

// Exactly N passes, never stopping early; each pass settles column j and then
// row j for j = 1..N.
void Rules::SettlingSweep() {
    const int n = BoardSize;
    for (int pass = 0; pass < n; ++pass)
        for (int j = 1; j <= n; ++j) {
            SettleColumn(static_cast<std::uint8_t>(j));
            SettleRow(static_cast<std::uint8_t>(j));
        }
}

void Rules::CrossPass(Line kind) {
    const int n = BoardSize;
    for (int j = 1; j <= n; ++j) SettleLine(kind, static_cast<std::uint8_t>(j));
}

// The try is spent before the passes, and every cleared line refills the
// tries, so only a move that clears nothing can reach 0 and lose.
void Rules::Move(Line kind, int index) {
    PlaySound(kind == Line::Row ? cue::kSend : cue::kReceive);
    RotateLine(kind, static_cast<std::uint8_t>(index + 1));
    TriesLeft = static_cast<std::uint8_t>(TriesLeft - 1);
    // a row move settles the columns it crossed, a column move the rows
    CrossPass(kind == Line::Row ? Line::Column : Line::Row);
    SettlingSweep();
    if (TriesLeft != 0) {
        screen_.DrawBoard(State());
        CheckCompleted();
        return;
    }
    PlaySound(cue::kUhOh);
    screen_.ReportStatus(text::kLost);
    NewGameA();
    screen_.RefreshBoard();
    screen_.RefreshTriesIndicator();
}

void Rules::RowMove(int index) { Move(Line::Row, index); }
void Rules::ColumnMove(int index) { Move(Line::Column, index); }

void Rules::NewGameClick() {
    PlaySound(cue::kDoorSlam);
    NewGameA();
}

void Rules::NewGameDoubleClick() { NewGameB(); }

// The menu has no click before it to play the cue, as the button's double
// click has.
void Rules::MenuNewGameB() {
    PlaySound(cue::kDoorSlam);
    NewGameB();
}

void Rules::InvertAllClick() {
    PlaySound(cue::kDoorSlam);
    InvertAll();
    SettlingSweep();
    screen_.DrawBoard(State());
}

void Rules::FixAllClick() {
    PlaySound(cue::kDoorSlam);
    SettlingSweep();
    screen_.DrawBoard(State());
    CheckCompleted();
    RewardFlash();
}

// Lets pending events run at the start of every cycle, so anything (another
// flash included) may run in between; the count is this flash's own. When the
// window goes away meanwhile the flash ends without painting again.
void Rules::RewardFlash() {
    const int cycles = DrawIndex(100);
    for (int i = 0; i < cycles; ++i) {
        if (stopped_) return;
        screen_.DoEvents();
        if (stopped_) return;
        for (int k = 1; k <= 10; ++k) screen_.PaintReward(k);
    }
}

void Rules::TriesIndicatorClick() {
    PlaySound(cue::kDoorSlam);
    screen_.ReportStatus("You have " + std::to_string(TriesLeft) + " to finish this row!");
}

void Rules::TriesIndicatorHover() {
    screen_.SetStatus("You have " + std::to_string(TriesLeft) + " tries to finish this row!");
}

void Rules::TimerTick() {
    AddScore(-DrawIndex(10));
    screen_.RefreshBoard();
    screen_.SetScoreLabel(ScoreText(Score));
    PlaySound(cue::kReceive);
}

void Rules::ShowRewardPicture() {
    PlaySound(cue::kDoorSlam);
    screen_.PaintReward(DrawIndex(10) + 1);
    screen_.RefreshTriesIndicator();
}

}  // namespace tavelkorn
