// The desktop's wish for high contrast, read through the XDG desktop portal's
// settings (org.freedesktop.portal.Settings on the session bus), which every
// desktop's portal serves: GNOME's switch, org.gnome.desktop.a11y.interface
// high-contrast, and KDE's colour scheme, org.kde.kdeglobals.General
// ColorScheme (a high-contrast one has "HighContrast" in its name).
//
// Nothing here waits: the connection to the bus is made on a thread of its
// own, the portal is asked without waiting for its answer, and the answer,
// and every change the portal announces later (SettingChanged), arrive as
// events. With no session bus, or no portal on it, nothing is ever heard and
// the game keeps its default look.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QDBusError;
class QDBusMessage;

namespace tavelkorn {

class DesktopLook : public QObject {
    Q_OBJECT

public:
    // Told whether the desktop asks for high contrast: as the portal answers
    // at start (atStart), then at every change it announces.
    using Heard = std::function<void(bool highContrast, bool atStart)>;

    explicit DesktopLook(Heard heard, QObject* parent = nullptr);

    // Starts reading the setting, if there is a session bus to read it from.
    void Start();

    // Whether one of the desktop's values asks for high contrast.
    static bool GnomeAsks(const QVariant& value);
    static bool KdeAsks(const QVariant& value);

private slots:
    void GnomeAnswered(const QDBusMessage& reply);
    void KdeAnswered(const QDBusMessage& reply);
    void NoAnswer(const QDBusError& error);
    void Changed(const QDBusMessage& signal);

private:  // NOLINT(readability-redundant-access-specifiers): no slots from here on
    void Ask();
    void Now(bool atStart);

    Heard heard_;
    bool gnome_ = false;
    bool kde_ = false;
};

}  // namespace tavelkorn
