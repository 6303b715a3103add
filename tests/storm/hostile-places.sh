#!/usr/bin/env bash
# The game where nothing helps: no display (offscreen), no sound server, no
# sound files, a read-only working directory, a working directory that has
# been deleted. In each place the real program must start and keep running,
# and a short storm on the program's own sound device and random source must
# play through.
#
#   hostile-places.sh STORM GAME SOUNDS_DIR
# STORM is the sanitized storm; without it the test is skipped (77).
set -u

storm=$1 game=$2 sounds=$3
if [ ! -x "$storm" ]; then
    echo "no sanitized build at $storm: run scripts/asan-build.sh (make test does)"
    exit 77
fi
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT

export QT_QPA_PLATFORM=offscreen
# a sound server socket that is not there, and nowhere to find another
export PULSE_SERVER="unix:$tmp/no-sound-server"
export XDG_RUNTIME_DIR="$tmp/runtime" HOME="$tmp/home"
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"

mkdir "$tmp/empty-read-only"
mkdir "$tmp/sounds-read-only"
cp "$sounds"/*.wav "$tmp/sounds-read-only/"
chmod 555 "$tmp/empty-read-only" "$tmp/sounds-read-only"

places=(empty-read-only sounds-read-only deleted)
# root writes through file modes; /proc takes no new files from anyone
[ "$(id -u)" -eq 0 ] && places+=(/proc)

# Runs "$@" with the place as its working directory.
in_place() {
    local place=$1
    shift
    case $place in
        deleted)
            (
                d=$(mktemp -d -p "$tmp")
                cd "$d" && rmdir "$d" && exec "$@"
            )
            ;;
        /*) (cd "$place" && exec "$@") ;;
        *) (cd "$tmp/$place" && exec "$@") ;;
    esac
}

for place in "${places[@]}"; do
    # the real program: still up after four seconds of ticks and cues
    in_place "$place" timeout -s TERM 4 "$game" >"$tmp/game.out" 2>&1
    status=$?
    if [ "$status" -ne 124 ]; then
        fail "the game in $place ended by itself with status $status:"
        sed 's/^/    /' "$tmp/game.out" >&2
    fi

    # a short storm on the real sound device and random source
    if ! in_place "$place" timeout 120 "$storm" --real-devices 3000 >"$tmp/storm.out" 2>&1; then
        fail "the storm in $place:"
        sed 's/^/    /' "$tmp/storm.out" | grep -v "This plugin does not support" | tail -60 >&2
    else
        echo "$place: $(grep passed "$tmp/storm.out")"
    fi
done

[ "$failures" -eq 0 ]
