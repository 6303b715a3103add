#!/usr/bin/env bash
# Starts the game with sounds/ as its working directory, so the cues are heard.
# With no display at all it starts the game on a virtual X display (Xvfb),
# saves a screenshot to build/screenshot.png and keeps running until Ctrl-C.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
game="$top/build/game"
cd "$top/sounds"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$game"
fi

echo "There is no display here, so the game runs on a virtual X display (Xvfb)."
for tool in Xvfb xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing; scripts/install-deps.sh installs it." >&2
    exit 1
  fi
done

work=$(mktemp -d)
xvfb_pid="" game_pid=""
# shellcheck disable=SC2317  # called by the EXIT trap
finish() {
  set +e
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap finish EXIT
trap 'echo; echo "Stopped the game and the virtual display."; exit 0' INT
trap 'exit 143' TERM

# Both in a session of their own: Ctrl-C reaches this script only, which
# then ends the game before its display.
# Xvfb picks a free display and writes its number when it is ready.
setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  grep -q . "$work/display" 2>/dev/null && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q . "$work/display" 2>/dev/null; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb

setsid "$game" &
game_pid=$!

# The window, and two seconds for it to be drawn.
window=$(timeout 15 xdotool search --sync --onlyvisible --name '^Tavelkorns game$' 2>/dev/null | head -n1) || true
sleep 2
if ! kill -0 "$game_pid" 2>/dev/null; then
  wait "$game_pid" && status=0 || status=$?
  game_pid=""
  echo "The game ended at once (status $status)." >&2
  exit "$status"
fi
shot="$top/build/screenshot.png"
if import -window "${window:-root}" "$shot"; then
  echo "Screenshot of the game: $shot"
else
  echo "Could not take a screenshot." >&2
fi
echo "The game keeps running on display $DISPLAY; to see and play it, run for example"
echo "  x11vnc -display $DISPLAY -localhost -nopw"
echo "(if x11vnc is installed) and connect a VNC viewer to localhost. Press Ctrl-C to stop."

status=0
wait "$game_pid" || status=$?
game_pid=""
exit "$status"
