// What the rules need of the outside world. The rules object calls these and
// nothing else, so tests can drive it with small fakes and scripted draws.
#pragma once

#include <string>

namespace tavelkorn {

struct GameState;

// The main window as the rules see it.
class Screen {
public:
    virtual ~Screen() = default;

    // Paints the cells over the board background into the board's persistent
    // layer, sets the tries indicator and writes the score label, all from
    // the state handed in.
    virtual void DrawBoard(const GameState& state) = 0;
    // Replaces the status line's text: what lies under the pointer.
    virtual void SetStatus(const std::string& text) = 0;
    // Replaces the status line's text with what has just happened (a win, a
    // loss, the tries asked for), which a screen reader is told at once.
    virtual void ReportStatus(const std::string& text) = 0;
    // Replaces the score label's text.
    virtual void SetScoreLabel(const std::string& text) = 0;
    // Makes reward picture k (1..10) the board's own picture.
    virtual void SetBoardPicture(int reward) = 0;
    // Paints reward picture k (1..10) over the whole board, on screen only.
    virtual void PaintReward(int reward) = 0;
    // Repaints the board at once from its persistent layer.
    virtual void RefreshBoard() = 0;
    // Repaints the tries indicator at once.
    virtual void RefreshTriesIndicator() = 0;
    // Lets every pending window event run (other handlers may run here).
    virtual void DoEvents() = 0;
};

// The sound device: plays a wave file by its bare name, fire and forget.
class Sound {
public:
    virtual ~Sound() = default;
    virtual void PlaySound(const std::string& file) = 0;
};

// The pseudo-random source.
class Random {
public:
    virtual ~Random() = default;
    // A uniform draw u with 0 <= u < 1.
    virtual double Next() = 0;
    // Starts a fresh sequence seeded from the clock.
    virtual void Reseed() = 0;
};

}  // namespace tavelkorn
