#include "placement.h"

#include <QtGui/private/qhighdpiscaling_p.h>
#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <xcb/xcb.h>

namespace tavelkorn {

namespace {

// The window manager's frame around a shown window: empty while it is not
// known (no window manager, or not framed yet). Just after reparenting, Qt may
// read the frame window before the window manager has sized it (openbox
// creates it 1 x 1), which gives negative margins: such a frame is not known
// yet either.
QMargins FrameOf(const QWidget* window) {
    // asked of the window system each time: the widget's own copy of the
    // frame is brought up to date only when the window moves or is resized,
    // and the window manager may finish framing it after its last move (seen
    // with openbox on a busy machine, at the second showing of a dialog)
    const QWindow* handle = window->windowHandle();
    if (!handle) return {};
    const QMargins frame = handle->frameMargins();
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0) return {};
    return frame;
}

// Room left for a window manager's frame when the scale is chosen, before
// any window is framed: in device pixels, as frames are drawn (openbox's is
// 2 x 22 at any scale).
constexpr QSize kFrameAllowance(8, 24);

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

class Centring;
std::vector<Centring*> g_centrings;

// On X11 the window manager's frame around a window becomes known with
// events that may reach the widget as none of its own: the window put into
// the frame (reparented), placed within it (configured), or the frame told
// in the window's _NET_FRAME_EXTENTS property (openbox may finish framing a
// window after its last move). This watches for them, for every window kept
// centred.
class FrameExtentsWatch : public QAbstractNativeEventFilter {
public:
    static void Install();
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override;

private:
    xcb_atom_t frameExtents_ = XCB_ATOM_NONE;
};

class Centring : public QObject {
public:
    static constexpr const char* kName = "tavelkorn-centring";

    Centring(QWidget* window, const QWidget* framedLike)
        : QObject(window), window_(window), like_(framedLike) {
        setObjectName(kName);
        window->installEventFilter(this);
        g_centrings.push_back(this);
        FrameExtentsWatch::Install();
        // the window manager's answer to a move is awaited until a deadline
        answer_.setSingleShot(true);
        connect(&answer_, &QTimer::timeout, this, [this] { Check(); });
    }
    ~Centring() override { g_centrings.erase(std::find(g_centrings.begin(), g_centrings.end(), this)); }

    // The X window of the window, once it has one.
    bool IsXWindow(quint32 id) const {
        return window_->testAttribute(Qt::WA_WState_Created) && window_->windowHandle() &&
               window_->windowHandle()->winId() == id;
    }

    // Looked at again once Qt has taken in what just came (a frame, a move).
    void CheckSoon() {
        if (settled_ || pending_) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            Check();
        });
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
                    since_.start();
                    CheckSoon();
                }
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::ActivationChange:
                // the frame often shows up with the move the window manager
                // makes as it frames the window, or with its first activation
                CheckSoon();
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

    // Where the frame's top-left corner goes for a window of this outer size:
    // centred in the screen's available area (the screen less the panels)
    // along each way it fits, and at the area's left or top edge along a way
    // it does not, so that the title bar is always on the screen.
    QPoint Wanted(QSize outer) const {
        const QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
        if (!screen) return window_->frameGeometry().topLeft();
        const QRect area = screen->availableGeometry();
        // in single precision, as the window's own arithmetic has it
        const auto along = [](int start, int room, int length) {
            if (length > room) return start;
            const float offset = static_cast<float>(room) / 2.0f - static_cast<float>(length) / 2.0f;
            return start + static_cast<int>(std::lround(offset));
        };
        return {along(area.x(), area.width(), outer.width()), along(area.y(), area.height(), outer.height())};
    }

    // Once the frame is known and until the window is seen in place with it,
    // the window is centred again: a few times at most, so that it never
    // fights the window manager, and never once it has been seen in place (a
    // window the player moves stays where it is put).
    void Check() {
        if (settled_ || !window_->isVisible() || FrameOf(window_).isNull()) return;
        const QRect outer = window_->geometry().marginsAdded(FrameOf(window_));
        const bool inPlace = outer.topLeft() == Wanted(outer.size());
        // Qt takes a move as done at once: the window manager's answer to it
        // comes a little later
        if ((inPlace && since_.elapsed() >= kAnswerWithin) ||
            (!inPlace && corrections_ >= kMostCorrections)) {
            settled_ = true;
            answer_.stop();
            return;
        }
        // nor is a correction made again before the answer to the last one:
        // looked at again when the answer is due, if nothing comes first
        if (inPlace || (corrections_ > 0 && since_.elapsed() < kAnswerWithin)) {
            answer_.start(int(std::max<qint64>(1, kAnswerWithin - since_.elapsed())));
            return;
        }
        ++corrections_;
        Centre();
        since_.restart();
        answer_.start(kAnswerWithin);
    }

    void Centre() {
        QMargins frame = FrameOf(window_);
        if (frame.isNull() && like_ && like_->isVisible()) frame = FrameOf(like_);
        const QPoint at = Wanted(window_->size().grownBy(frame));
        if (!window_->testAttribute(Qt::WA_WState_Created)) {
            window_->move(at);  // the frame's top-left corner, once there is a frame
            return;
        }
        // move() puts the frame's corner on the point going by the frame the
        // widget last heard of, which may be stale or none (a dialog shown
        // again): so the window itself is put where it belongs with the frame
        // known now
        const QPoint heard = window_->geometry().topLeft() - window_->pos();
        window_->move(at + QPoint(frame.left(), frame.top()) - heard);
    }

