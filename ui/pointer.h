// Turns Qt's mouse events on one widget into the order the game's handlers
// rely on: press, release, click (a click only when the release falls on the
// control), and for a double click press, release, click, double click,
// release. Any mouse button acts. Qt already routes the moves and the release
// after a press to the pressed widget, wherever the pointer goes.
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace tavelkorn {

class Pointer : public QObject {
public:
    std::function<void(QPointF)> down;
    std::function<void(QPointF)> up;
    std::function<void()> click;
    std::function<void()> doubleClick;
    std::function<void(QPointF)> move;

    // Watches the widget (and turns on mouse tracking, so moves arrive with no
    // button held); the Pointer belongs to the widget.
    static Pointer* On(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Pointer(QWidget* widget) : QObject(widget), widget_(widget) {}

    QWidget* widget_;
    bool secondPress_ = false;  // the press that made a double click
};

}  // namespace tavelkorn
