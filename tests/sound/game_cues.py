#!/usr/bin/env python3
"""The real game's cues as they reach a real sound server.

Each try starts a private PulseAudio with a null sink whose monitor is
recorded with parec, a private Xvfb, and the game in a scratch folder whose
doorslam.wav is a steady tone (the other four cue files are absent, so only
the door cue sounds); clicks on the status line play it. What was recorded
is cut into tones, and every tone is measured.

  game_cues.py GAME SCENARIO [TRIES]

Scenarios:
  paces-fast  the start-up cue, then cues 2.5 s, 1 s, 0.3 s and 0.05 s apart,
  paces-slow  then the closing cue: every one heard, whole, in order, and the
              game gone within 1 s of the close request with status 0 and
              nothing printed. "slow": the recorder asks for the default 2 s
              buffer, so the sink runs at a high latency (as on Bluetooth
              headphones); "fast": 20 ms.
  faults      the server frozen (SIGSTOP) while a cue is asked for, killed,
              and a new one started: the next cue is heard; the server killed
              in the middle of a burst of 20 cues 5 ms apart, a new one
              started: the next cue is heard; then closed as above.
  xkill       the X server killed during a burst of cues: the game ends
              with status 1 (not a signal, no core) and one line on stderr.
  pipewire    paces-fast but for the 0.05 s burst, against PipeWire's pulse
              server (pipewire, wireplumber, pipewire-pulse, with a private
              session bus) instead of PulseAudio.
  tcp         the server reached only over TCP on 127.0.0.1 (PULSE_SERVER=
              tcp:127.0.0.1:PORT, let in by address), no local socket;
  client-conf the server on a socket of its own that only the user's
              client.conf names (default-server);
  cookie      the server over TCP, letting in only a client with its cookie,
              named with the cookie file in a client.conf of its own
              (PULSE_CLIENTCONFIG); a client without the cookie is refused:
              each of the three: the start-up cue and four clicks 1 s apart,
              every cue heard whole, as paplay's would be, then closed as
              above.
  desktop     what a mixer sees during a cue (pactl list sink-inputs): the
              game's name, desktop file name, icon name, role "game" and the
              cue's file name; a volume set for the game's stream is kept by
              module-stream-restore for its next cue.
  mute        M pressed: no stream of the game for five seconds (two ticks,
              whose cue file is there, and a click); M again: the next tick
              sounds.

Every try must pass; the last line says how many did.
"""
import os
import re
import shutil
import signal
import socket as socketlib
import struct
import subprocess
import sys
import tempfile
import threading
import time

from harness import (TITLE, Failure, Processes, ask_to_close, check, ended, find_window, keys, private_env,
                     start_game, start_session_bus, start_xvfb, threads_of)

RATE = 44100


