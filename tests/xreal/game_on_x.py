#!/usr/bin/env python3
"""The real program on a real X server, worked with real X input.

Starts its own Xvfb on a free display (no window manager), runs the game in an
empty directory (so it is silent), and then, looking only at the screen:

  1. the window maps with a 321 x 384 client area, fixed size, centred;
  2. the board shows the bare wooden background until the first command;
  3. a click on the fix-all eye draws shaded balls, every line settled;
  4. a click on a row arrow and then on a column arrow change the board
     exactly as the rules say (the line turned over, then the settling);
  5. the reward flash is seen changing pictures: the board, read many times
     a second during a flash, shows more than one reward picture;
  6. with no focus mark shown so far, the game goes on from the keyboard: Tab
     shows the mark on the cup, F2 deals, the arrow keys bring the mark to an
     arrow whose Space or Enter turns its line as the rules say, F1 and Escape
     open and close the rules, Ctrl+O, Space and Escape set the options and
     deal;
  7. a close request (WM_DELETE_WINDOW) ends the game with status 0.

With "openbox" as third argument the X server runs a real window manager,
and the test checks instead, from the frames it draws and the properties it
sets: both windows centred as a whole, frame and title bar included (within
1 px), at every showing of the options dialog; the title-bar actions each
window offers and the hints it gives; the dialog's modality; full screen
refused; the dialog's close button starting a new game with its values; the
main window's close button ending the game.

Usage: game_on_x.py GAME PICTURES_DIR [openbox]
On failure the screenshots are saved under ./xreal-failure/.
"""

import ctypes
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from Xlib import X, display as xdisplay, protocol

TITLE = "Tavelkorns game"
CLIENT_W, CLIENT_H = 321, 384
SCREEN_W, SCREEN_H = 1100, 800   # an odd leftover each way: the centre is at a half pixel
BOARD_X, BOARD_Y = 32, 80        # the board inside the client area
CELL = 32
EYE = (288 + 16, 16)             # centre of the fix-all button
WHOLE_TEST_SECONDS = 150

CHILDREN = []                    # (name, Popen) of Xvfb and the game, for cleanup()
FAILURE_SHOTS = []               # (name, Image) saved when a check fails


class Failure(Exception):
    pass


def log(text):
    print(f"[{time.monotonic() - T0:6.2f}s] {text}", flush=True)


def check(condition, text):
    if not condition:
        raise Failure(text)


# --- pictures -----------------------------------------------------------------

class Image:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @staticmethod
    def from_ppm(data):
        # P6, with possible comment lines in the header
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos) + 1
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        pos += 1
        check(fields[0] == b"P6" and fields[3] == b"255", f"not an 8-bit PPM: {fields}")
        w, h = int(fields[1]), int(fields[2])
        return Image(w, h, data[pos:pos + 3 * w * h])

    def crop(self, x, y, w, h):
        check(0 <= x and 0 <= y and x + w <= self.width and y + h <= self.height,
              f"crop {w}x{h}+{x}+{y} is outside the {self.width}x{self.height} picture")
        rows = [self.rgb[3 * ((y + j) * self.width + x):3 * ((y + j) * self.width + x + w)]
                for j in range(h)]
        return Image(w, h, b"".join(rows))

    def save_png(self, path):
        raw = b"".join(b"\x00" + self.rgb[3 * y * self.width:3 * (y + 1) * self.width]
                       for y in range(self.height))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data
                    + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n"
                    + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(raw))
                    + chunk(b"IEND", b""))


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


def run(args, timeout=20, **kw):
    return subprocess.run(args, timeout=timeout, check=True, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, **kw)


def load_picture(path):
    check(os.path.isfile(path), f"missing picture {path} (build the project first)")
    return Image.from_ppm(run(["convert", path, "-depth", "8", "ppm:-"]).stdout)


def screenshot(env):
    return Image.from_ppm(run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=env).stdout)


# --- processes ----------------------------------------------------------------

_libc = ctypes.CDLL(None, use_errno=True)


def die_with_us():
    # PR_SET_PDEATHSIG: should this test be killed outright, its children follow
    _libc.prctl(1, signal.SIGTERM)
    os.setsid()


def start_xvfb(workdir, size=(SCREEN_W, SCREEN_H)):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size[0]}x{size[1]}x24",
         "-dpi", "96", "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), preexec_fn=die_with_us,
        stdout=subprocess.DEVNULL, stderr=open(os.path.join(workdir, "xvfb.log"), "wb"))
    CHILDREN.append(("Xvfb", xvfb))
    os.close(write_end)
    number, deadline = b"", time.monotonic() + 30
    while not number.endswith(b"\n"):
        left = deadline - time.monotonic()
        check(left > 0 and xvfb.poll() is None, "Xvfb did not start: "
              + open(os.path.join(workdir, "xvfb.log"), errors="replace").read()[-2000:])
        ready, _, _ = select.select([read_end], [], [], left)
        if ready:
            part = os.read(read_end, 64)
            check(part, "Xvfb closed its display pipe without a display number")
            number += part
    os.close(read_end)
    return ":" + number.decode().strip()


