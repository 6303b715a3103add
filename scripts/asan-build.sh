#!/usr/bin/env bash
# Builds the sound device's tests with ThreadSanitizer in build-tsan/, and the
# game and every test with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ (each configured once; later runs rebuild what changed).
#   scripts/asan-build.sh [tsan|asan]   just one of the two; both by default
# make test runs the whole suite in build-asan/ too; the plain build's storm
# and sound tests run the sanitized programs from these two.
#
# The sanitized builds are optimised less than the plain one (-O1, line tables
# only): that halves their build, and a sanitizer's report still names the
# function and the line.
set -euo pipefail
cd "$(dirname "$0")/.."
which=${1:-both}
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")

if [ "$which" != asan ]; then
  tsan=${TSAN_BUILD:-build-tsan}
  if [ ! -f "$tsan/build.ninja" ]; then
    cmake -S . -B "$tsan" -G Ninja -DTAVELKORN_TSAN=ON "${flags[@]}"
  fi
  cmake --build "$tsan" --target sound_player_tests
fi

if [ "$which" != tsan ]; then
  dir=${ASAN_BUILD:-build-asan}
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DTAVELKORN_SANITIZE=ON "${flags[@]}"
  fi
  cmake --build "$dir"
fi
