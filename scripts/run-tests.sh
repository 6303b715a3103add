#!/usr/bin/env bash
# Builds the sanitized builds (scripts/asan-build.sh) and runs the whole suite
# in the plain build (build/, built already) and in the sanitized one
# (build-asan/), as make test does.
#
# The tests labelled sound spend nearly all their time waiting for a real
# sound server to play what they asked for (a few seconds of CPU in four
# minutes), so they run all at once, each with a private sound server of its
# own: the plain build's while build-asan/ compiles (they need build-tsan/
# only, which is built first), the sanitized build's beside the rest. The
# other tests of each build run two at a time, the two builds side by side
# (the plain build's tests mostly wait for a display, the sanitized build's
# mostly compute); within a build the tests that read a real display's timing
# take turns (a shared lock).
#
# A test that fails is run once more before it counts (a real fault fails
# twice; the output of the first failure stays in the log). Each part's log
# is printed whole when the part is done.
#
#   LABEL=quick   runs the tests of one label only (quick, x, sound, slow)
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
plain=${BUILD_DIR:-$top/build}
asan=${ASAN_BUILD:-$top/build-asan}
label=${LABEL:-}


flags=(--output-on-failure --no-label-summary --timeout 600 --repeat until-pass:2)

logs=$(mktemp -d /tmp/tavelkorn-tests.XXXXXX)
trap 'rm -rf "$logs"' EXIT

# part NAME BUILD_DIR CTEST_ARGS...: one ctest run, its log kept under NAME
part() {
  local name=$1 dir=$2
  shift 2
  (cd "$dir" && ctest "${flags[@]}" "$@") > "$logs/$name.log" 2>&1
  echo $? > "$logs/$name.rc"
}

names=()
build_failed=0
if [ -z "$label" ] || [ "$label" = sound ]; then
  "$top/scripts/asan-build.sh" tsan || build_failed=1
  part sound-plain "$plain" -L '^sound$' -j 16 &
  names+=(sound-plain)
fi
"$top/scripts/asan-build.sh" asan || build_failed=1
if [ "$build_failed" = 1 ]; then
  wait
  echo "=== the sanitized builds failed: the tests were not run" >&2
  exit 1
fi
if [ -z "$label" ] || [ "$label" = sound ]; then
  part sound-asan "$asan" -L '^sound$' -j 16 &
  names+=(sound-asan)
fi
if [ "$label" != sound ]; then
  only=()
  [ -n "$label" ] && only=(-L "^$label\$")
  part rest-plain "$plain" -LE '^sound$' "${only[@]}" -j 2 &
  part rest-asan "$asan" -LE '^sound$' "${only[@]}" -j 2 &
  names+=(rest-plain rest-asan)
fi
wait

status=0
for name in "${names[@]}"; do
  echo "=== $name: ctest in $([ "${name#*-}" = plain ] && echo "$plain" || echo "$asan")"
  cat "$logs/$name.log"
  rc=$(cat "$logs/$name.rc" 2>/dev/null || echo 1)
  [ "$rc" = 0 ] || { echo "=== $name FAILED (ctest exit $rc)"; status=1; }
done
[ "$status" = 0 ] && echo "=== every part passed"
exit "$status"
