// The main window from the keyboard and for a screen reader: the focus ring
// round the board, the shortcuts, the rules panel's keys, the title menu's
// commands as actions, and what is said aloud.
#include <QAccessible>
#include <QShortcut>

#include "accessible.h"
#include "key_button.h"
#include "keyboard.h"
#include "main_window.h"
#include "translations.h"

namespace tavelkorn {

void Main::SetUpKeys() {
    Keyboard::Install();
    announcer_ = new Announcer(this);

    // Clockwise round the board from the cup: the top arrows, the eye and the
    // four balls in the top right corner, the right arrows, the tries, the
    // bottom arrows back, the gear, the left arrows up.
    std::vector<QWidget*> ring{newGameButton_};
    ring.insert(ring.end(), topArrows_.begin(), topArrows_.end());
    ring.push_back(fixAllButton_);
    ring.push_back(invertAllButton_);
    ring.insert(ring.end(), rightArrows_.begin(), rightArrows_.end());
    ring.push_back(triesIndicator_);
    ring.insert(ring.end(), bottomArrows_.rbegin(), bottomArrows_.rend());
    ring.push_back(optionsButton_);
    ring.insert(ring.end(), leftArrows_.rbegin(), leftArrows_.rend());
    ring_ = new FocusRing(this, ring);  // its first key finds the focus on the cup
    mark_ = new FocusMark(this);

    struct Key {
        QList<QKeySequence> keys;
        std::function<void()> run;
    };
    auto click = [](QWidget* control) { return [control] { KeyButton::Of(control)->Click(); }; };
    const Key keys[] = {
        {{Qt::Key_F2, Qt::CTRL | Qt::Key_N}, [this] { KeyCommand(TitleZone::NewGameA); }},
        {{Qt::SHIFT | Qt::Key_F2, Qt::CTRL | Qt::SHIFT | Qt::Key_N},
         [this] { KeyCommand(TitleZone::NewGameB); }},
        {{Qt::CTRL | Qt::Key_I}, click(invertAllButton_)},
        {{Qt::CTRL | Qt::Key_F}, click(fixAllButton_)},
        {{Qt::CTRL | Qt::Key_O, Qt::Key_F3},
         [this] {
             Keyboard::Use();  // the options window opens with its focus in view
             KeyCommand(TitleZone::Options);
         }},
        {{Qt::Key_F1}, [this] { KeyCommand(TitleZone::Rules); }},
        {{Qt::CTRL | Qt::Key_P}, [this] { KeyCommand(TitleZone::Picture); }},
        {{Qt::Key_M}, [this] { ToggleSound(); }},
        {{Qt::Key_H}, [this] { ToggleLook(); }},
    };
    for (const Key& key : keys)
        for (const QKeySequence& sequence : key.keys)
            shortcuts_.push_back(new QShortcut(sequence, this, key.run));
    // Quit and the zoom work even over the rules panel; Escape only closes it.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this, [this] { KeyCommand(TitleZone::Quit); });
    const std::pair<QKeySequence, ZoomStep> zoomKeys[] = {
        {Qt::CTRL | Qt::Key_Plus, ZoomStep::In},
        {Qt::CTRL | Qt::Key_Equal, ZoomStep::In},
        {Qt::CTRL | Qt::Key_Minus, ZoomStep::Out},
        {Qt::CTRL | Qt::Key_0, ZoomStep::Reset},
    };
    for (const auto& [sequence, step] : zoomKeys)
        new QShortcut(sequence, this, [this, step = step] { ZoomCommand(step); });
    rulesEscape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { ShowRules(false); });
    rulesEscape_->setEnabled(false);

