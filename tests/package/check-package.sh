#!/usr/bin/env bash
# Builds the .deb and checks it as a distribution would: lintian finds no
# error and no warning; the program is stripped and in /usr/games; the
# copyright is machine-readable, the changelog and the manual page are there
# and compressed; the description has its extended part, the maintainer a
# real address, the dependencies are computed and Qt's Wayland plugin is
# recommended; the program is hardened and has no run path; the manual page
# has every key of the README and the sound files. Then the desktop entry,
# the metainfo (appstreamcli --pedantic, with content rating, developer,
# licence and a fixed release date), the icons and the sounds; and the
# unpacked program starts on a private Xvfb.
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
fail() { echo "FAILED: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/*.deb)
dpkg-deb -x "$deb" "$work/root"
root=$work/root/usr
echo "package: $(basename "$deb")"
field() { dpkg-deb -f "$deb" "$1"; }

# --- what lintian says: no error, no warning (notes of information may stay)
lintian --no-tag-display-limit "$deb" > "$work/lintian" 2>&1 || true
if grep -E '^(E|W):' "$work/lintian"; then fail "lintian has errors or warnings"; fi
echo "lintian: no error, no warning"

# --- the control fields
[ "$(field Version)" = 1.0.0.0 ] || fail "version $(field Version)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
maintainer=$(field Maintainer)
[[ $maintainer =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\.[a-z]+\>$ ]] || fail "maintainer '$maintainer'"
[[ $maintainer != *localhost* ]] || fail "maintainer at localhost"
[ "$(field Description | tail -n +2 | grep -c .)" -ge 3 ] || fail "no extended description"
field Depends | grep -q 'libqt6widgets6' || fail "the Qt libraries are not among the computed dependencies"
field Depends | grep -q 'libc6' || fail "libc6 is not among the computed dependencies"
field Recommends | grep -qw qt6-wayland || fail "qt6-wayland is not recommended"
field Depends | grep -q 'fonts-liberation' || fail "the fonts the pictures are drawn with are not depended on"
# only Qt's public API: no dependency on the one Qt build it was made with
! field Depends | grep -q 'qt6-base-abi' || fail "the package depends on one Qt build: $(field Depends)"

# --- the program: stripped, in the games path
game=$root/games/tavelkorns-game
[ -x "$game" ] || fail "no /usr/games/tavelkorns-game"
file -b "$game" | grep -q ', stripped' || fail "the program is not stripped: $(file -b "$game")"
! objdump -T "$game" | grep -q PRIVATE_API || fail "the program imports Qt's private API: $(objdump -T "$game" | grep PRIVATE_API)"
# every library it links comes from a package it depends on (dpkg-shlibdeps
# computes them, so they follow whatever the program links)
for lib in $(readelf -d "$game" | awk '/NEEDED/ {gsub(/[][]/, "", $5); print $5}'); do
  path=$(ldd "$game" | awk -v l="$lib" '$1 == l {print $3}')
  [ -n "$path" ] || continue  # the dynamic loader itself
  owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(readlink -f "$path")" 2>/dev/null || true)
  owner=${owner%%:*}
  [ -n "$owner" ] || fail "no package owns $path"
  field Depends | tr ',|' '\n\n' | awk '{print $1}' | grep -qx "$owner" \
    || fail "the program links $lib (from $owner), which the package does not depend on: $(field Depends)"
done
# hardened as Debian builds its packages, and no run path: hardening-check
# says yes to the five Debian 12's flags give (stack-clash and CFI are not
# among them), lintian --pedantic shows no hardening or run-path tag
# (of a release build's program: the sanitized builds are not hardened,
# see CMakeLists.txt)
if grep -qE '^TAVELKORN_(SANITIZE|TSAN):BOOL=ON$' "$build/CMakeCache.txt"; then
  echo "hardening: not checked, a sanitized build"
else
  hardening-check "$game" > "$work/hardening" 2>&1 || true
  for feature in 'Position Independent Executable' 'Stack protected' 'Read-only relocations' 'Immediate binding'; do
    grep -q "^ $feature: yes" "$work/hardening" || { cat "$work/hardening"; fail "hardening-check: not yes to $feature"; }
  done
  # fortify: hardening-check says yes only when some call was replaced by a
  # checked one, and none of the game's is (the compiler proves each safe, or
  # cannot know its buffer's size), so it can only say "only unprotected";
  # that every source of the game was compiled with the flag is checked here
  grep -qE '^ Fortify Source functions: (yes|no, only unprotected functions found!)' "$work/hardening" \
    || { cat "$work/hardening"; fail "hardening-check: fortify"; }
  unfortified=$(python3 -c 'import json, sys
for c in json.load(open(sys.argv[1])):
    if "/tests/" not in c["file"] and "/bench/" not in c["file"] and "_FORTIFY_SOURCE" not in c["command"]:
        print(c["file"])' "$build/compile_commands.json")
  [ -z "$unfortified" ] || fail "compiled without -D_FORTIFY_SOURCE: $unfortified"
  if readelf -d "$game" | grep -E '\((RPATH|RUNPATH)\)'; then fail "the program carries a run path"; fi
  if readelf -S -W "$game" | grep -qw '\.comment'; then fail "the stripped program keeps its .comment section"; fi
  lintian --pedantic -I --no-tag-display-limit "$deb" > "$work/lintian-pedantic" 2>&1 || true
  # (hardening-no-fortify-functions is hardening-check's "only unprotected",
  # above: the flag is checked on the sources instead)
  if grep -v 'hardening-no-fortify-functions' "$work/lintian-pedantic" |
     grep -E 'hardening-|rpath|runpath|custom-library-search-path'; then
    fail "lintian --pedantic finds the program not hardened or with a run path"
  fi
  echo "hardening-check: yes to PIE, stack protector, relro, bind-now; every source fortified; no run path"
fi
! [ -e "$root/bin/tavelkorns-game" ] || [ -L "$root/bin/tavelkorns-game" ] || fail "a second program in /usr/bin"

# --- the documents
doc=$root/share/doc/tavelkorns-game
head -1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "the copyright is not in the machine-readable format"
grep -q '^License: ' "$doc/copyright" || fail "the copyright names no licence"
gzip -t "$doc/changelog.gz" || fail "no compressed changelog"
zcat "$doc/changelog.gz" | head -1 | grep -q '^tavelkorns-game (1.0.0.0) ' || fail "the changelog's first entry is not 1.0.0.0"
man=$root/share/man/man6/tavelkorns-game.6.gz
gzip -t "$man" || fail "no manual page in section 6"
man -l "$man" 2>/dev/null | grep -q 'tavelkorns-game' || fail "the manual page does not render"
# its sections, every key of the README's keys table, the five cues, and the
# package's version in the footer
page=$(MANWIDTH=200 man -l "$man" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES ENVIRONMENT 'SEE ALSO'; do
  grep -qx "$section" <<< "$page" || fail "the manual page has no $section section"
done
readme=$(dirname "$0")/../../README.md
keys=$(sed -n '/^| keys | what they do |/,/^$/p' "$readme" | tail -n +3 | cut -d'|' -f2 |
       sed 's/←/Left/; s/→/Right/; s/↑/Up/; s/↓/Down/' | tr ',' '\n' | sed 's/ or /\n/g' | sed 's/^ *//; s/ *$//' | grep .)
[ "$(wc -l <<< "$keys")" -ge 15 ] || fail "the README's keys table was not read: $keys"
while read -r key; do
  grep -qF -- "$key" <<< "$(sed -n '/^KEYS$/,/^FILES$/p' <<< "$page")" || fail "the manual page's KEYS lack $key"
done <<< "$keys"
for cue in doorslam imsend imrcv uhoh all_done; do
  grep -q "$cue.wav" <<< "$(sed -n '/^FILES$/,/^ENVIRONMENT$/p' <<< "$page")" || fail "the manual page's FILES lack $cue.wav"
done
tail -1 <<< "$page" | grep -q "Tavelkorns game $(field Version) " || fail "the manual page's footer: $(tail -1 <<< "$page")"

# --- the desktop entry, the metainfo, the icons and the sounds
entry=$root/share/applications/tavelkorns-game.desktop
desktop-file-validate "$entry"
grep -qx "Name=Tavelkorns game" "$entry"
grep -qx "Exec=/usr/games/tavelkorns-game" "$entry" || fail "the entry does not start /usr/games/tavelkorns-game"
grep -qx "Path=/usr/share/tavelkorns-game/sounds" "$entry" || fail "the entry does not start in the sounds"
meta=$root/share/metainfo/io.github.tavelkorn.game.metainfo.xml
appstreamcli validate --pedantic --no-net "$meta" > "$work/appstream" 2>&1 \
  || { cat "$work/appstream"; fail "appstreamcli --pedantic rejects the metainfo"; }
if grep -E '^(E|W):' "$work/appstream"; then fail "appstreamcli --pedantic has errors or warnings"; fi
for tag in '<content_rating type="oars-1.1"' '<developer' '<project_license>' '<release version="1.0.0.0" date="2026-12-13"'; do
  grep -q "$tag" "$meta" || fail "the metainfo lacks $tag"
done
! grep -qi 'beta' "$meta" || fail "the metainfo still says Beta"
for size in 16 32 48 64 128 256; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/tavelkorns-game.png
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "icon $size is wrong"
done
for cue in doorslam imsend imrcv uhoh all_done; do
  [ -s "$root/share/tavelkorns-game/sounds/$cue.wav" ] || fail "no $cue.wav"
done
# the translations where the program and the metainfo say, and the desktop
# entry and the metainfo in the same languages
grep -q '<translation type="qt">tavelkorns-game</translation>' "$meta" || fail "the metainfo declares no translation"
for language in de es fr pl ru sv; do
  [ -s "$root/share/tavelkorns-game/translations/tavelkorns-game_$language.qm" ] || fail "no $language translation"
  for key in Name GenericName Comment Keywords; do
    grep -q "^$key\[$language\]=" "$entry" || fail "the desktop entry has no $key[$language]"
  done
  grep -q "<summary xml:lang=\"$language\">" "$meta" || fail "the metainfo has no $language summary"
  grep -q "<p xml:lang=\"$language\">" "$meta" || fail "the metainfo has no $language description"
done

# --- the unpacked program starts and shows its window, with every icon size
exec 3< <(Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r -t 20 display <&3
export DISPLAY=:$display
(cd "$root/share/tavelkorns-game/sounds" && exec "$game") &
game_pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tavelkorns game$' | head -1)
kill -0 "$game_pid"
# (the large sizes follow the first paint by half a second)
all_sizes="16x16 32x32 48x48 64x64 128x128 256x256 "
for _ in $(seq 50); do
  sizes=$(xprop -len 4000000 -id "$wid" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr -dc '0-9x\n' | tr '\n' ' ')
  [ "$sizes" = "$all_sizes" ] && break
  sleep 0.1
done
[ "$sizes" = "$all_sizes" ] || fail "the window's icon comes in $sizes"
echo "the unpacked game started and mapped its window; its icon comes in $sizes"
