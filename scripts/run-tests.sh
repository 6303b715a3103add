#!/usr/bin/env bash
# make test: builds what the chosen tests need, runs them, prints one summary.
#
# The tests labelled x and sound read real time: a real display's frames, a
# real sound server's playback, deadlines of a second. They run in the
# foreground, at most as many at once as the machine has cores (nproc), one
# build's after the other. Everything else that needs CPU but no clock (the
# sanitized builds, the quick and slow tests, the lint) runs beside them in
# the idle scheduling class (chrt --idle), so it only takes the CPU the timed
# tests leave; those mostly wait.
#
# A test that fails counts as failed. The one exception is made loudly: a
# timed test that fails is run once more on its own, and if it passes then,
# the summary lists it as flaky with its first failure (the run still
# passes). The quick and slow tests are never run twice.
#
#   LABEL=quick|x|sound|slow   one label: quick and x run in build/ only, sound
#                              also under ThreadSanitizer, slow also in build-asan/
#   ASAN=1                     with LABEL, run that label in build-asan/ too
#   REPEAT=N                   the chosen tests N times over, nothing run again,
#                              then every test that failed in some rounds
#   RETRY=0                    a failed timed test is not run again
#   LINT=0                     skip the lint (it runs with the whole suite)
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
plain=${BUILD_DIR:-$top/build}
asan=${ASAN_BUILD:-$top/build-asan}
tsan=${TSAN_BUILD:-$top/build-tsan}
label=${LABEL:-}
repeat=${REPEAT:-1}
retry=${RETRY:-1}
[ "$repeat" -gt 1 ] && retry=0
cores=$(nproc)
timed='^(x|sound)$'

idle=(chrt --idle 0)
"${idle[@]}" true 2>/dev/null || idle=(nice -n 19)

want_tsan=0 want_asan=0 asan_part=0 lint=${LINT:-1}
case "$label" in
  "") want_tsan=1 want_asan=1 asan_part=1 ;;
  quick | x) lint=0 ;;
  sound) want_tsan=1 lint=0 ;;
  slow) want_asan=1 asan_part=1 lint=0 ;;
  *) echo "LABEL must be quick, x, sound or slow" >&2; exit 2 ;;
esac
if [ "${ASAN:-0}" = 1 ]; then want_asan=1 asan_part=1; fi
only=()
[ -n "$label" ] && only=(-L "^$label\$")

out=$(mktemp -d /tmp/tavelkorn-tests.XXXXXX)
trap 'rm -rf "$out"' EXIT
export TAVELKORN_TEST_RESULTS=$out
# The game keeps its zoom in the user's configuration folder: the tests keep
# theirs in a folder of the run's own, so that no test reads the zoom a
# developer keeps, or writes over it.
export XDG_CONFIG_HOME=$out/config
mkdir -p "$XDG_CONFIG_HOME"

# run NAME DIR CTEST_ARGS...: one ctest run (behind the command in $prefix, if
# any); its log and JUnit results kept under NAME, its status in NAME.rc.
prefix=()
run() {
  local name=$1 dir=$2
  shift 2
  (cd "$dir" && "${prefix[@]}" ctest --output-on-failure --no-label-summary --timeout 600 \
    --output-junit "$out/$name.xml" "$@") > "$out/$name.log" 2>&1
  echo $? > "$out/$name.rc"
}

# build WHICH [COMMAND...]: one sanitized build (behind COMMAND, if given);
# its status in build-WHICH.rc.
build() {
  local which=$1
  shift
  "$@" "$top/scripts/asan-build.sh" "$which" > "$out/build-$which.log" 2>&1
  echo $? > "$out/build-$which.rc"
}
built() {  # waits for build WHICH to end; true if it succeeded
  while [ ! -f "$out/build-$1.rc" ]; do sleep 0.5; done
  [ "$(cat "$out/build-$1.rc")" = 0 ]
}

# The ThreadSanitizer build is small (the sound player's tests) and the plain
# build's sound tests need it, so it comes first; the AddressSanitizer build
# compiles in the idle class while the plain build's timed tests run.
if [ "$want_tsan" = 1 ]; then
  build tsan
  built tsan || { cat "$out/build-tsan.log"; echo "=== the ThreadSanitizer build failed" >&2; exit 1; }
fi
if [ "$want_asan" = 1 ]; then
  build asan "${idle[@]}" &
fi
if [ "$lint" = 1 ]; then
  "${idle[@]}" "$top/scripts/lint.sh" "$plain" > "$out/lint.log" 2>&1 &
  lint_pid=$!
fi

for round in $(seq 1 "$repeat"); do
  r=""
  [ "$repeat" -gt 1 ] && r=".$round"
  # The untimed tests, in the idle class beside the timed ones. The plain
  # build's slow tests run the sanitized storm, so they wait for its build.
  (
    prefix=("${idle[@]}")
    if [ "$want_asan" = 1 ]; then built asan; fi
    run "untimed-plain$r" "$plain" -LE "$timed" "${only[@]}" -j "$cores"
    if [ "$asan_part" = 1 ] && built asan; then
      run "untimed-asan$r" "$asan" -LE "$timed" "${only[@]}" -j "$cores"
    fi
  ) &
  untimed=$!
  run "timed-plain$r" "$plain" -L "$timed" "${only[@]}" -j "$cores"
  if [ "$asan_part" = 1 ] && built asan; then
    run "timed-asan$r" "$asan" -L "$timed" "${only[@]}" -j "$cores"
  fi
  wait "$untimed"
done
lint_rc=0
if [ -n "${lint_pid:-}" ]; then wait "$lint_pid" || lint_rc=1; fi

# Every log whole, then the summary (which runs a failed timed test again).
for log in "$out"/timed-*.log "$out"/untimed-*.log; do
  [ -f "$log" ] || continue
  grep -q '^No tests were found' "$log" && continue
  name=$(basename "$log" .log)
  echo "=== $name"
  cat "$log"
done
also=()
if [ "$want_asan" = 1 ] && ! built asan; then
  cat "$out/build-asan.log"
  also+=(--also-failed "the sanitized build (build-asan/): its tests were not run")
fi
if [ -n "${lint_pid:-}" ]; then
  echo "=== lint (clang-tidy over game/, platform/, ui/)"
  cat "$out/lint.log"
  [ "$lint_rc" = 0 ] || also+=(--also-failed "the lint: its findings are above")
fi
python3 "$top/scripts/test-summary.py" --retry "$retry" --plain "$plain" --asan "$asan" "${also[@]}" "$out"
