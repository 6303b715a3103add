// Makes a picture control that takes the mouse through a Pointer a button
// for the keyboard and for screen readers too. Tab reaches it (a mouse click
// does not move the focus, so the mouse works it exactly as before); Space,
// Enter or Return work it as the mouse does: the press as the key goes down,
// the release and the click as it comes up. A screen reader sees a push button
// whose press action runs the same press, release and click.
#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <functional>

#include "accessible.h"

class QKeyEvent;

namespace tavelkorn {

class Pointer;

class KeyButton : public QObject {
public:
    static KeyButton* On(QWidget* control, Pointer* pointer, const QString& name);
    // The key button a control is, if any.
    static KeyButton* Of(const QWidget* control);

    // A press, a release and a click at the middle of the control, at once.
    void Click();
    // What the pointer does coming onto the control: its hover text and guides.
    void Hover();

    QWidget* Control() const { return control_; }
    AccessibleLook* Look() const { return look_; }

    // Keys of its own beyond Space and Enter (the options steppers' arrows);
    // true when it took the key.
    std::function<bool(QKeyEvent*)> keys;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyButton(QWidget* control, Pointer* pointer);
    QPointF Middle() const { return {control_->width() / 2.0, control_->height() / 2.0}; }
    void Down();
    void Up(bool click);

    QWidget* control_;
    Pointer* pointer_;
    AccessibleLook* look_;
    bool held_ = false;  // a key holds it down
};

}  // namespace tavelkorn
