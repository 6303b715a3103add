// The game rules: the whole game state and every procedure that changes it.
// No toolkit here; the window, the sound device and the random source come in
// through the narrow interfaces of ports.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ports.h"

namespace tavelkorn {

using Cell = std::int16_t;  // -1 black, 0 gray, 1 white
inline constexpr Cell kBlack = -1;
inline constexpr Cell kGray = 0;
inline constexpr Cell kWhite = 1;

// The 8 x 8 board, addressed as Cells(column, row) with both running 1..8.
class CellGrid {
public:
    Cell& operator()(int column, int row) { return v_[column - 1][row - 1]; }
    Cell operator()(int column, int row) const { return v_[column - 1][row - 1]; }
    bool operator==(const CellGrid&) const = default;

private:
    std::array<std::array<Cell, 8>, 8> v_{};
};

// The six variables of the game state. Only the rules object writes them; the
// window is handed them read-only to draw from.
struct GameState {
    CellGrid Cells;
    std::uint8_t BoardSize = 8;  // 1..8
    std::uint8_t MaxTries = 3;   // 1..3
    std::uint8_t TriesLeft = 3;  // 0..3, 0 only inside a losing move
    std::int16_t Score = 0;
    std::int16_t ButtonHeld = 0;  // -1 while a button or the title strip is held
};

// The five sound cues.
namespace cue {
inline constexpr const char* kDoorSlam = "doorslam.wav";
inline constexpr const char* kSend = "imsend.wav";
inline constexpr const char* kReceive = "imrcv.wav";
inline constexpr const char* kUhOh = "uhoh.wav";
inline constexpr const char* kAllDone = "all_done.wav";
}  // namespace cue

// Status-line texts the rules write.
namespace text {
inline constexpr const char* kCompleted = "Congratulations! You have just completed game!";
inline constexpr const char* kLost = "Sorry, try another time ...";
}  // namespace text

// The decimal text of a score: digits, led by "-" when negative.
std::string ScoreText(std::int16_t n);

// The rules. The state is a private base, so inside the rules the six
// variables read by their own names; outside they are read-only.
class Rules : private GameState {
public:
    Rules(Screen& screen, Sound& sound, Random& random);

    // --- the game state, read-only --------------------------------------
    const GameState& State() const { return *this; }

    // The options dialog's two values: tries 1..3 and a board size 1..8.
    // Anything outside those is refused and changes nothing. The board dealt
    // when the dialog closes brings the rest of the state in line.
    bool SetOptions(int maxTries, int boardSize);

    // A button or the title strip is held (true) or let go (false).
    void SetButtonHeld(bool held) { ButtonHeld = held ? -1 : 0; }

    // --- start-up -------------------------------------------------------
    // Size 8, three tries, a two-colour deal and the door cue; nothing drawn.
    void StartUp();

    // --- board operations -----------------------------------------------
    void RotateRow(std::uint8_t row);
    void RotateColumn(std::uint8_t column);
    void InvertAll();

    // --- deals ----------------------------------------------------------
    void DealTwoColours();
    void DealThreeColours();

    // --- settling and completion ----------------------------------------
    void SettleRow(std::uint8_t row);
    void SettleColumn(std::uint8_t column);
    void CheckCompleted();

    // --- new games ------------------------------------------------------
    void NewGameA();
    void NewGameB();

    // --- the player's commands on the main window -----------------------
    void RowMove(int index);     // a left or right arrow, index 0..7
    void ColumnMove(int index);  // a top or bottom arrow, index 0..7
    void NewGameClick();
    void NewGameDoubleClick();
    void InvertAllClick();
    void FixAllClick();  // includes the reward flash
    void TriesIndicatorClick();
    void TriesIndicatorHover();
    void TimerTick();          // the score decay, every two seconds
    void ShowRewardPicture();  // the title menu's picture command
    void MenuNewGameB();       // the title menu's game B: its cue, then game B

    // Every cue goes through here.
    void PlaySound(const std::string& file);

    // The window is going away: a running reward flash stops at its next
    // cycle and paints nothing more.
    void Stop() { stopped_ = true; }
    bool Stopped() const { return stopped_; }

private:
    enum class Line { Row, Column };
    Cell& LineCell(Line kind, std::uint8_t line, int i);
    void RotateLine(Line kind, std::uint8_t line);
    void SettleLine(Line kind, std::uint8_t line);
    void ClearLine(Line kind, std::uint8_t line);
    void NewGame(void (Rules::*deal)());
    void Move(Line kind, int index);
    void CrossPass(Line kind);
    void SettlingSweep();
    void RewardFlash();
    void AddScore(int delta);
    int DrawIndex(int scale);  // floor(scale * u) for one fresh draw, within 0..scale-1

    // Tests set up positions through this.
    friend struct StateForTests;

    Screen& screen_;
    Sound& sound_;
    Random& random_;
    bool stopped_ = false;
};

}  // namespace tavelkorn
