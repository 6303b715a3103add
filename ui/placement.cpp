#include "placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace tavelkorn {

namespace {

// The window manager's frame around a shown window: empty while it is not
// known (no window manager, or not framed yet).
QMargins FrameOf(const QWidget* window) {
    const QRect outer = window->frameGeometry(), inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

class Centring : public QObject {
public:
    static constexpr const char* kName = "tavelkorn-centring";

    Centring(QWidget* window, const QWidget* framedLike)
        : QObject(window), window_(window), like_(framedLike) {
        setObjectName(kName);
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        switch (event->type()) {
            case QEvent::Show:
                // a showing by the program, not the window coming back from
                // being minimized (wherever the player has put it)
                if (!event->spontaneous()) {
                    settled_ = false;
                    corrections_ = 0;
                }
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::ActivationChange:
                // the frame shows up with the move the window manager makes as
                // it frames the window, or with its first activation; until the
                // window is seen in place with it, it is centred again (a few
                // times at most, so it never fights the window manager)
                if (!settled_ && !FrameOf(window_).isNull()) {
                    if (window_->frameGeometry().topLeft() == Wanted(window_->frameGeometry().size()) ||
                        corrections_ >= 3) {
                        settled_ = true;
                    } else if (!pending_) {
                        ++corrections_;
                        pending_ = true;
                        QTimer::singleShot(0, this, [this] {
                            pending_ = false;
                            Centre();
                        });
                    }
                }
                break;
            case QEvent::WindowStateChange:
                if (window_->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized))
                    QTimer::singleShot(0, this, [w = QPointer<QWidget>(window_)] {
                        if (w)
                            w->setWindowState(w->windowState() &
                                              ~(Qt::WindowFullScreen | Qt::WindowMaximized));
                    });
                break;
            default:
                break;
        }
        return false;
    }

    // Where the frame's top-left corner goes for a window of this outer size.
    QPoint Wanted(QSize outer) const {
        const QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
        if (!screen) return window_->frameGeometry().topLeft();
        const QRect area = screen->geometry();
        const float left = area.width() / 2.0f - outer.width() / 2.0f;
        const float top = area.height() / 2.0f - outer.height() / 2.0f;
        return {area.x() + static_cast<int>(std::lround(left)), area.y() + static_cast<int>(std::lround(top))};
    }

    void Centre() {
        QMargins frame = FrameOf(window_);
        if (frame.isNull() && like_ && like_->isVisible()) frame = FrameOf(like_);
        // move() places the frame's top-left corner
        window_->move(Wanted(window_->size().grownBy(frame)));
    }

private:
    QWidget* window_;
    QPointer<const QWidget> like_;
    bool settled_ = false;
    bool pending_ = false;
    int corrections_ = 0;
};

Centring* CentringOf(QWidget* window, const QWidget* framedLike) {
    if (auto* c = window->findChild<QObject*>(Centring::kName, Qt::FindDirectChildrenOnly))
        return static_cast<Centring*>(c);
    return new Centring(window, framedLike);
}

}  // namespace

void CentreWhole(QWidget* window, const QWidget* framedLike) { CentringOf(window, framedLike)->Centre(); }

void KeepCentred(QWidget* window, const QWidget* framedLike) { CentringOf(window, framedLike); }

}  // namespace tavelkorn
