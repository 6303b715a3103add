#include "desktop_look.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QThread>

namespace tavelkorn {

namespace {

// QT_LOGGING_RULES="tavelkorn.look.debug=true" tells what was asked and heard.
Q_LOGGING_CATEGORY(lcLook, "tavelkorn.look", QtInfoMsg)

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGnomeGroup = QStringLiteral("org.gnome.desktop.a11y.interface");
const QString kGnomeKey = QStringLiteral("high-contrast");
const QString kKdeGroup = QStringLiteral("org.kde.kdeglobals.General");
const QString kKdeKey = QStringLiteral("ColorScheme");

// Whether there is a session bus to connect to, as the D-Bus library finds
// it: its address in the environment, or the user's bus in the runtime
// folder. Where neither is, the library would start a bus of its own for the
// X display (autolaunch), which is not the game's to do.
bool SessionBusExists() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

// The portal's Read wraps the value in a variant, and some versions wrap that
// in another: the value inside every variant.
QVariant Unwrapped(QVariant value) {
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

QVariant ValueOf(const QDBusMessage& reply) {
    return reply.arguments().isEmpty() ? QVariant() : Unwrapped(reply.arguments().constFirst());
}

}  // namespace

DesktopLook::DesktopLook(Heard heard, QObject* parent) : QObject(parent), heard_(std::move(heard)) {}

bool DesktopLook::GnomeAsks(const QVariant& value) {
    const QVariant v = Unwrapped(value);
    return v.metaType() == QMetaType::fromType<bool>() && v.toBool();
}

bool DesktopLook::KdeAsks(const QVariant& value) {
    const QVariant v = Unwrapped(value);
    return v.metaType() == QMetaType::fromType<QString>() &&
           v.toString().contains(QLatin1String("HighContrast"), Qt::CaseInsensitive);
}

// Connecting to the bus waits for the bus's answer to the connection's first
// message, so it is done on a thread of its own; the portal is asked once it
// is made. The thread is not this object's: should the game end while a bus
// that never answers keeps it waiting, it is left to end with the program.
void DesktopLook::Start() {
    if (!SessionBusExists()) {
        qCDebug(lcLook) << "no session bus: the default look";
        return;
    }
    QThread* connecting = QThread::create([] { QDBusConnection::sessionBus(); });
    connect(connecting, &QThread::finished, this, &DesktopLook::Ask);
    connect(connecting, &QThread::finished, connecting, &QObject::deleteLater);
    connecting->start();
}

void DesktopLook::Ask() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCDebug(lcLook) << "the session bus did not let the game in:" << bus.lastError().message();
        return;
    }
    if (!bus.connect(kPortal, kPath, kSettings, QStringLiteral("SettingChanged"), this,
                     SLOT(Changed(QDBusMessage))))
        qCDebug(lcLook) << "cannot hear the portal's changes:" << bus.lastError().message();
    auto read = [&](const QString& group, const QString& key, const char* answered) {
        QDBusMessage call = QDBusMessage::createMethodCall(kPortal, kPath, kSettings, QStringLiteral("Read"));
        call << group << key;
        bus.callWithCallback(call, this, answered, SLOT(NoAnswer(QDBusError)));
    };
    read(kGnomeGroup, kGnomeKey, SLOT(GnomeAnswered(QDBusMessage)));
    read(kKdeGroup, kKdeKey, SLOT(KdeAnswered(QDBusMessage)));
}

void DesktopLook::GnomeAnswered(const QDBusMessage& reply) {
    qCDebug(lcLook) << kGnomeGroup << kGnomeKey << "is" << ValueOf(reply);
    gnome_ = GnomeAsks(ValueOf(reply));
    Now(true);
}

void DesktopLook::KdeAnswered(const QDBusMessage& reply) {
    qCDebug(lcLook) << kKdeGroup << kKdeKey << "is" << ValueOf(reply);
    kde_ = KdeAsks(ValueOf(reply));
    Now(true);
}

// A desktop of one kind does not know the other's setting: the portal says so.
void DesktopLook::NoAnswer(const QDBusError& error) {
    qCDebug(lcLook) << "the portal did not tell a setting:" << error.name() << error.message();
}

// (The slot takes the whole message: QtDBus connects no slot that takes the
// value as a QDBusVariant.)
void DesktopLook::Changed(const QDBusMessage& signal) {
    const QVariantList args = signal.arguments();
    if (args.size() != 3) return;
    const QString group = args.at(0).toString(), key = args.at(1).toString();
    if (group == kGnomeGroup && key == kGnomeKey)
        gnome_ = GnomeAsks(args.at(2));
    else if (group == kKdeGroup && key == kKdeKey)
        kde_ = KdeAsks(args.at(2));
    else
        return;
    qCDebug(lcLook) << group << key << "changed to" << Unwrapped(args.at(2));
    Now(false);
}

// The look is high contrast while either desktop's setting asks for it.
void DesktopLook::Now(bool atStart) { heard_(gnome_ || kde_, atStart); }

}  // namespace tavelkorn
