#!/usr/bin/env python3
"""The real program as a Wayland client, under Weston with Qt's Wayland plugin.

Weston runs with no screen of its own: on its X11 back end inside a private
Xvfb, which gives it real pointer and keyboard input (xdotool) and lets the
test read its output from screenshots. The game gets no DISPLAY, only
WAYLAND_DISPLAY, so it can only run natively. Then:

  1. the window shows, and the game says nothing on its error output;
  2. the title strip's menu: held down it shows the menu picture; let go over
     RULES it opens the rules panel, which the OK bar closes again;
  3. the title strip's O opens the options dialog, Escape closes it, and the
     new game's balls are drawn;
  4. the reward flash is seen changing pictures on Weston's output;
  5. QUIT on the title strip ends the game with status 0;
  6. started again, Ctrl+O opens the options dialog, Escape closes it, and
     Ctrl+Q half a second later ends the game with status 0: the keys come
     back to the game as the dialog closes, not only once Weston has faded
     the closed dialog out (it keeps the keyboard with a window it fades).

Usage: game_on_weston.py GAME PICTURES_DIR
"""

import os
import shutil
import sys
import tempfile
import time

from Xlib import display as xdisplay

from game_screen import BOARD_X, BOARD_Y, Board, Flash
from harness import (Processes, check, click, difference, ended, load_picture, log, private_env, run,
                     run_test, start_game, start_xvfb, told_on_failure, wait_for_screen)

OUTPUT_W, OUTPUT_H = 1000, 700


def start_weston(procs, env):
    name = f"tavelkorn-{os.getpid()}"
    weston = procs.start("weston", [
        "weston", "--backend=x11-backend.so", "--use-pixman", f"--width={OUTPUT_W}", f"--height={OUTPUT_H}",
        f"--socket={name}", "--idle-time=0", "--no-config"], env=env)
    socket = os.path.join(env["XDG_RUNTIME_DIR"], name)
    deadline = time.monotonic() + 20
    while not os.path.exists(socket):
        check(time.monotonic() < deadline and weston.poll() is None, "Weston did not start: "
              + procs.output("weston"))
        time.sleep(0.1)
    return name


