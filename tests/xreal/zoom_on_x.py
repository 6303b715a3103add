#!/usr/bin/env python3
"""The zoom on a real X server (a private 1920 x 1080 Xvfb) under openbox.

- Ctrl+plus four times from 100 %: a 642 x 768 client area, centred with its
  frame; the settings file says zoom=2.
- That window, hovered over the board, is pixel for pixel the game at 100 %
  on a screen at scale 2 (QT_SCALE_FACTOR=2) hovered alike; and the game at
  150 % the game at 100 % on a screen at scale 1.5. Where they may differ:
  the score line (the score is dealt at random and falls at random).
- Ctrl and the wheel over the board step the zoom down and up again.
- A click on row 3's left arrow at 200 % turns row 3 over.
- A restart comes back at 200 %; a garbage settings file starts at 100 %, with
  at most one line on stderr.

Usage: zoom_on_x.py GAME PICTURES
On failure the screenshots are saved under ./zoom-failure/.
"""

import os
import shutil
import sys
import tempfile
import time

from Xlib import display as xdisplay

from game_screen import CLIENT_H, CLIENT_W, BOARD_X, BOARD_Y, CELL
from harness import (Failure, Framed, Processes, ask_to_close, check, ended, find_window, keep_shot, keys,
                     load_picture, log, private_env, run, run_test, screenshot, start_game, start_openbox,
                     start_xvfb, told_on_failure, wait_for, difference)

SCREEN = (1920, 1080)
SCORE_BAND = (32, 49)   # the score line's rows, in points
HOVER = (BOARD_X + CELL + 16, BOARD_Y + 2 * CELL + 16)   # the board's column 2, row 3


class Game:
    """One run of the game in the test's session, with its own settings folder."""

    def __init__(self, procs, game, env, config, name, **extra):
        self.env, self.name, self.procs = env, name, procs
        runtime = os.path.join(procs.workdir, "runtime-" + name)
        os.mkdir(runtime, 0o700)
        self.proc = start_game(procs, game, dict(env, XDG_CONFIG_HOME=config, XDG_RUNTIME_DIR=runtime, **extra), name)
        self.xd = xdisplay.Display(env["DISPLAY"])
        self.main = Framed(self.xd, find_window(env, timeout=30))

    def client(self):
        g = self.main.window.get_geometry()
        return g.width, g.height

    def wait_size(self, size, what):
        wait_for(f"{what}: a {size[0]}x{size[1]} client area (it is {self.client()})",
                 lambda: self.client() == size, 10)
        self.main.placed(SCREEN, f"{self.name}: {what}")

    def shot(self, scale):
        """The client area, hovered over the board's column 2, row 3."""
        origin = self.main.client_origin()
        run(["xdotool", "mousemove", str(origin[0] + round(HOVER[0] * scale)),
             str(origin[1] + round(HOVER[1] * scale))], env=self.env)
        time.sleep(0.4)
        w, h = self.client()
        return screenshot(self.env).crop(origin[0], origin[1], w, h)

    def close(self):
        run(["xdotool", "mousemove", "0", "0"], env=self.env)
        ask_to_close(self.env["DISPLAY"], self.main.wid)
        status = ended(self.proc, 5, "the close request")
        check(status == 0, f"{self.name}: the game ended with status {status} when closed")
        self.xd.close()
        return self.procs.output(self.name)


def differing_rows(a, b, scale):
    """The rows of the client area (in points) where a and b differ, the
    score line left out."""
    check((a.width, a.height) == (b.width, b.height), f"sizes {a.width}x{a.height} and {b.width}x{b.height}")
    rows = set()
    skip = range(round(SCORE_BAND[0] * scale), round(SCORE_BAND[1] * scale))
    for y in range(a.height):
        if y in skip:
            continue
        i, j = 3 * a.width * y, 3 * a.width * (y + 1)
        if a.rgb[i:j] != b.rgb[i:j]:
            rows.add(int(y / scale))
    return sorted(rows)


def compare(zoomed, scaled, scale, what):
    rows = differing_rows(zoomed, scaled, scale)
    if rows:
        keep_shot(f"{what} zoomed", zoomed)
        keep_shot(f"{what} scaled", scaled)
        raise Failure(f"{what}: the zoomed game and the scaled screen differ on the rows (points) {rows[:20]}")
    log(f"{what}: the same, pixel for pixel, but the score line")


def read_row(shot, pictures, row, scale):
    """The balls of a board row, read at the zoom from the @2x pictures."""
    m, s = 6 * scale, (CELL - 12) * scale
    balls = {c: load_picture(os.path.join(pictures, "list1", f"{n}@2x.png")).crop(m, m, s, s)
             for c, n in (("W", "white"), ("B", "black"), ("G", "gray"))}
    cells = []
    for c in range(8):
        patch = shot.crop((BOARD_X + CELL * c) * scale + m, (BOARD_Y + CELL * (row - 1)) * scale + m, s, s)
        best = min((difference(patch, ball)[0], colour) for colour, ball in balls.items())
        cells.append(best[1] if best[0] <= 12 else "?")
    return "".join(cells)


