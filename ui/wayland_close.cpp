// The game's one use of a header outside Qt's public API: Qt 6.4 offers a
// window's Wayland surface only through its platform plugin's native
// interface (qpa/qplatformnativeinterface.h). Only virtual functions of that
// class are called, so no private symbol is linked. Later Qt versions may
// change the interface, so on any other Qt the dialog closes as Qt closes it,
// without the empty commit below (the keys pressed during a compositor's
// fade-out may then be lost again).
#include "wayland_close.h"

#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#define TAVELKORN_WAYLAND_CLOSE 1
#include <qpa/qplatformnativeinterface.h>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <wayland-client.h>
#endif

namespace tavelkorn {

#ifdef TAVELKORN_WAYLAND_CLOSE
namespace {

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// The window's own Wayland surface, while it has one.
wl_surface* SurfaceOf(QWindow* window) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native || !window->handle()) return nullptr;
    return static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
}

// QWindow says it turns invisible before its platform window hides, and so
// before the surface is destroyed: the empty commit goes first, on the same
// connection, so the compositor sees the window leave the screen and only
// then sees it destroyed.
class Unmapper : public QObject {
public:
    explicit Unmapper(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // the window handle exists from the first showing on
        if (watched == window_ && event->type() == QEvent::Show && window_->windowHandle()) {
            connect(window_->windowHandle(), &QWindow::visibleChanged, this, &Unmapper::VisibleChanged,
                    Qt::UniqueConnection);
        }
        return false;
    }

private:
    void VisibleChanged(bool visible) {
        if (visible) return;
        if (wl_surface* surface = SurfaceOf(window_->windowHandle())) {
            wl_surface_attach(surface, nullptr, 0, 0);
            wl_surface_commit(surface);
        }
    }

    QWidget* window_;
};

}  // namespace

void UnmapBeforeHiding(QWidget* window) {
    if (OnWayland()) new Unmapper(window);
}
#else
void UnmapBeforeHiding(QWidget*) {}
#endif

}  // namespace tavelkorn
