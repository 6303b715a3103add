#include "pointer.h"

#include <QMouseEvent>

namespace tavelkorn {

Pointer* Pointer::On(QWidget* widget) {
    auto* pointer = new Pointer(widget);
    widget->setMouseTracking(true);
    widget->installEventFilter(pointer);
    return pointer;
}

bool Pointer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != widget_) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            // Some platforms send the second press of a double click as well.
            if (static_cast<QMouseEvent*>(event)->flags() & Qt::MouseEventCreatedDoubleClick) return true;
            secondPress_ = false;
            if (down) down(static_cast<QMouseEvent*>(event)->position());
            return true;
        }
        case QEvent::MouseButtonDblClick:
            // The second press of a double click is no press of its own.
            secondPress_ = true;
            if (doubleClick) doubleClick();
            return true;
        case QEvent::MouseButtonRelease: {
            const QPointF at = static_cast<QMouseEvent*>(event)->position();
            const bool clicked = !secondPress_ && at.x() >= 0 && at.y() >= 0 && at.x() < widget_->width() &&
                                 at.y() < widget_->height();
            secondPress_ = false;
            // The widget may be hidden or the window closed by what runs here.
            QPointer<QWidget> alive(widget_);
            if (up) up(at);
            if (clicked && alive && click) click();
            return true;
        }
        case QEvent::MouseMove:
            if (move) move(static_cast<QMouseEvent*>(event)->position());
            return true;
        default:
            return false;
    }
}

}  // namespace tavelkorn