def stop(name, proc, grace):
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(grace)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait(5)


def cleanup():
    for name, proc in reversed(CHILDREN):
        stop(name, proc, 5)
    CHILDREN.clear()


def find_window(env, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                               env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               timeout=10)
        ids = found.stdout.split()
        if ids:
            check(len(ids) == 1, f"more than one visible window is called {TITLE!r}: {ids}")
            return int(ids[0])
        time.sleep(0.2)
    raise Failure(f"no visible window called {TITLE!r} within {timeout} s")


def window_info(env, wid):
    text = run(["xwininfo", "-id", str(wid)], env=env).stdout.decode()
    get = lambda key: re.search(rf"^\s*{key}:\s*(\S+)", text, re.M).group(1)
    return {"x": int(get("Absolute upper-left X")), "y": int(get("Absolute upper-left Y")),
            "w": int(get("Width")), "h": int(get("Height")), "map": get("Map State")}


def click(env, x, y, rest):
    """A real button press and release at screen (x, y); then the pointer rests
    at `rest`, where hovering draws nothing over the board."""
    run(["xdotool", "mousemove", str(x), str(y), "click", "1", "mousemove", str(rest[0]), str(rest[1])],
        env=env)


# --- the board as seen on screen ----------------------------------------------

class Board:
    """Reads the 8 x 8 balls off a screenshot by matching each cell's middle
    against the white, black and gray ball pictures."""

    MARGIN = 6   # keeps clear of the one-pixel hover guides at the cell edges

    def __init__(self, pictures):
        m, s = self.MARGIN, CELL - 2 * self.MARGIN
        self.balls = {colour: load_picture(os.path.join(pictures, "list1", f"{name}.png")).crop(m, m, s, s)
                      for colour, name in (("W", "white"), ("B", "black"), ("G", "gray"))}

    def read(self, shot, origin):
        """grid[r][c] is 'W', 'B', 'G', or None for a cell showing no ball."""
        m, s = self.MARGIN, CELL - 2 * self.MARGIN
        grid = []
        for r in range(8):
            row = []
            for c in range(8):
                patch = shot.crop(origin[0] + BOARD_X + CELL * c + m, origin[1] + BOARD_Y + CELL * r + m, s, s)
                scores = sorted((difference(patch, ball)[0], colour) for colour, ball in self.balls.items())
                row.append(scores[0][1] if scores[0][0] <= 12 else None)
            grid.append(row)
        return grid


def show(grid):
    return "\n".join("    " + " ".join(cell or "?" for cell in row) for row in grid)


# --- the rules, as far as the screen shows them -------------------------------

def settle_line(grid, cells):
    colours = {grid[r][c] for r, c in cells} - {"G"}
    if len(colours) == 1:       # some balls, all of one colour: the line clears
        for r, c in cells:
            grid[r][c] = "G"


def row_cells(r):
    return [(r, c) for c in range(8)]


def column_cells(c):
    return [(r, c) for r in range(8)]


def turned(grid, kind, k):
    """A copy of the board with row or column k (0-based) turned over."""
    g = [row[:] for row in grid]
    for r, c in (row_cells(k) if kind == "row" else column_cells(k)):
        g[r][c] = {"W": "B", "B": "W", "G": "G"}[g[r][c]]
    return g


def after_move(grid, kind, k):
    """The board after turning row or column k over, with the settling: first
    every crossing line once in order, then eight passes of (column j, row j)
    for j = 1..8."""
    g = turned(grid, kind, k)
    crossing = column_cells if kind == "row" else row_cells
    for j in range(8):
        settle_line(g, crossing(j))
    for _ in range(8):
        for j in range(8):
            settle_line(g, column_cells(j))
            settle_line(g, row_cells(j))
    return g


def unsettled_lines(grid):
    lines = [(f"row {r + 1}", row_cells(r)) for r in range(8)] + \
            [(f"column {c + 1}", column_cells(c)) for c in range(8)]
    return [name for name, cells in lines if len({grid[r][c] for r, c in cells} - {"G"}) == 1]


def choose_line(grid, kind):
    """A line whose move shows something: it has balls to turn, it does not
    finish the board; one whose move also clears lines is taken first."""
    best = None
    for k in range(8):
        line = row_cells(k) if kind == "row" else column_cells(k)
        if all(grid[r][c] == "G" for r, c in line):
            continue
        expected = after_move(grid, kind, k)
        if all(cell == "G" for row in expected for cell in row):
            continue
        settles = expected != turned(grid, kind, k)
        if best is None or (settles and not best[2]):
            best = (k, expected, settles)
    check(best is not None, f"no {kind} to turn on this board:\n{show(grid)}")
    return best


