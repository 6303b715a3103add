// The keyboard's way round a window.
//
// Whether the player is using the keyboard: the keys that move the focus or
// work a control turn it on, any mouse press turns it off. Only while it is on
// does the focus show (a mark around the focused control) and does the focus
// arriving on a control show its hover text; a player with the mouse sees the
// window exactly as without any of this. While it is off, the first of those
// keys only brings the focus into view.
//
// Until a window first hears one of those keys its controls take no focus at
// all: a focused widget makes Qt load the font database for the input method,
// which the window otherwise never needs (its texts are drawn from a glyph
// strip), and that would cost a mouse player its memory and the time to load
// it.
#pragma once

#include <QFocusFrame>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace tavelkorn {

namespace Keyboard {
bool InUse();
// The keyboard is in use from now on, as after a key that moves or works the
// focus: for a command given by a key that opens a window, whose focus should
// show from the start, so that the first key there acts.
void Use();
// Watches the whole program's input; once per program (later calls do nothing).
void Install();
}  // namespace Keyboard

// The focus mark of one window: a frame drawn over the focused key button,
// shown only while the keyboard is in use. It takes no mouse input.
// A QFocusFrame, so that screen readers leave it out of the window's
// accessible tree, as Qt does with its own focus frames.
class FocusMark : public QFocusFrame {
public:
    explicit FocusMark(QWidget* window);
    ~FocusMark() override;
    void Follow();  // to the focused control of its window, or out of sight
    static void FollowAll();
    // The colour every mark is drawn in from now on (the look's); an
    // invalid colour is the default dark blue.
    static void SetInk(const QColor& ink);

    qreal zoom = 1.0;  // of its window: the frame is two points wide

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* window_;
};

// Controls that Tab and Shift+Tab visit in a fixed ring, and that the arrow
// keys (if the ring takes them) move between by where they stand: from the
// middle of the focused one, 32 pixels at a time in the arrow's direction,
// round the window's edges, to the first control of the ring met on the way
// (32 points being the focused control's side).
// Its key buttons take the focus once the ring is woken (by the first key in
// its window, or by the window showing while the keyboard is in use) and
// while it is active.
class FocusRing : public QObject {
public:
    FocusRing(QWidget* window, std::vector<QWidget*> order, bool arrows = true);
    ~FocusRing() override;
    // Off, the ring's controls take no focus (while a panel covers them).
    void SetActive(bool active);
    void Wake();
    // Wakes the rings of the window; gives the focus to the first control of
    // its first active ring when nothing in the window has it. Returns the
    // control with the focus.
    static QWidget* WakeWindow(QWidget* window);
    static bool Asleep(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply();
    QWidget* First() const;
    QWidget* Next(QWidget* from, int step) const;
    QWidget* Toward(QWidget* from, int dx, int dy) const;
    bool Takes(const QWidget* w) const;

    QWidget* window_;
    std::vector<QWidget*> order_;
    bool arrows_;
    bool active_ = true;
    bool woken_ = false;
};

}  // namespace tavelkorn
