#include "main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <string>

#include "accessible.h"
#include "catalogue.h"
#include "glyph_label.h"
#include "kept_zoom.h"
#include "key_button.h"
#include "keyboard.h"
#include "look.h"
#include "options_dialog.h"
#include "placement.h"
#include "pointer.h"
#include "rules_text.h"
#include "title_menu.h"
#include "translations.h"
#include "wayland_close.h"

namespace tavelkorn {

namespace {

QString Number(long long n) { return QString::number(n); }

QString RewardWords(int reward) {
    return QCoreApplication::translate(
               "Main", "Reward picture %1 over the board",
               "Spoken, and the board's description: reward picture %1 (1 to 10) covers it")
        .arg(reward);
}

QFont RulesFont(qreal zoom) {
    QFont font;
    font.setFamilies({"Courier New", "Liberation Mono", "DejaVu Sans Mono"});
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(8.25 * zoom);
    return font;
}

}  // namespace

Main::Main(Sound& sound, Random& random, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      sound_(sound),
      game_(*this, sound_, random) {
    InstallAccessibleButtons();
    // the words the title strip's menu shows, in another language drawn by
    // the game in the same places (the English strip is the build's)
    if (Translated())
        artgen::setMenuWords({
            QCoreApplication::translate(
                "TitleMenu", "NEW",
                "The title strip's menu, drawn in capitals over 38 points: new game (its left "
                "half game A, its right half game B)"),
            QCoreApplication::translate(
                "TitleMenu", "GIRL",
                "The title strip's menu, in capitals over 40 points: shows a reward picture, a "
                "photograph of a girl; a short word for picture will do"),
            QCoreApplication::translate("TitleMenu", "QUIT",
                                        "The title strip's menu, in capitals over 39 points"),
            QCoreApplication::translate("TitleMenu", "RULES",
                                        "The title strip's menu, in capitals over 57 points"),
            QCoreApplication::translate(
                "TitleMenu", "O", "The title strip's menu, one capital letter over 9 points: the options"),
        });
    report_.SetWords(PlayerWords());
    setObjectName("Main");
    setWindowTitle(kTitle);
    setWindowIcon(QIcon(pictures_.Icon()));  // every size once it has painted (main.cpp)
    layout_.Fix(this, kPoints);
    KeepCentred(this);
    FillWhite(this);

    // Top band: the title strip and the fix-all eye.
    titleStrip_ = new Surface(this);
    titleStrip_->setObjectName("TitleStrip");
    layout_.Place(titleStrip_, {0, 0, 288, 32});
    titleStrip_->SetPicture(pictures_.List2("title"));
    AccessibleLook::Of(titleStrip_)->role = QAccessible::MenuBar;
    titleStrip_->setAccessibleName(tr("Menu", "Screen reader: the title strip, a menu bar"));
    titleStrip_->setAccessibleDescription(
        tr("Hold a mouse button here for the menu: new game A, new game B, "
           "picture, quit, rules, options",
           "Screen reader: the title strip's description"));
    auto* title = Pointer::On(titleStrip_);
    title->down = [this](QPointF) { TitleDown(); };
    title->move = [this](QPointF at) { TitleMove(at); };
    title->up = [this](QPointF at) { TitleUp(at); };

    fixAllButton_ = AddPicture("FixAllButton", {288, 0, 32, 32}, "redeye");
    auto* fixAll = Pointer::On(fixAllButton_);
    KeyButton::On(fixAllButton_, fixAll, tr("Fix all", "Screen reader: the eye button's name"));
    fixAll->down = [this](QPointF) { fixAllButton_->setPixmap(pictures_.List1("blueeye")); };
    fixAll->up = [this](QPointF) { fixAllButton_->setPixmap(pictures_.List1("redeye")); };
    fixAll->move = [this](QPointF) {
        ShowStatus(
            tr("Fix all Rows and Cols", "Status line (321 points wide): the eye button settles every line"));
    };
    fixAll->click = [this] {
        Tell(tr("Rows and columns fixed", "Spoken after the eye button settled every line").toStdString(),
             false, [this] { game_.FixAllClick(); });
    };

    // The score label lies under the next band's first row, transparent.
    score_ = new GlyphLabel(pictures_, QString(), this);
    score_->setObjectName("Score");
    layout_.Place(score_, {0, 32, 321, 17});
    score_->setAlignment(Qt::AlignCenter);
    score_->setAccessibleDescription(tr("Score", "Screen reader: the score label's description"));
    Pointer::On(score_)->move = [this](QPointF) {
        ShowStatus(
            tr("Score %1", "Status line (321 points wide) and screen reader: %1 the score, -32768 to 32767")
                .arg(game_.State().Score));
    };

    // The band above the board.
    newGameButton_ = AddPicture("NewGameButton", {0, 48, 32, 32}, "java");
    auto* newGame = AddButton(newGameButton_, "java", "girl");
    KeyButton::On(newGameButton_, newGame, tr("New game", "Screen reader: the cup button's name"));
    newGameButton_->setAccessibleDescription(
        tr("Click for game A, double-click for game B",
           "Screen reader: the cup button's description before the keys are set up"));
    newGame->click = [this] {
        Tell(PlayerWords().NewGame('A', game_.State().BoardSize), true, [this] { game_.NewGameClick(); });
    };
    newGame->doubleClick = [this] {
        Tell(PlayerWords().NewGame('B', game_.State().BoardSize), true,
             [this] { game_.NewGameDoubleClick(); });
    };
    newGame->move = [this](QPointF) {
        HoverGrid(
            tr("New game : Click-A, DoubleClick-B ",
               "Status line (321 points wide): the cup starts game A (black and white balls) on a click, "
               "game B (gray balls too) on a double click"));
    };

    AddArrows(topArrows_, "TopArrow", {32, 48}, {32, 0}, "tred", "tblue", false);

    invertAllButton_ = AddPicture("InvertAllButton", {288, 48, 32, 32}, "inv1");
    auto* invert = AddButton(invertAllButton_, "inv1", "inv2");
    KeyButton::On(invertAllButton_, invert, tr("Invert all", "Screen reader: the four balls button's name"));
    invert->click = [this] {
        Tell(tr("Board turned over", "Spoken after the four balls button turned every ball over")
                 .toStdString(),
             false, [this] { game_.InvertAllClick(); });
    };
    invert->move = [this](QPointF) {
        HoverGrid(tr("Rotates all columns and rows ...",
                     "Status line (321 points wide): the four balls button turns every ball over"));
    };

    // The board between its row arrows.
    AddArrows(leftArrows_, "LeftArrow", {0, 80}, {0, 32}, "sred", "sblue", true);
    board_ = new Surface(this);
    board_->setObjectName("Board");
    layout_.Place(board_, {32, 80, 256, 256});
    board_->SetPicture(pictures_.List3(PictureLists::kBoardBackground));
    AccessibleLook::Of(board_)->role = QAccessible::Table;
    board_->setAccessibleName(tr("Board", "Screen reader: the board, a table of balls"));
    board_->setAccessibleDescription(ballsText_);
    Pointer::On(board_)->move = [this](QPointF at) { HoverBoard(at); };
    AddArrows(rightArrows_, "RightArrow", {288, 80}, {0, 32}, "rsred", "rsblue", true);

    // The band below the board.
    optionsButton_ = AddPicture("OptionsButton", {0, 336, 32, 32}, "optblue");
    auto* options = AddButton(optionsButton_, "optblue", "optred");
    KeyButton::On(optionsButton_, options, tr("Options", "Screen reader: the gear button's name"));
    options->move = [this](QPointF) {
        ShowStatus(tr("Options", "Status line (321 points wide): the gear button opens the options"));
    };
    options->click = [this] { OptionsClick(); };

    AddArrows(bottomArrows_, "BottomArrow", {32, 336}, {32, 0}, "dred", "dblue", false);

    triesIndicator_ = AddPicture("TriesIndicator", {288, 336, 32, 32}, "girl");
    auto* counter = Pointer::On(triesIndicator_);
    KeyButton::On(triesIndicator_, counter, tr("Tries left", "Screen reader: the tries indicator's name"));
    counter->click = [this] { game_.TriesIndicatorClick(); };
    counter->move = [this](QPointF) { game_.TriesIndicatorHover(); };

    // The status line, and the OK bar that closes the rules panel over it.
    auto bar = [this](const char* name, const QString& text) {
        auto* label = new GlyphLabel(pictures_, text, this);
        label->setObjectName(name);
        layout_.Place(label, {0, 368, 321, 17});
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        return label;
    };
    statusLine_ =
        bar("StatusLine", tr("Welcome !", "Status line (321 points wide): the first text of a run"));
    // A screen reader's status bar command reads it, and the score with it:
    // the player can ask for both at any time, and neither is said as it
    // changes (the score falls every two seconds).
    AccessibleLook::Of(statusLine_)->role = QAccessible::StatusBar;
    AccessibleLook::Of(statusLine_)->items = [this] {
        return QStringList{
            tr("Score %1", "Status line (321 points wide) and screen reader: %1 the score, -32768 to 32767")
                .arg(score_->text())};
    };
    Pointer::On(statusLine_)->click = [this] {
        game_.PlaySound(cue::kDoorSlam);
        Report(tr("Messages panel", "Status line (321 points wide), spoken: a click on the status line"));
    };
    rulesOkBar_ =
        bar("RulesOkBar", tr("OK", "The bar under the rules panel that closes it (321 points wide)"));
    rulesOkBar_->setAccessibleDescription(tr("Closes the rules", "Screen reader: the OK bar's description"));
    rulesOkBar_->hide();
    auto* ok = Pointer::On(rulesOkBar_);
    ok->click = [this] { ShowRules(false); };
    KeyButton::On(rulesOkBar_, ok, rulesOkBar_->text());

    rewardSettles_ = new QTimer(this);
    rewardSettles_->setSingleShot(true);
    rewardSettles_->setInterval(250);
    connect(rewardSettles_, &QTimer::timeout, this, [this] { DescribeBoardShown(); });

    decayTimer_ = new QTimer(this);
    decayTimer_->setObjectName("DecayTimer");
    decayTimer_->setInterval(2000);
    connect(decayTimer_, &QTimer::timeout, this, [this] { game_.TimerTick(); });
    decayTimer_->start();

    SetUpKeys();
}

PictureView* Main::AddPicture(const QString& name, QRect rect, List1Key key) {
    auto* picture = new PictureView(this);
    picture->setObjectName(name);
    layout_.Place(picture, rect);
    picture->setPixmap(pictures_.List1(key));
    return picture;
}

// A button of the board's frame: its pressed look while held, the held flag,
// and the title back on the status line when it is let go.
Pointer* Main::AddButton(PictureView* button, List1Key rest, List1Key pressed) {
    auto* pointer = Pointer::On(button);
    pointer->down = [this, button, pressed](QPointF) {
        button->setPixmap(pictures_.List1(pressed));
        game_.SetButtonHeld(true);
    };
    pointer->up = [this, button, rest](QPointF) {
        button->setPixmap(pictures_.List1(rest));
        game_.SetButtonHeld(false);
        SetStatus(kTitle);
    };
    return pointer;
}

void Main::AddArrows(std::array<PictureView*, 8>& arrows, const char* name, QPoint first, QPoint step,
                     List1Key rest, List1Key pressed, bool rows) {
    for (int k = 0; k < 8; ++k) {
        const QPoint at = first + step * k;
        arrows[k] = AddPicture(QStringLiteral("%1_%2").arg(name).arg(k), {at, QSize(32, 32)}, rest);
        auto* arrow = AddButton(arrows[k], rest, pressed);
        // each arrow by its line and its side, so that no two sound the same
        const QString names[] = {
            tr("Rotate row %1, left", "Screen reader: an arrow left of row %1 (1 to 8)"),
            tr("Rotate row %1, right", "Screen reader: an arrow right of row %1 (1 to 8)"),
            tr("Rotate column %1, top", "Screen reader: an arrow above column %1 (1 to 8)"),
            tr("Rotate column %1, bottom", "Screen reader: an arrow below column %1 (1 to 8)"),
        };
        const int side = rows ? (first.x() == 0 ? 0 : 1) : (first.y() < 80 ? 2 : 3);
        KeyButton::On(arrows[k], arrow, names[side].arg(k + 1));
        if (rows) {
            arrow->click = [this, k] {
                Tell(PlayerWords().LineTurned(true, k + 1), false, [this, k] { game_.RowMove(k); });
            };
            arrow->move = [this, k](QPointF) {
                ShowStatus(
                    tr("Rotates row number %1", "Status line (321 points wide): an arrow of row %1 (1 to 8)")
                        .arg(k + 1));
                Guides({{true, 32 * k}, {true, 32 * k + 31}});
            };
        } else {
            arrow->click = [this, k] {
                Tell(PlayerWords().LineTurned(false, k + 1), false, [this, k] { game_.ColumnMove(k); });
            };
            arrow->move = [this, k](QPointF) {
                ShowStatus(tr("Rotates column number %1",
                              "Status line (321 points wide): an arrow of column %1 (1 to 8)")
                               .arg(k + 1));
                Guides({{false, 32 * k}, {false, 32 * k + 31}});
            };
        }
    }
}

// --- start-up and closing ----------------------------------------------------

// The window manager's frame is known only once the window is up; it is
// centred again then (KeepCentred).
void Main::Load() {
    CentreWhole(this);
    game_.StartUp();
}

void Main::closeEvent(QCloseEvent* event) {
    if (!quitting_) game_.PlaySound(cue::kDoorSlam);
    game_.Stop();
    decayTimer_->stop();
    event->accept();
}

// The title menu's quit: the cue, then the end at once, with no closing cue.
void Main::Quit() {
    game_.PlaySound(cue::kDoorSlam);
    quitting_ = true;
    game_.Stop();
    decayTimer_->stop();
    hide();
    QCoreApplication::exit(0);
}

// --- what the rules draw with ------------------------------------------------

void Main::DrawBoard(const GameState& state) {
    PaintBalls(state);
    triesIndicator_->setPixmap(pictures_.List1(state.TriesLeft + 9));
    score_->setText(QString::fromStdString(ScoreText(state.Score)));
    DescribeBoard(state);
    KeyCursor();
}

// The board's persistent layer: the balls over the board's background.
void Main::PaintBalls(const GameState& state) {
    ballsDrawn_ = state;
    board_->SetPersistent(true);
    board_->SetPicture(pictures_.List3(PictureLists::kBoardBackground));
    for (int c = 1; c <= state.BoardSize; ++c)
        for (int r = 1; r <= state.BoardSize; ++r) {
            const Cell cell = state.Cells(c, r);
            const List1Key key = cell == kBlack  ? List1Key("black")
                                 : cell == kGray ? List1Key("gray")
                                                 : List1Key("white");
            board_->PaintPicture(pictures_.List1(key), 32 * (c - 1), 32 * (r - 1));
        }
    board_->SetPersistent(false);
}

// What a screen reader says of the board: its balls, row by row, in its
// description and as the cells of a table; each arrow tells the balls of its
// line; the tries indicator its number.
void Main::DescribeBoard(const GameState& state) {
    static const QString kColours[] = {tr("black", "Screen reader: a ball's colour"),
                                       tr("gray", "Screen reader: a ball's colour"),
                                       tr("white", "Screen reader: a ball's colour")};
    auto colour = [&](int c, int r) -> const QString& {
        const Cell cell = state.Cells(c, r);
        return kColours[cell == kBlack ? 0 : cell == kGray ? 1 : 2];
    };
    const int size = state.BoardSize;
    QString text =
        tr("%1 by %1.", "Screen reader: the board's description begins with its size, 1 to 8").arg(size);
    QStringList cells;
    for (int r = 1; r <= size; ++r) {
        text += tr(" Row %1:", "Screen reader: the board's description, before the colours of row %1").arg(r);
        for (int c = 1; c <= size; ++c) {
            text += ' ' + colour(c, r);
            cells << colour(c, r);
        }
        text += '.';
    }
    AccessibleLook::Of(board_)->SetCells(size, cells);
    ballsText_ = text;
    boardReward_ = paintedReward_ = 0;  // the board's background went under the balls
    DescribeBoardShown();
    for (int k = 0; k < 8; ++k) {
        QStringList row, column;
        for (int i = 1; i <= size && k < size; ++i) {
            row << colour(i, k + 1);
            column << colour(k + 1, i);
        }
        const QString outside =
            tr("outside the board", "Screen reader: an arrow's line beyond a smaller board");
        const QString rowText = k < size ? row.join(", ") : outside;
        const QString columnText = k < size ? column.join(", ") : outside;
        for (PictureView* arrow : {leftArrows_[k], rightArrows_[k], topArrows_[k], bottomArrows_[k]}) {
            const QString& line = arrow == leftArrows_[k] || arrow == rightArrows_[k] ? rowText : columnText;
            if (arrow->accessibleDescription() != line) arrow->setAccessibleDescription(line);
        }
    }
    DescribeTries(state.TriesLeft);
}

// A hover text is not said: a screen reader reads the same in the focused
// control's name and description, and a notification of it would come first.
void Main::SetStatus(const std::string& text) { ShowStatus(RulesText(text)); }

void Main::ShowStatus(const QString& text) { statusLine_->setText(text); }

// What has just happened is said: with the words of the command under way,
// once it ends, or at once.
void Main::ReportStatus(const std::string& text) { Report(RulesText(text)); }

void Main::Report(const QString& text) {
    statusLine_->setText(text);
    if (report_.Open())
        report_.Reported(text.toStdString(), game_.State());
    else
        Announce(statusLine_->text());
}

void Main::SetScoreLabel(const std::string& text) { score_->setText(QString::fromStdString(text)); }

void Main::SetBoardPicture(int reward) {
    board_->SetPicture(pictures_.List3(reward));
    boardReward_ = reward;
    paintedReward_ = 0;  // a new picture wipes what was painted over the old
    DescribeBoardShown();
}

// What a screen reader reads as the board's description: its balls, or the
// reward picture that covers them. A picture painted over the board for a
// moment (a flash paints hundreds) is described once it has stayed a while.
void Main::DescribeBoardShown() {
    if (rewardSettles_) rewardSettles_->stop();
    const int reward = boardReward_ ? boardReward_ : paintedReward_;
    const QString text = reward ? RewardWords(reward) : ballsText_;
    if (board_->accessibleDescription() != text) board_->setAccessibleDescription(text);
}

// Painted on screen only, and pushed to the window system before the next
// picture is painted, so the pictures of a flash are seen in turn.
void Main::PaintReward(int reward) {
    board_->PaintPicture(pictures_.List3(reward), 0, 0);
    board_->Push();
    paintedReward_ = reward;
    rewardSettles_->start();
}

void Main::RefreshBoard() {
    board_->Refresh();
    paintedReward_ = 0;  // what was painted on screen only is gone
    DescribeBoardShown();
    KeyCursor();
}

void Main::RefreshTriesIndicator() { triesIndicator_->repaint(); }

void Main::DoEvents() {
    TellNow();
    QCoreApplication::processEvents();
}

// --- hover guides ------------------------------------------------------------

void Main::Guides(std::span<const Guide> lines) {
    board_->Refresh();
    board_->SetDrawMode(GuideMode());
    for (auto [horizontal, at] : lines) {
        if (horizontal)
            board_->DrawLine(0, at, 256, at);
        else
            board_->DrawLine(at, 0, at, 256);
    }
    board_->SetDrawMode(Surface::DrawMode::CopyPen);
}

void Main::HoverBoard(QPointF at) {
    at /= layout_.Zoom();  // in points
    const long long col = static_cast<long long>(std::floor(at.x() / 32));
    const long long row = static_cast<long long>(std::floor(at.y() / 32));
    const int y = static_cast<int>(32 * row), x = static_cast<int>(32 * col);
    Guides({{true, y}, {true, y + 31}, {false, x}, {false, x + 31}});
    statusLine_->setText(
        tr("Play area - position : col %1, row %2",
           "Status line (321 points wide): the pointer over the board's column %1 and row %2")
            .arg(Number(col + 1), Number(row + 1)));
}

void Main::HoverGrid(const QString& text) {
    ShowStatus(text);
    std::array<Guide, 32> grid;
    int n = 0;
    for (int i = 0; i < game_.State().BoardSize; ++i) {
        grid[n++] = {false, 32 * i};
        grid[n++] = {false, 32 * i + 31};
        grid[n++] = {true, 32 * i};
        grid[n++] = {true, 32 * i + 31};
    }
    Guides(std::span(grid.data(), n));
}

// --- the title strip ---------------------------------------------------------

void Main::TitleDown() {
    titleStrip_->SetPicture(pictures_.List2("menu"));
    menuShown_ = true;
    game_.PlaySound(cue::kSend);
    game_.SetButtonHeld(true);
}

void Main::TitleMove(QPointF at) {
    at /= layout_.Zoom();  // in points
    ShowStatus(tr("Menu", "Status line (321 points wide): the pointer over the title strip"));
    if (game_.State().ButtonHeld == -1) {
        if (const auto* zone = TitleZoneAt(at.x(), at.y()))
            ShowStatus(QCoreApplication::translate("TitleMenu", zone->hint));
    } else {
        ShowStatus(tr("Menu ...", "Status line (321 points wide): the pointer over the title strip's menu"));
    }
}

// The release position decides the command; the title text comes back after
// it, over whatever the command wrote.
void Main::TitleUp(QPointF at) {
    at /= layout_.Zoom();  // in points
    titleStrip_->SetPicture(pictures_.List2("title"));
    menuShown_ = false;
    titleStrip_->setAccessibleName(tr("Menu", "Screen reader: the title strip, a menu bar"));
    titleStrip_->setAccessibleDescription(
        tr("Hold a mouse button here for the menu: new game A, new game B, "
           "picture, quit, rules, options",
           "Screen reader: the title strip's description"));
    if (const auto* zone = TitleZoneAt(at.x(), at.y())) {
        if (zone->zone == TitleZone::Quit) {
            Quit();
            return;
        }
        TitleCommand(zone->zone);
    }
    game_.SetButtonHeld(false);
    SetStatus(kTitle);
}

void Main::TitleCommand(TitleZone zone) {
    switch (zone) {
        case TitleZone::NewGameA:
            Tell(PlayerWords().NewGame('A', game_.State().BoardSize), true, [this] { game_.NewGameClick(); });
            break;
        case TitleZone::NewGameB:
            Tell(PlayerWords().NewGame('B', game_.State().BoardSize), true, [this] { game_.MenuNewGameB(); });
            break;
        case TitleZone::Picture:
            game_.ShowRewardPicture();
            Announce(RewardWords(paintedReward_));
            break;
        case TitleZone::Quit:
            Quit();
            break;
        case TitleZone::Rules:
            RulesClick();
            break;
        case TitleZone::Options:
            OptionsClick();
            break;
    }
}

// --- the options dialog and the rules panel ----------------------------------

void Main::OptionsClick() {
    game_.PlaySound(cue::kDoorSlam);
    ShowOptions();
}

void Main::RulesClick() {
    game_.PlaySound(cue::kDoorSlam);
    ShowRules(true);
}

// The dialog is modal: this waits until it closes, while the timer goes on.
// However it is closed, a new game with its values follows.
void Main::ShowOptions() {
    {
        Options dialog(game_, pictures_, this);
        UnmapBeforeHiding(&dialog);  // the keys come back to the game as it closes
        dialog.exec();
    }
    Tell(PlayerWords().NewGame('A', game_.State().BoardSize), true, [this] { game_.NewGameA(); });
}

// The rules panel covers everything above the status line. It is made the
// first time it is shown: it is the only text on the window drawn with a font,
// and a QTextEdit loads the font database as it is made.
QTextEdit* Main::RulesPanel() {
    if (rulesPanel_) return rulesPanel_;
    rulesPanel_ = new QTextEdit(this);
    rulesPanel_->setObjectName("RulesPanel");
    layout_.Place(rulesPanel_, {0, 0, 321, 369});
    rulesPanel_->setAcceptRichText(false);
    rulesPanel_->setFont(RulesFont(layout_.Zoom()));
    rulesPanel_->viewport()->installEventFilter(this);  // Ctrl+wheel zooms the game, not the text
    rulesPanel_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (pictures_.CurrentLook() != Look::Default)
        ApplyLook(rulesPanel_->verticalScrollBar(), pictures_.CurrentLook());
    rulesPanel_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rulesPanel_->setLineWrapMode(QTextEdit::WidgetWidth);
    rulesPanel_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    rulesPanel_->setPlainText(QCoreApplication::translate("RulesPanel", kRulesText)
                                  .replace(QLatin1String("\r\n"), QLatin1String("\n")));
    rulesPanel_->setAccessibleName(tr("Rules", "Screen reader: the rules panel's name"));
    rulesPanel_->hide();
    return rulesPanel_;
}

void Main::ShowRules(bool shown) {
    if (shown) {
        RulesPanel();
        rulesPanel_->show();
        rulesPanel_->raise();
        rulesOkBar_->show();
        rulesOkBar_->raise();
        RulesKeys(true);
    } else {
        RulesKeys(false);
        if (rulesPanel_) rulesPanel_->hide();
        rulesOkBar_->hide();
    }
}

}  // namespace tavelkorn

// --- the zoom ------------------------------------------------------------------

namespace tavelkorn {

void Main::SetZoom(qreal zoom) {
    if (zoom == layout_.Zoom() && zoom == pictures_.Zoom()) return;
    pictures_.SetZoom(zoom);
    layout_.SetZoom(zoom);
    board_->SetZoom(zoom);
    titleStrip_->SetZoom(zoom);
    if (rulesPanel_) rulesPanel_->setFont(RulesFont(zoom));
    if (mark_) mark_->zoom = zoom;
    Restyle();
    if (isVisible()) CentreWhole(this);
}

// Every picture the window shows fetched again (at a new zoom, in a new
// look), and the board's layer and the title strip drawn again from them,
// all within one event: the next paint shows the whole window anew. What was
// painted over the board on screen only is gone, as at a refresh.
void Main::Restyle() {
    // (PictureView has no meta-object of its own for findChildren to tell it by)
    for (QObject* child : children())
        if (auto* view = dynamic_cast<PictureView*>(child)) view->setPixmap(pictures_.Again(view->pixmap()));
    titleStrip_->SetPicture(menuShown_ ? pictures_.List2("menu") : pictures_.List2("title"));
    if (boardReward_)
        board_->SetPicture(pictures_.List3(boardReward_));
    else if (ballsDrawn_)
        PaintBalls(*ballsDrawn_);
    else
        board_->SetPicture(pictures_.List3(PictureLists::kBoardBackground));
    paintedReward_ = 0;
    DescribeBoardShown();
    FocusMark::FollowAll();
    KeyCursor();
    update();
}

qreal Main::LargestZoomWithFrame(QMargins frame) const {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return zoom::kLargest;
    const QSize room = screen->availableGeometry().size();
    // the options dialog is wider than the window
    const QSize both = kPoints.expandedTo(Options::kPoints);
    for (qreal zoom = zoom::kLargest; zoom > zoom::kSmallest; zoom -= zoom::kStep) {
        const QSize outer =
            QSize(int(std::lround(both.width() * zoom)), int(std::lround(both.height() * zoom)))
                .grownBy(frame);
        if (outer.width() <= room.width() && outer.height() <= room.height()) return zoom;
    }
    return zoom::kSmallest;
}

void Main::ZoomCommand(ZoomStep step) {
    const qreal now = Zoom();
    const qreal largest = LargestZoomWithFrame(FrameAround(this));
    const qreal smallest = std::min(1.0, largest);
    qreal wanted = step == ZoomStep::In    ? now + zoom::kStep
                   : step == ZoomStep::Out ? now - zoom::kStep
                                           : smallest;
    if (step == ZoomStep::In && wanted > largest + 1e-9) {
        Report(
            tr("Zoom %1 %, largest",
               "Status line (321 points wide) and spoken: the zoom, %1 percent, cannot grow; keep the space "
               "before the percent sign as the language writes it")
                .arg(zoom::Percent(now)));
        return;
    }
    if (step == ZoomStep::Out && wanted < smallest - 1e-9) {
        Report(tr("Zoom %1 %, smallest",
                  "Status line (321 points wide) and spoken: the zoom, %1 percent, cannot shrink")
                   .arg(zoom::Percent(now)));
        return;
    }
    wanted = zoom::Snapped(wanted);
    SetZoom(wanted);
    kept_zoom::Write(wanted);
    Report(tr("Zoom %1 %", "Status line (321 points wide) and spoken: the new zoom, %1 percent")
               .arg(zoom::Percent(wanted)));
}

// Ctrl and the wheel, as in every document viewer: a step for each notch.
void Main::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    wheel_ += event->angleDelta().y();
    for (; wheel_ >= 120; wheel_ -= 120) ZoomCommand(ZoomStep::In);
    for (; wheel_ <= -120; wheel_ += 120) ZoomCommand(ZoomStep::Out);
    event->accept();
}

// The rules panel would zoom its own text with Ctrl and the wheel.
bool Main::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && rulesPanel_ && watched == rulesPanel_->viewport()) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            wheelEvent(wheel);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tavelkorn
