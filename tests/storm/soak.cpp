// Long runs through the real main window: a day's idle ticks and a long
// climb for the score's two ends, a hundred options dialogs for leaks and
// growth, and a short game on the real sound device and random source.
#include "soak.h"
#include "state_for_tests.h"

#include <QtTest/qtestmouse.h>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

#include "checks.h"
#include "clock_random.h"
#include "main_window.h"
#include "sound_player.h"
#include "storm.h"

namespace tavelkorn::storm {

namespace {

int Failed(const char* what) {
    if (const QString alarm = AlarmingMessage(); !alarm.isEmpty())
        std::fprintf(stderr, "Qt said: %s\n", qPrintable(alarm));
    std::fprintf(stderr, "FAILED: %s\n", what);
    std::fflush(stderr);
    return 1;
}

// Pointer input through the window system, as the player gives it.
class Hand {
public:
    explicit Hand(QWidget* window) : window_(window) {}
    void Press(QPointF at) { Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void Release(QPointF at) { Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    void Click(const QWidget* control) {
        const QPointF at = control->geometry().center();
        Press(at);
        Release(at);
    }

private:
    void Send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons state) {
        time_ += 500;  // never a double click
        QWindow* w = window_->windowHandle();
        qt_handleMouseEvent(w, at, w->mapToGlobal(at), state, button, type, Qt::NoModifier, time_);
    }
    QWidget* window_;
    int time_ = 1000;
};

QWidget* Control(Main& main, const char* name) {
    QWidget* w = main.findChild<QWidget*>(name);
    if (!w) qFatal("no control %s", name);
    return w;
}

std::unique_ptr<Main> OpenWindow(Sound& sound, Random& random) {
    auto main = std::make_unique<Main>(sound, random);
    main->Load();
    main->show();
    return main;
}

// Opens the options dialog with the options button and, once it is up, steps
// both its values and closes it.
bool OptionsRoundTrip(Main& main, Hand& hand, int steps) {
    bool opened = false;
    QTimer::singleShot(0, &main, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        opened = true;
        Hand inDialog(dialog);
        for (int i = 0; i < steps; ++i) {
            inDialog.Click(dialog->findChild<QWidget*>("TriesButton"));
            inDialog.Click(dialog->findChild<QWidget*>("SizeButton"));
        }
        dialog->close();
    });
    hand.Click(Control(main, "OptionsButton"));
    return opened;
}

// Every draw the same: a deal of one colour, and the longest reward flashes.
class SameDraw : public Random {
public:
    double Next() override { return 0.95; }
    void Reseed() override {}
};

void AccessiblePress(QWidget* w) {
    QAccessible::queryAccessibleInterface(w)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
}

long long InUseBytes() { return static_cast<long long>(mallinfo2().uordblks); }

long long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

}  // namespace

// Twelve hours of the two-second decay with nobody playing: the score sinks
// to -32768 and stays there. Then a long climb: from near the top, clicks on
// invert all hold it at 32767.
int ScoreEnds() {
    SilentSound sound;
    SeededRandomWithEnds random(12);
    auto main = OpenWindow(sound, random);
    Rules& game = main->Game();
    auto* label = static_cast<GlyphLabel*>(Control(*main, "Score"));

    constexpr int kTicks = 12 * 60 * 60 / 2;
    int ticks = 0;
    bool steady = true;  // never up, never past the end, the label always the score
    std::int16_t last = game.State().Score;
    QEventLoop loop;
    QTimer& timer = main->Timer();
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        // runs after the window's own connection, made first
        if (game.State().Score > last ||
            label->text() != QString::fromStdString(ScoreText(game.State().Score)))
            steady = false;
        last = game.State().Score;
        if (++ticks == kTicks) {
            timer.stop();
            loop.quit();
        }
    });
    timer.setInterval(0);  // the same timer, fired as fast as the loop turns
    timer.start();
    loop.exec();
    std::printf("idle: %d ticks, score %d, label \"%s\"\n", ticks, game.State().Score,
                qPrintable(label->text()));
    if (!steady) return Failed("the score rose or wrapped, or its label fell behind, during the idle ticks");
    if (game.State().Score != -32768 || label->text() != "-32768")
        return Failed("twelve idle hours did not end at -32768");

    Hand hand(main.get());
    hand.Click(Control(*main, "NewGameButton"));  // a new game A
    Edit(game).Score = 32700;
    last = game.State().Score;
    for (int i = 0; i < 200; ++i) {
        hand.Click(Control(*main, "InvertAllButton"));
        if (game.State().Score < last) return Failed("invert all lowered the score or wrapped it");
        last = game.State().Score;
    }
    std::printf("climb: score %d, label \"%s\"\n", game.State().Score, qPrintable(label->text()));
    if (game.State().Score != 32767 || label->text() != "32767")
        return Failed("two hundred clicks from 32700 did not hold the score at 32767");
    return AlarmingMessage().isEmpty() ? 0 : Failed("Qt reported a drawing problem");
}

