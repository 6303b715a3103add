#!/usr/bin/env bash
# Runs the benchmarks and prints one table:
#   * on a real X server (a private Xvfb, through bench/gui_measure.sh):
#     the game's start-up from process start to the first paint of its window,
#     its resident memory (RSS, PSS) two seconds later and the CPU it uses in
#     ten idle seconds, beside the toolkit's floor (bench/qt_floor.cpp: a
#     QApplication and a plain 321 x 384 Qt Widgets window), run
#     interleaved, median of BENCH_RUNS runs each;
#   * on the offscreen platform (bench/bench_offscreen.cpp): a hover over the
#     board, one DrawBoard, the worst reward flash, a row move, a click to the
#     painted window at 100 % and 300 %;
#   * a click on an arrow at 100 % and at 300 %, to the first drawing in the
#     board on a private Xvfb (bench/click_latency.py, the X server's DAMAGE
#     events), median of 30 clicks each;
#   * the worst reward flash (99 cycles of 10 pictures, each pushed to the
#     window system) on a private Xvfb and on a headless Weston.
# The game runs inside sounds/, as `make run` starts it, so its cues are read.
# There is no sound server: the cues end as "no output device".
# Then bench/cue_latency.py: from a click to the cue's first sample at a
# private PulseAudio's null sink, beside paplay of the same file.
#
#   BENCH_RUNS=7   measured runs of each program (after one warm-up run)
#   BENCH_IDLE=10  idle seconds over which the CPU is counted
#   BENCH_KEEP=1   keep the work folder (gui_measure's log, every run's row)
#   BUILD_DIR=build  where the game and the benchmarks were built
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
runs=${BENCH_RUNS:-7}
idle=${BENCH_IDLE:-10}
measure=$top/bench/gui_measure.sh

work=$(mktemp -d /tmp/tavelkorn-bench.XXXXXX)
if [ "${BENCH_KEEP:-0}" = 1 ]; then
  trap 'echo "bench: work folder kept: $work" >&2' EXIT
else
  trap 'rm -rf "$work"' EXIT
fi
mkdir -m 700 "$work/xdg"

for exe in game bench/bench_offscreen bench/qt_floor tests/sound/cue_player; do
  [ -x "$build/$exe" ] || { echo "bench: $build/$exe is missing (make bench builds it)" >&2; exit 2; }
done

# --- the offscreen rows -------------------------------------------------------
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/xdg \
  "$build/bench/bench_offscreen" --tsv > "$work/offscreen.tsv"

# --- a click to the changed board on a real X server, at 100 % and at 300 % ----
for zoom in 1 3; do
  PYTHONPATH= /usr/bin/python3 "$(dirname "$0")/../bench/click_latency.py" "$build/game" "$zoom" 30 \
    >> "$work/offscreen.tsv" 2>/dev/null || true
done

# --- the worst flash on real displays: Xvfb (xcb) and a headless Weston --------
# Each of the 990 pictures is pushed to the window system, as many as it takes.
flash_on() {  # platform, then NAME=VALUE words for the environment
  local platform=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/xdg" QT_QPA_PLATFORM="$platform" "$@" \
    timeout 120 "$build/bench/bench_offscreen" --flash >> "$work/offscreen.tsv" 2>/dev/null || true
}
exec 4< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
flash_xvfb=$!
if read -r -t 20 flash_display <&4; then
  flash_on xcb DISPLAY=":$flash_display"
fi
kill "$flash_xvfb" 2>/dev/null || true
if command -v weston >/dev/null; then
  XDG_RUNTIME_DIR=$work/xdg weston --backend=headless-backend.so --socket=bench-flash --idle-time=0 \
    --no-config >/dev/null 2>&1 &
  flash_weston=$!
  for _ in $(seq 100); do [ -S "$work/xdg/bench-flash" ] && break; sleep 0.1; done
  flash_on wayland WAYLAND_DISPLAY=bench-flash
  kill "$flash_weston" 2>/dev/null || true
fi

# --- the X rows ---------------------------------------------------------------
apps=(--app game '^Tavelkorns game$' "$build/game"
      --app qt_floor '^Qt floor widgets$' "$build/bench/qt_floor")
