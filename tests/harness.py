"""What the Python tests share: a timed log, the processes a test starts (a
private Xvfb, D-Bus session bus and openbox, servers, the game), X input,
screenshots and pictures through ImageMagick, and waiting.

The tests import it by name: ctest runs them with tests/ on PYTHONPATH.
"""

import atexit
import contextlib
import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

TITLE = "Tavelkorns game"
_T0 = time.monotonic()


def log(text):
    """Prints with the seconds since the start, so a slow step shows in the log."""
    print(f"[{time.monotonic() - _T0:6.2f}s] {text}", flush=True)


class Failure(Exception):
    """A check that did not hold; its text says what was seen."""


def check(condition, text):
    if not condition:
        raise Failure(text)


def run(args, timeout=20, **kw):
    """A helper program run to its end; its output, a failure if it fails."""
    return subprocess.run(args, timeout=timeout, check=True, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, **kw)


# --- processes ----------------------------------------------------------------

PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
_libc = ctypes.CDLL(None, use_errno=True)
_ALL = []   # every Processes made, for the watchdog


def _die_with_the_test():
    # should the test be killed outright, its children follow (TERM: Xvfb
    # still removes its lock files)
    _libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)


class Processes:
    """What a test starts. Each child gets a process group of its own, dies
    with the test, and writes its output to NAME.log in the work folder.

    The test is a subreaper, so whatever the children start and leave behind
    (the D-Bus session starts the accessibility bus launcher, which starts a
    bus daemon and the registry) is handed back to it and stopped at the end.
    """

    def __init__(self, workdir):
        self.workdir = workdir
        self.children = []
        self.lock = threading.Lock()
        _libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        _ALL.append(self)

    def log_path(self, name):
        return os.path.join(self.workdir, name + ".log")

    def start(self, name, argv, **kw):
        """Starts argv; unless told otherwise its output goes to NAME.log."""
        if "stdout" not in kw or "stderr" not in kw:
            out = open(self.log_path(name), "ab")
            kw.setdefault("stdout", out)
            kw.setdefault("stderr", out)
        kw.setdefault("stdin", subprocess.DEVNULL)
        child = subprocess.Popen(argv, start_new_session=True, preexec_fn=_die_with_the_test, **kw)
        with self.lock:
            self.children.append((name, child))
        return child

    def child(self, name):
        """The last child started under that name."""
        return next(child for n, child in reversed(self.children) if n == name)

    def output(self, name, tail=3000):
        """The end of what NAME wrote to its log."""
        try:
            with open(self.log_path(name), errors="replace") as f:
                return f.read()[-tail:]
        except OSError:
            return ""

    def stop_all(self):
        """Stops the children, newest first (a stopped one is woken first):
        TERM, a grace, then KILL; then whatever was handed to the test."""
        with self.lock:
            children, self.children = list(reversed(self.children)), []
        for _, child in children:
            _stop_group(child)
        for pid in _adopted():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            try:
                pid, _ = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                break
            if pid == 0:
                time.sleep(0.05)


def _stop_group(child):
    for sig, grace in ((signal.SIGTERM, 3), (signal.SIGKILL, 3)):
        try:
            os.killpg(child.pid, signal.SIGCONT)
            os.killpg(child.pid, sig)
        except ProcessLookupError:
            return
        try:
            child.wait(timeout=grace)
            os.killpg(child.pid, signal.SIGKILL)   # the group may outlive its leader
        except ProcessLookupError:
            return
        except subprocess.TimeoutExpired:
            continue
        return


def _adopted():
    """Processes whose parent is now this test (orphans handed to it)."""
    me, found = os.getpid(), []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        fields = stat[stat.rfind(")") + 2:].split()
        if int(fields[1]) == me and fields[0] != "Z":
            found.append(int(entry))
    return found


def first_line(fd, what, child, log_text, seconds=30):
    """The first line a child writes on a pipe (it then closes it)."""
    deadline, data = time.monotonic() + seconds, b""
    try:
        while b"\n" not in data:
            left = deadline - time.monotonic()
            check(left > 0 and child.poll() is None, f"{what} did not start: {log_text()}")
            if select.select([fd], [], [], min(left, 0.5))[0]:
                part = os.read(fd, 4096)
                check(part, f"{what} ended before saying anything: {log_text()}")
                data += part
    finally:
        os.close(fd)
    return data.split(b"\n", 1)[0].decode().strip()


