#include "key_button.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

#include "keyboard.h"
#include "pointer.h"

namespace tavelkorn {

namespace {

bool IsPressKey(const QKeyEvent* e) {
    const int key = e->key();
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::NoModifier && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter);
}

}  // namespace

KeyButton::KeyButton(QWidget* control, Pointer* pointer)
    : QObject(control), control_(control), pointer_(pointer), look_(AccessibleLook::Of(control)) {}

KeyButton* KeyButton::On(QWidget* control, Pointer* pointer, const QString& name) {
    auto* button = new KeyButton(control, pointer);
    // the look before the name: a screen reader that asks about the control
    // as the name is set must already find a button
    button->look_->role = QAccessible::Button;
    button->look_->actions.push_back(
        {QAccessibleActionInterface::pressAction(), [button] { button->Click(); }});
    button->look_->focusable = true;  // the keyboard brings the focus (see keyboard.h)
    control->setAccessibleName(name);
    control->installEventFilter(button);
    return button;
}

KeyButton* KeyButton::Of(const QWidget* control) {
    if (!control) return nullptr;
    for (QObject* child : control->children())  // a child of its control
        if (auto* button = dynamic_cast<KeyButton*>(child)) return button;
    return nullptr;
}

void KeyButton::Down() {
    if (pointer_->down) pointer_->down(Middle());
}

// The release, and the click unless the key was taken away from the control.
void KeyButton::Up(bool click) {
    // what runs here may close the window the control is on
    QPointer<QWidget> alive(control_);
    if (pointer_->up) pointer_->up(click ? Middle() : QPointF(-1, -1));
    if (click && alive && pointer_->click) pointer_->click();
}

void KeyButton::Click() {
    QPointer<QWidget> alive(control_);
    Down();
    if (alive) Up(true);
}

void KeyButton::Hover() {
    if (pointer_->move) pointer_->move(Middle());
}

bool KeyButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched != control_) return false;
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* e = static_cast<QKeyEvent*>(event);
            if (keys && keys(e)) return true;
            if (!IsPressKey(e)) return false;
            if (!e->isAutoRepeat() && !held_) {
                held_ = true;
                Down();
            }
            return true;
        }
        case QEvent::KeyRelease: {
            auto* e = static_cast<QKeyEvent*>(event);
            if (!IsPressKey(e)) return false;
            if (!e->isAutoRepeat() && held_) {
                held_ = false;
                Up(true);
            }
            return true;
        }
        case QEvent::FocusOut:
            // the key held down goes elsewhere: let go without a click, as a
            // mouse dragged off the control would
            if (held_) {
                held_ = false;
                Up(false);
            }
            return false;
        case QEvent::FocusIn: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (Keyboard::InUse() && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
                Hover();
            return false;
        }
        default:
            return false;
    }
}

}  // namespace tavelkorn