    // The screen reader's view: the cup's double click, the title menu's
    // commands, the tries indicator's number.
    KeyButton::Of(newGameButton_)->Look()->actions.front().keys = "F2";
    KeyButton::Of(newGameButton_)
        ->Look()
        ->actions.push_back({tr("New game B", "Screen reader: an action, new game B (gray balls too)"),
                             [this] { KeyCommand(TitleZone::NewGameB); }, "Shift+F2"});
    newGameButton_->setAccessibleDescription(tr(
        "Click or F2 for game A, double-click or Shift+F2 for game B",
        "Screen reader: the cup button's description; game A deals black and white balls, B gray ones too"));
    KeyButton::Of(invertAllButton_)->Look()->actions.front().keys = "Ctrl+I";
    KeyButton::Of(fixAllButton_)->Look()->actions.front().keys = "Ctrl+F";
    KeyButton::Of(optionsButton_)->Look()->actions.front().keys = "Ctrl+O";
    AccessibleLook* menu = AccessibleLook::Of(titleStrip_);
    menu->actions = {
        {tr("New game A", "Screen reader: a menu action, new game A (black and white balls)"),
         [this] { KeyCommand(TitleZone::NewGameA); }, "F2"},
        {tr("New game B", "Screen reader: an action, new game B (gray balls too)"),
         [this] { KeyCommand(TitleZone::NewGameB); }, "Shift+F2"},
        {tr("Show a picture", "Screen reader: a menu action, a reward picture over the board"),
         [this] { KeyCommand(TitleZone::Picture); }, "Ctrl+P"},
        {tr("Quit", "Screen reader: a menu action"), [this] { KeyCommand(TitleZone::Quit); }, "Ctrl+Q"},
        {tr("Rules", "Screen reader: a menu action, shows the rules panel"),
         [this] { KeyCommand(TitleZone::Rules); }, "F1"},
        {tr("Options", "Screen reader: a menu action, opens the options"),
         [this] { KeyCommand(TitleZone::Options); }, "Ctrl+O"},
        {tr("Sound off or on", "Screen reader: a menu action, the M key"), [this] { ToggleSound(); }, "M"},
        {tr("Zoom in", "Screen reader: a menu action"), [this] { ZoomCommand(ZoomStep::In); }, "Ctrl+Plus"},
        {tr("Zoom out", "Screen reader: a menu action"), [this] { ZoomCommand(ZoomStep::Out); },
         "Ctrl+Minus"},
        {tr("Zoom 100 %", "Screen reader: a menu action, the zoom back to 100 percent"),
         [this] { ZoomCommand(ZoomStep::Reset); }, "Ctrl+0"},
        {tr("High contrast on or off",
            "Screen reader: a menu action, the H key: black, white and gray pictures"),
         [this] { ToggleLook(); }, "H"},
    };
    DescribeTries(game_.State().TriesLeft);
}

// While the keyboard is in use, the guides of the focused arrow are its
// cursor on the board: drawn again whenever the board is drawn or refreshed.
void Main::KeyCursor() {
    if (!Keyboard::InUse() || !ring_) return;
    const QWidget* focus = focusWidget();
    for (int k = 0; k < 8; ++k) {
        if (focus == leftArrows_[k] || focus == rightArrows_[k])
            Guides({{true, 32 * k}, {true, 32 * k + 31}});
        if (focus == topArrows_[k] || focus == bottomArrows_[k])
            Guides({{false, 32 * k}, {false, 32 * k + 31}});
    }
}

// A title menu command from a key or a screen reader: as the menu runs it,
// with the title on the status line after it.
void Main::ToggleSound() {
    sound_.Toggle();
    Report(sound_.On()
               ? tr("Sound on", "Status line (321 points wide) and spoken: the M key turned every cue on")
               : tr("Sound off", "Status line (321 points wide) and spoken: the M key turned every cue off"));
}

void Main::KeyCommand(TitleZone zone) {
    if (zone == TitleZone::Quit) {
        Quit();
        return;
    }
    TitleCommand(zone);
    SetStatus(kTitle);
}

// While the rules panel is up only its OK bar and its text take the focus, and
// the commands' keys rest (the panel covers their buttons); the focus starts on
// the OK bar, so that Enter or Space closes the panel, as Escape does anywhere.
// (With no focus anywhere yet, the first key brings it there.)
void Main::RulesKeys(bool shown) {
    if (shown) {
        if (!rulesRing_) rulesRing_ = new FocusRing(this, {rulesOkBar_, rulesPanel_}, false);
        ring_->SetActive(false);
        QWidget* focus = focusWidget();
        if (focus && focus != rulesOkBar_ && focus != rulesPanel_) focusBeforeRules_ = focus;
        if (focus) rulesOkBar_->setFocus(Qt::OtherFocusReason);
    } else {
        ring_->SetActive(true);
        if (rulesOkBar_->hasFocus() || (rulesPanel_ && rulesPanel_->hasFocus()))
            (focusBeforeRules_ ? focusBeforeRules_ : newGameButton_)->setFocus(Qt::OtherFocusReason);
    }
    for (QShortcut* s : shortcuts_) s->setEnabled(!shown);
    rulesEscape_->setEnabled(shown);
}

void Main::DescribeTries(int left) {
    const QString text =
        Counted(tr("%n tries left", "Screen reader: the tries indicator's description, the moves left", left),
                left, "1 try left");
    if (triesIndicator_->accessibleDescription() != text) triesIndicator_->setAccessibleDescription(text);
}

void Main::Announce(const QString& text) {
    if (announcer_) announcer_->Say(text);
}

void Main::Tell(const std::string& what, bool dealsAGame, const std::function<void()>& command) {
    TellNow();
    report_.Begin(what, game_.State(), dealsAGame);
    command();
    TellNow();
}

void Main::TellNow() {
    if (report_.Open()) Announce(QString::fromStdString(report_.End(game_.State())));
}

}  // namespace tavelkorn
