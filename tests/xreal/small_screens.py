#!/usr/bin/env python3
"""The game's windows on screens large and small, at scales 1, 1.5 and 2,
under a real window manager (openbox).

For each case: a private Xvfb of the case's size and openbox, the game started
with QT_SCALE_FACTOR or on a screen whose Xft.dpi asks for a scale; then, from the frames openbox draws and a screenshot:
  - the main window shows at the case's scale (its client area that many
    times 321 x 384): the asked one where the game fits the screen, lowered
    to the largest quarter step that fits where it does not;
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
import signal
import subprocess
import sys
import tempfile
import time

import game_on_x as gx
from game_on_x import Failure, Framed, check, log
from Xlib import Xatom, display as xdisplay

# (screen, the scale asked for: QT_SCALE_FACTOR or the screen's Xft.dpi, the
# scale the game shows at, the dialog too)
CASES = [
    ((1600, 1000), "1", 1.0, False),
    ((1600, 1000), "1.5", 1.5, False),
    ((1600, 1000), "2", 2.0, False),
    ((1024, 600), "1", 1.0, False),
    ((1024, 600), "1.5", 1.5, False),
    ((1024, 600), "2", 1.5, True),     # 768 px of client area: lowered to 1.5
    ((1024, 600), "192 dpi", 1.5, False),
    ((640, 400), "1", 1.0, False),     # too low even at 1: at the top edge
]
DIALOG_W, DIALOG_H = 377, 89
STATUS_LINE_H = 16                     # the status line: the client area's last 16 rows


def placed(framed, screen, what, timeout=10):
    """Waits until openbox has framed the window and it sits where it
    belongs; its outer geometry."""
    deadline = time.monotonic() + timeout
    while True:
        x, y, w, h = framed.outer()
        framed_yet = bool(framed.cardinals("_NET_FRAME_EXTENTS"))
        want = tuple(round(room / 2 - length / 2) if length <= room else 0
                     for room, length in zip(screen, (w, h)))
        if framed_yet and abs(x - want[0]) <= 1 and abs(y - want[1]) <= 1:
            return (x, y, w, h)
        if time.monotonic() > deadline:
            raise Failure(f"{what}: outer {w}x{h} at {x},{y} on a {screen[0]}x{screen[1]} screen "
                          f"(frame {framed.cardinals('_NET_FRAME_EXTENTS')}); it belongs at {want[0]},{want[1]}")
        time.sleep(0.1)


def run_case(game, workdir, screen, scale, shown_at, dialog, shots):
    name = f"{screen[0]}x{screen[1]} at {scale}"
    display = gx.start_xvfb(workdir, screen)
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("QT_", "WAYLAND_")) and k not in ("XAUTHORITY",)}
    env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb")
    gx.start_openbox(env, workdir)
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
    gx.run(["xdotool", "mousemove", "0", "0"], env=env)
    rundir = os.path.join(workdir, "run")          # no sound files: silent
    runtime = os.path.join(workdir, "runtime")
    os.makedirs(rundir, exist_ok=True)
    os.makedirs(runtime, 0o700, exist_ok=True)
    game_log = open(os.path.join(workdir, "game.log"), "wb")
    proc = subprocess.Popen([game], cwd=rundir, env=dict(game_env, XDG_RUNTIME_DIR=runtime),
                            preexec_fn=gx.die_with_us, stdin=subprocess.DEVNULL,
                            stdout=game_log, stderr=game_log)
    gx.CHILDREN.append(("game", proc))
    xd = xdisplay.Display(display)
    try:
        main = Framed(xd, gx.find_window(env, 30))
        x, y, w, h = placed(main, screen, f"{name}: main window")
        client = main.window.get_geometry()
        want = (round(gx.CLIENT_W * shown_at), round(gx.CLIENT_H * shown_at))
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
        shot = gx.screenshot(env)
        strip = shot.crop(origin[0], bottom - band, client.width, band).rgb
        dark = sum(1 for i in range(0, len(strip), 3) if max(strip[i:i + 3]) < 96)
        white = sum(1 for i in range(0, len(strip), 3) if min(strip[i:i + 3]) > 230)
        if not (dark and white > len(strip) // 6):
            shots.append((name.replace(" ", "-"), shot))
            raise Failure(f"{name}: no text seen on the status line ({dark} dark, {white} white pixels)")
        log(f"{name}: {client.width}x{client.height} (scale {shown_at}), outer {w}x{h} at {x},{y}, "
            f"status line on screen")
        if dialog:
            gx.run(["xdotool", "windowactivate", "--sync", str(main.wid)], env=env)
            gx.run(["xdotool", "key", "--clearmodifiers", "ctrl+o"], env=env)
            options = Framed(xd, gx.find_named(env, "Options"))
            dx, dy, dw, dh = placed(options, screen, f"{name}: options dialog")
            geometry = options.window.get_geometry()
            want = (round(DIALOG_W * shown_at), round(DIALOG_H * shown_at))
            check(abs(geometry.width - want[0]) <= 1 and abs(geometry.height - want[1]) <= 1,
                  f"{name}: the dialog is {geometry.width}x{geometry.height}; at {shown_at} it is "
                  f"{want[0]}x{want[1]}")
            log(f"{name}: options dialog {dw}x{dh} at {dx},{dy}")
        check(proc.poll() is None, f"{name}: the game ended by itself with status {proc.returncode}")
    except BaseException:
        if proc.poll() is not None:
            print(f"--- the game had ended, status {proc.returncode} ---")
        else:
            tree = subprocess.run(["xwininfo", "-root", "-tree"], env=env, stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, timeout=10)
            print("--- the screen's windows ---\n" + tree.stdout.decode(errors="replace")[-3000:])
            clients = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST", "_NET_ACTIVE_WINDOW"], env=env,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=10)
            print("--- openbox's clients ---\n" + clients.stdout.decode(errors="replace"))
            for what in ("openbox", "xvfb"):
                with open(os.path.join(workdir, f"{what}.log"), errors="replace") as f:
                    print(f"--- {what}.log ---\n" + f.read()[-3000:])
            if shutil.which("gdb"):
                stacks = subprocess.run(["gdb", game, "-p", str(proc.pid), "-batch", "-nx",
                                         "-ex", "thread apply all bt"],
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
                print("--- the game's threads ---\n" + stacks.stdout.decode(errors="replace")[-8000:])
        if os.path.getsize(game_log.name):
            print("--- the game's output ---\n" + open(game_log.name, errors="replace").read()[-4000:])
        raise
    finally:
        xd.close()
        gx.cleanup()


def main(game):
    shots = []
    try:
        for screen, scale, shown_at, dialog in CASES:
            workdir = tempfile.mkdtemp(prefix="small-screens-")
            try:
                run_case(game, workdir, screen, scale, shown_at, dialog, shots)
            finally:
                shutil.rmtree(workdir, ignore_errors=True)
    except Failure as failure:
        print(f"FAILED: {failure}", flush=True)
        if shots:
            os.makedirs("small-screens-failure", exist_ok=True)
            for name, shot in shots:
                path = os.path.abspath(os.path.join("small-screens-failure", name + ".png"))
                shot.save_png(path)
                print(f"screenshot: {path}")
        sys.exit(1)


def on_signal(signum, _frame):
    raise SystemExit(f"stopped by signal {signum}")


if __name__ == "__main__":
    gx.T0 = time.monotonic()
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(s, on_signal)
    main(os.path.abspath(sys.argv[1]))
    log("passed")
