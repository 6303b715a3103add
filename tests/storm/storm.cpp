// The event storm: seeded random pointer events over every control of the
// main window and of the options dialog, timer ticks, the title menu, the rules
// panel, reward flashes interrupted by more input, and the main window closed
// in the middle of a flash and replaced by a new one.
//
// Pointer events go in through the window system layer (qt_handleMouseEvent),
// so Qt itself picks the receiving widget, keeps the pointer grab of a held
// button, makes double clicks out of quick second presses and keeps input
// away from the main window while the modal dialog is up. A few more reach
// the controls the other ways there are: the accessibility bridge's press
// action (queued to the button), a double click sent to the control itself,
// the shape some platforms deliver, and keys through the window system layer
// (the focus keys, Space and Enter held or let go, the commands' shortcuts).
//
// The storm runs as a chain of posted "step" events: each step posts the next
// one before it acts, so when the action runs a nested loop - the reward
// flash's DoEvents, the options dialog's exec() - the chain carries on inside
// it. The checks run before every step and after every step at the top.
#include "storm.h"

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "checks.h"
#include "main_window.h"
#include "title_menu.h"

// Present only in sanitized builds: lets the storm print its seed and its
// last events under a sanitizer's report.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace tavelkorn::storm {

namespace {

const auto kStep = static_cast<QEvent::Type>(QEvent::User + 71);
const auto kAction = static_cast<QEvent::Type>(QEvent::User + 72);

// One action of a burst, posted ahead so it is pending when a handler lets
// events through.
class ActionEvent : public QEvent {
public:
    explicit ActionEvent(std::function<void()> f) : QEvent(kAction), run(std::move(f)) {}
    std::function<void()> run;
};

// The last events delivered, for failure reports.
class Trail {
public:
    void Add(std::string line) {
        lines_[next_ % lines_.size()] = std::move(line);
        ++next_;
    }
    void Print(std::FILE* out) const {
        const std::size_t n = std::min(next_, lines_.size());
        for (std::size_t i = next_ - n; i < next_; ++i)
            std::fprintf(out, "    %s\n", lines_[i % lines_.size()].c_str());
    }

private:
    std::array<std::string, 40> lines_;
    std::size_t next_ = 0;
};

const char* TypeName(QEvent::Type t) {
    switch (t) {
        case QEvent::MouseButtonPress:
            return "press";
        case QEvent::MouseButtonRelease:
            return "release";
        case QEvent::MouseButtonDblClick:
            return "dblclick";
        case QEvent::MouseMove:
            return "move";
        default:
            return "?";
    }
}

const char* ButtonName(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return "L";
        case Qt::RightButton:
            return "R";
        case Qt::MiddleButton:
            return "M";
        default:
            return "-";
    }
}

// The main window's controls, by object name.
QStringList MainControls() {
    QStringList names = {"TitleStrip",      "FixAllButton", "Score",         "NewGameButton",
                         "InvertAllButton", "Board",        "OptionsButton", "TriesIndicator",
                         "StatusLine",      "RulesOkBar",   "RulesPanel"};
    for (const char* row : {"LeftArrow_", "TopArrow_", "RightArrow_", "BottomArrow_"})
        for (int k = 0; k < 8; ++k) names << QString(row) + QString::number(k);
    return names;
}

// The controls the accessibility bridge can press.
QStringList PressableControls() {
    QStringList names = {"NewGameButton", "InvertAllButton", "FixAllButton", "OptionsButton",
                         "TriesIndicator"};
    for (const char* row : {"LeftArrow_", "TopArrow_", "RightArrow_", "BottomArrow_"})
        for (int k = 0; k < 8; ++k) names << QString(row) + QString::number(k);
    return names;
}

const QStringList kDialogControls = {"TriesButton", "SizeButton", "TriesPicture",
                                     "SizePreview", "TriesLabel", "SizeLabel"};

class Storm;
Storm* g_storm = nullptr;

class Storm : public QObject {
public:
    Storm(const StormSettings& s, Sound* sound, Random* random)
        : settings_(s),
          rng_(s.seed),
          seeded_(s.seed ^ 0x9E3779B97F4A7C15ull),
          sound_(sound ? *sound : silent_),
          random_(random ? *random : seeded_),
          mainControls_(MainControls()),
          pressable_(PressableControls()) {}

    int Run();
    void PrintReport(std::FILE* out) const;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // --- random choices ----------------------------------------------------
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    double Coord(double from, double size);
    QPointF PointIn(const QRect& r) { return {Coord(r.x(), r.width()), Coord(r.y(), r.height())}; }
    QPointF Anywhere(const QWidget* window);
    QPointF Far() {
        return {std::uniform_real_distribution<double>(-40000, 40000)(rng_),
                std::uniform_real_distribution<double>(-40000, 40000)(rng_)};
    }
    Qt::MouseButton AnyButton() {
        static constexpr Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        return kButtons[Pick(3)];
    }
    Qt::MouseButton FreeButton();
    Qt::MouseButton HeldButton();

