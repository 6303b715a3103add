#!/usr/bin/env bash
# Builds the event storm with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ (configured once; later runs rebuild what changed). The plain
# build's tests run it from there.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${ASAN_BUILD:-build-asan}
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DTAVELKORN_SANITIZE=ON
fi
cmake --build "$dir" --target storm