# --- the test -----------------------------------------------------------------

def wait_for_screen(env, what, accept, timeout):
    """Screenshots until accept(shot) gives something other than None."""
    deadline = time.monotonic() + timeout
    while True:
        shot = screenshot(env)
        result = accept(shot)
        if result is not None:
            return shot, result
        if time.monotonic() > deadline:
            FAILURE_SHOTS.append((what.replace(" ", "-"), shot))
            raise Failure(f"{what}: not seen within {timeout} s")
        time.sleep(0.25)


def start_openbox(env, workdir):
    """Starts openbox and returns once it has finished starting. Its root
    properties come early in its start-up, and a window mapped between them
    and its event loop can be left unmapped for good (seen three times in some
    four hundred starts on a loaded machine: the game's window unframed and
    unmapped, the game idle). A window mapped before openbox starts is one it
    takes over at the end of its start-up, so the game is started only once
    such a probe is among openbox's clients."""
    home = os.path.join(workdir, "home")
    os.makedirs(home, exist_ok=True)
    xd = xdisplay.Display(env["DISPLAY"])
    try:
        root = xd.screen().root
        probe = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        probe.map()
        xd.sync()
        wm = subprocess.Popen(["openbox", "--sm-disable"], env=dict(env, HOME=home), preexec_fn=die_with_us,
                              stdout=subprocess.DEVNULL, stderr=open(os.path.join(workdir, "openbox.log"), "wb"))
        CHILDREN.append(("openbox", wm))
        clients = xd.intern_atom("_NET_CLIENT_LIST")
        deadline = time.monotonic() + 20
        while True:
            listed = root.get_full_property(clients, X.AnyPropertyType)
            if listed is not None and probe.id in listed.value:
                break
            check(time.monotonic() < deadline and wm.poll() is None, "openbox did not come up: "
                  + open(os.path.join(workdir, "openbox.log"), errors="replace").read()[-2000:])
            time.sleep(0.05)
        probe.destroy()
        xd.sync()
    finally:
        xd.close()


def main(game, pictures, wm):
    workdir = tempfile.mkdtemp(prefix="xreal-")
    try:
        display = start_xvfb(workdir)
        log(f"Xvfb is up on {display}, {SCREEN_W}x{SCREEN_H}")
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "WAYLAND_")) and k not in ("XAUTHORITY",)}
        env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb")
        if wm == "openbox":
            start_openbox(env, workdir)
            log("openbox manages the screen")
        # the pointer starts in the middle of the screen, which would be over the board
        run(["xdotool", "mousemove", "0", "0"], env=env)

        background = load_picture(os.path.join(pictures, "list3", "11.png"))
        board = Board(pictures)

        # an empty working directory: no sound files, no sound
        rundir = os.path.join(workdir, "run")
        runtime = os.path.join(workdir, "runtime")
        os.mkdir(rundir)
        os.mkdir(runtime, 0o700)
        game_env = dict(env, XDG_RUNTIME_DIR=runtime)
        game_log = open(os.path.join(workdir, "game.log"), "wb")
        proc = subprocess.Popen([game], cwd=rundir, env=game_env, preexec_fn=die_with_us,
                                stdin=subprocess.DEVNULL, stdout=game_log, stderr=game_log)
        CHILDREN.append(("game", proc))
        try:
            if wm == "openbox":
                play_framed(env, proc, background, board)
            else:
                play(env, proc, background, board, pictures)
        except BaseException:
            if proc.poll() is not None:
                print(f"--- the game had ended, status {proc.returncode} ---")
            if os.path.getsize(game_log.name):
                print("--- the game's output ---\n" + open(game_log.name, errors="replace").read()[-4000:])
            raise
    finally:
        cleanup()
        shutil.rmtree(workdir, ignore_errors=True)