    // --- the windows --------------------------------------------------------
    void NewWindow();
    QWidget* MainControl(const QString& name) const;
    QRect MainRect(const QString& name) const;
    QString RandomMainControl();
    QString RandomArrow();
    QDialog* OpenDialog() const;

    // --- delivery (every call is one event) ---------------------------------
    void Mouse(QWidget* window, QEvent::Type type, QPointF at, Qt::MouseButton button);
    void Key(QWidget* window, bool inDialog);
    void Tick();
    void Press(const QString& control);
    void Delivered(std::string what);

    // --- the chain ----------------------------------------------------------
    void Step();
    void Act();
    void MainAction(bool nested);
    void DialogAction(QDialog* dialog);
    void Check(const char* where);
    [[noreturn]] void Fail(const QString& why);

    // --- actions on the main window -----------------------------------------
    void Hover();
    void PressSomewhere();
    void ReleaseSomewhere();
    void Click(const QString& control, Qt::MouseButton button);
    void DoubleClick(const QString& control);
    void DirectDoubleClick(const QString& control);
    void Drag();
    void TitleMenu(int zone);
    void FixAllBurst();
    void CloseMain();

    // --- actions on the dialog ----------------------------------------------
    void DialogPointer(QDialog* dialog);
    void CloseDialog(QDialog* dialog);

    StormSettings settings_;
    std::mt19937_64 rng_;
    SilentSound silent_;
    SeededRandomWithEnds seeded_;
    Sound& sound_;
    Random& random_;
    std::unique_ptr<Main> main_;
    QStringList mainControls_, pressable_;

    int depth_ = 0;                     // steps and burst actions on the stack (0: the storm's own loop)
    std::atomic<long long> events_{0};  // events delivered
    long long steps_ = 0;
    long long dialogSteps_ = 0;  // steps since the open dialog came up
    unsigned long time_ = 1000;  // the pointer events' clock, in ms
    bool quick_ = false;         // events 15 ms apart, for double clicks
    Qt::MouseButtons held_;
    QString pressedOn_;  // the control the first held button went down on

    Trail trail_;
    // what the storm went through, for the summary
    long long windows_ = 0, dialogs_ = 0, closedInFlash_ = 0, quitsTurned_ = 0, nestedSteps_ = 0,
              dialogStepsTotal_ = 0, deepest_ = 0;
    bool inDialog_ = false;
};

double Storm::Coord(double from, double size) {
    switch (Pick(14)) {
        case 0:
            return from;
        case 1:
            return from + size - 1;
        case 2:
            return from + size - 0.5;
        case 3:
            return from + size;  // just past the far edge
        case 4:
            return from - 1;  // just before the near edge
        case 5:
            return from - 0.25;
        case 6:
            return from + Pick(static_cast<int>(size)) + 0.5;
        default:
            return from + Pick(static_cast<int>(size));
    }
}

QPointF Storm::Anywhere(const QWidget* window) {
    return {std::uniform_real_distribution<double>(-40, window->width() + 40)(rng_),
            std::uniform_real_distribution<double>(-40, window->height() + 40)(rng_)};
}

Qt::MouseButton Storm::FreeButton() {
    for (int tries = 0; tries < 8; ++tries) {
        const Qt::MouseButton b = AnyButton();
        if (!(held_ & b)) return b;
    }
    return Qt::NoButton;
}

Qt::MouseButton Storm::HeldButton() {
    for (int tries = 0; tries < 16; ++tries) {
        const Qt::MouseButton b = AnyButton();
        if (held_ & b) return b;
    }
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (held_ & b) return b;
    return Qt::NoButton;
}

// --- the windows ---------------------------------------------------------------

void Storm::NewWindow() {
    main_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_ = std::make_unique<Main>(sound_, random_);
    main_->Load();
    main_->show();
    main_->Timer().stop();  // ticks come from the storm, so a seed replays
    held_ = {};
    pressedOn_.clear();
    ++windows_;
    Delivered("new window");
}

