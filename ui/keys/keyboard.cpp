/*
 * Tracks whether the player is using the keyboard and moves and shows the focus for them. An
 * application-wide filter sets the flag on the first key that moves or works the focus, if Ctrl,
 * Alt and Meta are up, and clears it on any mouse press. Each change of the flag or of the focus
 * makes every registered mark follow its window's focused key button. Rings sit in a shared list,
 * so that the first key in a window can wake all of that window's rings. Each ring also filters
 * its own controls' key presses, moving the focus by its order on Tab and by position on the
 * arrows.
 */
#include "keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "key_button.h"

namespace tavelkorn {

namespace {

bool g_inUse = false;
QColor g_ink;  // invalid: the default
// Registries kept by the constructors and destructors, so that the static calls reach every live
// mark and ring and never a destroyed one.
std::vector<FocusMark*> g_marks;
std::vector<FocusRing*> g_rings;

bool MovesOrWorks(int key) {
    switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        default:
            return false;
    }
}

class Watch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress: {
                // a key goes to the window first, then to its focused widget
                if (!watched->isWidgetType()) return false;
                auto* e = static_cast<QKeyEvent*>(event);
                if (!MovesOrWorks(e->key())) return false;
                // A key with Ctrl, Alt or Meta is a command rather than a move, so it leaves the
                // flag as it is.
                if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
                QWidget* window = static_cast<QWidget*>(watched)->window();
                // Once the keyboard is in use and the window's rings are all awake, the key goes
                // on to the rings and controls untouched.
                if (g_inUse && !FocusRing::Asleep(window)) return false;
                g_inUse = true;
                // A key button whose focus was out of sight: this key only shows
                // where the focus is, as if it had just come there.
                QWidget* focus = FocusRing::WakeWindow(window);
                FocusMark::FollowAll();
                // Taken only when the focus lands on a key button, so that this first key does not
                // also press it or move on; a text box with the focus still gets the key.
                if (KeyButton* button = KeyButton::Of(focus)) {
                    button->Hover();
                    return true;
                }
                return false;
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                // Cleared only on a change, so an ordinary click does not repaint every mark.
                if (g_inUse) {
                    g_inUse = false;
                    FocusMark::FollowAll();
                }
                return false;
            default:
                return false;
        }
    }
};

}  // namespace

namespace Keyboard {

bool InUse() { return g_inUse; }

void Use() {
    if (g_inUse) return;
    g_inUse = true;
    FocusMark::FollowAll();
}

void Install() {
    static Watch* watch = nullptr;
    // The static guards against a second filter; with no application yet nothing is kept, so a
    // later call can still install.
    if (watch || !qApp) return;
    watch = new Watch;
    qApp->installEventFilter(watch);
    // The mark also follows focus moved by the mouse or by code, not only by keys.
    QObject::connect(qApp, &QApplication::focusChanged, watch, [] { FocusMark::FollowAll(); });
}

}  // namespace Keyboard

// --- the focus mark ----------------------------------------------------------------

FocusMark::FocusMark(QWidget* window) : QFocusFrame(window), window_(window) {
    setObjectName("FocusMark");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Out of sight until Follow finds a key button with the focus.
    hide();
    g_marks.push_back(this);
}

FocusMark::~FocusMark() { g_marks.erase(std::remove(g_marks.begin(), g_marks.end(), this), g_marks.end()); }

void FocusMark::FollowAll() {
    for (FocusMark* mark : g_marks) mark->Follow();
}

void FocusMark::Follow() {
    QWidget* focus = window_->focusWidget();
    // Hidden unless the keyboard is in use and the window's focus is a visible key button.
    if (!Keyboard::InUse() || !focus || !KeyButton::Of(focus) || !focus->isVisible()) {
        if (isVisible()) hide();
        return;
    }
    // The mark is a child of the window, so the control's rectangle is mapped into the window's
    // coordinates; raise() keeps it above its siblings.
    setGeometry(QRect(focus->mapTo(window_, QPoint(0, 0)), focus->size()));
    raise();
    if (!isVisible()) show();
    update();
}

void FocusMark::SetInk(const QColor& ink) {
    g_ink = ink;
    for (FocusMark* mark : g_marks) mark->update();
}

// Two points of dark blue just inside the control's edge, on whole pixels, so
// that it stays sharp at any whole scale.
void FocusMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor ink = g_ink.isValid() ? g_ink : QColor(20, 60, 170);
    // The thickness is two points at the zoom, rounded, and at least one pixel: zoom 1.5 gives 3
    // pixels, zoom 0.25 gives 1. The sides fill only between the top and bottom bars.
    const int w = width(), h = height(), t = std::max(1, int(std::lround(2 * zoom)));
    p.fillRect(0, 0, w, t, ink);
    p.fillRect(0, h - t, w, t, ink);
    p.fillRect(0, t, t, h - 2 * t, ink);
    p.fillRect(w - t, t, t, h - 2 * t, ink);
}

