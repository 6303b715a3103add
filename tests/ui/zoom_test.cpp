// The zoom on the offscreen platform: its keys and wheel, what it says, the
// board drawn again at the new zoom, and the zoom kept between runs.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "kept_zoom.h"
#include "window_fixture.h"

using namespace tavelkorn;
using namespace tavelkorn::testing;

class ZoomTest : public QObject, WindowFixture {
    Q_OBJECT

    QTemporaryDir config_;

    QString Kept() {
        QFile file(kept_zoom::File());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        QTest::keyClick(main.get(), Qt::Key(key), mods);
    }
    // Runs this program again to read the kept zoom: what it printed on
    // stdout (the zoom) and on stderr.
    static std::pair<QString, QStringList> ReadInChild() {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--read-kept-zoom"});
        if (!child.waitForFinished(5000)) {
            child.kill();
            child.waitForFinished();
            return {"(no answer within 5 s)", {}};
        }
        return {QString::fromUtf8(child.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(child.readAllStandardError()).split('\n', Qt::SkipEmptyParts)};
    }

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    }
    void init() {
        QDir(config_.path()).removeRecursively();
        QDir().mkpath(config_.path());
        OpenWindow();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        main->Timer().stop();
        sound.cues.clear();
    }
    void cleanup() { main.reset(); }

    void keysStepSayAndKeep() {
        const QSize at100 = main->size();
        Key(Qt::Key_Equal);
        Key(Qt::Key_Plus);
        QCOMPARE(main->Zoom(), 1.5);
        QCOMPARE(Status(), QString("Zoom 150 %"));
        QCOMPARE(main->size(), QSize(482, 576));  // 321 x 384 points, edges rounded
        QCOMPARE(Find("Board")->geometry(), QRect(48, 120, 384, 384));
        QVERIFY(Kept().contains("zoom=1.5"));
        Key(Qt::Key_Minus);
        QCOMPARE(Status(), QString("Zoom 125 %"));
        Key(Qt::Key_0);
        QCOMPARE(main->Zoom(), 1.0);
        QCOMPARE(main->size(), at100);
        QCOMPARE(Status(), QString("Zoom 100 %"));
        // below 100 % only where the screen has no room: not here
        Key(Qt::Key_Minus);
        QCOMPARE(main->Zoom(), 1.0);
        QCOMPARE(Status(), QString("Zoom 100 %, smallest"));
        QVERIFY(sound.cues.isEmpty());
    }

    // The largest step is the last at which the window (and the options
    // dialog, wider) fit the screen's available area, frame included; a step
    // further changes nothing.
    void noStepBeyondTheScreen() {
        const QSize room = main->screen()->availableGeometry().size();
        const qreal largest = main->LargestZoomWithFrame({});
        QCOMPARE(largest, std::min(4.0, std::floor(room.height() / 384.0 * 4) / 4));
        const qreal withFrame = main->LargestZoomWithFrame({4, 100, 4, 4});
        QCOMPARE(withFrame, std::min(4.0, std::floor((room.height() - 104) / 384.0 * 4) / 4));
        for (int i = 0; i < 16; ++i) Key(Qt::Key_Plus);
        QCOMPARE(main->Zoom(), largest);
        const QString percent = QString::number(qRound(largest * 100));
        QCOMPARE(Status(), QString("Zoom %1 %, largest").arg(percent));
        QVERIFY(Kept().contains("zoom=" + QString::number(largest)));
    }