def play(env, proc, background, board, pictures):
    # 1. The window: mapped, 321 x 384, fixed, centred (no frame without a window manager).
    wid = find_window(env, 30)
    info = window_info(env, wid)
    log(f"window 0x{wid:x}: {info}")
    check(info["map"] == "IsViewable", f"the window is not viewable: {info['map']}")
    check((info["w"], info["h"]) == (CLIENT_W, CLIENT_H),
          f"client area is {info['w']}x{info['h']}, not {CLIENT_W}x{CLIENT_H}")
    centre_x, centre_y = (SCREEN_W - CLIENT_W) / 2, (SCREEN_H - CLIENT_H) / 2
    check(abs(info["x"] - centre_x) <= 0.5 and abs(info["y"] - centre_y) <= 0.5,
          f"the window is at {info['x']},{info['y']}; centred it would be at {centre_x},{centre_y}")
    origin = (info["x"], info["y"])
    status_line = (origin[0] + 160, origin[1] + 376)

    xd = xdisplay.Display(env["DISPLAY"])
    try:
        window = xd.create_resource_object("window", wid)
        hints = window.get_wm_normal_hints()
        check((hints.min_width, hints.min_height, hints.max_width, hints.max_height)
              == (CLIENT_W, CLIENT_H, CLIENT_W, CLIENT_H),
              f"the window does not ask for a fixed {CLIENT_W}x{CLIENT_H}: min "
              f"{hints.min_width}x{hints.min_height}, max {hints.max_width}x{hints.max_height}")
        wm_protocols = xd.intern_atom("WM_PROTOCOLS")
        wm_delete = xd.intern_atom("WM_DELETE_WINDOW")
        check(wm_delete in (window.get_wm_protocols() or []),
              "the window does not take WM_DELETE_WINDOW: a window manager could only kill it")

        # 2. Before any command the board is the bare wooden background.
        def bare(shot):
            mean, off = difference(shot.crop(origin[0] + BOARD_X, origin[1] + BOARD_Y, 256, 256), background)
            return (mean, off) if mean <= 3 and off <= 0.01 else None
        _, (mean, off) = wait_for_screen(env, "bare board before the first command", bare, 15)
        log(f"bare board shown (mean difference {mean:.2f}, {off:.2%} of pixels off)")
        # and it stays bare: the board is dealt but not drawn until a command
        time.sleep(2.5)  # past a tick of the score timer
        mean, off = difference(screenshot(env).crop(origin[0] + BOARD_X, origin[1] + BOARD_Y, 256, 256),
                               background)
        check(mean <= 3 and off <= 0.01, f"the board changed with no command (mean difference {mean:.2f})")

        # 3. The fix-all eye draws the balls, every line settled. After the
        # reward flash the board comes back at the next refresh.
        click(env, origin[0] + EYE[0], origin[1] + EYE[1], status_line)

        def all_balls(shot):
            grid = board.read(shot, origin)
            return grid if all(cell is not None for row in grid for cell in row) else None
        shot, grid = wait_for_screen(env, "balls after fix-all", all_balls, 20)
        # the same twice in a row, so no flash is still running over it
        grid = stable_board(env, board, origin, grid)
        log("after fix-all:\n" + show(grid))
        check(not unsettled_lines(grid), "fix-all left lines of one colour: "
              + ", ".join(unsettled_lines(grid)) + "\n" + show(grid))
        for r in range(8):
            for c in range(8):
                if grid[r][c] == "G":
                    check(all(grid[r][i] == "G" for i in range(8)) or all(grid[i][c] == "G" for i in range(8)),
                          f"a gray ball at column {c + 1}, row {r + 1} outside any cleared line "
                          f"of a two-colour deal:\n{show(grid)}")
        check(any(cell != "G" for row in grid for cell in row), "fix-all cleared the whole first deal")

        # 4. A row through its left arrow, then a column through its bottom arrow.
        for kind in ("row", "column"):
            k, expected, settles = choose_line(grid, kind)
            if kind == "row":
                at = (origin[0] + 16, origin[1] + BOARD_Y + CELL * k + 16)
            else:
                at = (origin[0] + BOARD_X + CELL * k + 16, origin[1] + 336 + 16)
            log(f"turning {kind} {k + 1}" + (" (lines clear after it)" if settles else ""))
            before = grid
            click(env, *at, status_line)

            def as_expected(shot):
                seen = board.read(shot, origin)
                return seen if seen == expected else None
            try:
                _, grid = wait_for_screen(env, f"board after turning {kind} {k + 1}", as_expected, 10)
            except Failure:
                seen = board.read(FAILURE_SHOTS[-1][1], origin)
                raise Failure(f"turning {kind} {k + 1} gave a wrong board.\nbefore:\n{show(before)}\n"
                              f"expected:\n{show(expected)}\nseen:\n{show(seen)}")
            log(f"after turning {kind} {k + 1}:\n" + show(grid))

        # 5. The flash is seen: each picture reaches the screen before the next
        # is painted, so reading the board fast enough catches several.
        seen = Flash(pictures).watch_until_several(xd, env, origin, status_line)
        check(len(seen) > 1, f"in 8 flashes the board showed only the reward pictures {sorted(seen)}")
        grid = stable_board(env, board, origin, board.read(screenshot(env), origin))
        # 6. The keyboard: the same game on from keys alone.
        grid = play_by_keys(env, wid, origin, board, grid)

        # 7. A close request ends the game, status 0, within a few seconds.
        check(proc.poll() is None, f"the game ended by itself with status {proc.returncode}")
        event = protocol.event.ClientMessage(window=window, client_type=wm_protocols,
                                             data=(32, [wm_delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        # a round trip: the server may drop the last requests of a client that
        # hangs up at once, and a lost close request is no fault of the game
        xd.sync()
        sent = time.monotonic()
    finally:
        xd.close()
    try:
        status = proc.wait(10)
    except subprocess.TimeoutExpired:
        raise Failure("the game did not end within 10 s of WM_DELETE_WINDOW; "
                      + hang_report(env, proc, wid))
    took = time.monotonic() - sent
    log(f"closed: status {status} after {took:.2f} s")
    check(status == 0, f"the game ended with status {status} after WM_DELETE_WINDOW")
    check(took <= 5, f"the game took {took:.1f} s to end after WM_DELETE_WINDOW")


class Flash:
    """Reads one row of the board, 16 pixels of it, as fast as the X server
    answers, and tells which reward picture (1..10) it shows, if any."""

    ROW = 128
    XS = list(range(8, 256, 16))

    def __init__(self, pictures):
        self.signatures = {}
        for n in range(1, 11):
            picture = load_picture(os.path.join(pictures, "list3", f"{n}.png"))
            self.signatures[n] = [tuple(picture.rgb[3 * (self.ROW * picture.width + x):3 * (self.ROW * picture.width + x) + 3])
                                  for x in self.XS]
        check(len({tuple(v) for v in self.signatures.values()}) == 10,
              "two reward pictures look the same along the sampled row")

    def which(self, data):
        pixels = [(data[4 * x + 2], data[4 * x + 1], data[4 * x]) for x in self.XS]  # BGRX
        for n, signature in self.signatures.items():
            if all(max(abs(a - b) for a, b in zip(p, q)) <= 24 for p, q in zip(pixels, signature)):
                return n
        return None

    def watch(self, xd, env, origin, rest):
        """Clicks the eye and reads the board from before the click until the
        flash has been over for half a second; returns the reward pictures
        seen. Where the pictures are pushed as fast as the X server takes
        them, a whole flash may last a few tens of milliseconds: on a busy
        machine it would be over before a click made by a separate program has
        returned, so the reading starts first."""
        root = xd.screen().root
        x, y = origin[0] + BOARD_X, origin[1] + BOARD_Y + self.ROW
        eye = (origin[0] + EYE[0], origin[1] + EYE[1])
        clicking = subprocess.Popen(["xdotool", "mousemove", str(eye[0]), str(eye[1]), "click", "1",
                                     "mousemove", str(rest[0]), str(rest[1])],
                                    env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        seen, last, reads, started = set(), None, 0, time.monotonic()
        changed = clicked = None
        while True:
            now = time.monotonic()
            if clicked is None and clicking.poll() is not None:
                check(clicking.returncode == 0, f"xdotool failed with status {clicking.returncode}")
                clicked = changed = now
            if clicked is not None and (now - changed >= 0.5 or now - clicked >= 4):
                break
            check(now - started < 20, "xdotool did not click the eye within 20 s")
            shown = self.which(root.get_image(x, y, 256, 1, X.ZPixmap, 0xFFFFFFFF).data)
            reads += 1
            if shown != last:
                changed, last = time.monotonic(), shown
            if shown is not None:
                seen.add(shown)
        log(f"  {reads} reads of the board in {time.monotonic() - started:.2f} s "
            f"(the click took {clicked - started:.2f} s)")
        return seen

    def watch_until_several(self, xd, env, origin, rest, flashes=8):
        """Up to that many flashes, until more than one reward picture has
        been seen; the pictures seen."""
        seen = set()
        for attempt in range(flashes):
            seen |= self.watch(xd, env, origin, rest)
            log(f"flash {attempt + 1}: reward pictures seen so far {sorted(seen)}")
            if len(seen) > 1:
                break
        return seen


# --- under a window manager -----------------------------------------------------

MWM_FUNC = {"resize": 0x2, "move": 0x4, "minimize": 0x8, "maximize": 0x10, "close": 0x20}


class Framed:
    """A top-level window under the window manager, read through Xlib."""

    def __init__(self, xd, wid):
        self.xd, self.wid = xd, wid
        self.window = xd.create_resource_object("window", wid)

    def atoms(self, name):
        prop = self.window.get_full_property(self.xd.intern_atom(name), X.AnyPropertyType)
        return [self.xd.get_atom_name(a) for a in prop.value] if prop else []

    def cardinals(self, name):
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


def wait_centred(framed, what, timeout=10):
    deadline = time.monotonic() + timeout
    while True:
        x, y, w, h = framed.outer()
        want = (SCREEN_W / 2 - w / 2, SCREEN_H / 2 - h / 2)
        if framed.cardinals("_NET_FRAME_EXTENTS") and abs(x - want[0]) <= 1 and abs(y - want[1]) <= 1:
            log(f"{what}: outer {w}x{h} at {x},{y}, centred at {want[0]},{want[1]}")
            return (x, y, w, h)
        if time.monotonic() > deadline:
            raise Failure(f"{what}: outer {w}x{h} at {x},{y} (frame {framed.cardinals('_NET_FRAME_EXTENTS')}); "
                          f"centred as a whole it would be at {want[0]},{want[1]}")
        time.sleep(0.1)


def check_title_bar(framed, what, offered, withheld, hinted):
    """What the window manager allows (_NET_WM_ALLOWED_ACTIONS) and what the
    window asks for (_MOTIF_WM_HINTS functions)."""
    actions = framed.atoms("_NET_WM_ALLOWED_ACTIONS")
    for action in offered:
        check(f"_NET_WM_ACTION_{action}" in actions, f"{what} does not offer {action}: {actions}")
    for action in withheld:
        check(f"_NET_WM_ACTION_{action}" not in actions, f"{what} offers {action}: {actions}")
    motif = framed.cardinals("_MOTIF_WM_HINTS")
    check(len(motif) >= 3 and motif[0] & 1, f"{what} gives no Motif function hints: {motif}")
    functions = {name for name, bit in MWM_FUNC.items() if motif[1] & bit} - {"resize"}
    check(functions == hinted, f"{what} asks for the functions {sorted(functions)}, not {sorted(hinted)}")
    log(f"{what}: offers {[a.replace('_NET_WM_ACTION_', '') for a in actions]}; asks for {sorted(functions)}")


def find_named(env, title, timeout=10):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=10)
        if found.stdout.split():
            return int(found.stdout.split()[0])
        time.sleep(0.1)
    raise Failure(f"no visible window called {title!r} within {timeout} s")


def gone(env, title, timeout=5):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=10)
        if not found.stdout.split():
            return True
        time.sleep(0.1)
    return False


def refuses_full_screen(framed, what, size):
    """Asks the window manager to make the window full screen, as its title
    bar menu would: the window goes back to its size and place at once."""
    xd = framed.xd
    state = xd.intern_atom("_NET_WM_STATE")
    fullscreen = xd.intern_atom("_NET_WM_STATE_FULLSCREEN")
    xd.screen().root.send_event(protocol.event.ClientMessage(window=framed.window, client_type=state,
                                                             data=(32, [1, fullscreen, 0, 1, 0])),
                                event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    xd.sync()
    time.sleep(0.5)
    wait_centred(framed, f"{what} after a full-screen request")
    check("_NET_WM_STATE_FULLSCREEN" not in framed.atoms("_NET_WM_STATE"),
          f"the {what} stayed full screen: {framed.atoms('_NET_WM_STATE')}")
    geometry = framed.window.get_geometry()
    check((geometry.width, geometry.height) == size,
          f"after a full-screen request the {what} is {geometry.width}x{geometry.height}")


def close_button(outer):
    """Where openbox draws the close button: the right end of the title bar."""
    x, y, w, _ = outer
    return (x + w - 10, y + 10)


def play_framed(env, proc, background, board):
    xd = xdisplay.Display(env["DISPLAY"])
    try:
        main = Framed(xd, find_window(env, 30))
        # 1. Centred as a whole, once the window manager has framed it.
        outer = wait_centred(main, "main window")
        check(outer[2:] != (CLIENT_W, CLIENT_H), "the main window has no frame: is openbox running?")
        origin = main.client_origin()
        status_line = (origin[0] + 160, origin[1] + 376)
        # 2. Its title bar: minimize and close; no maximize, no resize. openbox
        # offers full screen to every normal window and dialog whatever the
        # hints say; the game goes back to its normal state at once.
        check_title_bar(main, "main window", offered=["CLOSE", "MINIMIZE"],
                        withheld=["MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"], hinted={"move", "minimize", "close"})
        refuses_full_screen(main, "main window", (CLIENT_W, CLIENT_H))

        for showing in (1, 2):
            # 3. The options dialog: centred as a whole at every showing, modal,
            # transient for the main window, offering close.
            click(env, origin[0] + 16, origin[1] + 352, status_line)
            dialog = Framed(xd, find_named(env, "Options"))
            outer = wait_centred(dialog, f"options dialog, showing {showing}")
            check(dialog.window.get_wm_transient_for() is not None
                  and dialog.window.get_wm_transient_for().id == main.wid,
                  "the options dialog is not transient for the main window")
            check("_NET_WM_STATE_MODAL" in dialog.atoms("_NET_WM_STATE"),
                  f"the options dialog is not modal: {dialog.atoms('_NET_WM_STATE')}")
            check_title_bar(dialog, "options dialog", offered=["CLOSE"],
                            withheld=["MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"], hinted={"move", "close"})
            if showing == 1:
                refuses_full_screen(dialog, "options dialog", (377, 89))
                # the main window takes no input meanwhile: the eye does nothing
                click(env, origin[0] + EYE[0], origin[1] + EYE[1], status_line)
                time.sleep(1)
                # (the top of the board: the dialog lies over its middle)
                mean, _ = difference(screenshot(env).crop(origin[0] + BOARD_X, origin[1] + BOARD_Y, 256, 40),
                                     background.crop(0, 0, 256, 40))
                check(mean <= 3, "the main window took a click while the options dialog was open")
                # the size button: 8 -> 1
                d = dialog.client_origin()
                click(env, d[0] + 96, d[1] + 64, status_line)
            # 4. Its close button: the dialog goes and a game A of the chosen size starts.
            click(env, *close_button(outer), status_line)
            check(gone(env, "Options"), "the options dialog's close button did not close it")

            def one_cell(shot):
                grid = board.read(shot, origin)
                rest = [grid[r][c] for r in range(8) for c in range(8) if (r, c) != (0, 0)]
                return grid if grid[0][0] is not None and all(cell is None for cell in rest) else None
            _, grid = wait_for_screen(env, "a new one-cell game after the dialog closed", one_cell, 10)
            log(f"dialog closed by its close button: a one-cell game ({grid[0][0]})")

        # 5. The main window's close button ends the game.
        check(proc.poll() is None, f"the game ended by itself with status {proc.returncode}")
        click(env, *close_button(main.outer()), (0, 0))
        sent = time.monotonic()
    finally:
        xd.close()
    try:
        status = proc.wait(10)
    except subprocess.TimeoutExpired:
        raise Failure("the game did not end within 10 s of a click on its close button")
    log(f"closed by its close button: status {status} after {time.monotonic() - sent:.2f} s")
    check(status == 0, f"the game ended with status {status}")
FOCUS_INK = (20, 60, 170)        # the focus mark's colour


def keys(env, wid, *names):
    """Real key presses, after giving the window the keyboard (there is no
    window manager to do it)."""
    run(["xdotool", "windowfocus", "--sync", str(wid)], env=env)
    run(["xdotool", "key", "--clearmodifiers", "--delay", "60", *names], env=env)


def mark_around(shot, origin, rect):
    """Whether the focus mark frames the control at rect (x, y, w, h) of the
    client area: its ink on all four edges, two pixels deep, none inside."""
    x0, y0, w, h = rect
    px = lambda x, y: tuple(shot.crop(origin[0] + x, origin[1] + y, 1, 1).rgb)
    edges = [(x0, y0 + h // 2), (x0 + 1, y0 + h // 2), (x0 + w - 1, y0 + h // 2), (x0 + w // 2, y0),
             (x0 + w // 2, y0 + h - 2)]
    return all(px(x, y) == FOCUS_INK for x, y in edges) and px(x0 + 2, y0 + h // 2) != FOCUS_INK


def ink_anywhere(shot, origin):
    window = shot.crop(origin[0], origin[1], CLIENT_W, CLIENT_H).rgb
    ink = bytes(FOCUS_INK)
    return any(window[i:i + 3] == ink for i in range(0, len(window), 3))


def play_by_keys(env, wid, origin, board, grid):
    """The mouse has played so far, and no focus shows; the first Tab shows it
    on the cup; F2 deals a new game; the arrow keys bring it to a column arrow
    and a row arrow, whose Space and Enter turn their lines as the rules say;
    F1 and Escape open and close the rules; Ctrl+O, a step and Escape set the
    options and deal."""
    shot = screenshot(env)
    check(not ink_anywhere(shot, origin), "a focus mark shows though only the mouse was used")
    keys(env, wid, "Tab")
    _, _ = wait_for_screen(env, "the focus mark on the cup after Tab",
                           lambda s: True if mark_around(s, origin, (0, 48, 32, 32)) else None, 5)
    log("Tab shows the focus on the cup")
    # F2, a new game: all three tries for the two moves that follow
    keys(env, wid, "F2")
    _, dealt = wait_for_screen(env, "a new deal after F2",
                               lambda s: (lambda g: g if g != grid and all(c for row in g for c in row)
                                          else None)(board.read(s, origin)), 10)
    grid = stable_board(env, board, origin, dealt)
    log("F2 dealt a new game:\n" + show(grid))
    # Right to column 1, then along the top to the chosen column
    k, expected, _ = choose_line(grid, "column")
    keys(env, wid, *["Right"] * (k + 1))
    wait_for_screen(env, f"the focus mark on the arrow above column {k + 1}",
                    lambda s: True if mark_around(s, origin, (BOARD_X + CELL * k, 48, 32, 32)) else None, 5)
    keys(env, wid, "space")

    def as_expected(expected):
        def accept(shot):
            seen = board.read(shot, origin)
            return seen if seen == expected else None
        return accept
    _, grid = wait_for_screen(env, f"board after Space on column {k + 1}", as_expected(expected), 10)
    log(f"Space on the arrow above column {k + 1} turned it:\n" + show(grid))
    # Down across the board to the bottom arrow, Left along the bottom to the
    # gear, Up the left side to the chosen row
    r, expected, _ = choose_line(grid, "row")
    keys(env, wid, "Down", *["Left"] * (k + 1), *["Up"] * (8 - r))
    wait_for_screen(env, f"the focus mark on the arrow left of row {r + 1}",
                    lambda s: True if mark_around(s, origin, (0, BOARD_Y + CELL * r, 32, 32)) else None, 5)
    keys(env, wid, "Return")
    _, grid = wait_for_screen(env, f"board after Enter on row {r + 1}", as_expected(expected), 10)
    log(f"Enter on the arrow left of row {r + 1} turned it:\n" + show(grid))

    # The rules panel covers the board; Escape brings the board back.
    keys(env, wid, "F1")
    wait_for_screen(env, "the rules panel over the board after F1",
                    lambda s: True if all(c is None for row in board.read(s, origin) for c in row) else None, 5)
    keys(env, wid, "Escape")
    wait_for_screen(env, "the board back after Escape", as_expected(grid), 5)
    log("F1 opened the rules panel and Escape closed it")

    # The options: a window of its own; Space steps the tries, Escape closes
    # it, and a new game is dealt.
    keys(env, wid, "ctrl+o")
    deadline = time.monotonic() + 10
    while True:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Options$"], env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=10).stdout.split()
        if found:
            break
        check(time.monotonic() < deadline, "no options window after Ctrl+O")
        time.sleep(0.2)
    keys(env, int(found[0]), "space", "Escape")
    deadline = time.monotonic() + 10
    while subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Options$"], env=env,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=10).stdout.split():
        check(time.monotonic() < deadline, "the options window stayed after Escape")
        time.sleep(0.2)
    shot, dealt = wait_for_screen(env, "a new deal after the options",
                                  lambda s: (lambda g: g if g != grid and all(c for row in g for c in row)
                                             else None)(board.read(s, origin)), 10)
    log("Ctrl+O, Space and Escape: options closed, a new game dealt:\n" + show(dealt))
    return dealt


def hang_report(env, proc, wid):
    """What a game that will not end is doing: its window, and its threads'
    stacks when gdb is at hand."""
    shown = subprocess.run(["xwininfo", "-id", str(wid)], env=env, stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, timeout=10)
    state = re.search(rb"Map State:\s*(\S+)", shown.stdout)
    report = "its window is " + (state.group(1).decode() if state else "gone")
    if shutil.which("gdb"):
        stacks = subprocess.run(["gdb", proc.args[0], "-p", str(proc.pid), "-batch", "-nx",
                                 "-ex", "thread apply all bt"],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
        report += "\n--- its threads ---\n" + stacks.stdout.decode(errors="replace")[-12000:]
    return report


def stable_board(env, board, origin, grid):
    deadline = time.monotonic() + 10
    while True:
        time.sleep(0.3)
        shot = screenshot(env)
        again = board.read(shot, origin)
        if again == grid and all(cell is not None for row in grid for cell in row):
            return grid
        if time.monotonic() > deadline:
            FAILURE_SHOTS.append(("board-not-stable", shot))
            raise Failure(f"the board keeps changing:\n{show(grid)}\nthen\n{show(again)}")
        grid = again


def on_signal(signum, _frame):
    raise SystemExit(f"stopped by signal {signum}")


def on_alarm(_signum, _frame):
    raise Failure(f"the whole test took more than {WHOLE_TEST_SECONDS} s")


if __name__ == "__main__":
    T0 = time.monotonic()
    if len(sys.argv) not in (3, 4) or sys.argv[3:] not in ([], ["openbox"]):
        sys.exit(__doc__)
    for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(s, on_signal)
    signal.signal(signal.SIGALRM, on_alarm)
    signal.alarm(WHOLE_TEST_SECONDS)
    try:
        main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), (sys.argv[3:] or [None])[0])
    except Failure as failure:
        print(f"FAILED: {failure}", flush=True)
        if FAILURE_SHOTS:
            os.makedirs("xreal-failure", exist_ok=True)
            for name, shot in FAILURE_SHOTS:
                path = os.path.abspath(os.path.join("xreal-failure", name + ".png"))
                shot.save_png(path)
                print(f"screenshot: {path}")
        sys.exit(1)
    log("passed")
