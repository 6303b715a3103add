// What the window tests share: a real main window over the recording sound
// and the queued random source, and ways to find and read its controls.
#pragma once

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>

#include "fakes.h"
#include "main_window.h"

namespace tavelkorn::testing {

inline QImage ImageOf(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_RGB32); }

// The zoom the windows of this test run are shown at (TAVELKORN_TEST_ZOOM).
inline qreal TestZoom() {
    static const qreal zoom = [] {
        const qreal z = qEnvironmentVariable("TAVELKORN_TEST_ZOOM", "1").toDouble();
        return z > 0 ? z : 1.0;
    }();
    return zoom;
}

// Sends one pointer event with an exact (possibly fractional) position, in
// points, which the zoom multiplies; a move with Qt::NoButton is a hover.
inline void Send(QWidget* w, QEvent::Type type, QPointF points, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF at = points * TestZoom();
    const bool hover = type == QEvent::MouseMove && button == Qt::NoButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease || hover ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, at, w->mapToGlobal(at), hover ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The body of a test's child process, for what ends the program: a window
// over fakes that print each cue, and quit(window) once the event loop runs.
// Prints "ran" after the loop, so the parent can tell the loop ended rather
// than the process being cut short.
inline int RunQuitChild(int argc, char** argv, const std::function<void(Main&)>& quit) {
    QApplication app(argc, argv);
    RecordingSound sound;
    sound.echo = true;
    QueuedRandom random;
    Main main(sound, random);
    main.SetZoom(TestZoom());
    main.Load();
    main.show();
    QTimer::singleShot(0, [&] { quit(main); });
    const int status = app.exec();
    std::puts("ran");
    return status;
}

class WindowFixture {
protected:
    RecordingSound sound;
    QueuedRandom random;
    std::unique_ptr<Main> main;

    // A new window over fakes reset to their start: loaded and shown, at the
    // zoom TAVELKORN_TEST_ZOOM names (the tests run at 100 % and again at
    // another zoom; positions in the tests are in points, see At).
    void OpenWindow() {
        sound.cues.clear();
        random.draws.clear();
        random.fallback = 0.1;
        main = std::make_unique<Main>(sound, random);
        main->SetZoom(TestZoom());
        main->Load();
        main->show();
    }

    // A position on a control given in points, in the control's pixels at the
    // window's zoom.
    QPointF At(qreal x, qreal y) const { return QPointF(x, y) * main->Zoom(); }
    // The first pixel of the point (x, y) of a picture at the window's zoom.
    QPoint AtPixel(int x, int y) const { return At(x, y).toPoint(); }
    // A rectangle or size in points, in pixels at the window's zoom, as the
    // window lays its controls out.
    QRect InPixels(QRect points) const { return Layout().Rect(points); }
    QSize InPixels(QSize points) const { return Layout().Size(points); }
    ZoomLayout Layout() const {
        ZoomLayout layout;
        layout.SetZoom(main->Zoom());
        return layout;
    }

    template <class T = QWidget>
    T* Find(const QString& name) {
        auto* w = main->findChild<T*>(name);
        if (!w) qFatal("no control %s", qPrintable(name));
        return w;
    }
    QString Status() { return Find<GlyphLabel>("StatusLine")->text(); }

    // Runs this test program again as a child process whose window is quit
    // (its main runs RunQuitChild for "--quit-child"); lines gets what it
    // printed: the cues, then "ran".
    static void RunQuitChildProcess(QStringList& lines) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--quit-child"});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    // Runs f once the modal dialog is up and active, as a window manager
    // would make it.
    void WhenModal(std::function<void(QWidget*)> f) {
        QTimer::singleShot(0, main.get(), [f] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            dialog->activateWindow();
            if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; })) {
                dialog->close();
                QFAIL("the dialog did not become the active window");
            }
            f(dialog);
        });
    }
    // Whether a picture of the window or of the options dialog shows the
    // picture of list 1 with that key.
    bool Shows(const QString& control, std::string_view key) {
        return Shows(Find<PictureView>(control), key);
    }
    bool Shows(PictureView* picture, std::string_view key) { return Shows(picture->pixmap(), key); }
    bool Shows(const QPixmap& shown, std::string_view key) {
        return ImageOf(shown) == ImageOf(List1Picture(main->Pictures(), key));
    }
};

}  // namespace tavelkorn::testing
