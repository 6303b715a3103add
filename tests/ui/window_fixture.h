// What the window tests share: a real main window over the recording sound
// and the queued random source, and ways to find and read its controls.
#pragma once

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <memory>
#include <string_view>

#include "fakes.h"
#include "main_window.h"

namespace tavelkorn::testing {

inline QImage ImageOf(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_RGB32); }

class WindowFixture {
protected:
    RecordingSound sound;
    QueuedRandom random;
    std::unique_ptr<Main> main;

    // A new window over fakes reset to their start: loaded and shown.
    void OpenWindow() {
        sound.cues.clear();
        random.draws.clear();
        random.fallback = 0.1;
        main = std::make_unique<Main>(sound, random);
        main->Load();
        main->show();
    }

    template <class T = QWidget>
    T* Find(const QString& name) {
        auto* w = main->findChild<T*>(name);
        if (!w) qFatal("no control %s", qPrintable(name));
        return w;
    }
    QString Status() { return Find<GlyphLabel>("StatusLine")->text(); }
    // Whether a control of the window, or a label of the options dialog,
    // shows the picture of list 1 with that key.
    bool Shows(const QString& control, std::string_view key) {
        return Shows(Find<PictureView>(control)->pixmap(), key);
    }
    bool Shows(QLabel* label, std::string_view key) { return Shows(label->pixmap(), key); }
    bool Shows(const QPixmap& shown, std::string_view key) {
        return ImageOf(shown) == ImageOf(List1Picture(main->Pictures(), key));
    }
};

}  // namespace tavelkorn::testing
