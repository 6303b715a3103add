#include "accessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace tavelkorn {

namespace {

constexpr const char* kButtonProperty = "tavelkornButton";

// Whether a modal window is open that the widget is not part of (in it, or
// in a window of its own): Qt then keeps the mouse and keys away from the
// widget, and the accessible press must not get past it either.
bool BlockedByModal(const QWidget* widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return false;
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == modal) return false;
    return true;
}

class PictureButtonAccessible : public QAccessibleWidget {
public:
    explicit PictureButtonAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action != pressAction()) return;
        QWidget* w = widget();
        if (!w->isEnabled() || BlockedByModal(w)) return;  // as the mouse would be
        // Queued, not sent: the press may open the modal options dialog, and
        // the screen reader should have its answer at once all the same. The
        // dialog may have come up by the time it runs (a press of the options
        // button queued just before), so it is checked again then.
        QMetaObject::invokeMethod(
            w,
            [w] {
                if (!w->isEnabled() || BlockedByModal(w)) return;
                const QPointF at(w->width() / 2.0, w->height() / 2.0);
                QPointer<QWidget> alive(w);
                for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                    if (!alive) return;
                    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                  Qt::NoModifier);
                    QApplication::sendEvent(w, &e);
                }
            },
            Qt::QueuedConnection);
    }
};

// The picture buttons; and a window made of a plain QWidget, which Qt would
// show as a mere filler: a screen reader looks for a frame to name the window.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (object->property(kButtonProperty).toBool()) return new PictureButtonAccessible(widget);
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

}  // namespace

void MakeAccessibleButton(QWidget* control, const QString& name) {
    control->setProperty(kButtonProperty, true);
    control->setAccessibleName(name);
}

void InstallAccessibleButtons() {
    static bool installed = false;
    if (!installed) QAccessible::installFactory(Factory);
    installed = true;
}

}  // namespace tavelkorn