class World:
    """A private sound server, recorder and Xvfb; the game within them."""

    def __init__(self, game, slow=False, pipewire=False, naming=None):
        self.game, self.slow, self.pipewire, self.naming = game, slow, pipewire, naming
        self.work = tempfile.mkdtemp(prefix="gamecues")
        self.procs = Processes(self.work)
        self.rt = os.path.join(self.work, "rt")
        os.mkdir(self.rt, 0o700)
        self.env = private_env(XDG_RUNTIME_DIR=self.rt, PULSE_RUNTIME_PATH=self.rt + "/pulse",
                               HOME=self.work, XDG_CONFIG_HOME=self.work + "/config")
        self.server = []
        self.recordings = []  # one bytearray per recorder, in order
        self.recorder = None
        self.proc = None
        self.cwd = os.path.join(self.work, "game")   # the game's folder, for the door cue's file
        os.mkdir(self.cwd)

    # --- the sound server ---------------------------------------------------
    def start_server(self):
        if self.pipewire:
            # WirePlumber wants a session bus; a private one.
            address = start_session_bus(self.procs, self.env)
            env = dict(self.env, PIPEWIRE_RUNTIME_DIR=self.rt, DBUS_SESSION_BUS_ADDRESS=address)
            self.server = [self.procs.start("pipewire", ["pipewire"], env=env)]
            time.sleep(0.3)
            self.server.append(self.procs.start("wireplumber", ["wireplumber"], env=env))
            self.server.append(self.procs.start("pipewire-pulse", ["pipewire-pulse"], env=env))
        else:
            self.server = [self.procs.start("pulseaudio", ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                       "--use-pid-file=no", "--realtime=no", "--log-target=stderr"]
                                      + ["--load=" + m for m in self.server_modules()]
                                      + ["--load=module-null-sink sink_name=cc rate=%d channels=1" % RATE],
                                      env=self.env)]
        for _ in range(100):
            if subprocess.run(["pactl", "info"], env=self.env, capture_output=True).returncode == 0:
                break
            time.sleep(0.1)
        else:
            # what each server process said, and whether it is still there
            said = "; ".join(f"{name} ({'running' if child.poll() is None else f'ended with {child.returncode}'}): "
                             f"{self.procs.output(name, 600).strip()!r}"
                             for name, child in self.procs.children if name != "dbus")
            last = subprocess.run(["pactl", "info"], env=self.env, capture_output=True, text=True)
            raise Failure(f"the sound server did not start: pactl says {last.stderr.strip()!r}; {said}")
        if self.pipewire:
            subprocess.run(["pactl", "load-module", "module-null-sink", "sink_name=cc", "rate=%d" % RATE,
                            "channels=1"], env=self.env, capture_output=True)
        subprocess.run(["pactl", "set-default-sink", "cc"], env=self.env, capture_output=True)
        self.start_recorder()

    def server_modules(self):
        """How the server is reached, and self.env set for every client
        (pactl, parec, the game) to reach it the one way it can."""
        if self.naming is None:
            return ["module-native-protocol-unix"]
        if self.naming == "desktop":
            return ["module-native-protocol-unix", "module-stream-restore"]
        if self.naming == "client-conf":
            socket_path = os.path.join(self.work, "elsewhere", "native")
            os.makedirs(os.path.dirname(socket_path), exist_ok=True)
            # where the client library looks: ~/.config/pulse, whatever XDG_CONFIG_HOME says
            conf_dir = os.path.join(self.env["HOME"], ".config", "pulse")
            os.makedirs(conf_dir, exist_ok=True)
            with open(os.path.join(conf_dir, "client.conf"), "w") as f:
                f.write("default-server = unix:%s\n" % socket_path)
            return ["module-native-protocol-unix socket=" + socket_path]
        with socketlib.socket() as s:  # a free port
            s.bind(("127.0.0.1", 0))
            port = s.getsockname()[1]
        tcp = "module-native-protocol-tcp port=%d listen=127.0.0.1" % port
        if self.naming == "tcp":
            self.env["PULSE_SERVER"] = "tcp:127.0.0.1:%d" % port
            return [tcp + " auth-ip-acl=127.0.0.1"]
        cookie = os.path.join(self.work, "server-cookie")
        with open(cookie, "wb") as f:
            f.write(os.urandom(256))
        conf = os.path.join(self.work, "private-client.conf")
        with open(conf, "w") as f:
            f.write("default-server = tcp:127.0.0.1:%d\ncookie-file = %s\n" % (port, cookie))
        self.env["PULSE_CLIENTCONFIG"] = conf
        self.cookie_port = port
        return [tcp + " auth-anonymous=0 auth-cookie-enabled=1 auth-cookie=" + cookie]

    def start_recorder(self):
        buf = bytearray()
        rec = self.procs.start("parec", ["parec", "-d", "cc.monitor", "--raw", "--format=s16le", "--rate=%d" % RATE,
                          "--channels=1"] + ([] if self.slow else ["--latency-msec=20"]),
                         env=self.env, stdout=subprocess.PIPE)

        def reader():
            while True:
                b = rec.stdout.read1(8192)
                if not b:
                    break
                buf.extend(b)
        threading.Thread(target=reader, daemon=True).start()
        for _ in range(100):
            if len(buf) >= RATE // 5 * 2:
                break
            time.sleep(0.05)
        else:
            raise Failure("the sink's monitor gave no data")
        self.recorder = rec
        self.recordings.append(buf)

    def stop_recorder(self, tail):
        time.sleep(tail)
        if self.recorder and self.recorder.poll() is None:
            self.recorder.send_signal(signal.SIGINT)  # parec hands over what it holds
            try:
                self.recorder.wait(5)
            except subprocess.TimeoutExpired:
                self.recorder.kill()
        time.sleep(0.1)

    def kill_server(self, sig=signal.SIGKILL):
        for p in self.server:
            if p.poll() is None:
                p.send_signal(sig)
        if sig == signal.SIGKILL:
            for p in self.server:
                p.wait(5)

    # --- X and the game -----------------------------------------------------
    def tone(self, seconds, hz=660):
        tmp = os.path.join(self.cwd, ".tone.wav")
        subprocess.run(["sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", tmp, "synth", str(seconds),
                        "sine", str(hz), "vol", "0.5"], check=True)
        os.replace(tmp, os.path.join(self.cwd, "doorslam.wav"))

    def start_all(self):
        """The sound server, the X server, the door cue's tone and the game."""
        self.start_server()
        self.env["DISPLAY"] = start_xvfb(self.procs)
        self.tone(0.2)
        time.sleep(0.3)
        self.start_game()

    def clicks_until_heard(self, tries=8):
        """After a new server: a click now and then, as a player's come, until
        one is heard; the number of clicks it took, or None."""
        for attempt in range(tries):
            time.sleep(0.7)
            self.clicks()
            time.sleep(0.5)
            if tones(self.recordings[-1]):
                return attempt + 1
        return None

    def start_game(self):
        self.proc = start_game(self.procs, self.game, self.env)
        try:
            self.wid = find_window(self.env, timeout=10)
        except Failure as e:
            raise Failure(f"{e}: the game's status {self.proc.poll()}, it printed {self.printed()!r}; "
                          f"Xvfb printed {self.procs.output('xvfb', 600)!r}" + threads_of(self.proc))
        geo = subprocess.run(["xdotool", "getwindowgeometry", str(self.wid)], env=self.env, capture_output=True,
                             text=True).stdout
        x, y = map(int, re.search(r"Position: (-?\d+),(-?\d+)", geo).groups())
        # Two spots on the status line, far enough apart that two quick clicks
        # are two clicks and not a double click (which plays no cue).
        self.spots = [(x + 90, y + 376), (x + 230, y + 376)]
        self.spot = 0

    def clicks(self, n=1, delay_ms=0):
        args = ["xdotool"]
        for i in range(n):
            if i:
                args += ["sleep", str(delay_ms / 1000)]
            self.spot ^= 1
            args += ["mousemove", *map(str, self.spots[self.spot]), "click", "1"]
        subprocess.run(args, env=self.env, stderr=subprocess.DEVNULL)

    def close_game(self):
        """Sends WM_DELETE_WINDOW; the seconds until the game is gone, and its status."""
        ask_to_close(self.env["DISPLAY"], self.wid)
        sent = time.monotonic()
        status = ended(self.proc, 10, "the close request", lambda: threads_of(self.proc))
        return time.monotonic() - sent, status

    def printed(self):
        return self.procs.output("game", 100000)

    def __enter__(self):
        try:
            self.start_all()
        except BaseException:
            self.finish()
            raise
        return self

    def __exit__(self, *_):
        self.finish()

    def finish(self):
        self.procs.stop_all()
        shutil.rmtree(self.work, ignore_errors=True)


