#include <QApplication>

#include <cstdio>
#include <cstdlib>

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

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fputs("Tavelkorns game needs a graphical display, and none was found (DISPLAY is not set).\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavelkorns game");
    QApplication::setApplicationVersion("1.00");
    QApplication::setOrganizationName("Tavelkorn");

    tavelkorn::SoundPlayer sound;
    tavelkorn::ClockRandom random;
    tavelkorn::Main window(sound, random);
    window.Load();
    window.show();
    const int status = app.exec();
    sound.Drain(1000);  // let the closing door be heard
    return status;
}
