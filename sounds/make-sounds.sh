#!/usr/bin/env bash
# Makes the game's five sound cues with sox, into the folder this script is in.
#
#   doorslam.wav  a soft, low door thud                       ~0.3 s
#   imsend.wav    a short blip sliding up                     ~0.15 s
#   imrcv.wav     a short blip sliding down, kept quiet       ~0.1 s (heard every 2 s)
#   uhoh.wav      two falling notes, "uh-oh"                  ~0.5 s
#   all_done.wav  a plucked C major arpeggio ringing out      ~1 s
#
# All are 16-bit PCM, mono, 44.1 kHz. sox runs in repeatable mode (-R), so the
# same sox makes the same bytes every time. Peaks sit at -3 dBFS (imsend -4),
# imrcv at -12.
set -euo pipefail

out=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The output format of every file, intermediate or final.
fmt=(-r 44100 -c 1 -b 16)
sx() { sox -R -V1 "$@"; }

# doorslam: a low sine falling in pitch with a puff of brown noise, both
# dying away quickly, then filtered so nothing bright is left.
sx -n "${fmt[@]}" "$tmp/boom.wav" synth 0.3 sine 110/42 fade l 0.004 0.3 0.28
sx -n "${fmt[@]}" "$tmp/puff.wav" synth 0.3 brownnoise lowpass 700 fade l 0.002 0.3 0.29
sx -m -v 1.0 "$tmp/boom.wav" -v 0.45 "$tmp/puff.wav" "${fmt[@]}" "$tmp/door.wav"
sx "$tmp/door.wav" "${fmt[@]}" "$out/doorslam.wav" lowpass 500 gain -n -3

# imsend: a sine sliding up an octave with a faint octave above, soft edges.
sx -n "${fmt[@]}" "$tmp/send1.wav" synth 0.15 sine 560/1120 fade h 0.006 0.15 0.07
sx -n "${fmt[@]}" "$tmp/send2.wav" synth 0.15 sine 1120/2240 fade h 0.006 0.15 0.07
sx -m -v 1.0 "$tmp/send1.wav" -v 0.2 "$tmp/send2.wav" "${fmt[@]}" "$out/imsend.wav" gain -n -4

# imrcv: a sine sliding down a fifth, short and well below the others.
sx -n "${fmt[@]}" "$out/imrcv.wav" synth 0.1 sine 1050/700 fade h 0.005 0.1 0.06 gain -n -12

# uhoh: two soft triangle notes a minor third apart, the second one sagging
# a little, with a short breath between them.
sx -n "${fmt[@]}" "$tmp/uh.wav" synth 0.19 triangle 440 lowpass 1800 fade h 0.012 0.19 0.05
sx -n "${fmt[@]}" "$tmp/gap.wav" trim 0 0.03
sx -n "${fmt[@]}" "$tmp/oh.wav" synth 0.28 triangle 370:350 lowpass 1800 fade h 0.012 0.28 0.16
sx "$tmp/uh.wav" "$tmp/gap.wav" "$tmp/oh.wav" "${fmt[@]}" "$out/uhoh.wav" gain -n -3

# all_done: C5 E5 G5 C6 plucked one after another, each ringing to the end.
notes=(523.25 659.26 783.99 1046.50)
voices=()
for i in "${!notes[@]}"; do
  start=$(awk -v i="$i" 'BEGIN { printf "%.2f", i * 0.11 }')
  len=$(awk -v s="$start" 'BEGIN { printf "%.2f", 1.0 - s }')
  sx -n "${fmt[@]}" "$tmp/note$i.wav" synth "$len" pluck "${notes[$i]}" \
    fade h 0.002 "$len" 0.35 pad "$start"
  voices+=(-v 1.0 "$tmp/note$i.wav")
done
sx -m "${voices[@]}" "${fmt[@]}" "$tmp/arp.wav"
sx "$tmp/arp.wav" "${fmt[@]}" "$out/all_done.wav" highpass 40 lowpass 5000 gain -n -3

for f in doorslam imsend imrcv uhoh all_done; do
  printf '%-13s %s\n' "$f.wav" "$(soxi -D "$out/$f.wav") s"
done
