#!/usr/bin/env bash
# Without a display the game says so in one sentence and ends with a plain
# failure status: no core dump, no hang.
#
#   no-display.sh GAME none         no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM
#   no-display.sh GAME unreachable  DISPLAY or WAYLAND_DISPLAY naming nothing that is there
set -u

game=$1 kind=$2
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
ulimit -c 0  # an abort here should leave no core file behind

# An X display number with no server behind it.
free_display() {
    local n
    for n in $(seq 90 199); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            echo ":$n"
            return
        fi
    done
    echo ":199"
}

# Runs the game in the environment given as NAME=VALUE words (everything
# display-related unset first) and checks how it ends.
check() {
    local what=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_QPA_PLATFORMTHEME \
        XDG_RUNTIME_DIR="$tmp" PULSE_SERVER="unix:$tmp/no-sound-server" "$@" \
        timeout -s KILL 20 "$game" >"$tmp/out" 2>"$tmp/err"
    local status=$?
    local said before=$failures
    said=$(grep -c . "$tmp/err")
    if [ "$status" -eq 137 ]; then
        fail "$what: still running after 20 s"
    elif [ "$status" -eq 0 ] || [ "$status" -ge 126 ]; then
        fail "$what: ended with status $status (a failure status of its own was expected)"
    elif [ "$said" -ne 1 ] || ! grep -qi "display" "$tmp/err"; then
        fail "$what: said $said lines instead of one sentence about the display"
    fi
    if [ "$failures" -gt "$before" ]; then
        sed 's/^/    /' "$tmp/err" >&2
    else
        echo "$what: status $status, \"$(cat "$tmp/err")\""
    fi
}

case $kind in
    none)
        check "no display at all"
        ;;
    unreachable)
        check "DISPLAY naming no X server" DISPLAY="$(free_display)"
        check "a Wayland socket that is not there" WAYLAND_DISPLAY="wayland-tavelkorn-none"
        check "the X platform asked for, no DISPLAY" QT_QPA_PLATFORM=xcb
        ;;
    *)
        echo "usage: no-display.sh GAME none|unreachable" >&2
        exit 2
        ;;
esac

[ "$failures" -eq 0 ]