def find_row(shot, picture, row):
    """Where on the screen one pixel row of a picture shows: the picture's
    top-left corner, or None."""
    needle = picture.rgb[3 * row * picture.width:3 * (row + 1) * picture.width]
    for y in range(shot.height):
        line = shot.rgb[3 * y * shot.width:3 * (y + 1) * shot.width]
        at = line.find(needle)
        while at != -1 and at % 3:
            at = line.find(needle, at + 1)
        if at != -1:
            return (at // 3, y - row)
    return None


def main(game, pictures):
    workdir = tempfile.mkdtemp(prefix="weston-")
    procs = Processes(workdir)
    try:
        display = start_xvfb(procs)
        runtime = os.path.join(workdir, "runtime")
        os.mkdir(runtime, 0o700)
        env = private_env(XDG_RUNTIME_DIR=runtime)
        x_env = dict(env, DISPLAY=display)
        socket = start_weston(procs, x_env)
        log(f"Weston is up on {socket}, inside Xvfb {display}")
        run(["xdotool", "mousemove", "0", "0"], env=x_env)

        game_env = dict(env, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland")
        run_game(procs, game, game_env, "run", lambda proc: play(x_env, proc, pictures))
        run_game(procs, game, game_env, "again", lambda proc: quit_after_dialog(x_env, proc, pictures))
    finally:
        procs.stop_all()
        shutil.rmtree(workdir, ignore_errors=True)


def run_game(procs, game, env, name, playing):
    """Starts the game in a folder of its own, plays it, and checks it said
    nothing on its output."""
    proc = start_game(procs, game, env, name)
    with told_on_failure(procs, proc, name):
        playing(proc)
        said = procs.output(name, 2000)
        check(not said.strip(), f"the game said on its output:\n{said}")


def quit_after_dialog(env, proc, pictures):
    """6. Ctrl+Q half a second after Escape has closed the options dialog."""
    title = load_picture(os.path.join(pictures, "list2", "title.png"))
    three = load_picture(os.path.join(pictures, "list1", "three.png"))
    wait_for_screen(env, "the game's window on Weston, started again", lambda shot: find_row(shot, title, 16), 30)
    run(["xdotool", "key", "ctrl+o"], env=env)
    wait_for_screen(env, "the options dialog opened by Ctrl+O", lambda shot: find_row(shot, three, 16), 10)
    log("Ctrl+O opened the options dialog")
    # one xdotool run, so that the half second is kept to
    run(["xdotool", "key", "Escape", "sleep", "0.5", "key", "ctrl+q"], env=env)
    status = ended(proc, 5, "Ctrl+Q 0.5 s after Escape closed the options dialog")
    log(f"Ctrl+Q 0.5 s after the dialog closed: status {status}")
    check(status == 0, f"the game ended with status {status} after Ctrl+Q")


def play(env, proc, pictures):
    title = load_picture(os.path.join(pictures, "list2", "title.png"))
    menu = load_picture(os.path.join(pictures, "list2", "menu.png"))
    background = load_picture(os.path.join(pictures, "list3", "11.png"))
    three = load_picture(os.path.join(pictures, "list1", "three.png"))
    board = Board(pictures)

    # 1. The window, found by its title strip.
    _, origin = wait_for_screen(env, "the game's window on Weston", lambda shot: find_row(shot, title, 16), 30)
    log(f"the window's client area is at {origin} on Weston's output")
    rest = (origin[0] + 160, origin[1] + 376)

    def strip_shows(picture):
        def test(shot):
            mean, _ = difference(shot.crop(origin[0], origin[1], 288, 32), picture)
            return mean if mean <= 3 else None
        return test

    def board_looks(like):
        def test(shot):
            mean, _ = difference(shot.crop(origin[0] + BOARD_X, origin[1] + BOARD_Y, 256, 256), background)
            return mean if (mean <= 3) == like else None
        return test

    def menu_command(zone_x, what):
        run(["xdotool", "mousemove", str(origin[0] + 10), str(origin[1] + 16), "mousedown", "1"], env=env)
        wait_for_screen(env, f"the menu picture on the title strip ({what})", strip_shows(menu), 10)
        run(["xdotool", "mousemove", str(origin[0] + zone_x), str(origin[1] + 16), "sleep", "0.2",
               "mouseup", "1", "mousemove", str(rest[0]), str(rest[1])], env=env)

    # 2. The rules through the title strip's menu, and the OK bar.
    wait_for_screen(env, "the bare board", board_looks(True), 10)
    menu_command(220, "rules")
    wait_for_screen(env, "the rules panel over the board", board_looks(False), 10)
    log("the rules panel is shown")
    click(env, *rest, (origin[0] + 160, origin[1] + 360))
    wait_for_screen(env, "the board again after OK", board_looks(True), 10)
    log("OK closed the rules panel")

    # 3. The options dialog through the menu's O; Escape closes it and a new game is drawn.
    menu_command(272, "options")
    _, at = wait_for_screen(env, "the options dialog's tries picture", lambda shot: find_row(shot, three, 16), 10)
    log(f"the options dialog is up, its tries picture at {at}")
    run(["xdotool", "key", "Escape"], env=env)

    def all_balls(shot):
        grid = board.read(shot, origin)
        return grid if all(cell is not None for row in grid for cell in row) else None
    wait_for_screen(env, "the new game's balls after the dialog closed", all_balls, 10)
    log("the dialog closed and the new game is drawn")

    # 4. The flash: each picture is sent to the compositor as it is painted,
    # so at Weston's frames the board shows more than one reward picture.
    xd = xdisplay.Display(env["DISPLAY"])
    try:
        seen = Flash(pictures).watch_until_several(xd, env, origin, rest)
    finally:
        xd.close()
    check(len(seen) > 1, f"in 8 flashes Weston showed only the reward pictures {sorted(seen)}")

    # 5. QUIT ends the game.
    check(proc.poll() is None, f"the game ended by itself with status {proc.returncode}")
    menu_command(160, "quit")
    status = ended(proc, 10, "QUIT")
    log(f"QUIT: status {status}")
    check(status == 0, f"the game ended with status {status} after QUIT")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    run_test(main, os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), seconds=110,
             shots="weston-failure")
