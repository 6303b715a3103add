// The toolkit's floor for the start-up benchmark: the least a Qt 6 Widgets
// program of the game's size does before its first paint. A QApplication and
// one plain QWidget of the main window's size, with a title.
//
// Built twice: qt_floor (Widgets only) and qt_floor_mm, which also links Qt
// Multimedia and does the multimedia work the game's start-up does: it makes
// a QSoundEffect and asks for the default audio output (that loads the
// library's audio backend and tries to reach the sound server).
#include <QApplication>
#include <QWidget>

#ifdef FLOOR_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#endif

int main(int argc, char** argv) {
    QApplication app(argc, argv);
#ifdef FLOOR_MULTIMEDIA
    QSoundEffect effect(QMediaDevices::defaultAudioOutput());
    const char* title = "Qt floor multimedia";
#else
    const char* title = "Qt floor widgets";
#endif
    QWidget window;
    window.setWindowTitle(title);
    window.setFixedSize(321, 384);
    window.show();
    return app.exec();
}