QWidget* Storm::MainControl(const QString& name) const {
    return main_ ? main_->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

QRect Storm::MainRect(const QString& name) const {
    const QWidget* w = MainControl(name);
    return w ? w->geometry() : QRect(0, 0, 321, 384);
}

QString Storm::RandomMainControl() { return mainControls_[Pick(static_cast<int>(mainControls_.size()))]; }

QString Storm::RandomArrow() {
    static const char* kRows[] = {"LeftArrow_", "TopArrow_", "RightArrow_", "BottomArrow_"};
    return QString(kRows[Pick(4)]) + QString::number(Pick(8));
}

QDialog* Storm::OpenDialog() const { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

// --- delivery --------------------------------------------------------------------

void Storm::Delivered(std::string what) {
    ++events_;
    char head[48];
    std::snprintf(head, sizeof head, "#%lld h%d ", events_.load(), HandlersRunning());
    trail_.Add(head + what);
}

void Storm::Mouse(QWidget* window, QEvent::Type type, QPointF at, Qt::MouseButton button) {
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle || !window->isVisible()) return;
    Qt::MouseButtons state = held_;
    if (type == QEvent::MouseButtonPress) state |= button;
    if (type == QEvent::MouseButtonRelease) state &= ~button;
    held_ = state;
    time_ += quick_ ? 15 : type == QEvent::MouseMove ? 1 + Pick(40) : 1 + Pick(700);
    char line[128];
    std::snprintf(line, sizeof line, "%s %s %s at (%.2f, %.2f) t=%lu",
                  window->objectName().toLatin1().constData(), TypeName(type), ButtonName(button), at.x(),
                  at.y(), time_);
    Delivered(line);
    qt_handleMouseEvent(handle, at, handle->mapToGlobal(at), state, button, type, Qt::NoModifier,
                        static_cast<int>(time_));
}

void Storm::Tick() {
    if (!main_ || !main_->isVisible()) return;
    Delivered("tick");
    // fire the window's own timer, through its connection
    if (!QMetaObject::invokeMethod(&main_->Timer(), "timeout", Qt::DirectConnection))
        Fail("the timer's timeout could not be fired");
}

// The accessibility bridge's press: posted to the control, so it lands in
// whatever loop runs next; the dialog, while up, turns it away.
void Storm::Press(const QString& control) {
    QWidget* w = MainControl(control);
    if (!w || !main_->isVisible()) return;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a || !a->actionInterface()) Fail("no press action on " + control);
    Delivered("accessible press " + control.toStdString());
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// --- the chain ---------------------------------------------------------------------

bool Storm::event(QEvent* e) {
    if (e->type() == kStep) {
        if (HandlersRunning() > 0) ++nestedSteps_;
        Step();
        return true;
    }
    if (e->type() == kAction) {
        ++depth_;
        if (events_ < settings_.events && main_ && main_->isVisible()) static_cast<ActionEvent*>(e)->run();
        --depth_;
        return true;
    }
    return QObject::event(e);
}

// The title menu's quit ends the program; the storm turns a release over the
// quit zone into one over a neighbouring zone and goes on.
bool Storm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::MouseButtonRelease || !main_) return false;
    if (watched != MainControl("TitleStrip")) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    const TitleZoneInfo* zone = TitleZoneAt(m->position().x(), m->position().y());
    if (!zone || zone->zone != TitleZone::Quit) return false;
    ++quitsTurned_;
    const QPointF at(m->position().x() + (Pick(2) ? -96 : 96), m->position().y());
    QMouseEvent turned(QEvent::MouseButtonRelease, at, m->globalPosition(), m->button(), m->buttons(),
                       m->modifiers());
    QApplication::sendEvent(watched, &turned);
    return true;
}

// One step inside whatever loop is running: the checks, the next step posted,
// one action.
void Storm::Step() {
    ++depth_;
    deepest_ = std::max<long long>(deepest_, HandlersRunning());
    Check("before a step");
    QCoreApplication::postEvent(this, new QEvent(kStep));
    Act();
    --depth_;
}

void Storm::Act() {
    ++steps_;
    QDialog* dialog = OpenDialog();
    if (QWidget* popup = QApplication::activePopupWidget(); popup && Chance(0.4)) {
        Delivered(std::string("close popup ") + popup->metaObject()->className());
        popup->close();
        return;
    }
    if (events_ >= settings_.events) {  // winding down: close what is open, let flashes end
        if (dialog) CloseDialog(dialog);
        return;
    }
    if (dialog) {
        DialogAction(dialog);
        return;
    }
    inDialog_ = false;
    if (!main_ || !main_->isVisible()) return;  // closed during a flash that has yet to end
    MainAction(HandlersRunning() > 0);
}

void Storm::Check(const char* where) {
    if (!silent_.bad.empty())
        Fail(QStringLiteral("a cue that is not one of the game's: ") + silent_.bad.c_str());
    if (const QString alarm = AlarmingMessage(); !alarm.isEmpty()) Fail("Qt said: " + alarm);
    if (!main_ || !main_->isVisible()) return;
    QDialog* dialog = OpenDialog();
    if (HandlersRunning() == 0 && dialog) Fail("a modal dialog is up with no handler running");
    if (HandlersRunning() == 0 && !main_->findChildren<QDialog*>().isEmpty())
        Fail("an options dialog outlived its handler");
    const QString broken = BrokenRule(*main_, dialog != nullptr);
    if (!broken.isEmpty()) Fail(broken + " (" + where + ")");
}

