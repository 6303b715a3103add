// Where the game's start-up time and memory go: the same steps as the game's
// main(), timed one by one on the platform in use (run it under X, from
// sounds/ as the game runs), up to the end of the main window's first paint,
// and the memory two seconds after it. A diagnostic, run by hand:
//
//   cd sounds && ../build/bench/startup_phases [runs]
//
// Each run is a fresh process (the program starts itself again), so every run
// pays the cold start a player pays. Prints medians: when each step ends (ms
// since the parent started the process, so fork and exec count in the first
// step), what it took, and the resident memory after it (RSS; of that the
// anonymous part, and the heap in use by malloc).
//
//   STARTUP_PHASES_ONCE=1 ../build/bench/startup_phases
// runs the steps once in this process and ends with exit(), for perf,
// heaptrack or valgrind; with STARTUP_PHASES_TO_PAINT=1 as well it ends at
// the first paint (many runs under `perf record` then show the way to it).
//
//   STARTUP_PHASES_FLOOR=1 ../build/bench/startup_phases [runs]
// takes the toolkit floor's steps instead (a plain window, as qt_floor), for
// a side-by-side look.
#include <QApplication>
#include <QPaintEvent>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <malloc.h>

#include "clock_random.h"
#include "main_window.h"
#include "sound_player.h"

namespace {

constexpr int kSettleMs = 2000;

double Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double g_start = 0;  // the parent's clock just before it started this process

long StatusKb(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    }
    return -1;
}

void Mark(const char* phase) {
    const double at = Now() - g_start;
    const long heap_kb = static_cast<long>(mallinfo2().uordblks / 1024);
    std::printf("%s\t%.3f\t%ld\t%ld\t%ld\n", phase, at, StatusKb("VmRSS"), StatusKb("RssAnon"), heap_kb);
    std::fflush(stdout);
}

class FirstPaint : public QObject {
public:
    explicit FirstPaint(tavelkorn::SoundPlayer& sound, bool startSound = true)
        : sound_(sound), startSound_(startSound) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, [this] {
                Mark("first paint done");
                if (std::getenv("STARTUP_PHASES_TO_PAINT")) std::exit(0);
                if (startSound_) sound_.Start();  // as the game does, once it has painted
                QTimer::singleShot(kSettleMs, Qt::PreciseTimer, [] {
                    Mark("2 s later");
                    std::exit(0);  // skips the windows' teardown, runs exit handlers
                });
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    tavelkorn::SoundPlayer& sound_;
    bool startSound_;
    bool done_ = false;
};

// The floor's steps (bench/qt_floor.cpp), marked alike.
int FloorSteps(int argc, char** argv) {
    Mark("exec + dynamic linking");
    QApplication app(argc, argv);
    Mark("QApplication");
    QWidget window;
    window.setWindowTitle("Qt floor widgets");
    window.setFixedSize(321, 384);
    Mark("window constructed");
    tavelkorn::SoundPlayer none(tavelkorn::SoundPlayer::StartWhen::Later);
    FirstPaint first(none, false);
    window.installEventFilter(&first);
    window.show();
    Mark("show");
    return app.exec();
}

int Steps(int argc, char** argv) {
    if (std::getenv("STARTUP_PHASES_FLOOR")) return FloorSteps(argc, argv);
    Mark("exec + dynamic linking");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavelkorns game");
    QApplication::setApplicationVersion("1.00");
    QApplication::setOrganizationName("Tavelkorn");
    Mark("QApplication");
    tavelkorn::SoundPlayer sound(tavelkorn::SoundPlayer::StartWhen::Later);
    Mark("SoundPlayer");
    tavelkorn::ClockRandom random;
    tavelkorn::Main window(sound, random);
    Mark("Main constructed");
    window.Load();
    Mark("Load");
    FirstPaint first(sound);
    window.installEventFilter(&first);
    window.show();
    Mark("show");
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* t0 = std::getenv("STARTUP_PHASES_T0")) {
        g_start = std::atof(t0);
        return Steps(argc, argv);
    }
    if (std::getenv("STARTUP_PHASES_ONCE")) {
        g_start = Now();
        return Steps(argc, argv);
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::vector<double>>> at;  // phase -> column -> values
    for (int run = 0; run < runs + 1; ++run) {                   // the first run warms the caches
        QProcess child;
        QStringList env = QProcess::systemEnvironment();
        env << QStringLiteral("STARTUP_PHASES_T0=%1").arg(Now(), 0, 'f', 3);
        child.setEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QString::fromLocal8Bit(argv[0]), {});
        child.waitForFinished(30000);
        if (run == 0) continue;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            const auto fields = line.split('\t');
            if (fields.size() != 5) continue;
            const std::string phase = fields[0].toStdString();
            if (!at.count(phase)) {
                order.push_back(phase);
                at[phase].resize(4);
            }
            for (int c = 0; c < 4; ++c) at[phase][c].push_back(fields[c + 1].toDouble());
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    std::printf("%-24s %8s %8s %9s %9s %9s\n", "start-up step", "ends ms", "takes ms", "RSS MiB", "anon MiB",
                "heap MiB");
    double before = 0;
    for (const auto& phase : order) {
        const auto& cols = at[phase];
        const double end = median(cols[0]);
        const bool settle = phase == "2 s later";
        std::printf("%-24s %8.2f %8s %9.2f %9.2f %9.2f\n", phase.c_str(), end,
                    settle ? "-" : QByteArray::number(end - before, 'f', 2).constData(),
                    median(cols[1]) / 1024, median(cols[2]) / 1024, median(cols[3]) / 1024);
        before = end;
    }
    std::printf("(medians of %d runs)\n", runs);
    return 0;
}
