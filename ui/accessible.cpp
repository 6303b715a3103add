#include "accessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace tavelkorn {

namespace {

constexpr const char* kButtonProperty = "tavelkornButton";

class PictureButtonAccessible : public QAccessibleWidget {
public:
    explicit PictureButtonAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action != pressAction()) return;
        QWidget* w = widget();
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        }
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (object && object->isWidgetType() && object->property(kButtonProperty).toBool())
        return new PictureButtonAccessible(static_cast<QWidget*>(object));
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