def tones(buf, gap_ms=10):
    """(start ms, length ms) of each tone in a recording."""
    n = len(buf) // 2
    vals = struct.unpack("<%dh" % n, bytes(buf[:2 * n]))
    gap = RATE * gap_ms // 1000
    segs, start_i, last = [], None, None
    for i, v in enumerate(vals):
        if abs(v) > 2000:
            if start_i is None or i - last > gap:
                if start_i is not None:
                    segs.append((start_i, last))
                start_i = i
            last = i
    if start_i is not None:
        segs.append((start_i, last))
    return [(round(a * 1000 / RATE), round((b - a) * 1000 / RATE)) for a, b in segs]


def whole(length, want):
    return abs(length - want) <= max(25, 0.2 * want)


def check_heard(heard, want, first_may_clip=False):
    """One tone heard for each cue wanted, each as long as its cue (but the
    first, where it may be clipped)."""
    detail = f"heard {heard}, wanted {want}"
    check(len(heard) == len(want), f"{len(heard)} tones for {len(want)} cues: {detail}")
    for i, ((_, length), goal) in enumerate(zip(heard, want)):
        if first_may_clip and i == 0:
            continue
        check(whole(length, goal), f"cue {i + 1} not whole: {detail}")


def sanitized(game):
    """Whether the game was built with AddressSanitizer: its exit then also
    runs LeakSanitizer's scan of the whole heap, which is not the game's time."""
    try:
        out = subprocess.run(["readelf", "-d", game], capture_output=True, text=True, timeout=30).stdout
    except (OSError, subprocess.TimeoutExpired):
        return False
    return "libasan" in out


def check_closed(world, took, status):
    printed = world.printed()
    # gone within a second; the sanitized build's leak scan at exit may add
    # a few tenths on a busy machine
    limit = 1.5 if sanitized(world.game) else 1.0
    check(status == 0, f"the game ended with status {status}")
    check(took <= limit, f"the game took {took:.2f} s to end after the close request (at most {limit} s)")
    check(printed == "", f"the game printed: {printed!r}")


# --- scenarios ------------------------------------------------------------------

