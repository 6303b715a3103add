#!/usr/bin/env bash
# Builds the .deb, unpacks it into a scratch root, checks its desktop entry,
# metainfo and icons, and starts the unpacked program on a private Xvfb.
set -euo pipefail
build=$1
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >/dev/null
deb=$(ls "$work"/out/*.deb)
dpkg-deb -x "$deb" "$work/root"
root=$work/root
prefix=$(dpkg-deb -c "$deb" | awk '/\/bin\/tavelkorns-game$/ {print $NF}' | sed 's#^\./##; s#/bin/tavelkorns-game$##')
echo "package: $(basename "$deb"), prefix /$prefix"

dpkg-deb -f "$deb" Version | grep -qx "1.0.0.0"
desktop-file-validate "$root/$prefix/share/applications/tavelkorns-game.desktop"
grep -qx "Name=Tavelkorns game" "$root/$prefix/share/applications/tavelkorns-game.desktop"
grep -qx "Path=/$prefix/share/tavelkorns-game/sounds" "$root/$prefix/share/applications/tavelkorns-game.desktop"
appstreamcli validate --no-net "$root/$prefix/share/metainfo/io.github.tavelkorn.game.metainfo.xml" >/dev/null
for size in 16 32 48 64 128 256; do
  icon=$root/$prefix/share/icons/hicolor/${size}x${size}/apps/tavelkorns-game.png
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || { echo "icon $size is wrong"; exit 1; }
done
for cue in doorslam imsend imrcv uhoh all_done; do
  [ -s "$root/$prefix/share/tavelkorns-game/sounds/$cue.wav" ] || { echo "no $cue.wav"; exit 1; }
done

# the unpacked program starts and shows its window
exec 3< <(Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r -t 20 display <&3
export DISPLAY=:$display
(cd "$root/$prefix/share/tavelkorns-game/sounds" && exec "$root/$prefix/bin/tavelkorns-game") &
game_pid=$!
timeout 20 xdotool search --sync --name '^Tavelkorns game$' >/dev/null
kill -0 "$game_pid"
echo "the unpacked game started and mapped its window"
