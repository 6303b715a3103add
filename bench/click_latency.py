#!/usr/bin/env python3
"""Click to changed pixels on a real X server: the game on a private Xvfb (no
window manager) at a zoom kept in a settings file of its own; row 1's left
arrow clicked with XTEST, and the time from the release to the first drawing
inside the board that follows it (the X server's DAMAGE events, watched on
the root window). The median of ROUNDS clicks, each after a quiet spell.

Usage: click_latency.py GAME ZOOM [ROUNDS]   (prints "click_ZOOM<TAB>ms")
"""

import os
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay
from Xlib.ext import damage, xtest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from harness import Processes, find_window, private_env, start_xvfb  # noqa: E402

BOARD = (32, 80, 256, 256)  # in points
ARROW = (16, 96)            # row 1's left arrow, in points
QUIET = 0.15                # seconds between clicks


def drawings(xd, timeout):
    """The damage rectangles that come within `timeout`, each with its time."""
    out, deadline = [], time.monotonic() + timeout
    while time.monotonic() < deadline:
        while xd.pending_events():
            e = xd.next_event()
            if type(e).__name__ == "DamageNotify":
                out.append((time.monotonic(), e.area))
        time.sleep(0.0005)
    return out


def main(game, zoom, rounds):
    work = tempfile.mkdtemp(prefix="click-latency-")
    procs = Processes(work)
    try:
        display = start_xvfb(procs, (1920, 1200))
        config = os.path.join(work, "config", "tavelkorns-game")
        os.makedirs(config)
        with open(os.path.join(config, "tavelkorns-game.conf"), "w") as f:
            f.write(f"[General]\nzoom={zoom}\n")
        env = private_env(DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=os.path.join(work, "config"))
        procs.start("game", [game], cwd=work, env=env)
        wid = find_window(env, timeout=30)
        xd = xdisplay.Display(display)
        root = xd.screen().root
        window = xd.create_resource_object("window", wid)
        at = window.translate_coords(root, 0, 0)
        ox, oy = -at.x, -at.y
        s = float(zoom)
        board = (ox + BOARD[0] * s, oy + BOARD[1] * s, BOARD[2] * s, BOARD[3] * s)
        xd.damage_query_version()
        d = root.damage_create(damage.DamageReportRawRectangles)
        xtest.fake_input(xd, X.MotionNotify, root=root, x=int(ox + ARROW[0] * s), y=int(oy + ARROW[1] * s))
        xd.sync()
        drawings(xd, 1.0)
        times = []
        for _ in range(rounds):
            xtest.fake_input(xd, X.ButtonPress, 1)
            xd.sync()
            drawings(xd, 0.05)
            xtest.fake_input(xd, X.ButtonRelease, 1)
            xd.sync()
            start = time.monotonic()
            seen, last = drawings(xd, 0.5), None
            for t, a in seen:
                if (a.x < board[0] + board[2] and a.x + a.width > board[0] and
                        a.y < board[1] + board[3] and a.y + a.height > board[1]):
                    last = t
                    break  # the board's first drawing: a tick may draw it again later
            if last is not None:
                times.append((last - start) * 1000)
            drawings(xd, QUIET)
        xd.damage_destroy(d)
        xd.close()
        times.sort()
        if not times:
            sys.exit("no drawing in the board followed a click")
        print(f"click_{zoom}\t{times[len(times) // 2]:.2f}\tms")
    finally:
        procs.stop_all()
        subprocess.run(["rm", "-rf", work])


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    main(os.path.abspath(sys.argv[1]), sys.argv[2], int(sys.argv[3]) if len(sys.argv) == 4 else 30)