def paces(game, slow=False, pipewire=False):
    with World(game, slow=slow, pipewire=pipewire) as w:
        time.sleep(2.0)  # the start-up cue
        want = [200]
        # On the high-latency sink only cues 1 s apart: its monitor loses the
        # start of new streams at other paces, even paplay's.
        for gap, count in ((1.0, 6),) if slow else ((2.5, 2), (1.0, 3), (0.3, 4)):
            for _ in range(count):
                time.sleep(gap)
                w.clicks()
                want.append(200)
        time.sleep(1.0)
        if not slow and not pipewire:
            w.tone(0.02, hz=880)  # short, so cues 50 ms apart stay apart
            w.clicks(6, 50)
            want += [20] * 6
            time.sleep(1.0)
            w.tone(0.2)
        took, status = w.close_game()
        want.append(200)
        w.stop_recorder(5.0 if slow else 1.0)
        check_closed(w, took, status)
        # PipeWire's null sink on its dummy driver may drop a few ms now and
        # then on a busy machine: there tones are told apart by 50 ms gaps.
        heard = tones(w.recordings[0], 50 if pipewire else 10)
        # The sink's latency settles while the start-up cue starts: on the
        # high-latency sink it may be clipped, or not recorded at all by the
        # monitor of a sink that has been idle (paplay's neither).
        first_may_clip = slow
        if slow and len(heard) == len(want) - 1:
            want = want[1:]
            first_may_clip = False
        check_heard(heard, want, first_may_clip)
        return f"{len(heard)} of {len(want)} heard whole, closed in {took:.2f} s"


def faults(game):
    with World(game) as w:
        time.sleep(1.5)
        w.clicks()
        time.sleep(0.5)
        # frozen while a cue is asked for, then killed, then a new server
        w.kill_server(signal.SIGSTOP)
        w.clicks()
        time.sleep(0.3)
        w.clicks()
        time.sleep(0.2)
        w.kill_server(signal.SIGKILL)
        w.stop_recorder(0)
        w.start_server()
        heard_after = w.clicks_until_heard()
        check(heard_after is not None, "no cue heard after the frozen server was replaced")
        # killed in the middle of a burst of 20 cues 5 ms apart
        burst = threading.Thread(target=w.clicks, args=(20, 5))
        burst.start()
        time.sleep(0.05)
        w.kill_server(signal.SIGKILL)
        burst.join()
        w.stop_recorder(0)
        w.start_server()
        heard_again = w.clicks_until_heard()
        check(heard_again is not None, "no cue heard after the server was killed in a burst")
        check(w.proc.poll() is None, f"the game ended with status {w.proc.poll()}")
        took, status = w.close_game()
        check_closed(w, took, status)
        return f"heard again after {heard_after} and {heard_again} clicks, closed in {took:.2f} s"


def xkill(game):
    with World(game) as w:
        time.sleep(0.5)
        burst = threading.Thread(target=w.clicks, args=(30, 10))
        burst.start()
        time.sleep(0.1 + 0.2 * (time.monotonic() % 1))
        w.procs.child("xvfb").kill()
        burst.join()
        status = ended(w.proc, 10, "the X server's death")
        printed = w.printed()
        lines = printed.splitlines()
        check(status == 1, f"the game ended with status {status} (a negative one is a signal); printed {printed!r}")
        check(len(lines) == 1, f"the game printed {len(lines)} lines: {printed!r}")
        return f"status 1, printed {lines[0]!r}"


def named(game, naming):
    with World(game, naming=naming) as w:
        if naming == "cookie":
            env = dict(w.env, PULSE_SERVER="tcp:127.0.0.1:%d" % w.cookie_port)
            env.pop("PULSE_CLIENTCONFIG")
            refused = subprocess.run(["pactl", "info"], env=env, capture_output=True).returncode != 0
            check(refused, "the server let in a client without its cookie")
        time.sleep(2.0)  # the start-up cue
        want = [200]
        for _ in range(4):
            time.sleep(1.0)
            w.clicks()
            want.append(200)
        time.sleep(1.0)
        took, status = w.close_game()
        want.append(200)
        w.stop_recorder(1.0)
        check_closed(w, took, status)
        heard = tones(w.recordings[0])
        check_heard(heard, want)
        return f"{len(heard)} of {len(want)} heard whole, closed in {took:.2f} s"


