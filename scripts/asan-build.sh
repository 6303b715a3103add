#!/usr/bin/env bash
# Builds the game and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ (configured once; later runs
# rebuild what changed). make test runs the whole suite there too, and the
# plain build's storm tests run this build's storm.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${ASAN_BUILD:-build-asan}
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DTAVELKORN_SANITIZE=ON
fi
cmake --build "$dir"
