#!/usr/bin/env python3
"""How soon a cue reaches the sound server: from the click to the first sample
at a private PulseAudio's null sink, beside paplay of the same file.

A null sink's monitor is recorded with a 20 ms buffer; the recording is placed
on the monotonic clock by the earliest arrival of its data once it flows
steadily (each chunk can only arrive after its last sample was mixed), so a
sample's time is about when the sink mixed it. The sink mixes ahead of time by
up to its latency (about 20 ms here), so the absolute figures are good to
about that much, and may even come out a little below zero; the difference
between the game and paplay, measured the same way in the same run, is not
touched by it. Measured, in one run,
with the same 200 ms tone as doorslam.wav:
  * the game: an XTest click on the status line (which plays the door cue),
    timed from the moment the click is sent to the X server;
  * the sound player alone (tests/sound/cue_player): from the PlaySound call;
  * paplay of the file: from the moment it is started.

  cue_latency.py GAME CUE_PLAYER [CUES]     (CUES per way, default 15)

Prints one row per way: median, min and max in ms; the game's row against
the goal of at most 30 ms at the median.
"""
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from Xlib import X, display as xdisplay
from Xlib.ext import xtest

RATE = 44100


def main():
    game, cue_player = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    work = tempfile.mkdtemp(prefix="cuelatency")
    rt = os.path.join(work, "rt")
    os.mkdir(rt, 0o700)
    env = dict(os.environ, XDG_RUNTIME_DIR=rt, PULSE_RUNTIME_PATH=rt + "/pulse", HOME=work)
    for name in ("DISPLAY", "PULSE_SERVER", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    procs = []

    def start(args, **kw):
        p = subprocess.Popen(args, stdout=kw.pop("stdout", subprocess.DEVNULL), stderr=subprocess.DEVNULL, **kw)
        procs.append(p)
        return p

    try:
        start(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--realtime=no",
               "--load=module-native-protocol-unix",
               "--load=module-null-sink sink_name=cc rate=%d channels=1" % RATE], env=env)
        for _ in range(100):
            if subprocess.run(["pactl", "info"], env=env, capture_output=True).returncode == 0:
                break
            time.sleep(0.1)
        subprocess.run(["pactl", "set-default-sink", "cc"], env=env, capture_output=True)

        # the recording, with each chunk's arrival on the monotonic clock
        rec = start(["parec", "-d", "cc.monitor", "--raw", "--format=s16le", "--rate=%d" % RATE, "--channels=1",
                     "--latency-msec=20"], env=env, stdout=subprocess.PIPE)
        pcm = bytearray()
        chunks = []  # (monotonic arrival, samples recorded up to then)

        def reader():
            while True:
                b = rec.stdout.read1(8192)
                if not b:
                    break
                now = time.monotonic()
                pcm.extend(b)
                chunks.append((now, len(pcm) // 2))
        threading.Thread(target=reader, daemon=True).start()

        r, w = os.pipe()
        start(["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x768x24", "-nolisten", "tcp"], pass_fds=(w,))
        os.close(w)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(r, 64)
            if not chunk:
                raise SystemExit("Xvfb did not start")
            number += chunk
        env["DISPLAY"] = ":" + number.decode().strip()

        cwd = os.path.join(work, "cwd")
        os.mkdir(cwd)
        wav = os.path.join(cwd, "doorslam.wav")
        subprocess.run(["sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", wav, "synth", "0.2", "sine", "660",
                        "vol", "0.5"], check=True)
        time.sleep(0.5)
        start([game], cwd=cwd, env=env)
        wid = None
        for _ in range(100):
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tavelkorns game$"],
                                 env=env, capture_output=True, text=True).stdout.split()
            if out:
                wid = out[0]
                break
            time.sleep(0.1)
        if not wid:
            raise SystemExit("the game window did not appear")
        time.sleep(1.5)
        geo = subprocess.run(["xdotool", "getwindowgeometry", wid], env=env, capture_output=True, text=True).stdout
        x, y = map(int, re.search(r"Position: (-?\d+),(-?\d+)", geo).groups())
        d = xdisplay.Display(env["DISPLAY"])
        spots = [(x + 90, y + 376), (x + 230, y + 376)]  # apart, so no two clicks make a double click

        triggers = {"game": [], "player": [], "paplay": []}
        for i in range(count):
            sx, sy = spots[i % 2]
            xtest.fake_input(d, X.MotionNotify, x=sx, y=sy)
            d.sync()
            time.sleep(0.05)
            clicked = time.monotonic()
            xtest.fake_input(d, X.ButtonPress, 1)
            xtest.fake_input(d, X.ButtonRelease, 1)
            d.sync()
            triggers["game"].append(clicked)
            time.sleep(0.6)

        player = start([cue_player, "-t"], cwd=cwd, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        time.sleep(0.5)
        for _ in range(count):
            player.stdin.write(b"doorslam.wav\n")
            player.stdin.flush()
            triggers["player"].append(int(player.stdout.readline()) / 1e6)
            time.sleep(0.6)
        player.stdin.close()
        player.wait(5)

        for _ in range(count):
            triggers["paplay"].append(time.monotonic())
            start(["paplay", wav], env=env)
            time.sleep(0.6)
        time.sleep(0.5)
        rec.send_signal(signal.SIGINT)
        rec.wait(5)
        time.sleep(0.1)

        samples = memoryview(bytes(pcm)).cast("h")
        # The recording on the monotonic clock: sample 0 at the earliest time
        # the steady flow of chunks allows (a chunk arrives only after its
        # samples were mixed). The first second is left out: the monitor
        # hands over its start-up backlog in bursts then.
        began = chunks[0][0] if chunks else 0
        offset = min((a - n / RATE for a, n in chunks if a - began > 1.0), default=0)

        onsets, last = [], -RATE
        for i in range(len(samples)):
            if abs(samples[i]) > 2000:
                if i - last > RATE // 10:
                    onsets.append(offset + i / RATE)
                last = i

        def first_sample_after(t):
            for at in onsets:
                if t - 0.1 <= at <= t + 0.5:
                    return at
            return None

        rows = []
        medians = {}
        for way, label in (("game", "cue latency: click to first sample, ms"),
                           ("player", "  PlaySound to first sample, ms"),
                           ("paplay", "  paplay of the same file, ms")):
            lat = [1000 * (s - t) for t in triggers[way] if (s := first_sample_after(t)) is not None]
            lost = len(triggers[way]) - len(lat)
            if not lat:
                rows.append((label, "-", "no cue heard"))
                continue
            med = statistics.median(lat)
            cell = f"{med:.1f} ({min(lat):.1f}-{max(lat):.1f})"
            verdict = f"{len(lat)} of {len(triggers[way])} heard"
            if way == "game":
                verdict = ("ok" if med <= 30 and not lost else "MISSED") + ", " + verdict
            rows.append((label, cell, verdict))
            medians[way] = med
        if "game" in medians and "paplay" in medians:
            rows.append(("  game less paplay, ms", "%+.1f" % (medians["game"] - medians["paplay"]), "-"))
        for label, cell, verdict in rows:
            goal = "<= 30 at the median" if label.startswith("cue") else "-"
            print("%-44s %22s %22s  %-20s %s" % (label, cell, "-", goal, verdict))
        print("Cue latency: a private PulseAudio null sink recorded with 20 ms buffers; %d cues each way." % count)
    finally:
        for p in reversed(procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(3)
                except subprocess.TimeoutExpired:
                    p.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
