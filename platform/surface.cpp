#include "surface.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace tavelkorn {

Surface::Surface(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void Surface::Adopt(const QImage& image) {
    persistent_ = image.convertToFormat(QImage::Format_RGB32);
    screen_ = QImage();
    setFixedSize(persistent_.deviceIndependentSize().toSize());
    update();
}

void Surface::SetBlank(QSize size, QColor colour) {
    const qreal dpr = devicePixelRatioF();
    const QSizeF pixels = QSizeF(size) * zoom_ * dpr;
    QImage image(int(std::lround(pixels.width())), int(std::lround(pixels.height())), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(colour);
    Adopt(image);
}

void Surface::SetPicture(const QPixmap& picture) { Adopt(picture.toImage()); }

// Persistent drawing goes into the layer and shows at the next repaint, which
// wipes what was on screen only; other drawing goes onto the screen copy.
QImage& Surface::Target() {
    if (persistentOn_) {
        screen_ = QImage();  // let go of the shared copy, so the layer is drawn in place
        return persistent_;
    }
    return Screen();
}

QImage& Surface::Screen() const {
    if (screen_.isNull()) screen_ = persistent_;
    return screen_;
}

void Surface::PaintPicture(const QPixmap& picture, int x, int y) {
    QImage& target = Target();
    {
        QPainter p(&target);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawPixmap(QPointF(x * zoom_, y * zoom_), picture);
    }
    update();
}

namespace {

// Black or white, whichever contrasts more with the colour: black where its
// relative luminance is above sqrt(1.05 * 0.05) - 0.05, where both contrast
// alike.
QRgb ContrastingInk(QRgb colour) {
    static const std::array<float, 256> kLinear = [] {
        std::array<float, 256> linear{};
        for (std::size_t i = 0; i < linear.size(); ++i) {
            const double c = double(i) / 255;
            linear.at(i) = float(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return linear;
    }();
    const float luminance = 0.2126F * kLinear.at(std::size_t(qRed(colour))) +
                            0.7152F * kLinear.at(std::size_t(qGreen(colour))) +
                            0.0722F * kLinear.at(std::size_t(qBlue(colour)));
    return luminance > 0.17913F ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
}

}  // namespace

void Surface::DrawLine(int x1, int y1, int x2, int y2) {
    QImage& target = Target();
    // One point is the block of device pixels from its edge to the next
    // point's, each edge rounded to a whole pixel.
    const qreal scale = zoom_ * target.devicePixelRatio();
    const auto edge = [scale](int at) { return static_cast<int>(std::lround(at * scale)); };
    auto plot = [&](int x, int y) {
        for (int py = std::max(0, edge(y)); py < std::min(target.height(), edge(y + 1)); ++py) {
            auto* line = reinterpret_cast<QRgb*>(target.scanLine(py));
            for (int px = std::max(0, edge(x)); px < std::min(target.width(), edge(x + 1)); ++px) {
                switch (mode_) {
                    case DrawMode::Invert:
                        line[px] = (line[px] ^ 0x00FFFFFFu) | 0xFF000000u;
                        break;
                    case DrawMode::Contrast:
                        line[px] = ContrastingInk(line[px]);
                        break;
                    case DrawMode::CopyPen:
                        line[px] = qRgb(0, 0, 0);
                        break;
                }
            }
        }
    };
    // Bresenham, leaving out the end point.
    int x = x1, y = y1;
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    while (x != x2 || y != y2) {
        plot(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    update();
}

void Surface::Refresh() {
    screen_ = QImage();
    update();
}

namespace {

// The X screen number the display was opened on (":0.1" is screen 1).
int DefaultScreenOf(const QWidget*) {
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype dot = display.lastIndexOf('.'), colon = display.lastIndexOf(':');
    return dot > colon ? display.mid(dot + 1).toInt() : 0;
}

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

xcb_connection_t* X11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Sends what was just flushed on its way and waits until it has arrived.
//
// On X11 a flushed image is only on its way: the server takes the requests
// of one client in a batch, so pictures sent one after the other would reach
// the screen all at once, and only the last would ever show. A round trip
// waits until the server has drawn it.
//
// On Wayland the commit waits in the client's buffer until the event loop
// next wakes, so the ten pictures of a cycle would leave together; Qt's
// Wayland plugin sends what is waiting whenever the event dispatcher reports
// that it woke, so that is reported here. (Input still waits for the event
// loop: the plugin only queues it.)
void SendNow() {
    if (OnWayland()) {
        if (auto* dispatcher = QAbstractEventDispatcher::instance()) emit dispatcher->awake();
    } else if (xcb_connection_t* connection = X11Connection()) {
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
}

// Whether the screen shows a new frame only at its refresh: a Wayland
// compositor always works that way, an X server while a compositing manager
// runs. There a picture is seen only if it is still the newest at the next
// frame.
bool FramesArePaced(const QWidget* widget) {
    if (OnWayland()) return true;
    xcb_connection_t* connection = X11Connection();
    if (!connection) return false;
    // the game's windows are on the default screen
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreenOf(widget));
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.constData()),
        nullptr);
    if (!atom) return false;
    xcb_get_selection_owner_reply_t* owner =
        atom->atom ? xcb_get_selection_owner_reply(connection,
                                                   xcb_get_selection_owner(connection, atom->atom), nullptr)
                   : nullptr;
    const bool paced = owner && owner->owner != XCB_NONE;
    free(owner);
    free(atom);
    return paced;
}

}  // namespace

// repaint() paints the widget into the window's backing store and flushes
// that region to the window system at once, where update() would wait for
// the event loop. Where frames are paced, the picture is held for one frame
// of the screen so that it is shown; that time counts against the budget, so
// most pictures of a flash are then skipped and the flash stays short.
void Surface::Push() {
    if (!isVisible()) return;
    const auto start = std::chrono::steady_clock::now();
    const bool newBurst = budget_.Idle(start);
    if (!budget_.Earn(start)) return;  // the update() already asked for stays
    if (newBurst) {
        paced_ = FramesArePaced(this);
        const qreal hz = screen() && screen()->refreshRate() >= 20 ? screen()->refreshRate() : 60;
        frame_ = std::chrono::microseconds(static_cast<long long>(1e6 / hz));
    }
    repaint();
    SendNow();
    if (paced_) std::this_thread::sleep_for(frame_);
    ++pushes_;
    const auto end = std::chrono::steady_clock::now();
    budget_.Spend(end - start, end);
}

void Surface::paintEvent(QPaintEvent* event) {
    const QImage& shown = Screen();
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect r = event->rect();
    const qreal dpr = shown.devicePixelRatio();
    p.drawImage(r, shown, QRectF(r.topLeft() * dpr, r.size() * dpr));
}

}  // namespace tavelkorn