    void ctrlWheelStepsAndAPlainWheelDoesNot() {
        // (sent to the window itself: Qt passes on to the parent only the
        // wheel events that come from the window system; the real-display
        // test turns a real wheel over the board)
        auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
            QWheelEvent e(QPointF(100, 100), main->mapToGlobal(QPointF(100, 100)), {}, QPoint(0, delta),
                          Qt::NoButton, mods, Qt::NoScrollPhase, false);
            QApplication::sendEvent(main.get(), &e);
        };
        wheel(120, Qt::NoModifier);
        QCOMPARE(main->Zoom(), 1.0);
        wheel(60, Qt::ControlModifier);  // half a notch: not yet
        QCOMPARE(main->Zoom(), 1.0);
        wheel(60, Qt::ControlModifier);
        QCOMPARE(main->Zoom(), 1.25);
        wheel(-120, Qt::ControlModifier);
        QCOMPARE(main->Zoom(), 1.0);
    }

    // What the board held is drawn again at the new zoom: the balls, or the
    // reward picture that took their place; the tries and buttons too.
    void theBoardIsDrawnAgain() {
        random.ScriptBoard(
            {"BWBWBWBW", "WWWWWWWB", "BBBBBBBW", "WBWBWBWB", "BWBWBWBW", "WBWBWBWB", "BWBWBWBW", "WBWBWBWB"});
        main->Game().NewGameA();
        const QImage at100 = main->BoardSurface().PersistentImage();
        Key(Qt::Key_Plus);
        Key(Qt::Key_Plus);
        const QImage at150 = main->BoardSurface().PersistentImage();
        QCOMPARE(at150.size(), QSize(384, 384));
        QCOMPARE(at150.copy(0, 0, 48, 48), ImageOf(main->Pictures().List1("black")));
        QCOMPARE(at150.copy(48, 0, 48, 48), ImageOf(main->Pictures().List1("white")));
        QCOMPARE(ImageOf(Find<PictureView>("TriesIndicator")->pixmap()), ImageOf(main->Pictures().List1(12)));
        QCOMPARE(ImageOf(Find<PictureView>("LeftArrow_2")->pixmap()),
                 ImageOf(main->Pictures().List1("sred")));
        Key(Qt::Key_0);
        QCOMPARE(main->BoardSurface().PersistentImage(), at100);
        main->SetBoardPicture(4);
        Key(Qt::Key_Plus);
        QCOMPARE(main->BoardSurface().PersistentImage(), ImageOf(main->Pictures().List3(4)));
        QCOMPARE(main->BoardSurface().PersistentImage().size(), QSize(320, 320));
    }

    // The kept zoom as a new run reads it: anything but a quarter step in
    // range, or a file that is not a regular one, starts at 100 % with one
    // line on stderr, and never waits.
    void keptZoomAsANewRunReadsIt_data() {
        QTest::addColumn<QByteArray>("content");  // "<dir>", "<fifo>", "<zero>": no file
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<int>("lines");
        QTest::newRow("none") << QByteArray() << "1" << 0;
        QTest::newRow("200 %") << QByteArray("[General]\nzoom=2\n") << "2" << 0;
        QTest::newRow("75 %") << QByteArray("[General]\nzoom=0.75\n") << "0.75" << 0;
        QTest::newRow("not a quarter step") << QByteArray("[General]\nzoom=1.3\n") << "1" << 1;
        QTest::newRow("too large") << QByteArray("[General]\nzoom=8\n") << "1" << 1;
        QTest::newRow("not a number") << QByteArray("[General]\nzoom=nan\n") << "1" << 1;
        QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0\xff[[[=\n", 16) << "1" << 1;
        QTest::newRow("a folder") << QByteArray("<dir>") << "1" << 1;
        QTest::newRow("a pipe") << QByteArray("<fifo>") << "1" << 1;
        QTest::newRow("/dev/zero behind a link") << QByteArray("<zero>") << "1" << 1;
    }
    void keptZoomAsANewRunReadsIt() {
        QFETCH(QByteArray, content);
        QFETCH(QString, zoom);
        QFETCH(int, lines);
        const QString file = kept_zoom::File();
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (content == "<dir>") {
            QVERIFY(QDir().mkpath(file));
        } else if (content == "<fifo>") {
            QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (content == "<zero>") {
            QVERIFY(QFile::link("/dev/zero", file));
        } else if (!content.isEmpty()) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        const auto [printed, said] = ReadInChild();
        QCOMPARE(printed, zoom);
        QCOMPARE(said.size(), lines);
    }

    // A file that cannot be written: the game plays on, and says so once.
    void aKeptZoomThatCannotBeWritten() {
        const QString file = kept_zoom::File();
        QVERIFY(QDir().mkpath(file));  // a folder where the file belongs
        Key(Qt::Key_Plus);
        Key(Qt::Key_Plus);
        QCOMPARE(main->Zoom(), 1.5);
        QVERIFY(QFileInfo(file).isDir());
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--read-kept-zoom") == 0) {
        std::printf("%g\n", kept_zoom::Read());
        return 0;
    }
    QApplication app(argc, argv);
    ZoomTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "zoom_test.moc"
