#!/usr/bin/env bash
# The long runs of the sound tests: 30 tries of each of the real game's cue
# scenarios (tests/sound/game_cues.py) against a private PulseAudio, 10 against
# PipeWire's pulse server, 10 of each other way of naming the server and of
# the desktop's view, and the in-process sound tests 10 times on the null sink.
# Prints each scenario's tally; the exit status says if all passed.
#
#   SOAK_TRIES=30  tries per scenario (a third of that for the last five)
#   BUILD_DIR=build
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
tries=${SOAK_TRIES:-30}
status=0
for scenario in faults xkill paces-fast paces-slow pipewire tcp client-conf cookie desktop mute; do
  n=$tries
  case $scenario in paces-* | faults | xkill) ;; *) n=$(( (tries + 2) / 3 )) ;; esac
  start=$(date +%s)
  PYTHONPATH="$top/tests" /usr/bin/python3 "$top/tests/sound/game_cues.py" "$build/game" "$scenario" "$n" > "$build/soak-$scenario.log" 2>&1
  rc=$?
  [ $rc -ne 0 ] && [ $rc -ne 77 ] && status=1
  echo "$(tail -n 1 "$build/soak-$scenario.log")  ($(( $(date +%s) - start )) s; log: $build/soak-$scenario.log)"
done
passed=0
runs=$(( (tries + 2) / 3 ))
for i in $(seq "$runs"); do
  if QT_QPA_PLATFORM=offscreen TAVELKORN_SOUND_BACKEND=null-sink "$build/tests/sound/sound_player_tests" \
       > "$build/soak-in-process.log" 2>&1; then
    passed=$((passed + 1))
  else
    status=1
    cp "$build/soak-in-process.log" "$build/soak-in-process-failed-$i.log"
  fi
done
echo "in-process null-sink tests: $passed of $runs runs passed"
exit $status