private:
    static constexpr int kMostCorrections = 3;
    static constexpr int kAnswerWithin = 150;  // milliseconds

    QWidget* window_;
    QPointer<const QWidget> like_;
    bool settled_ = false;
    bool pending_ = false;
    int corrections_ = 0;
    QTimer answer_;
    QElapsedTimer since_;  // since the showing or the last correction
};

void FrameExtentsWatch::Install() {
    static FrameExtentsWatch* watch = nullptr;
    if (watch || OnWayland()) return;
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    watch = new FrameExtentsWatch;
    constexpr char kAtom[] = "_NET_FRAME_EXTENTS";
    xcb_connection_t* c = x11->connection();
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kAtom - 1, kAtom), nullptr);
    if (reply) watch->frameExtents_ = reply->atom;
    free(reply);
    qApp->installNativeEventFilter(watch);
}

bool FrameExtentsWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    xcb_window_t window = XCB_WINDOW_NONE;
    switch (event->response_type & 0x7f) {
        case XCB_REPARENT_NOTIFY:  // put into its frame
            window = static_cast<const xcb_reparent_notify_event_t*>(message)->window;
            break;
        case XCB_CONFIGURE_NOTIFY:  // placed or sized within it
            window = static_cast<const xcb_configure_notify_event_t*>(message)->window;
            break;
        case XCB_PROPERTY_NOTIFY:  // the frame told, where the window manager does
            if (static_cast<const xcb_property_notify_event_t*>(message)->atom == frameExtents_)
                window = static_cast<const xcb_property_notify_event_t*>(message)->window;
            break;
        default:
            break;
    }
    if (window == XCB_WINDOW_NONE) return false;
    for (Centring* c : g_centrings)
        if (c->IsXWindow(window)) c->CheckSoon();
    return false;
}

Centring* CentringOf(QWidget* window, const QWidget* framedLike) {
    if (auto* c = window->findChild<QObject*>(Centring::kName, Qt::FindDirectChildrenOnly))
        return static_cast<Centring*>(c);
    return new Centring(window, framedLike);
}

}  // namespace

void FitScaleToScreen(QSize client) {
    QScreen* screen = QGuiApplication::primaryScreen();
    // on Wayland the compositor scales and places; a factor the player gave
    // per screen is theirs to keep
    if (!screen || OnWayland() || std::getenv("QT_SCREEN_SCALE_FACTORS")) return;
    const qreal scale = screen->devicePixelRatio();
    if (scale <= 1.0) return;
    // the available area in device pixels, as the window manager sees it
    const QSizeF room = QSizeF(screen->availableGeometry().size()) * scale;
    const auto fits = [&](qreal s) {
        return client.width() * s + kFrameAllowance.width() <= room.width() &&
               client.height() * s + kFrameAllowance.height() <= room.height();
    };
    if (fits(scale)) return;
    qreal fitting = std::ceil(scale * 4.0) / 4.0 - 0.25;  // the quarter step below
    while (fitting > 1.0 && !fits(fitting)) fitting -= 0.25;
    fitting = std::max(fitting, 1.0);
    // A factor set for the screen takes the place of the one the platform
    // reports (from Xft.dpi), and QT_SCALE_FACTOR multiplies it; Qt does not
    // tell the latter, so it is read back through a factor set for a moment.
    constexpr qreal kProbe = 0.5;
    QHighDpiScaling::setScreenFactor(screen, kProbe);
    const qreal global = QHighDpiScaling::factor(screen) / kProbe;
    QHighDpiScaling::setScreenFactor(screen, fitting / global);
}

void CentreWhole(QWidget* window, const QWidget* framedLike) { CentringOf(window, framedLike)->Centre(); }

void KeepCentred(QWidget* window, const QWidget* framedLike) { CentringOf(window, framedLike); }

}  // namespace tavelkorn