void Storm::PrintReport(std::FILE* out) const {
    std::fprintf(out, "storm seed %llu: stopped after %lld events, %d handlers running\n",
                 static_cast<unsigned long long>(settings_.seed), events_.load(), HandlersRunning());
    if (main_) std::fprintf(out, "  state: %s\n", qPrintable(Describe(*main_)));
    std::fprintf(out, "  last events:\n");
    trail_.Print(out);
    std::fprintf(out, "  replay: STORM_SEED=%llu STORM_EVENTS=%lld storm --storm\n",
                 static_cast<unsigned long long>(settings_.seed), events_.load() + 1);
    std::fflush(out);
}

void Storm::Fail(const QString& why) {
    std::fflush(stdout);
    std::fprintf(stderr, "STORM FAILED: %s\n", qPrintable(why));
    PrintReport(stderr);
    std::_Exit(1);
}

int Storm::Run() {
    g_storm = this;
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback([] {
            if (g_storm) g_storm->PrintReport(stderr);
        });
    std::printf("storm seed %llu, %lld events\n", static_cast<unsigned long long>(settings_.seed),
                settings_.events);
    std::fflush(stdout);
    qApp->installEventFilter(this);
    QApplication::setQuitOnLastWindowClosed(false);

    // A storm that stops delivering events is stuck in some loop: report it
    // rather than hang until the test's timeout.
    std::mutex m;
    std::condition_variable done;
    bool finished = false;
    std::thread watchdog([&] {
        std::unique_lock lock(m);
        long long seen = -1;
        while (!done.wait_for(lock, std::chrono::seconds(settings_.stallSeconds), [&] { return finished; })) {
            if (events_.load() == seen) {
                std::fprintf(stderr, "STORM STALLED: no event for %d s\n", settings_.stallSeconds);
                std::fprintf(stderr, "  last events:\n");
                trail_.Print(stderr);
                std::fprintf(stderr, "  replay: STORM_SEED=%llu storm --storm\n",
                             static_cast<unsigned long long>(settings_.seed));
                std::fflush(stderr);
                std::_Exit(1);
            }
            seen = events_.load();
        }
    });
    struct Join {
        std::mutex& m;
        std::condition_variable& done;
        bool& finished;
        std::thread& t;
        ~Join() {
            {
                std::lock_guard lock(m);
                finished = true;
            }
            done.notify_all();
            t.join();
        }
    } join{m, done, finished, watchdog};

    QElapsedTimer clock;
    clock.start();
    long long reported = 0;
    long long renewAt = 20000;  // a fresh window now and then, besides the ones closed at random
    while (events_ < settings_.events) {
        if (main_ && main_->isVisible() && events_ >= renewAt) {
            renewAt = events_ + 20000;
            Delivered("close main window to start afresh");
            main_->close();
        }
        if (!main_ || !main_->isVisible()) NewWindow();
        Check("between events");
        QCoreApplication::postEvent(this, new QEvent(kStep));
        ++depth_;
        Act();
        --depth_;
        // What the action left pending - paints, a burst, the accessible
        // press's posted events, which may open the dialog - runs here, with
        // the chain still going in case it does.
        QCoreApplication::processEvents();
        QCoreApplication::removePostedEvents(this, kStep);
        Check("after an event");
        if (settings_.progress && events_ - reported >= 10000) {
            reported = events_;
            std::printf("  %lld events, %.1f s\n", events_.load(),
                        static_cast<double>(clock.elapsed()) / 1000.0);
            std::fflush(stdout);
        }
    }
    // wind down: the window closes as the player would close it
    if (main_ && main_->isVisible()) main_->close();
    main_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qApp->removeEventFilter(this);
    std::printf(
        "storm seed %llu passed: %lld events in %.1f s; %lld steps (%lld inside a handler, at "
        "most %lld handler levels deep), %lld windows, %lld options dialogs (%lld steps inside), "
        "%lld closed in a flash, %lld quit releases turned aside, %lld cues\n",
        static_cast<unsigned long long>(settings_.seed), events_.load(),
        static_cast<double>(clock.elapsed()) / 1000.0, steps_, nestedSteps_, deepest_, windows_, dialogs_,
        dialogStepsTotal_, closedInFlash_, quitsTurned_, silent_.cues);
    g_storm = nullptr;
    return 0;
}

