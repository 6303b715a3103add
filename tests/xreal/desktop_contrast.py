#!/usr/bin/env python3
"""The game follows the desktop's high-contrast switch, read through the
settings portal on the session bus.

On a private Xvfb and a private session bus, a stand-in portal
(fake_portal.py) answers as GNOME's org.gnome.desktop.a11y.interface
high-contrast does:

  1. answering true, the game comes up in the high-contrast look (every
     pixel of its window black, white or gray, the board white);
  2. while it runs, the switch turned off and on again (SettingChanged)
     brings the default look and the high-contrast look back;
  3. answering false, the game comes up in the default look, its bare board
     the build's wooden board pixel for pixel, and stays in it, though it
     did ask the portal.

Usage: desktop_contrast.py GAME PICTURES_DIR
"""

import os
import subprocess
import sys
import tempfile
import time

from game_screen import BOARD_X, BOARD_Y, CLIENT_H, CLIENT_W
from harness import (Processes, check, first_line, find_window, keep_shot, load_picture, log, private_env, run,
                     run_test, screenshot, start_game, start_session_bus, start_xvfb, told_on_failure,
                     wait_for_screen)

PORTAL = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "fake_portal.py")


def client_origin(env, wid):
    text = run(["xwininfo", "-id", str(wid)], env=env).stdout.decode()
    values = dict(line.strip().split(":", 1) for line in text.splitlines() if ":" in line)
    return int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])


def look_of(shot, origin, bare_board):
    """'high contrast', 'default' (the bare board as the build drew it), or
    None for anything else (the window not drawn yet)."""
    window = shot.crop(origin[0], origin[1], CLIENT_W, CLIENT_H)
    rgb = window.rgb
    if all(rgb[i] == rgb[i + 1] == rgb[i + 2] for i in range(0, len(rgb), 3)):
        board = window.crop(BOARD_X + 2, BOARD_Y + 2, 1, 1).rgb
        return "high contrast" if board == b"\xff\xff\xff" else None
    if window.crop(BOARD_X, BOARD_Y, 256, 256).rgb == bare_board.rgb:
        return "default"
    return None


def start_portal(procs, env, value):
    read_end, write_end = os.pipe()
    portal = procs.start("portal", [sys.executable, PORTAL, value], env=env, stdin=subprocess.PIPE,
                         stdout=write_end)
    os.close(write_end)
    said = first_line(read_end, "the stand-in portal", portal, lambda: procs.output("portal"))
    check(said == "ready", f"the stand-in portal said {said!r}")
    return portal


def wait_for_look(env, origin, bare_board, look, what, timeout=5):
    def accept(shot):
        return True if look_of(shot, origin, bare_board) == look else None
    wait_for_screen(env, what, accept, timeout)
    log(f"{what}: the {look} look")


def main(game, pictures):
    workdir = tempfile.mkdtemp(prefix="desktop-contrast-")
    procs = Processes(workdir)
    runtime = os.path.join(workdir, "runtime")
    os.mkdir(runtime, 0o700)
    env = private_env(XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb")
    env["DISPLAY"] = start_xvfb(procs)
    env["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(procs, env)
    run(["xdotool", "mousemove", "0", "0"], env=env)
    bare_board = load_picture(os.path.join(pictures, "list3", "11.png"))

    portal = start_portal(procs, env, "true")
    game_proc = start_game(procs, game, env)
    with told_on_failure(procs, game_proc):
        origin = client_origin(env, find_window(env))
        wait_for_look(env, origin, bare_board, "high contrast", "started with the desktop's switch on")
        for value, look in (("false", "default"), ("true", "high contrast")):
            portal.stdin.write(value.encode() + b"\n")
            portal.stdin.flush()
            wait_for_look(env, origin, bare_board, look, f"the desktop's switch turned {value} while it runs")
    procs.child("game").terminate()
    game_proc.wait(10)
    portal.stdin.close()
    portal.wait(10)

    start_portal(procs, env, "false")
    game_proc = start_game(procs, game, env, name="game-false")
    with told_on_failure(procs, game_proc, "game-false"):
        origin = client_origin(env, find_window(env))
        wait_for_look(env, origin, bare_board, "default", "started with the desktop's switch off")
        deadline = time.monotonic() + 5
        while "asked for org.gnome.desktop.a11y.interface high-contrast" not in procs.output("portal", 100000):
            check(time.monotonic() < deadline, "the game did not ask the portal for the high-contrast switch")
            time.sleep(0.1)
        time.sleep(1)   # the answer has come: it leaves the default look
        shot = screenshot(env)
        if look_of(shot, origin, bare_board) != "default":
            keep_shot("not the default look", shot)
            check(False, "the game left the default look after the portal answered false")
        log("asked, and still in the default look")


if __name__ == "__main__":
    run_test(main, *sys.argv[1:3], seconds=90, shots="desktop-contrast-failure")
