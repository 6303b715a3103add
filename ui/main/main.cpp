#include <QApplication>

#include "clock_random.h"
#include "main_window.h"
#include "sound_player.h"

int main(int argc, char** argv) {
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
