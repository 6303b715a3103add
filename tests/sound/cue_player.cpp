// Plays cues named on standard input, one a line, through the game's sound
// player, in the current folder: the sound tests and the latency benchmark
// drive the player with it without a window. A line "drain MS" waits for
// the cues so far (at most MS ms); "quit" (or the end of input) ends it the
// way the game ends: a drain of at most 600 ms, then the player goes.
// With -t, each cue's line is answered with the time PlaySound was called
// (CLOCK_MONOTONIC, microseconds) on standard output.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>

#include "sound_player.h"

int main(int argc, char** argv) {
    const bool stamps = argc > 1 && std::strcmp(argv[1], "-t") == 0;
    tavelkorn::SoundPlayer player;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "quit") break;
        if (line.rfind("drain ", 0) == 0) {
            player.Drain(std::stoi(line.substr(6)));
            continue;
        }
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        player.PlaySound(line);
        if (stamps) {
            std::printf("%lld\n", (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000);
            std::fflush(stdout);
        }
    }
    player.Drain(600);
    return 0;
}
