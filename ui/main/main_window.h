// The main window: the board, the arrows around it, the buttons, the score,
// the status line, the title menu and the rules panel. Its handlers turn
// pointer events into calls on the rules; the rules draw through the Screen
// interface this window implements.
#pragma once

#include <QCoreApplication>
#include <QPointF>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "command_report.h"
#include "glyph_label.h"
#include "picture_lists.h"
#include "picture_view.h"
#include "rules.h"
#include "sound_switch.h"
#include "surface.h"
#include "title_menu.h"
#include "zoom.h"

class QShortcut;

namespace tavelkorn {

class Announcer;
class FocusMark;
class FocusRing;
class Pointer;

class Main : public QWidget, public Screen {
    Q_DECLARE_TR_FUNCTIONS(Main)

public:
    Main(Sound& sound, Random& random, QWidget* parent = nullptr);

    // Centres the window, frame included, on the screen and runs the game's
    // start-up step. Draws nothing.
    void Load();

    // The zoom (1 = 100 %): every control placed and every picture drawn
    // again for it, the window placed again as a whole. Before the window is
    // shown too: the zoom the game starts at.
    void SetZoom(qreal zoom);
    qreal Zoom() const { return layout_.Zoom(); }
    // The player's zoom command (Ctrl+plus, Ctrl+minus, Ctrl+wheel: a step
    // up or down; Ctrl+0: back to 100 %), said on the status line and to a
    // screen reader, and kept for the next run. A step the screen has no
    // room for, or past the ends, changes nothing and says so.
    enum class ZoomStep { In, Out, Reset };
    void ZoomCommand(ZoomStep step);
    // The largest zoom at which both windows fit the screen's available area
    // with a frame of this size (in the widgets' pixels).
    qreal LargestZoomWithFrame(QMargins frame) const;

    // The window's size in points, and the options dialog's: the zoom
    // multiplies both.
    static constexpr QSize kPoints{321, 384};

    Rules& Game() { return game_; }
    PictureLists& Pictures() { return pictures_; }
    Surface& BoardSurface() { return *board_; }
    QTimer& Timer() { return *decayTimer_; }

    // What the rules draw with.
    void DrawBoard(const GameState& state) override;
    void SetStatus(const std::string& text) override;
    void ReportStatus(const std::string& text) override;
    void SetScoreLabel(const std::string& text) override;
    void SetBoardPicture(int reward) override;
    void PaintReward(int reward) override;
    void RefreshBoard() override;
    void RefreshTriesIndicator() override;
    void DoEvents() override;

    // The look of every picture and text (main_look.cpp): switched in one
    // go, the window shown in the new look at its next paint.
    void SetLook(Look look);
    // The desktop's high-contrast setting: read at start (atStart), where it
    // does not undo a look the player has already chosen with H, or changed
    // while the game runs.
    void DesktopAsks(Look look, bool atStart);

    static constexpr const char* kTitle = "Tavelkorns game";

protected:
    void closeEvent(QCloseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintBalls(const GameState& state);
    void DescribeBoard(const GameState& state);
    void DescribeBoardShown();
    PictureView* AddPicture(const QString& name, QRect rect, List1Key key);
    Pointer* AddButton(PictureView* button, List1Key rest, List1Key pressed);
    void AddArrows(std::array<PictureView*, 8>& arrows, const char* name, QPoint first, QPoint step,
                   List1Key rest, List1Key pressed, bool rows);

    // Hover guides: a refresh, then inverted one-pixel lines across the board.
    using Guide = std::pair<bool, int>;  // horizontal?, and where
    void Guides(std::span<const Guide> lines);
    void Guides(std::initializer_list<Guide> lines) { Guides(std::span(lines.begin(), lines.size())); }
    void HoverBoard(QPointF at);
    void HoverGrid(const QString& text);
    // The status line's text: what lies under the pointer; what has just
    // happened, also told to a screen reader (the rules' texts come through
    // SetStatus and ReportStatus, and are translated there).
    void ShowStatus(const QString& text);
    void Report(const QString& text);

    // The title strip's menu.
    void TitleDown();
    void TitleMove(QPointF at);
    void TitleUp(QPointF at);
    void TitleCommand(TitleZone zone);
    void Quit();

    // The keyboard and the screen reader (main_keys.cpp): the focus ring, the
    // shortcuts, the title menu's commands as accessible actions.
    void SetUpKeys();
    void KeyCommand(TitleZone zone);
    void RulesKeys(bool shown);
    void Announce(const QString& text);
    // Runs a command of the player's and then tells a screen reader, in one
    // announcement, what it did (dealsAGame: the command is a new game).
    void Tell(const std::string& what, bool dealsAGame, const std::function<void()>& command);
    // Says the words of the command under way now, if one is: before pending
    // events run, since another command may run among them.
    void TellNow();
    void DescribeTries(int left);
    void KeyCursor();

    // The M key: every cue off, or on again; the status line says which.
    void ToggleSound();
    // The H key: the high-contrast look on or off, for this run; the status
    // line says which.
    void ToggleLook();
    // How the hover guides are drawn over the board in the look shown.
    Surface::DrawMode GuideMode() const;
    // Every picture shown fetched again, at the zoom and in the look of now.
    void Restyle();

    // Commands that a button and the title menu share.
    void OptionsClick();
    void RulesClick();

    void ShowOptions();
    void ShowRules(bool shown);
    QTextEdit* RulesPanel();

    PictureLists pictures_;
    ZoomLayout layout_;
    SoundSwitch sound_;  // before the rules, which play through it
    Rules game_;

    Surface* titleStrip_ = nullptr;
    PictureView* fixAllButton_ = nullptr;
    GlyphLabel* score_ = nullptr;
    PictureView* newGameButton_ = nullptr;
    std::array<PictureView*, 8> topArrows_{};
    PictureView* invertAllButton_ = nullptr;
    std::array<PictureView*, 8> leftArrows_{};
    Surface* board_ = nullptr;
    std::array<PictureView*, 8> rightArrows_{};
    PictureView* optionsButton_ = nullptr;
    std::array<PictureView*, 8> bottomArrows_{};
    PictureView* triesIndicator_ = nullptr;
    GlyphLabel* statusLine_ = nullptr;
    GlyphLabel* rulesOkBar_ = nullptr;
    QTextEdit* rulesPanel_ = nullptr;
    QTimer* decayTimer_ = nullptr;

    // What the board shows, for its description: the balls last drawn, a
    // reward picture it holds, one painted over it on screen only.
    QString ballsText_ =
        tr("No balls yet", "Screen reader: the board's description before its first drawing");
    int boardReward_ = 0;
    int paintedReward_ = 0;
    QTimer* rewardSettles_ = nullptr;

    FocusRing* ring_ = nullptr;
    FocusRing* rulesRing_ = nullptr;
    QShortcut* rulesEscape_ = nullptr;
    Announcer* announcer_ = nullptr;
    CommandReport report_;
    std::vector<QShortcut*> shortcuts_;  // off while the rules panel is up
    QWidget* focusBeforeRules_ = nullptr;

    bool quitting_ = false;
    bool menuShown_ = false;               // the title strip shows the menu
    std::optional<GameState> ballsDrawn_;  // the balls the board's layer holds
    int wheel_ = 0;  // the wheel's turn towards the next zoom step, in eighths of a degree
    FocusMark* mark_ = nullptr;
    bool lookByHand_ = false;  // the player has switched the look with H
};

}  // namespace tavelkorn