// --- actions on the main window -----------------------------------------------------

void Storm::MainAction(bool nested) {
    // weights: hover, press, release, click an arrow, click a button,
    // double click, direct double click, drag, accessible press, tick,
    // title menu, fix all, fix all after a burst, options, close, a key
    const bool holding = held_ != Qt::NoButton;
    const int fixAll = HandlersRunning() > 12 ? 0 : nested ? 3 : 4;
    const int weights[] = {260,
                           holding ? 60 : 110,
                           holding ? 200 : 0,
                           130,
                           90,
                           30,
                           8,
                           25,
                           20,
                           50,
                           35,
                           fixAll,
                           nested ? 1 : 2,
                           10,
                           nested ? 12 : 1,
                           60};
    int total = 0;
    for (int w : weights) total += w;
    int roll = Pick(total), choice = 0;
    while (roll >= weights[choice]) roll -= weights[choice++];

    static const QStringList kButtons = {"NewGameButton",  "InvertAllButton", "OptionsButton", "FixAllButton",
                                         "TriesIndicator", "StatusLine",      "Score",         "TitleStrip",
                                         "Board",          "RulesPanel"};
    switch (choice) {
        case 0:
            Hover();
            break;
        case 1:
            PressSomewhere();
            break;
        case 2:
            ReleaseSomewhere();
            break;
        case 3:
            Click(RandomArrow(), AnyButton());
            break;
        case 4: {
            // not the options button nor the eye here: they have their own weights
            QString c;
            do c = kButtons[Pick(static_cast<int>(kButtons.size()))];
            while (c == "OptionsButton" || c == "FixAllButton");
            Click(c, AnyButton());
            break;
        }
        case 5:
            DoubleClick(Chance(0.5) ? QString("NewGameButton") : RandomMainControl());
            break;
        case 6:
            DirectDoubleClick(Chance(0.5) ? QString("NewGameButton") : RandomMainControl());
            break;
        case 7:
            Drag();
            break;
        case 8: {
            // the press action of any button but the options one (its own weight)
            QString c;
            do c = pressable_[Pick(static_cast<int>(pressable_.size()))];
            while (c == "OptionsButton");
            Press(c);
            break;
        }
        case 9:
            Tick();
            break;
        case 10:
            TitleMenu(Pick(6));
            break;
        case 11:
            Click("FixAllButton", AnyButton());
            break;
        case 12:
            FixAllBurst();
            break;
        case 13:
            switch (Pick(3)) {
                case 0:
                    Click("OptionsButton", AnyButton());
                    break;
                case 1:
                    TitleMenu(5);
                    break;
                default:
                    Press("OptionsButton");
                    break;
            }
            break;
        case 14:
            CloseMain();
            break;
        case 15:
            Key(main_.get(), false);
            break;
    }
}

// A key going down or coming up, through the window system layer, so that Qt
// runs the shortcuts and hands it to the focused control: the keys that move
// the focus and press the buttons, and the shortcuts of every command but
// quit. Space and Enter go down and up on their own, so that a key may be held
// while others come, or while the focus moves away.
void Storm::Key(QWidget* window, bool inDialog) {
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle || !window->isVisible()) return;
    struct Stroke {
        int key;
        Qt::KeyboardModifiers mods;
        const char* name;
    };
    static const Stroke kMoves[] = {
        {Qt::Key_Tab, Qt::NoModifier, "Tab"},       {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
        {Qt::Key_Left, Qt::NoModifier, "Left"},     {Qt::Key_Right, Qt::NoModifier, "Right"},
        {Qt::Key_Up, Qt::NoModifier, "Up"},         {Qt::Key_Down, Qt::NoModifier, "Down"},
        {Qt::Key_Escape, Qt::NoModifier, "Escape"},
    };
    static const Stroke kPresses[] = {
        {Qt::Key_Space, Qt::NoModifier, "Space"},
        {Qt::Key_Return, Qt::NoModifier, "Return"},
        {Qt::Key_Enter, Qt::KeypadModifier, "Enter"},
    };
    static const Stroke kCommands[] = {
        {Qt::Key_F2, Qt::NoModifier, "F2"},         {Qt::Key_F2, Qt::ShiftModifier, "Shift+F2"},
        {Qt::Key_N, Qt::ControlModifier, "Ctrl+N"}, {Qt::Key_I, Qt::ControlModifier, "Ctrl+I"},
        {Qt::Key_P, Qt::ControlModifier, "Ctrl+P"}, {Qt::Key_F1, Qt::NoModifier, "F1"},
        {Qt::Key_F, Qt::ControlModifier, "Ctrl+F"}, {Qt::Key_O, Qt::ControlModifier, "Ctrl+O"},
        {Qt::Key_F3, Qt::NoModifier, "F3"},
    };
    const int kind = Pick(inDialog ? 8 : 10);  // no commands' shortcuts in the dialog
    Stroke stroke = kind < 5   ? kMoves[Pick(std::size(kMoves))]
                    : kind < 8 ? kPresses[Pick(std::size(kPresses))]
                               : kCommands[Pick(std::size(kCommands))];
    // the eye's flash nests; its weight keeps the nesting bounded, as for the mouse
    if (stroke.key == Qt::Key_F && HandlersRunning() > 12) stroke = kMoves[0];
    const bool down = kind >= 5 && kind < 8 ? Chance(0.6) : true;
    const QString text = stroke.key == Qt::Key_Space                                   ? QStringLiteral(" ")
                         : stroke.key == Qt::Key_Return || stroke.key == Qt::Key_Enter ? QStringLiteral("\r")
                                                                                       : QString();
    char line[96];
    std::snprintf(line, sizeof line, "%s key %s %s", window->objectName().toLatin1().constData(), stroke.name,
                  down ? "down" : "up");
    Delivered(line);
    qt_handleKeyEvent(handle, down ? QEvent::KeyPress : QEvent::KeyRelease, stroke.key, stroke.mods, text);
    if (kind < 5 || kind >= 8) {
        if (!handle || !window->isVisible()) return;
        qt_handleKeyEvent(handle, QEvent::KeyRelease, stroke.key, stroke.mods, text);
    }
}

