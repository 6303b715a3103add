#!/usr/bin/env bash
# Fuzzes the reading of cue files (fuzz_cue_file.cpp: CueFile over libsndfile,
# as the player reads them) with libFuzzer, under AddressSanitizer and
# UndefinedBehaviorSanitizer. Needs clang and libclang-rt-14-dev
# (scripts/install-deps.sh installs them) and sox for the seed files.
#
#   tests/sound/fuzz.sh [SECONDS]     600 by default
#
# Builds in build-fuzz/ (configured once, with clang), starts from a corpus of
# small files sox writes in every format it has (build-fuzz/fuzz-corpus/,
# which keeps what the fuzzer finds for the next run) and leaves anything that
# fails in build-fuzz/fuzz-findings/. A finding ends the run with status 1;
# replay one with build-fuzz/tests/sound/fuzz_cue_file FILE.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-600}
build=${FUZZ_BUILD:-$top/build-fuzz}
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVELKORN_FUZZ=ON
fi
nice cmake --build "$build" --target fuzz_cue_file

corpus=$build/fuzz-corpus
findings=$build/fuzz-findings
mkdir -p "$corpus" "$findings"
tone=(synth 0.02 sine 440 vol 0.25)
seed() {  # seed NAME SOX-OUTPUT-OPTIONS...
  local name=$1
  shift
  [ -s "$corpus/seed-$name" ] || sox -n -r 8000 -c 1 "$@" "$corpus/seed-$name" "${tone[@]}" 2>/dev/null || true
}
seed u8.wav -b 8
seed s16.wav -b 16
seed s24-stereo.wav -b 24 -c 2
seed s32.wav -b 32
seed float.wav -e float -b 32
seed double.wav -e float -b 64
seed ima.wav -e ima-adpcm
seed ms.wav -e ms-adpcm
seed ulaw.wav -e u-law
seed alaw.wav -e a-law
seed gsm.wav -e gsm-full-rate
seed s16.aiff -b 16
seed ulaw.au -e u-law
seed s16.flac -b 16
seed vorbis.ogg -t vorbis
seed s16.caf -t caf
seed s16.w64 -t w64
seed s16.voc -t voc

exec nice "$build/tests/sound/fuzz_cue_file" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus"
