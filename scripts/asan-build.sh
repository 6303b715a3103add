#!/usr/bin/env bash
# Builds the event storm and the sound tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/, and the sound tests with
# ThreadSanitizer in build-tsan/ (each configured once; later runs rebuild
# what changed). The plain build's tests run them from there.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${ASAN_BUILD:-build-asan}
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DTAVELKORN_SANITIZE=ON
fi
cmake --build "$dir" --target storm sound_player_tests wave_tests

tsan=${TSAN_BUILD:-build-tsan}
if [ ! -f "$tsan/build.ninja" ]; then
  cmake -S . -B "$tsan" -G Ninja -DTAVELKORN_TSAN=ON
fi
cmake --build "$tsan" --target sound_player_tests