def private_env(**extra):
    """This environment without what would lead a child to the desktop the
    test runs in (its display, buses, sound server, Qt settings)."""
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("QT_", "WAYLAND_", "DBUS_SESSION_BUS_"))
           and k not in ("DISPLAY", "XAUTHORITY", "AT_SPI_BUS_ADDRESS", "PULSE_SERVER", "XDG_CONFIG_HOME")}
    # the game keeps its zoom there: a folder of the test's own, empty at
    # first, so that the game starts at 100 % whatever the tester keeps
    env["XDG_CONFIG_HOME"] = _config_home()
    env.update(extra)
    return env


_CONFIG_HOME = []


def _config_home():
    if not _CONFIG_HOME:
        folder = tempfile.mkdtemp(prefix="tavelkorn-config-")
        atexit.register(shutil.rmtree, folder, True)
        _CONFIG_HOME.append(folder)
    return _CONFIG_HOME[0]


def start_xvfb(procs, size=(1024, 768)):
    """A private X server at 96 dpi on a free display; its name (":N")."""
    read_end, write_end = os.pipe()
    xvfb = procs.start("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size[0]}x{size[1]}x24",
                                "-dpi", "96", "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,))
    os.close(write_end)
    return ":" + first_line(read_end, "Xvfb", xvfb, lambda: procs.output("xvfb"))


def start_session_bus(procs, env):
    """A private D-Bus session bus; its address."""
    read_end, write_end = os.pipe()
    bus = procs.start("dbus", ["dbus-daemon", "--session", "--nofork", "--nosyslog",
                               f"--address=unix:path={os.path.join(procs.workdir, 'bus')}",
                               f"--print-address={write_end}"], env=env, pass_fds=(write_end,))
    os.close(write_end)
    return first_line(read_end, "dbus-daemon", bus, lambda: procs.output("dbus"))


# The game with Qt's accessibility bridge on, whatever the desktop says.
ACCESSIBLE_GAME = dict(QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")


def start_accessible_desktop(procs, **extra):
    """An X server and a D-Bus session bus, which starts the accessibility bus
    and its registry on demand, on this display; a runtime folder of their
    own; the pointer kept off the game's window (a hover writes its status
    line). The environment to start the rest in."""
    runtime = os.path.join(procs.workdir, "runtime")
    os.mkdir(runtime, 0o700)
    env = private_env(XDG_RUNTIME_DIR=runtime, **extra)
    env["DISPLAY"] = start_xvfb(procs)
    env["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(procs, env)
    run(["xdotool", "mousemove", "0", "0"], env=env)
    return env


def start_openbox(procs, env):
    """Starts openbox and returns once it has finished starting. Its root
    properties come early in its start-up, and a window mapped between them
    and its event loop can be left unmapped for good (seen three times in some
    four hundred starts on a loaded machine: the game's window unframed and
    unmapped, the game idle). A window mapped before openbox starts is one it
    takes over at the end of its start-up, so the game is started only once
    such a probe is among openbox's clients."""
    from Xlib import X, display as xdisplay

    home = os.path.join(procs.workdir, "home")
    os.makedirs(home, exist_ok=True)
    xd = xdisplay.Display(env["DISPLAY"])
    try:
        root = xd.screen().root
        probe = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        probe.map()
        xd.sync()
        wm = procs.start("openbox", ["openbox", "--sm-disable"], env=dict(env, HOME=home))
        clients = xd.intern_atom("_NET_CLIENT_LIST")
        deadline = time.monotonic() + 20
        while True:
            listed = root.get_full_property(clients, X.AnyPropertyType)
            if listed is not None and probe.id in listed.value:
                break
            check(time.monotonic() < deadline and wm.poll() is None,
                  "openbox did not come up: " + procs.output("openbox"))
            time.sleep(0.05)
        probe.destroy()
        xd.sync()
    finally:
        xd.close()


def start_game(procs, game, env, name="game"):
    """The game in a folder of its own, WORKDIR/NAME (empty unless the test
    put sound files there: silent); its output goes to NAME.log."""
    folder = os.path.join(procs.workdir, name)
    os.makedirs(folder, exist_ok=True)
    return procs.start(name, [game], cwd=folder, env=env)


@contextlib.contextmanager
def told_on_failure(procs, proc, name="game"):
    """On the way out through a failure: whether the game had ended, and
    what it wrote."""
    try:
        yield
    except BaseException:
        if proc.poll() is not None:
            print(f"--- the game had ended, status {proc.returncode} ---")
        said = procs.output(name, 4000)
        if said:
            print(f"--- the game's output ---\n{said}")
        raise


def ended(proc, seconds, after, report=lambda: ""):
    """The status of a child that is to end within that many seconds."""
    try:
        return proc.wait(seconds)
    except subprocess.TimeoutExpired:
        raise Failure(f"the game did not end within {seconds} s of {after}" + report())


def threads_of(proc):
    """Where a process that does not end is, thread by thread, when gdb is there."""
    if not shutil.which("gdb"):
        return ""
    try:
        out = subprocess.run(["gdb", "-batch", "-nx", "-p", str(proc.pid), "-ex", "thread apply all bt 30"],
                             capture_output=True, text=True, timeout=60).stdout
    except subprocess.TimeoutExpired:
        return "\n(gdb did not answer within 60 s)"
    return "\n--- its threads ---\n" + "\n".join(
        line for line in out.splitlines() if line.startswith(("Thread ", "#")))


# --- windows and X input ----------------------------------------------------------

def visible_windows(env, title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=10)
    return [int(w) for w in found.stdout.split()]


def find_window(env, title=TITLE, timeout=10):
    """The one visible window of that title (Qt's unmapped client leader
    window carries the title too)."""
    deadline = time.monotonic() + timeout
    while True:
        ids = visible_windows(env, title)
        if ids:
            check(len(ids) == 1, f"more than one visible window is called {title!r}: {ids}")
            return ids[0]
        check(time.monotonic() < deadline, f"no visible window called {title!r} within {timeout} s")
        time.sleep(0.1)


def gone(env, title, timeout=5):
    """Whether no window of that title is visible within the time."""
    deadline = time.monotonic() + timeout
    while visible_windows(env, title):
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)
    return True


class Framed:
    """A top-level window under a window manager, read through Xlib."""

    def __init__(self, xd, wid):
        self.xd, self.wid = xd, wid
        self.window = xd.create_resource_object("window", wid)

    def atoms(self, name):
        from Xlib import X
        prop = self.window.get_full_property(self.xd.intern_atom(name), X.AnyPropertyType)
        return [self.xd.get_atom_name(a) for a in prop.value] if prop else []

    def cardinals(self, name):
        from Xlib import X
        prop = self.window.get_full_property(self.xd.intern_atom(name), X.AnyPropertyType)
        return list(prop.value) if prop else []

    def outer(self):
        """The window with its frame: x, y, width, height."""
        geometry = self.window.get_geometry()
        at = self.window.translate_coords(self.xd.screen().root, 0, 0)
        left, right, top, bottom = (self.cardinals("_NET_FRAME_EXTENTS") + [0, 0, 0, 0])[:4]
        return (-at.x - left, -at.y - top, geometry.width + left + right, geometry.height + top + bottom)

    def client_origin(self):
        at = self.window.translate_coords(self.xd.screen().root, 0, 0)
        return (-at.x, -at.y)

    def placed(self, screen, what, timeout=10):
        """Waits until the window manager has framed the window and it sits,
        frame included, centred (within 1 px) along each way it fits the
        screen and at the top or left edge along a way it does not; its
        outer geometry."""
        deadline = time.monotonic() + timeout
        while True:
            x, y, w, h = self.outer()
            want = tuple(room / 2 - length / 2 if length <= room else 0 for room, length in zip(screen, (w, h)))
            if self.cardinals("_NET_FRAME_EXTENTS") and abs(x - want[0]) <= 1 and abs(y - want[1]) <= 1:
                log(f"{what}: outer {w}x{h} at {x},{y}, belongs at {want[0]},{want[1]}")
                return (x, y, w, h)
            check(time.monotonic() < deadline,
                  f"{what}: outer {w}x{h} at {x},{y} on a {screen[0]}x{screen[1]} screen "
                  f"(frame {self.cardinals('_NET_FRAME_EXTENTS')}); it belongs at {want[0]},{want[1]}")
            time.sleep(0.1)


def keys(env, wid, *names):
    """Real key presses, after giving the window the keyboard (as a window
    manager would when it is clicked or raised)."""
    run(["xdotool", "windowfocus", "--sync", str(wid)], env=env)
    run(["xdotool", "key", "--clearmodifiers", "--delay", "60", *names], env=env)


def click(env, x, y, rest):
    """A real button press and release at screen (x, y); then the pointer
    rests at `rest`."""
    run(["xdotool", "mousemove", str(x), str(y), "click", "1", "mousemove", str(rest[0]), str(rest[1])],
        env=env)


def ask_to_close(display, wid):
    """Sends the window WM_DELETE_WINDOW, as a window manager's close does."""
    from Xlib import X, display as xdisplay, protocol

    xd = xdisplay.Display(display)
    try:
        window = xd.create_resource_object("window", wid)
        protocols, delete = xd.intern_atom("WM_PROTOCOLS"), xd.intern_atom("WM_DELETE_WINDOW")
        window.send_event(protocol.event.ClientMessage(window=window, client_type=protocols,
                                                       data=(32, [delete, X.CurrentTime, 0, 0, 0])),
                          event_mask=X.NoEventMask)
        # a round trip: the server may drop the last requests of a client that
        # hangs up at once, and a lost close request is no fault of the game
        xd.sync()
    finally:
        xd.close()


# --- pictures ---------------------------------------------------------------------

class Image:
    """An 8-bit RGB picture as ImageMagick writes it to a PPM."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @staticmethod
    def from_ppm(data):
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
        check(header, f"not an 8-bit PPM: {data[:20]!r}")
        w, h = int(header.group(1)), int(header.group(2))
        return Image(w, h, data[header.end():header.end() + 3 * w * h])

    def crop(self, x, y, w, h):
        check(0 <= x and 0 <= y and x + w <= self.width and y + h <= self.height,
              f"crop {w}x{h}+{x}+{y} is outside the {self.width}x{self.height} picture")
        rows = [self.rgb[3 * ((y + j) * self.width + x):3 * ((y + j) * self.width + x + w)]
                for j in range(h)]
        return Image(w, h, b"".join(rows))

    def save(self, path):
        run(["convert", "ppm:-", path], input=b"P6\n%d %d\n255\n" % (self.width, self.height) + self.rgb)


def load_picture(path):
    check(os.path.isfile(path), f"missing picture {path} (build the project first)")
    return Image.from_ppm(run(["convert", path, "-depth", "8", "ppm:-"]).stdout)


def screenshot(env):
    return Image.from_ppm(run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=env).stdout)


def difference(a, b):
    """Mean absolute channel difference, and the share of pixels off by more than 24."""
    check((a.width, a.height) == (b.width, b.height), "comparing pictures of different sizes")
    total, off = 0, 0
    ra, rb = a.rgb, b.rgb
    for i in range(0, len(ra), 3):
        d0, d1, d2 = abs(ra[i] - rb[i]), abs(ra[i + 1] - rb[i + 1]), abs(ra[i + 2] - rb[i + 2])
        total += d0 + d1 + d2
        if max(d0, d1, d2) > 24:
            off += 1
    n = a.width * a.height
    return total / (3 * n), off / n


FAILURE_SHOTS = []   # (name, Image): saved by run_test when the test fails


def keep_shot(what, shot):
    FAILURE_SHOTS.append((re.sub(r"\W+", "-", what).strip("-"), shot))


# --- waiting ----------------------------------------------------------------------

def wait_for(what, probe, seconds, interval=0.1):
    """Calls probe() until it gives something true, and gives that; a failure
    naming what after the wait. An error in probe counts as not yet (what
    it reads may change while it is read), and is told at the end."""
    deadline, last_error = time.monotonic() + seconds, None
    while True:
        try:
            value = probe()
            if value:
                return value
        except Failure:
            raise
        except Exception as e:
            last_error = e
        if time.monotonic() > deadline:
            raise Failure(f"gave up waiting for {what} ({seconds} s)"
                          + (f" (last error: {last_error})" if last_error else ""))
        time.sleep(interval)


def wait_for_screen(env, what, accept, timeout):
    """Screenshots until accept(shot) gives something other than None; the
    shot and that. The last shot is kept when it does not come."""
    deadline = time.monotonic() + timeout
    while True:
        shot = screenshot(env)
        result = accept(shot)
        if result is not None:
            return shot, result
        if time.monotonic() > deadline:
            keep_shot(what, shot)
            raise Failure(f"{what}: not seen within {timeout} s")
        time.sleep(0.25)


# --- the run ----------------------------------------------------------------------

def run_test(main, *args, seconds, shots="failure"):
    """Runs main(*args) as the whole test: a signal or a run longer than
    `seconds` ends it as a failure, with every child stopped; on a failure the
    kept screenshots go to ./SHOTS/ and the exit status is 1."""
    def stopped(signum, _frame):
        raise SystemExit(f"stopped by signal {signum}")

    def watchdog():
        # a thread: the main one may be stuck in a call that no signal ends
        print(f"FAILED: the whole test took more than {seconds} s", flush=True)
        for procs in _ALL:
            procs.stop_all()
        os._exit(1)

    for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(s, stopped)
    timer = threading.Timer(seconds, watchdog)
    timer.daemon = True
    timer.start()
    try:
        main(*args)
    except Failure as failure:
        print(f"FAILED: {failure}", flush=True)
        if FAILURE_SHOTS:
            os.makedirs(shots, exist_ok=True)
            for name, shot in FAILURE_SHOTS:
                path = os.path.abspath(os.path.join(shots, name + ".png"))
                shot.save(path)
                print(f"screenshot: {path}")
        sys.exit(1)
    finally:
        timer.cancel()
        for procs in _ALL:
            procs.stop_all()
    log("passed")
