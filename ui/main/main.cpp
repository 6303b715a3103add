#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTimer>

#include <malloc.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "clock_random.h"
#include "desktop_look.h"
#include "command_line.h"
#include "kept_zoom.h"
#include "main_window.h"
#include "placement.h"
#include "sound_player.h"
#include "translations.h"

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Which display platforms Qt is to try, and what each one lacks, as the one
// sentence the game says when it cannot open a window.
std::string WhyNoDisplay() {
    const std::string asked = Env("QT_QPA_PLATFORM"), wayland = Env("WAYLAND_DISPLAY"), x11 = Env("DISPLAY");
    const bool triesWayland = asked.empty() || asked.find("wayland") != std::string::npos;
    const bool triesX11 = asked.empty() || asked.find("xcb") != std::string::npos;
    std::vector<std::string> tried;
    if (triesWayland) {
        const std::string name = wayland.empty() ? "wayland-0" : wayland;
        const std::string socket = name.front() == '/' ? name : Env("XDG_RUNTIME_DIR") + "/" + name;
        const std::string plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString();
        const bool plugin = std::filesystem::exists(plugins + "/platforms/libqwayland-generic.so");
        std::error_code ignored;
        if (!plugin)
            tried.push_back("Wayland (Qt's Wayland plugin is not installed: the package qt6-wayland)");
        else if (wayland.empty() && asked.empty())
            tried.push_back("Wayland (WAYLAND_DISPLAY is not set)");
        else if (!std::filesystem::is_socket(socket, ignored))
            tried.push_back("Wayland (no compositor at " + socket + ")");
        else
            tried.push_back("Wayland (the compositor at " + socket + " did not let it in)");
    }
    if (triesX11) {
        if (x11.empty())
            tried.push_back("X11 (DISPLAY is not set)");
        else
            tried.push_back("X11 (no X server let it in at DISPLAY " + x11 + ")");
    }
    if (!asked.empty() && asked.find("wayland") == std::string::npos &&
        asked.find("xcb") == std::string::npos)
        tried.push_back("the platform QT_QPA_PLATFORM names (" + asked + ")");
    std::string text = "Tavelkorns game needs a graphical display and could open none: it tried ";
    for (size_t i = 0; i < tried.size(); ++i)
        text += (i == 0 ? "" : i + 1 == tried.size() ? " and " : ", ") + tried[i];
    return text + ".\n";
}

// With DISPLAY set but no X server behind it (or only a Wayland socket Qt has
// no plugin for) the platform plugin fails inside QApplication's constructor
// and Qt aborts with a core dump. While the application object is made,
// Qt's messages are held back: a fatal one becomes the plain sentence and
// exit status 1; otherwise they are let through once it is made.
struct HeldMessage {
    QtMsgType type;
    const char* category;  // Qt's category names live as long as the program
    QString text;
};
std::vector<HeldMessage> g_held;

void WhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs(WhyNoDisplay().c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    g_held.push_back({type, context.category, message});
}

// What waits for the window's first paint: the sound player starts at once
// after it (until then the start-up cue waits in its queue: its thread and
// its connection to the sound server have no business on the way to the
// first picture), and half a second later the window gets its icon in every
// size (reading the large sizes and sending them to the window system, a
// third of a megabyte, stays off the way to the first picture; until then it
// carries the 32 x 32 one). Should no paint come within a second (a window
// that starts hidden), the sound starts anyway.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* window, tavelkorn::SoundPlayer& sound)
        : QObject(window), window_(window), sound_(sound) {
        window->installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { sound_.Start(); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint) {
            window_->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { sound_.Start(); });
            QTimer::singleShot(500, window_, [w = window_] {
                w->setWindowIcon(tavelkorn::PictureLists::WindowIcon());
                malloc_trim(0);  // the decoded sizes are gone: give their memory back
            });
        }
        return false;
    }

private:
    QWidget* window_;
    tavelkorn::SoundPlayer& sound_;
};

// The zoom kept from the last run, lowered where the screen has no room for
// it: to the largest step at which both windows fit the screen's available
// area with the window manager's frame, which is asked for before the window
// is shown. A window at 100 % that takes less than half the room either way
// fits with any frame a window manager draws, and is not asked about (the
// question waits for the window manager, on the way to the first paint).
qreal StartingZoom(tavelkorn::Main& window) {
    const qreal kept = std::max(1.0, tavelkorn::kept_zoom::Read());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() : QSize();
    const bool roomy = kept == 1.0 && tavelkorn::Main::kPoints.width() * 2 <= room.width() &&
                       tavelkorn::Main::kPoints.height() * 2 <= room.height();
    if (roomy) return 1.0;
    return std::min(kept, window.LargestZoomWithFrame(tavelkorn::AskFrameExtents(&window)));
}

}  // namespace

int main(int argc, char** argv) {
    // --help and --version need no display
    if (const auto status = tavelkorn::AnswerCommandLine(argc, argv)) return *status;
    // Without any display Qt would abort with a core dump; say it plainly instead.
    if (Env("QT_QPA_PLATFORM").empty() && Env("DISPLAY").empty() && Env("WAYLAND_DISPLAY").empty()) {
        std::fputs(WhyNoDisplay().c_str(), stderr);
        return 1;
    }
    const QtMessageHandler previous = qInstallMessageHandler(WhileOpening);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage& m : g_held)
        qt_message_output(m.type, QMessageLogContext(nullptr, 0, nullptr, m.category), m.text);
    g_held.clear();
    QApplication::setApplicationName("Tavelkorns game");
    QApplication::setApplicationVersion("1.00");
    QApplication::setOrganizationName("Tavelkorn");
    // docks and task switchers match the window to tavelkorns-game.desktop
    QGuiApplication::setDesktopFileName("tavelkorns-game");
    tavelkorn::InstallTranslation();

    tavelkorn::SoundPlayer sound(tavelkorn::SoundPlayer::StartWhen::Later);
    tavelkorn::ClockRandom random;
    tavelkorn::Main window(sound, random);
    window.SetZoom(StartingZoom(window));
    window.Load();
    // the desktop's high-contrast setting, heard whenever it comes (the
    // window does not wait for it)
    tavelkorn::DesktopLook desktop([&window](bool highContrast, bool atStart) {
        window.DesktopAsks(highContrast ? tavelkorn::Look::HighContrast : tavelkorn::Look::Default, atStart);
    });
    desktop.Start();
    new AfterFirstPaint(&window, sound);
    window.show();
    const int status = app.exec();
    sound.Drain(600);  // let the closing door be heard to its end
    return status;
}