void Storm::Hover() {
    if (held_ != Qt::NoButton) {
        const QPointF at = Chance(0.2)   ? Far()
                           : Chance(0.5) ? Anywhere(main_.get())
                                         : PointIn(MainRect(RandomMainControl()));
        Mouse(main_.get(), QEvent::MouseMove, at, Qt::NoButton);
        return;
    }
    const QPointF at = Chance(0.05) ? Anywhere(main_.get()) : PointIn(MainRect(RandomMainControl()));
    Mouse(main_.get(), QEvent::MouseMove, at, Qt::NoButton);
}

void Storm::PressSomewhere() {
    const Qt::MouseButton b = FreeButton();
    if (b == Qt::NoButton) return ReleaseSomewhere();
    const QString control = RandomMainControl();
    if (held_ == Qt::NoButton) pressedOn_ = control;
    Mouse(main_.get(), QEvent::MouseButtonPress,
          Chance(0.05) ? Anywhere(main_.get()) : PointIn(MainRect(control)), b);
}

void Storm::ReleaseSomewhere() {
    const Qt::MouseButton b = HeldButton();
    if (b == Qt::NoButton) return Hover();
    QPointF at;
    switch (Pick(10)) {
        case 0:
        case 1:
            at = Far();
            break;
        case 2:
        case 3:
        case 4:
            at = Anywhere(main_.get());
            break;
        default:
            at = PointIn(MainRect(pressedOn_.isEmpty() ? RandomMainControl() : pressedOn_));
            break;
    }
    Mouse(main_.get(), QEvent::MouseButtonRelease, at, b);
}

void Storm::Click(const QString& control, Qt::MouseButton button) {
    if (held_ & button) button = FreeButton();
    if (button == Qt::NoButton) return ReleaseSomewhere();
    const QRect r = MainRect(control);
    const QPointF at = PointIn(r);
    if (held_ == Qt::NoButton) pressedOn_ = control;
    Mouse(main_.get(), QEvent::MouseButtonPress, at, button);
    if (!main_ || !main_->isVisible()) return;
    const QPointF up = Chance(0.85) ? at : Chance(0.7) ? PointIn(r) : Anywhere(main_.get());
    Mouse(main_.get(), QEvent::MouseButtonRelease, up, button);
}

// Press, release, press, release, quickly and in place: Qt makes the second
// press a double click.
void Storm::DoubleClick(const QString& control) {
    const Qt::MouseButton b = FreeButton();
    if (b == Qt::NoButton) return ReleaseSomewhere();
    const QPointF at = PointIn(MainRect(control));
    quick_ = true;  // the four well inside the double click interval
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                      QEvent::MouseButtonRelease}) {
        if (!main_ || !main_->isVisible() || OpenDialog()) break;
        Mouse(main_.get(), type, at, b);
    }
    quick_ = false;
}

// The shape some platforms deliver: a double click event on its own, then the
// release, sent to the control itself.
void Storm::DirectDoubleClick(const QString& control) {
    QWidget* w = MainControl(control);
    if (!w || !w->isVisible()) return;
    const QPointF at = PointIn(w->rect());
    const Qt::MouseButton b = AnyButton();
    Delivered("direct dblclick " + control.toStdString());
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), b, b, Qt::NoModifier);
    QApplication::sendEvent(w, &dbl);
    if (!main_ || !main_->isVisible() || OpenDialog() || !MainControl(control)) return;
    Delivered("direct release " + control.toStdString());
    QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