// --- the ring ----------------------------------------------------------------------

FocusRing::FocusRing(QWidget* window, std::vector<QWidget*> order, bool arrows)
    : QObject(window), window_(window), order_(std::move(order)), arrows_(arrows) {
    for (QWidget* w : order_) w->installEventFilter(this);
    window_->installEventFilter(this);
    g_rings.push_back(this);
    // A ring made while the keyboard is already in use on a shown window wakes at once, without
    // waiting for another key.
    if (Keyboard::InUse() && window_->isVisible()) Wake();
}

FocusRing::~FocusRing() { g_rings.erase(std::remove(g_rings.begin(), g_rings.end(), this), g_rings.end()); }

void FocusRing::SetActive(bool active) {
    active_ = active;
    Apply();
}

void FocusRing::Wake() {
    woken_ = true;
    Apply();
}

// Only the key buttons: a text box in a ring keeps the focus it takes by itself.
void FocusRing::Apply() {
    // Until the ring is woken, the focus policies are left as they are.
    if (!woken_) return;
    for (QWidget* w : order_)
        if (KeyButton::Of(w)) w->setFocusPolicy(active_ ? Qt::TabFocus : Qt::NoFocus);
}

QWidget* FocusRing::First() const {
    for (QWidget* w : order_)
        if (Takes(w)) return w;
    return nullptr;
}

bool FocusRing::Asleep(const QWidget* window) {
    for (const FocusRing* ring : g_rings)
        if (ring->window_ == window && !ring->woken_) return true;
    return false;
}

QWidget* FocusRing::WakeWindow(QWidget* window) {
    for (FocusRing* ring : g_rings)
        if (ring->window_ == window) ring->Wake();
    QWidget* focus = window->focusWidget();
    // A focus that is already visible and focus-taking is kept; otherwise the first active ring,
    // in the order the rings were made, that has a control able to take the focus gives it to that
    // control.
    if (focus && focus->isVisible() && focus->focusPolicy() != Qt::NoFocus) return focus;
    for (FocusRing* ring : g_rings)
        if (ring->window_ == window && ring->active_)
            if (QWidget* first = ring->First()) {
                first->setFocus(Qt::OtherFocusReason);
                return first;
            }
    return focus;
}

bool FocusRing::Takes(const QWidget* w) const {
    return w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

QWidget* FocusRing::Next(QWidget* from, int step) const {
    const auto at = std::find(order_.begin(), order_.end(), from);
    if (at == order_.end()) return nullptr;
    const int n = static_cast<int>(order_.size());
    int i = static_cast<int>(at - order_.begin());
    // Visits every other control once, wrapping both ways: with 4 controls, from index 0 and step
    // -1, k = 1 gives ((0 - 1) % 4 + 4) % 4 = 3.
    for (int k = 1; k < n; ++k) {
        QWidget* w = order_[((i + step * k) % n + n) % n];
        if (Takes(w)) return w;
    }
    return nullptr;
}

QWidget* FocusRing::Toward(QWidget* from, int dx, int dy) const {
    const int width = window_->width(), height = window_->height();
    QPoint at = from->geometry().center();
    // a control's side at a time, at any zoom
    const int stride = std::max(1, dx ? from->width() : from->height());
    // Enough steps for one lap round the window and a little more: a width of 320 and a control 32
    // wide give 320 / 32 + 2 = 12.
    const int steps = (dx ? width : height) / stride + 2;
    for (int k = 0; k < steps; ++k) {
        at = {((at.x() + stride * dx) % width + width) % width,
              ((at.y() + stride * dy) % height + height) % height};
        for (QWidget* w : order_)
            if (w->geometry().contains(at)) {
                // Coming back to the starting control means a whole lap found nothing.
                if (w == from) return nullptr;
                if (Takes(w)) return w;
            }
    }
    return nullptr;
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    // A window shown to a keyboard player comes with its focus in sight.
    if (watched == window_) {
        if (event->type() == QEvent::Show && Keyboard::InUse()) {
            WakeWindow(window_);
            FocusMark::FollowAll();
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* w = static_cast<QWidget*>(watched);
    auto* e = static_cast<QKeyEvent*>(event);
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const int key = e->key();
    // Shift+Tab may arrive as Backtab or as Tab with Shift.
    const bool back = key == Qt::Key_Backtab || (key == Qt::Key_Tab && (e->modifiers() & Qt::ShiftModifier));
    QWidget* to = nullptr;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        to = Next(w, back ? -1 : 1);
    } else if (arrows_ && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        to = Toward(w, key == Qt::Key_Left ? -1 : 1, 0);
    } else if (arrows_ && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        to = Toward(w, 0, key == Qt::Key_Up ? -1 : 1);
    } else {
        return false;
    }
    // The key is taken even when no control is found, so that Qt's own focus chain never moves the
    // focus past the ring. A Tab-like reason lets the key button's FocusIn show its hover text.
    if (to) to->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

}  // namespace tavelkorn
