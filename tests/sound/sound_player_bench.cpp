// How long a cue keeps the game thread: PlaySound's own time, for a good
// file, a missing one and a broken one, each cue given time to settle before
// the next. Run it from a folder holding the five cues (e.g. sounds/), and
// with PULSE_SERVER=unix:/nowhere to see the no-sound-server case.
//
//   sound_player_bench [cues per kind, default 500]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "sound_player.h"

namespace {

void Report(const char* what, std::vector<qint64> ns) {
    std::sort(ns.begin(), ns.end());
    const auto at = [&](double q) {
        return static_cast<double>(ns[std::min(ns.size() - 1, size_t(q * static_cast<double>(ns.size())))]) /
               1000.0;
    };
    std::printf("%-22s %6zu cues  median %7.1f us  p99 %7.1f us  max %8.1f us\n", what, ns.size(), at(0.5),
                at(0.99), static_cast<double>(ns.back()) / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    QFile broken(QStringLiteral("bench-broken.wav"));
    if (broken.open(QIODevice::WriteOnly)) broken.write("RIFF\x10\0\0\0WAVEfmt ", 16);
    broken.close();

    tavelkorn::SoundPlayer player;
    QElapsedTimer timer;
    timer.start();
    player.PlaySound("imrcv.wav");
    std::printf("%-22s %12s  %7.1f us\n", "first cue", "",
                static_cast<double>(timer.nsecsElapsed()) / 1000.0);
    player.Drain(3000);

    const std::pair<const char*, std::string> kinds[] = {
        {"imrcv.wav", "imrcv.wav"},          {"all_done.wav", "all_done.wav"},
        {"missing file", "no-such-cue.wav"}, {"broken file", "bench-broken.wav"},
        {"refused name", "../imrcv.wav"},
    };
    for (const auto& [what, name] : kinds) {
        std::vector<qint64> ns;
        ns.reserve(count);
        for (int i = 0; i < count; ++i) {
            timer.start();
            player.PlaySound(name);
            ns.push_back(timer.nsecsElapsed());
            // Keep the cues apart as the game does, but no more than needed.
            QTest::qWait(1);
            player.Drain(5);
        }
        Report(what, std::move(ns));
        player.Drain(3000);
    }
    QFile::remove(QStringLiteral("bench-broken.wav"));
    return 0;
}
