#include "placement.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

QMargins FrameAround(const QWidget* window) { return FrameOf(window); }

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// The atoms of a property of atoms on a window.
std::vector<xcb_atom_t> AtomsOf(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    std::vector<xcb_atom_t> atoms;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (reply && reply->format == 32) {
        const auto* at = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        atoms.assign(at, at + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return atoms;
}

}  // namespace

QMargins AskFrameExtents(QWidget* window) {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (OnWayland() || !x11 || !x11->connection()) return {};
    xcb_connection_t* c = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED"), request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS"),
                     extents = Atom(c, "_NET_FRAME_EXTENTS");
    if (!screen || !supported || !request || !extents) return {};
    const std::vector<xcb_atom_t> offered = AtomsOf(c, screen->root, supported);
    if (std::find(offered.begin(), offered.end(), request) == offered.end()) return {};

    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = id;
    ask.type = request;
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(c);
    // The answer is a property of the window, set when the window manager
    // gets to it: read until it is there, for a bounded while.
    QElapsedTimer waited;
    waited.start();
    do {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        const bool told = reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16;
        QMargins frame;
        if (told) {
            const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            // left, right, top, bottom, in the X server's pixels
            const qreal scale = window->devicePixelRatioF();
            frame = QMargins(int(std::ceil(v[0] / scale)), int(std::ceil(v[2] / scale)),
                             int(std::ceil(v[1] / scale)), int(std::ceil(v[3] / scale)));
        }
        free(reply);
        if (told) return frame;
        QThread::usleep(1000);
    } while (waited.elapsed() < 100);
    return {};
}

void CentreWhole(QWidget* window, const QWidget* framedLike) { CentringOf(window, framedLike)->Centre(); }

void KeepCentred(QWidget* window, const QWidget* framedLike) { CentringOf(window, framedLike); }

}  // namespace tavelkorn
