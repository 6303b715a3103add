#include "wayland_close.h"

#include <qpa/qplatformnativeinterface.h>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <wayland-client.h>

namespace tavelkorn {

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

}  // namespace tavelkorn
