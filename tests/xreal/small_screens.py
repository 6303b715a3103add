#!/usr/bin/env python3
"""The game's windows on screens large and small, at scales 1, 1.5 and 2,
under a real window manager (openbox).

For each case: a private Xvfb of the case's size and openbox, the game started
with QT_SCALE_FACTOR or on a screen whose Xft.dpi asks for a scale; then, from the frames openbox draws and a screenshot:
  - the main window shows at the case's scale (its client area that many
    times 321 x 384): the asked one where the game fits the screen; where it
    does not, the game's zoom is lowered to the largest quarter step at which
    it fits with the frame openbox puts round it (the zoom times the screen's
    scale);
  - its frame lies in the screen, centred along each way it fits and at the
    screen's top or left edge along a way it does not: the title bar is on
    the screen;
  - the status line is on the screen and shows its text, unless the game is
    taller than the screen even at 1;
  - on the small screen at 2, the options dialog (Ctrl+O) is placed alike.

Usage: small_screens.py GAME
On failure the screenshots are saved under ./small-screens-failure/.
"""

import os
import shutil
import subprocess
import sys
import tempfile

from Xlib import Xatom, display as xdisplay

from game_screen import CLIENT_H, CLIENT_W
from harness import (Failure, Framed, Processes, check, find_window, keep_shot, log, private_env, run, run_test,
                     screenshot, start_game, start_openbox, start_xvfb, threads_of, told_on_failure)

# (screen, the scale asked for: QT_SCALE_FACTOR or the screen's Xft.dpi, the
# scale the game shows at, the dialog too)
CASES = [
    ((1600, 1000), "1", 1.0, False),
    ((1600, 1000), "1.5", 1.5, False),
    ((1600, 1000), "2", 2.0, False),
    ((1024, 600), "1", 1.0, False),
    ((1024, 600), "1.5", 1.5, False),
    ((1024, 600), "2", "fit", True),   # 768 px of client area: the zoom lowered
    ((1024, 600), "192 dpi", "fit", False),  # openbox's title font at 192 dpi too
    ((640, 400), "1", "fit", False),   # too low at 100 %: the zoom lowered below it
]
DIALOG_W, DIALOG_H = 377, 89
STATUS_LINE_H = 16                     # the status line: the client area's last 16 rows


def run_case(game, screen, scale, shown_at, dialog):
    name = f"{screen[0]}x{screen[1]} at {scale}"
    workdir = tempfile.mkdtemp(prefix="small-screens-")
    procs = Processes(workdir)
    try:
        display = start_xvfb(procs, screen)
        env = private_env(DISPLAY=display, QT_QPA_PLATFORM="xcb")
        start_openbox(procs, env)
        game_env = dict(env)
        if scale.endswith(" dpi"):
            # as a desktop sets it: Xft.dpi among the root window's resources
            xd = xdisplay.Display(display)
            xd.screen().root.change_property(xd.intern_atom("RESOURCE_MANAGER"), Xatom.STRING, 8,
                                             f"Xft.dpi:\t{scale.split()[0]}\n".encode())
            xd.sync()
            xd.close()
        else:
            game_env["QT_SCALE_FACTOR"] = scale
        run(["xdotool", "mousemove", "0", "0"], env=env)
        runtime = os.path.join(workdir, "runtime")
        os.mkdir(runtime, 0o700)
        proc = start_game(procs, game, dict(game_env, XDG_RUNTIME_DIR=runtime))
        with told_on_failure(procs, proc):
            try:
                look(env, proc, name, screen, shown_at, dialog)
            except BaseException:
                if proc.poll() is None:
                    what_the_screen_shows(procs, env, proc)
                raise
    finally:
        procs.stop_all()
        shutil.rmtree(workdir, ignore_errors=True)


