#!/usr/bin/env bash
# Builds the game and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/, and the sound tests with
# ThreadSanitizer in build-tsan/ (each configured once; later runs rebuild
# what changed). make test runs the whole suite in build-asan/ too; the plain
# build's storm and sound tests run the sanitized programs from there.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${ASAN_BUILD:-build-asan}
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DTAVELKORN_SANITIZE=ON
fi
cmake --build "$dir"

tsan=${TSAN_BUILD:-build-tsan}
if [ ! -f "$tsan/build.ninja" ]; then
  cmake -S . -B "$tsan" -G Ninja -DTAVELKORN_TSAN=ON
fi
cmake --build "$tsan" --target sound_player_tests