// Press on a control, wander over the window and beyond, let go somewhere.
void Storm::Drag() {
    const Qt::MouseButton b = FreeButton();
    if (b == Qt::NoButton) return ReleaseSomewhere();
    const QString control = RandomMainControl();
    if (held_ == Qt::NoButton) pressedOn_ = control;
    Mouse(main_.get(), QEvent::MouseButtonPress, PointIn(MainRect(control)), b);
    for (int i = 1 + Pick(5); i > 0; --i) {
        if (!main_ || !main_->isVisible() || OpenDialog()) return;
        Mouse(main_.get(), QEvent::MouseMove, Chance(0.3) ? Far() : Anywhere(main_.get()), Qt::NoButton);
    }
    if (!main_ || !main_->isVisible() || OpenDialog()) return;
    const QPointF up = Chance(0.5) ? Anywhere(main_.get()) : PointIn(MainRect(RandomMainControl()));
    Mouse(main_.get(), QEvent::MouseButtonRelease, up, b);
}

// Hold on the title strip, wander, let go over a zone: 0 new game A, 1 new
// game B, 2 picture, 3 rules, 4 a gap or nowhere, 5 options. Now and then the
// release falls on quit and is turned aside.
void Storm::TitleMenu(int zone) {
    const Qt::MouseButton b = FreeButton();
    if (b == Qt::NoButton) return ReleaseSomewhere();
    const QRect strip(0, 0, 288, 32);
    if (held_ == Qt::NoButton) pressedOn_ = "TitleStrip";
    Mouse(main_.get(), QEvent::MouseButtonPress, PointIn(strip), b);
    for (int i = Pick(4); i > 0; --i) {
        if (!main_ || !main_->isVisible() || OpenDialog()) return;
        const QPointF at = Chance(0.8) ? PointIn(strip) : Anywhere(main_.get());
        Mouse(main_.get(), QEvent::MouseMove, at, Qt::NoButton);
    }
    if (!main_ || !main_->isVisible() || OpenDialog()) return;
    const double y = Chance(0.1)   ? 32.0
                     : Chance(0.1) ? 0.0
                                   : std::uniform_real_distribution<double>(0, 32)(rng_);
    auto x = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng_); };
    QPointF at;
    switch (zone) {
        case 0:
            at = {x(0, 31), y};
            break;
        case 1:
            at = {x(32, 63), y};
            break;
        case 2:
            at = {x(64, 127), y};
            break;
        case 3:
            at = {Chance(0.2) ? 256.0 : x(192, 256), y};
            break;
        case 5:
            at = {Chance(0.2) ? 288.0 : x(256.01, 288), y};
            break;
        default:
            switch (Pick(5)) {
                case 0:
                    at = {31.5, y};
                    break;  // between A and B
                case 1:
                    at = {x(0, 288), -0.5};
                    break;  // above the strip
                case 2:
                    at = {x(0, 288), 32.5};
                    break;  // just below it
                case 3:
                    at = {x(128, 191), y};
                    break;  // quit, turned aside
                default:
                    at = Anywhere(main_.get());
                    break;
            }
    }
    Mouse(main_.get(), QEvent::MouseButtonRelease, at, b);
}

// Input already waiting when the eye is clicked: the flash lets it through at
// its first cycle, another flash and the options dialog included.
void Storm::FixAllBurst() {
    for (int i = 1 + Pick(6); i > 0; --i) {
        const int kind = Pick(10);
        const QString arrow = RandomArrow();
        const Qt::MouseButton b = AnyButton();
        QCoreApplication::postEvent(this, new ActionEvent([this, kind, arrow, b] {
                                        switch (kind) {
                                            case 0:
                                                Click("FixAllButton", b);
                                                break;
                                            case 1:
                                                Click("OptionsButton", b);
                                                break;
                                            case 2:
                                                Tick();
                                                break;
                                            case 3:
                                                DoubleClick("NewGameButton");
                                                break;
                                            case 4:
                                                Click("InvertAllButton", b);
                                                break;
                                            case 5:
                                                Press(arrow);
                                                break;
                                            default:
                                                Click(arrow, b);
                                                break;
                                        }
                                    }));
    }
    Delivered("burst posted");
    Click("FixAllButton", AnyButton());
}

void Storm::CloseMain() {
    const bool inFlash = HandlersRunning() > 0;  // no dialog is up, so a flash it is
    if (inFlash) ++closedInFlash_;
    Delivered(inFlash ? "close main window during a flash" : "close main window");
    if (Chance(0.5))
        main_->close();
    else
        main_->windowHandle()->close();
}