def look(env, proc, name, screen, shown_at, dialog):
    xd = xdisplay.Display(env["DISPLAY"])
    try:
        main = Framed(xd, find_window(env, timeout=30))
        x, y, w, h = main.placed(screen, f"{name}: main window")
        client = main.window.get_geometry()
        if shown_at == "fit":
            scale = 2 if name.endswith(" dpi") else float(name.split(" at ")[1])
            shown_at = fitting_scale(screen, main.cardinals("_NET_FRAME_EXTENTS"), scale)
        want = (round(CLIENT_W * shown_at), round(CLIENT_H * shown_at))
        check(abs(client.width - want[0]) <= 1 and abs(client.height - want[1]) <= 1,
              f"{name}: client area {client.width}x{client.height}; at {shown_at} it is {want[0]}x{want[1]}")
        check(x >= 0 and y >= 0, f"{name}: the title bar is off the screen (outer at {x},{y})")
        origin = main.client_origin()
        bottom = origin[1] + client.height
        if h > screen[1]:
            # even at 1 the game is taller than the screen: the title bar is
            # what must stay on it
            log(f"{name}: {client.width}x{client.height}, outer {w}x{h} at {x},{y}: the title bar on screen")
            return
        check(bottom <= screen[1], f"{name}: the status line ends at y {bottom}, below the screen")
        # the status line says "Welcome !": dark text on white along its middle
        band = round(STATUS_LINE_H * shown_at)
        shot = screenshot(env)
        strip = shot.crop(origin[0], bottom - band, client.width, band).rgb
        dark = sum(1 for i in range(0, len(strip), 3) if max(strip[i:i + 3]) < 96)
        white = sum(1 for i in range(0, len(strip), 3) if min(strip[i:i + 3]) > 230)
        if not (dark and white > len(strip) // 6):
            keep_shot(name, shot)
            raise Failure(f"{name}: no text seen on the status line ({dark} dark, {white} white pixels)")
        log(f"{name}: {client.width}x{client.height} (scale {shown_at}), outer {w}x{h} at {x},{y}, "
            f"status line on screen")
        if dialog:
            run(["xdotool", "windowactivate", "--sync", str(main.wid)], env=env)
            run(["xdotool", "key", "--clearmodifiers", "ctrl+o"], env=env)
            options = Framed(xd, find_window(env, "Options"))
            dx, dy, dw, dh = options.placed(screen, f"{name}: options dialog")
            geometry = options.window.get_geometry()
            want = (round(DIALOG_W * shown_at), round(DIALOG_H * shown_at))
            check(abs(geometry.width - want[0]) <= 1 and abs(geometry.height - want[1]) <= 1,
                  f"{name}: the dialog is {geometry.width}x{geometry.height}; at {shown_at} it is "
                  f"{want[0]}x{want[1]}")
            log(f"{name}: options dialog {dw}x{dh} at {dx},{dy}")
        check(proc.poll() is None, f"{name}: the game ended by itself with status {proc.returncode}")
    finally:
        xd.close()


def fitting_scale(screen, frame, scale):
    """The zoom's largest quarter step from 100 % down at which both windows
    fit the screen at that scale with that frame (left, right, top, bottom,
    in the screen's pixels), times the scale."""
    left, right, top, bottom = (list(frame) + [0, 0, 0, 0])[:4]
    zoom = 1.0
    while zoom > 0.5:
        w = round(max(CLIENT_W, DIALOG_W) * zoom) * scale + left + right
        h = round(CLIENT_H * zoom) * scale + top + bottom
        if w <= screen[0] and h <= screen[1]:
            break
        zoom -= 0.25
    log(f"with the frame {frame}, the zoom that fits is {zoom}")
    return zoom * scale


def what_the_screen_shows(procs, env, proc):
    """For a game still running where a check failed: the screen's windows,
    openbox's clients and log, and the game's threads."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, timeout=10)
    print("--- the screen's windows ---\n" + tree.stdout.decode(errors="replace")[-3000:])
    clients = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST", "_NET_ACTIVE_WINDOW"], env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=10)
    print("--- openbox's clients ---\n" + clients.stdout.decode(errors="replace"))
    for what in ("openbox", "xvfb"):
        print(f"--- {what}.log ---\n" + procs.output(what))
    print(threads_of(proc))


def main(game):
    for screen, scale, shown_at, dialog in CASES:
        run_case(game, screen, scale, shown_at, dialog)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    run_test(main, os.path.abspath(sys.argv[1]), seconds=110, shots="small-screens-failure")