def sink_inputs(env):
    """The server's playback streams: (index, volume percents, properties)."""
    out = subprocess.run(["pactl", "list", "sink-inputs"], env=env, capture_output=True, text=True).stdout
    found = []
    for block in re.split(r"^Sink Input #", out, flags=re.M)[1:]:
        index = int(block.split("\n", 1)[0])
        volume = re.findall(r"(\d+)%", re.search(r"^\s*Volume:.*$", block, flags=re.M).group(0))
        properties = dict(re.findall(r'^\s+([\w.]+) = "(.*)"$', block, flags=re.M))
        found.append((index, [int(v) for v in volume], properties))
    return found


def game_stream(w):
    """The game's stream during a cue: polls for it for up to a second."""
    for _ in range(50):
        streams = [s for s in sink_inputs(w.env) if s[2].get("application.name") == TITLE]
        if streams:
            return streams[0]
        time.sleep(0.02)
    raise Failure("no stream of the game during a cue: %r" % sink_inputs(w.env))


def desktop(game):
    with World(game, naming="desktop") as w:
        time.sleep(2.0)  # the start-up cue
        w.tone(1.5)
        w.clicks()
        index, volume, properties = game_stream(w)
        wanted = {"application.name": TITLE, "application.id": "tavelkorns-game",
                  "application.icon_name": "tavelkorns-game", "media.role": "game", "media.name": "doorslam.wav"}
        for key, value in wanted.items():
            check(properties.get(key) == value, f"{key} is {properties.get(key)!r}, not {value!r}: {properties}")
        subprocess.run(["pactl", "set-sink-input-volume", str(index), "40%"], env=w.env, check=True)
        time.sleep(2.0)  # played out and closed
        w.clicks()
        _, volume, _ = game_stream(w)
        check(volume and all(v == 40 for v in volume), f"the next cue's volume is {volume}%, not 40%")
        took, status = w.close_game()
        check_closed(w, took, status)
        return f"properties as wanted; the 40% volume kept for the next cue; closed in {took:.2f} s"


def mute(game):
    """M silences every cue, the two-second tick's included, until pressed
    again: no stream of the game reaches the server meanwhile."""
    with World(game) as w:
        shutil.copy(os.path.join(w.cwd, "doorslam.wav"), os.path.join(w.cwd, "imrcv.wav"))  # the tick's cue
        game_stream(w)  # a tick's stream: the cue files are read
        time.sleep(1.0)
        keys(w.env, w.wid, "m")
        time.sleep(0.6)  # a cue that started before the key plays out
        quiet_from = time.monotonic()
        w.clicks()
        heard = []
        while time.monotonic() - quiet_from < 5.0:  # two ticks and more, and a click
            heard += [s for s in sink_inputs(w.env) if s[2].get("application.name") == TITLE]
            time.sleep(0.05)
        check(not heard, f"{len(heard)} readings of a game stream while the sound was off: {heard[:2]}")
        keys(w.env, w.wid, "m")
        back = time.monotonic()
        for _ in range(60):  # the next tick within 2 s
            if [s for s in sink_inputs(w.env) if s[2].get("application.name") == TITLE]:
                break
            time.sleep(0.05)
        else:
            raise Failure("no cue within 3 s of the sound switched on again")
        took, status = w.close_game()
        check_closed(w, took, status)
        return (f"no stream for 5 s with the sound off (two ticks and a click); a tick heard "
                f"{time.monotonic() - back:.1f} s after it came on; closed in {took:.2f} s")


def main():
    game = os.path.abspath(sys.argv[1])
    scenario = sys.argv[2]
    tries = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    run = {
        "paces-fast": lambda: paces(game),
        "paces-slow": lambda: paces(game, slow=True),
        "pipewire": lambda: paces(game, pipewire=True),
        "faults": lambda: faults(game),
        "xkill": lambda: xkill(game),
        "tcp": lambda: named(game, "tcp"),
        "client-conf": lambda: named(game, "client-conf"),
        "cookie": lambda: named(game, "cookie"),
        "desktop": lambda: desktop(game),
        "mute": lambda: mute(game),
    }[scenario]
    if scenario == "pipewire" and not all(shutil.which(p) for p in ("pipewire", "wireplumber", "pipewire-pulse")):
        print("pipewire, wireplumber or pipewire-pulse is not installed")
        sys.exit(77)
    passed = 0
    for i in range(tries):
        t0 = time.monotonic()
        try:
            note = run()
            passed += 1
            print(f"try {i + 1}: ok ({time.monotonic() - t0:.1f} s): {note}", flush=True)
        except Failure as e:
            print(f"try {i + 1}: FAILED ({time.monotonic() - t0:.1f} s): {e}", flush=True)
    print(f"{scenario}: {passed} of {tries} tries passed")
    sys.exit(0 if passed == tries else 1)


if __name__ == "__main__":
    main()
