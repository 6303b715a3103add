// The keyboard's way round a window.
//
// Whether the player is using the keyboard: the keys that move the focus or
// work a control turn it on, any mouse press turns it off. Only while it is on
// does the focus show (a mark around the focused control) and does the focus
// arriving on a control show its hover text; a player with the mouse sees the
// window exactly as without any of this. While it is off, the first of those
// keys only brings the focus into view.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace tavelkorn {

namespace Keyboard {
bool InUse();
// Watches the whole program's input; once per program (later calls do nothing).
void Install();
}  // namespace Keyboard

// The focus mark of one window: a frame drawn over the focused key button,
// shown only while the keyboard is in use. It takes no mouse input.
class FocusMark : public QWidget {
public:
    explicit FocusMark(QWidget* window);
    ~FocusMark() override;
    void Follow();  // to the focused control of its window, or out of sight
    static void FollowAll();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* window_;
};

// Controls that Tab and Shift+Tab visit in a fixed ring, and that the arrow
// keys (if the ring takes them) move between by where they stand: from the
// middle of the focused one, 32 pixels at a time in the arrow's direction,
// round the window's edges, to the first control of the ring met on the way.
class FocusRing : public QObject {
public:
    FocusRing(QWidget* window, std::vector<QWidget*> order, bool arrows = true);
    // Off, the ring's controls take no focus (while a panel covers them).
    void SetActive(bool active);
    const std::vector<QWidget*>& Order() const { return order_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Next(QWidget* from, int step) const;
    QWidget* Toward(QWidget* from, int dx, int dy) const;
    bool Takes(const QWidget* w) const;

    QWidget* window_;
    std::vector<QWidget*> order_;
    bool arrows_;
};

}  // namespace tavelkorn
