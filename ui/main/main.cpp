#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "clock_random.h"
#include "main_window.h"
#include "sound_player.h"

namespace {

// Without any display Qt would abort with a core dump; say it plainly instead.
bool HasDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

constexpr const char* kNoDisplay =
    "Tavelkorns game needs a graphical display, and could not open the one it was given.\n";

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
        std::fputs(kNoDisplay, stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    g_held.push_back({type, context.category, message});
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fputs("Tavelkorns game needs a graphical display, and none was found (DISPLAY is not set).\n",
                   stderr);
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

    tavelkorn::SoundPlayer sound;
    tavelkorn::ClockRandom random;
    tavelkorn::Main window(sound, random);
    window.Load();
    window.show();
    const int status = app.exec();
    sound.Drain(600);  // let the closing door be heard to its end
    return status;
}
