#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks use.
# Does nothing when they are all there already.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools
  # the translations: lupdate and lrelease, and Qt's CMake functions for them
  qt6-l10n-tools qt6-tools-dev
  # the sound device plays through PulseAudio's client library (libpulse0 at run time)
  # and reads the cue files with libsndfile (libsndfile1 at run time)
  libpulse-dev libsndfile1-dev
  # Qt's platform headers, for one file: a closing dialog's Wayland surface
  # (see below; no private symbol is linked)
  qt6-base-private-dev
  # the X connection the board waits on while a flash pushes its pictures
  libxcb1-dev
  # a closing dialog leaves a Wayland compositor's screen before Qt destroys it:
  # its surface through Qt's platform interface, the empty commit through wayland-client
  libwayland-dev
  libgtest-dev
  # fonts the pictures and the rules panel are drawn with
  fontconfig fonts-dejavu-core fonts-liberation
  # real-display tests and screenshots
  xvfb xauth x11-utils xdotool imagemagick
  # flock: the real-display tests of the two builds take turns; readelf: the
  # sound tests tell the sanitized game by its libraries; gdb: a game that does
  # not end is shown thread by thread
  util-linux binutils gdb
  # the real-X test sends its close request with python3's Xlib
  python3 python3-xlib
  # the high-contrast test's stand-in for the desktop's settings portal
  python3-dbus python3-gi
  # the screen-reader test: the AT-SPI bus and registry, pyatspi, a D-Bus session
  at-spi2-core python3-pyatspi dbus dbus-daemon
  # the speech test: Orca itself, speech-dispatcher (whose output module the
  # test points at a file; audio opened on ALSA's null device), and xkbcomp,
  # with which Orca sets up its modifier key
  orca speech-dispatcher speech-dispatcher-audio-plugins libasound2-data x11-xkb-utils
  # making the sound cues, and the sound tests' files in other encodings
  sox
  # the fuzz target of the cue files' reading (tests/sound/fuzz.sh): libFuzzer
  # and the sanitizers' runtimes with clang
  clang libclang-rt-14-dev
  # the sound tests' private sound server with a null sink, and parec to
  # record what reaches it; PipeWire's pulse server, counted against too
  pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber
  # packaging and checking the desktop files and the .deb
  dpkg-dev appstream desktop-file-utils lintian file man-db
  # hardening-check, which the package test runs over the installed program
  devscripts
  # Qt's Wayland plugin, so the game runs natively on a Wayland desktop
  qt6-wayland
  # the real-display tests under a real X window manager and a headless Wayland compositor
  openbox weston
  # benchmarks: start-up, memory and idle CPU under a private Xvfb
  xvfb dbus gcc libx11-dev libxdamage-dev libxfixes-dev libxres-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
