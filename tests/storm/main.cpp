// storm --storm [--seed N] [--events N] [--progress]
//     the seeded event storm (STORM_SEED and STORM_EVENTS work too; a seed of
//     "time" takes one from the clock and prints it; STORM_STALL sets the
//     seconds without an event that count as a hang, 60 by default)
// storm --score-ends          twelve idle hours, then a long climb
// storm --leaks               a game and a hundred options dialogs, for LeakSanitizer
// storm --growth BYTES        the same, failing if memory grows past BYTES
// storm --queued-presses      accessible presses of options and fix all in one turn
// storm --real-devices [N]    N storm events on the real sound device and random source
#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "checks.h"
#include "soak.h"
#include "storm.h"

namespace {

bool ParseNumber(const char* text, unsigned long long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    out = std::strtoull(text, &end, 10);
    return *end == '\0';
}

int Usage() {
    std::fprintf(stderr,
                 "usage: storm --storm [--seed N|time] [--events N] [--progress]\n"
                 "       storm --score-ends | --leaks | --growth BYTES | --queued-presses\n"
                 "       storm --real-devices [N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string mode = argv[1];

    tavelkorn::storm::StormSettings settings;
    const char* seedText = std::getenv("STORM_SEED");
    const char* eventsText = std::getenv("STORM_EVENTS");
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            seedText = argv[++i];
        else if (!std::strcmp(argv[i], "--events") && i + 1 < argc)
            eventsText = argv[++i];
        else if (!std::strcmp(argv[i], "--progress"))
            settings.progress = true;
    }
    unsigned long long n = 0;
    if (seedText && !std::strcmp(seedText, "time"))
        settings.seed = static_cast<std::uint64_t>(
            std::chrono::system_clock::now().time_since_epoch().count() % 1000000007);
    else if (seedText && !ParseNumber(seedText, n))
        return Usage();
    else if (seedText)
        settings.seed = n;
    if (const char* stall = std::getenv("STORM_STALL"); stall && ParseNumber(stall, n) && n > 0)
        settings.stallSeconds = static_cast<int>(n);
    if (eventsText && !ParseNumber(eventsText, n)) return Usage();
    if (eventsText) settings.events = static_cast<long long>(n);

    tavelkorn::storm::FilterMessages();
    tavelkorn::storm::CountingApplication app(argc, argv);
    if (mode == "--storm") return tavelkorn::storm::RunStorm(settings);
    if (mode == "--score-ends") return tavelkorn::storm::ScoreEnds();
    if (mode == "--leaks") return tavelkorn::storm::OptionsAndRules(0);
    if (mode == "--growth" && argc > 2 && ParseNumber(argv[2], n))
        return tavelkorn::storm::OptionsAndRules(static_cast<long long>(n));
    if (mode == "--queued-presses") return tavelkorn::storm::QueuedPresses();
    if (mode == "--real-devices")
        return tavelkorn::storm::RealDevices(argc > 2 && ParseNumber(argv[2], n) ? static_cast<long long>(n)
                                                                                 : 3000);
    return Usage();
}