// --- actions on the options dialog ------------------------------------------------------

void Storm::DialogAction(QDialog* dialog) {
    if (!inDialog_) {
        inDialog_ = true;
        dialogSteps_ = 0;
        ++dialogs_;
    }
    ++dialogSteps_;
    ++dialogStepsTotal_;
    if (dialog->objectName() != "Options") Fail("an unknown modal window: " + dialog->objectName());
    if (dialogSteps_ > 300) return CloseDialog(dialog);
    // weights: pointer on the dialog, accessible press on its buttons, tick,
    // pointer on the blocked main window, accessible press on the main window
    // (turned away too, or run once the dialog has closed), close, a key on
    // the dialog, a key on the blocked main window
    const int weights[] = {70, 8, 5, 6, 1, 9, 10, 2};
    int total = 0;
    for (int w : weights) total += w;
    int roll = Pick(total), choice = 0;
    while (roll >= weights[choice]) roll -= weights[choice++];
    switch (choice) {
        case 0:
            DialogPointer(dialog);
            break;
        case 1: {
            QWidget* w = dialog->findChild<QWidget*>(Pick(2) ? "TriesButton" : "SizeButton");
            QAccessibleInterface* a = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
            if (!a || !a->actionInterface()) Fail("no press action on a dialog button");
            Delivered("accessible press dialog " + w->objectName().toStdString());
            a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            break;
        }
        case 2:
            Tick();
            break;
        case 3:
            if (Chance(0.5))
                Mouse(main_.get(), QEvent::MouseMove, PointIn(MainRect(RandomMainControl())), Qt::NoButton);
            else
                Click(RandomMainControl(), AnyButton());
            break;
        case 4:
            Press(Chance(0.3) ? QString("FixAllButton")
                              : pressable_[Pick(static_cast<int>(pressable_.size()))]);
            break;
        case 6:
            Key(dialog, true);
            break;
        case 7:
            Key(main_.get(), false);
            break;
        case 5:
            CloseDialog(dialog);
            break;
    }
}

void Storm::DialogPointer(QDialog* dialog) {
    QWidget* control =
        dialog->findChild<QWidget*>(kDialogControls[Pick(static_cast<int>(kDialogControls.size()))]);
    const QRect r = control ? control->geometry() : dialog->rect();
    const Qt::MouseButton b = AnyButton();
    switch (Pick(6)) {
        case 0:
            Mouse(dialog, QEvent::MouseMove, Chance(0.1) ? Anywhere(dialog) : PointIn(r), Qt::NoButton);
            break;
        case 1:
            if (held_ & b)
                Mouse(dialog, QEvent::MouseButtonRelease, Chance(0.2) ? Far() : PointIn(r), b);
            else
                Mouse(dialog, QEvent::MouseButtonPress, PointIn(r), b);
            break;
        case 2:
        case 3: {
            if (held_ & b) {
                Mouse(dialog, QEvent::MouseButtonRelease, PointIn(r), b);
                break;
            }
            const QPointF at = PointIn(r);
            Mouse(dialog, QEvent::MouseButtonPress, at, b);
            if (OpenDialog() == dialog) Mouse(dialog, QEvent::MouseButtonRelease, at, b);
            break;
        }
        case 4: {
            if (held_ & b) break;
            const QPointF at = PointIn(r);
            quick_ = true;
            for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                              QEvent::MouseButtonRelease}) {
                if (OpenDialog() != dialog) break;
                Mouse(dialog, type, at, b);
            }
            quick_ = false;
            break;
        }
        default:
            Mouse(dialog, QEvent::MouseMove, Chance(0.3) ? Far() : PointIn(r), Qt::NoButton);
            break;
    }
}

void Storm::CloseDialog(QDialog* dialog) {
    inDialog_ = false;
    switch (Pick(5)) {
        case 0:
            Delivered("dialog close()");
            dialog->close();
            break;
        case 1:
            Delivered("dialog reject()");
            dialog->reject();
            break;
        case 2:
            Delivered("dialog accept()");
            dialog->accept();
            break;
        case 3:
            Delivered("dialog Escape");
            QTest::keyClick(dialog, Qt::Key_Escape);
            break;
        default:
            Delivered("dialog window closed");
            dialog->windowHandle()->close();
            break;
    }
    if (OpenDialog() == dialog && dialog->isVisible()) {
        Delivered("dialog close() after a refused close");
        dialog->close();
    }
}

}  // namespace

int RunStorm(const StormSettings& settings, Sound* sound, Random* random) {
    Storm storm(settings, sound, random);
    return storm.Run();
}

}  // namespace tavelkorn::storm
