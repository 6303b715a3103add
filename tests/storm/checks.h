// What must hold of the main window and its game between any two events.
#pragma once

#include <QApplication>
#include <QString>

#include <cstdint>
#include <random>
#include <string>

#include "ports.h"
#include "rules.h"

namespace tavelkorn {
class Main;
}

namespace tavelkorn::storm {

// Whether the status line holds one of the texts the game writes.
bool IsGameStatus(const QString& text);

// The first broken rule of the game state and the window's texts, or an empty
// string. While the options dialog is open the dialog has already changed the
// board size and the tries allowed, so the cells outside the square and the
// tries left are measured against the new values only once it has closed.
QString BrokenRule(Main& main, bool optionsOpen);

// The state in one line, for failure reports.
QString Describe(Main& main);

// Keeps the offscreen platform's notes about what it cannot do (raise a
// window, grab the keyboard for a popup menu) off the console, passes every
// other message on, and remembers the first one that means our drawing went
// wrong: a missing picture, a painter on nothing, a recursive repaint.
void FilterMessages();
QString AlarmingMessage();

// The application object of the storm binary: it counts the pointer events
// (and queued calls, the accessible press's way in) being handled, so a step
// knows whether it runs inside a handler - a reward flash letting events
// through, the options dialog's loop - or with none running.
class CountingApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
int HandlersRunning();

// A sound device that plays nothing and refuses any cue but the game's five.
class SilentSound : public Sound {
public:
    long long cues = 0;
    std::string bad;  // the first cue that is not one of the five
    void PlaySound(const std::string& file) override;
};

// Seeded draws; now and then the very ends of the range, 0 and just below 1.
class SeededRandomWithEnds : public Random {
public:
    explicit SeededRandomWithEnds(std::uint64_t seed) : engine_(seed) {}
    double Next() override;
    void Reseed() override {}

private:
    std::mt19937_64 engine_;
};

}  // namespace tavelkorn::storm