def main(game, pictures):
    workdir = tempfile.mkdtemp(prefix="zoom-")
    procs = Processes(workdir)
    try:
        env = private_env(DISPLAY=start_xvfb(procs, SCREEN), QT_QPA_PLATFORM="xcb")
        start_openbox(procs, env)
        run(["xdotool", "mousemove", "0", "0"], env=env)
        config = os.path.join(workdir, "config")
        kept = os.path.join(config, "tavelkorns-game", "tavelkorns-game.conf")

        # 100 % -> 200 % by the keys
        first = Game(procs, game, env, config, "first")
        with told_on_failure(procs, first.proc, "first"):
            first.wait_size((CLIENT_W, CLIENT_H), "at start")
            keys(env, first.main.wid, "ctrl+plus", "ctrl+plus", "ctrl+plus", "ctrl+plus")
            first.wait_size((642, 768), "after Ctrl+plus four times")
            with open(kept) as f:
                check("zoom=2" in f.read(), f"the settings file does not keep 200 %: {open(kept).read()!r}")
            zoomed = first.shot(2)
            # Ctrl and the wheel over the board: one step down, one up
            origin = first.main.client_origin()
            run(["xdotool", "mousemove", str(origin[0] + 300), str(origin[1] + 300),
                 "keydown", "ctrl", "click", "5", "keyup", "ctrl"], env=env)
            first.wait_size((round(CLIENT_W * 1.75), CLIENT_H * 7 // 4), "after Ctrl+wheel down")
            run(["xdotool", "keydown", "ctrl", "click", "4", "keyup", "ctrl"], env=env)
            first.wait_size((642, 768), "after Ctrl+wheel up")
            # a new game drawn, then row 3's left arrow clicked
            keys(env, first.main.wid, "F2")
            time.sleep(0.5)
            origin = first.main.client_origin()
            before = read_row(screenshot(env).crop(origin[0], origin[1], 642, 768), pictures, 3, 2)
            run(["xdotool", "mousemove", str(origin[0] + 32), str(origin[1] + (BOARD_Y + 2 * CELL + 16) * 2),
                 "click", "1", "mousemove", "0", "0"], env=env)
            time.sleep(0.5)
            after = read_row(screenshot(env).crop(origin[0], origin[1], 642, 768), pictures, 3, 2)
            flipped = "".join({"W": "B", "B": "W"}.get(c, c) for c in before)
            # each ball turned over, or gray where the move finished a line
            check("?" not in before + after and before != after and
                  all(a == f or a == "G" for a, f in zip(after, flipped)),
                  f"row 3 was {before}, is {after} after its arrow was clicked at 200 %")
            log(f"row 3 at 200 %: {before} -> {after}")
            out = first.close()

        # 100 % on a screen at scale 2
        scaled = Game(procs, game, env, os.path.join(workdir, "config-scaled"), "scaled", QT_SCALE_FACTOR="2")
        with told_on_failure(procs, scaled.proc, "scaled"):
            scaled.wait_size((642, 768), "at 100 % on a screen at scale 2")
            compare(zoomed, scaled.shot(2), 2, "200 % against scale 2")
            scaled.close()

        # a restart comes back at 200 %
        again = Game(procs, game, env, config, "again")
        with told_on_failure(procs, again.proc, "again"):
            again.wait_size((642, 768), "restarted")
            keys(env, again.main.wid, "ctrl+minus", "ctrl+minus")
            again.wait_size((482, 576), "at 150 %")
            at150 = again.shot(1.5)
            again.close()
        scaled = Game(procs, game, env, os.path.join(workdir, "config-scaled"), "scaled15", QT_SCALE_FACTOR="1.5")
        with told_on_failure(procs, scaled.proc, "scaled15"):
            scaled.wait_size((482, 576), "at 100 % on a screen at scale 1.5")
            compare(at150, scaled.shot(1.5), 1.5, "150 % against scale 1.5")
            scaled.close()

        # a garbage settings file: 100 %, at most one line
        with open(kept, "wb") as f:
            f.write(b"\x00\xff[[zoom=\n=1e999\n\x89PNG")
        garbage = Game(procs, game, env, config, "garbage")
        with told_on_failure(procs, garbage.proc, "garbage"):
            garbage.wait_size((CLIENT_W, CLIENT_H), "with a garbage settings file")
            said = [line for line in garbage.close().splitlines() if "XDG_RUNTIME_DIR" not in line]
            check(len(said) <= 1, f"more than one line on stderr for a garbage settings file: {said}")
            log(f"garbage settings: 100 %, said {said}")
        check(out.strip() == "" or len(out.splitlines()) <= 1, f"the first game said: {out}")
    finally:
        procs.stop_all()
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    run_test(main, os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), seconds=110, shots="zoom-failure")