x_note=""
if [ -x "$measure" ]; then
  n_apps=$(( ${#apps[@]} / 4 ))
  echo "bench: measuring start-up, memory and idle CPU under Xvfb:" \
       "$n_apps programs x $((runs + 1)) runs, about $(( n_apps * (runs + 1) * (idle + 4) / 60 + 1 )) min ..." >&2
  if ! (cd "$top/sounds" && "$measure" -n "$runs" -i "$idle" -s 2 -o "$work/x.tsv" "${apps[@]}") \
       > "$work/gui_measure.log" 2>&1; then
    echo "bench: gui_measure failed:" >&2
    tail -5 "$work/gui_measure.log" >&2
    x_note="gui_measure failed: no start-up, memory or idle rows"
  fi
else
  x_note="$measure is missing: no start-up, memory or idle rows"
fi
[ -f "$work/x.tsv" ] || : > "$work/x.tsv"

# --- the table ----------------------------------------------------------------
awk -F'\t' -v xfile="$work/x.tsv" -v ofile="$work/offscreen.tsv" -v runs="$runs" -v idle="$idle" -v note="$x_note" '
function median(key,   n, i, j, t, a) {
    n = count[key]
    if (!n) return ""
    for (i = 1; i <= n; i++) a[i] = val[key, i]
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    lo[key] = a[1]; hi[key] = a[n]
    return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
function cell(app, col, fmt,   m) {
    m = median(app SUBSEP col)
    if (m == "") return "-"
    return sprintf(fmt " (" fmt "-" fmt ")", m, lo[app SUBSEP col], hi[app SUBSEP col])
}
function row(what, game, floor, goal, verdict) {
    printf "%-44s %22s %22s  %-20s %s\n", what, game, floor, goal, verdict
}
FNR == 1 && FILENAME == xfile { for (c = 1; c <= NF; c++) col[$c] = c; next }
FILENAME == ofile { off[$1] = $2; next }
$2 ~ /^warm/ { next }
{
    app = $1; total[app]++
    if ($3 != "ok") { bad[app]++; next }
    split("paint_ms rss_MiB pss_MiB idle_sched_ms idle_cpu_ms host_busy_pct", want, " ")
    for (w in want) {
        k = app SUBSEP want[w]; v = $col[want[w]]
        if (v != "NA" && v != "") { count[k]++; val[k, count[k]] = v + 0 }
    }
}
END {
    printf "Tavelkorns game benchmarks: medians (min-max)\n"
    row("", "game", "Qt floor", "goal", "")
    if (("game" in total) && ("qt_floor" in total)) {
        gp = median("game" SUBSEP "paint_ms"); fp = median("qt_floor" SUBSEP "paint_ms")
        gr = median("game" SUBSEP "rss_MiB"); fr = median("qt_floor" SUBSEP "rss_MiB")
        gi = median("game" SUBSEP "idle_sched_ms")
        row("start-up to first paint on Xvfb, ms", cell("game", "paint_ms", "%.1f"), cell("qt_floor", "paint_ms", "%.1f"),
            "<= 1.10 x floor", (gp == "" || fp == "") ? "-" : sprintf("%.2f x floor  %s", gp / fp, gp <= 1.10 * fp ? "ok" : "MISSED"))
        row("RSS 2 s after the map, MiB", cell("game", "rss_MiB", "%.1f"), cell("qt_floor", "rss_MiB", "%.1f"),
            "<= floor + 3 MiB", (gr == "" || fr == "") ? "-" : sprintf("%+.1f MiB  %s", gr - fr, gr - fr <= 3.0 ? "ok" : "MISSED"))
        row("PSS 2 s after the map, MiB", cell("game", "pss_MiB", "%.1f"), cell("qt_floor", "pss_MiB", "%.1f"), "-", "")
        row("CPU in " idle " s idle (all threads), ms", cell("game", "idle_sched_ms", "%.1f"), cell("qt_floor", "idle_sched_ms", "%.1f"),
            "< 20 per 10 s", gi == "" ? "-" : (gi * 10 / idle < 20 ? "ok" : "MISSED"))
    }
    h = off["hover"]; d = off["draw_board"]; f = off["worst_flash"]; m = off["row_move"]
    row("hover over the board (offscreen), us", h == "" ? "-" : sprintf("%.1f", h), "-", "< 200", h == "" ? "-" : (h < 200 ? "ok" : "MISSED"))
    row("DrawBoard (offscreen), us", d == "" ? "-" : sprintf("%.1f", d), "-", "< 300", d == "" ? "-" : (d < 300 ? "ok" : "MISSED"))
    row("worst reward flash, 99 x 10 (offscreen), ms", f == "" ? "-" : sprintf("%.1f", f), "-", "< 100", f == "" ? "-" : (f < 100 ? "ok" : "MISSED"))
    row("row move on a full 8 x 8 (offscreen), us", m == "" ? "-" : sprintf("%.1f", m), "-", "-", "")
    c1 = off["click_100"]; c3 = off["click_300"]
    row("click to the painted window at 100 % (offscreen), us", c1 == "" ? "-" : sprintf("%.1f", c1), "-", "-", "")
    row("the same at 300 % (offscreen), us", c3 == "" ? "-" : sprintf("%.1f", c3), "-", "-", "")
    x1 = off["click_1"]; x3 = off["click_3"]
    row("click to the changed board at 100 % (Xvfb), ms", x1 == "" ? "-" : sprintf("%.2f", x1), "-", "-", "")
    row("the same at 300 % (Xvfb), ms", x3 == "" ? "-" : sprintf("%.2f", x3), "-", "<= 2 x the 100 % figure", x3 == "" || x1 == "" ? "-" : (x3 <= 2 * x1 ? "ok" : "MISSED"))
    fx = off["flash_xcb"]; fw = off["flash_wayland"]
    row("reward flash, 99 x 10, on Xvfb (xcb), ms", fx == "" ? "-" : sprintf("%.0f", fx), "-", "<= 2000", fx == "" ? "-" : (fx <= 2000 ? "ok" : "MISSED"))
    row("reward flash, 99 x 10, on Weston (wayland), ms", fw == "" ? "-" : sprintf("%.0f", fw), "-", "<= 2000", fw == "" ? "-" : (fw <= 2000 ? "ok" : "MISSED"))
    if (note != "") printf "note: %s\n", note
    else {
        printf "X rows: %d interleaved runs of each after a warm-up, private Xvfb, no window manager, no sound server", runs
        for (a in total) if (bad[a]) printf "; %s: %d of %d runs failed", a, bad[a], total[a]
        b = median("game" SUBSEP "host_busy_pct")
        printf "; machine busy %.0f%% in the idle windows.\n", b
        printf "Idle CPU is the summed run time of all threads (schedstat); the timer plays a cue every 2 s.\n"
    }
}' "$work/x.tsv" "$work/offscreen.tsv"

# --- the cue latency rows (bench/cue_latency.py) --------------------------------
/usr/bin/python3 "$top/bench/cue_latency.py" "$build/game" "$build/tests/sound/cue_player" 15 \
  || echo "bench: cue_latency.py failed" >&2