// A game from start to close: moves, a hundred options dialogs, the rules
// panel, the window closed and gone. Run under LeakSanitizer; with
// growthBound > 0 (in a build without sanitizers) the heap in use and the
// resident size are measured around the hundred dialogs as well.
int OptionsAndRules(long long growthBound) {
    SilentSound sound;
    SeededRandomWithEnds random(7);
    {
        auto main = OpenWindow(sound, random);
        main->Timer().stop();
        Hand hand(main.get());
        for (const char* arrow : {"LeftArrow_0", "TopArrow_3", "RightArrow_5", "BottomArrow_7",
                                  "InvertAllButton", "FixAllButton"})
            hand.Click(Control(*main, arrow));
        QCoreApplication::processEvents();

        for (int i = 0; i < 10; ++i)  // settle the caches the first dialogs fill
            if (!OptionsRoundTrip(*main, hand, i % 4)) return Failed("the options dialog did not open");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        const long long heapBefore = InUseBytes(), rssBefore = ResidentBytes();
        for (int i = 0; i < 100; ++i)
            if (!OptionsRoundTrip(*main, hand, i % 4)) return Failed("the options dialog did not open");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        const long long heapGrowth = InUseBytes() - heapBefore, rssGrowth = ResidentBytes() - rssBefore;
        std::printf("100 options dialogs: heap in use %+lld bytes, resident %+lld bytes\n", heapGrowth,
                    rssGrowth);
        if (!main->findChildren<QDialog*>().isEmpty())
            return Failed("a closed options dialog is still there");
        if (growthBound > 0 && (heapGrowth > growthBound || rssGrowth > 4 * growthBound))
            return Failed("memory grew across the hundred options dialogs");

        // the rules panel from the title menu, closed with its OK bar
        hand.Press({10, 10});
        hand.Release({220, 10});
        if (!Control(*main, "RulesPanel")->isVisible()) return Failed("the rules panel did not open");
        hand.Click(Control(*main, "RulesOkBar"));
        if (Control(*main, "RulesPanel")->isVisible()) return Failed("the rules panel did not close");

        const QString broken = BrokenRule(*main, false);
        if (!broken.isEmpty()) return Failed(qPrintable(broken));
        main->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return AlarmingMessage().isEmpty() ? 0 : Failed("Qt reported a drawing problem");
}

// A screen reader presses the options button and then the eye, both within
// one turn of the event loop, so both presses are queued before the dialog is
// up. The eye must be turned away like the mouse would be: were its reward
// flash to run inside the dialog's loop, closing the dialog would leave the
// new game with the dialog's values waiting for the flash to end, while the
// player goes on with a board of the old size and more tries than allowed.
int QueuedPresses() {
    SilentSound sound;
    SameDraw random;
    auto main = OpenWindow(sound, random);
    main->Timer().stop();
    main->Game().NewGameA();

    AccessiblePress(Control(*main, "OptionsButton"));
    AccessiblePress(Control(*main, "FixAllButton"));

    // Once the dialog is up: a smaller board, the dialog closed, and a look at
    // the game at the next chance events get.
    bool dialogSeen = false, checked = false;
    QString broken;
    std::function<void()> inDialog = [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (!dialogSeen) QTimer::singleShot(1, main.get(), inDialog);
            return;
        }
        dialogSeen = true;
        Hand(dialog).Click(dialog->findChild<QWidget*>("SizeButton"));  // size 8 -> 1
        dialog->close();
        QTimer::singleShot(0, main.get(), [&] {
            checked = true;
            broken = BrokenRule(*main, QApplication::activeModalWidget() != nullptr);
            if (broken.isEmpty() && main->Game().State().BoardSize != 1)
                broken = "the dialog's board size did not take";
        });
    };
    QTimer::singleShot(0, main.get(), inDialog);
    for (int turns = 0; !checked && turns < 10000; ++turns)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    // let whatever still runs come to its end
    for (int turns = 0; turns < 200; ++turns) QCoreApplication::processEvents();

    if (!dialogSeen) return Failed("the accessible press did not open the options dialog");
    if (!checked) return Failed("the check after closing the dialog never ran");
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "right after the options dialog closed: %s\n  by now: %s\n", qPrintable(broken),
                     qPrintable(Describe(*main)));
        return Failed("the eye's queued press ran inside the options dialog");
    }
    return 0;
}

// The program's own sound device and random source, in whatever environment
// the caller set up (no sound server, no sound files, a read-only or deleted
// working directory): a short storm plays, and the closing cue is drained.
int RealDevices(long long events) {
    SoundPlayer sound;
    ClockRandom random;
    StormSettings settings;
    settings.seed = 5;
    settings.events = events;
    const int status = RunStorm(settings, &sound, &random);
    sound.Drain(1000);
    return status;
}

}  // namespace tavelkorn::storm
