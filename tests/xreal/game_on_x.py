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

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay, protocol

from game_screen import BOARD_X, BOARD_Y, CELL, CLIENT_H, CLIENT_W, EYE, Board, Flash, show
from harness import (FAILURE_SHOTS, Failure, Framed, Processes, ask_to_close, check, click, difference, ended, find_window,
                     gone, keep_shot, keys, load_picture, log, private_env, run, run_test, screenshot, start_game,
                     start_openbox, start_xvfb, threads_of, told_on_failure, wait_for_screen)

SCREEN_W, SCREEN_H = 1100, 800   # an odd leftover each way: the centre is at a half pixel
WHOLE_TEST_SECONDS = 150


def window_info(env, wid):
    text = run(["xwininfo", "-id", str(wid)], env=env).stdout.decode()
    get = lambda key: re.search(rf"^\s*{key}:\s*(\S+)", text, re.M).group(1)
    return {"x": int(get("Absolute upper-left X")), "y": int(get("Absolute upper-left Y")),
            "w": int(get("Width")), "h": int(get("Height")), "map": get("Map State")}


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

def main(game, pictures, wm):
    workdir = tempfile.mkdtemp(prefix="xreal-")
    procs = Processes(workdir)
    try:
        display = start_xvfb(procs, (SCREEN_W, SCREEN_H))
        log(f"Xvfb is up on {display}, {SCREEN_W}x{SCREEN_H}")
        env = private_env(DISPLAY=display, QT_QPA_PLATFORM="xcb")
        if wm == "openbox":
            start_openbox(procs, env)
            log("openbox manages the screen")
        # the pointer starts in the middle of the screen, which would be over the board
        run(["xdotool", "mousemove", "0", "0"], env=env)

        background = load_picture(os.path.join(pictures, "list3", "11.png"))
        board = Board(pictures)

        runtime = os.path.join(workdir, "runtime")
        os.mkdir(runtime, 0o700)
        proc = start_game(procs, game, dict(env, XDG_RUNTIME_DIR=runtime))
        with told_on_failure(procs, proc):
            if wm == "openbox":
                play_framed(env, proc, background, board)
            else:
                play(env, proc, background, board, pictures)
    finally:
        procs.stop_all()
        shutil.rmtree(workdir, ignore_errors=True)


def play(env, proc, background, board, pictures):
    # 1. The window: mapped, 321 x 384, fixed, centred (no frame without a window manager).
    wid = find_window(env, timeout=30)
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
        ask_to_close(env["DISPLAY"], wid)
        sent = time.monotonic()
    finally:
        xd.close()
    status = ended(proc, 10, "WM_DELETE_WINDOW", lambda: hang_report(env, proc, wid))
    took = time.monotonic() - sent
    log(f"closed: status {status} after {took:.2f} s")
    check(status == 0, f"the game ended with status {status} after WM_DELETE_WINDOW")
    check(took <= 5, f"the game took {took:.1f} s to end after WM_DELETE_WINDOW")


# --- under a window manager -----------------------------------------------------

MWM_FUNC = {"resize": 0x2, "move": 0x4, "minimize": 0x8, "maximize": 0x10, "close": 0x20}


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
    framed.placed((SCREEN_W, SCREEN_H), f"{what} after a full-screen request")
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
        main = Framed(xd, find_window(env, timeout=30))
        # 1. Centred as a whole, once the window manager has framed it.
        outer = main.placed((SCREEN_W, SCREEN_H), "main window")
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
            dialog = Framed(xd, find_window(env, "Options"))
            outer = dialog.placed((SCREEN_W, SCREEN_H), f"options dialog, showing {showing}")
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
    status = ended(proc, 10, "a click on its close button")
    log(f"closed by its close button: status {status} after {time.monotonic() - sent:.2f} s")
    check(status == 0, f"the game ended with status {status}")
FOCUS_INK = (20, 60, 170)        # the focus mark's colour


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
    keys(env, find_window(env, "Options"), "space", "Escape")
    check(gone(env, "Options", 10), "the options window stayed after Escape")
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
    return "; its window is " + (state.group(1).decode() if state else "gone") + threads_of(proc)


def stable_board(env, board, origin, grid):
    deadline = time.monotonic() + 10
    while True:
        time.sleep(0.3)
        shot = screenshot(env)
        again = board.read(shot, origin)
        if again == grid and all(cell is not None for row in grid for cell in row):
            return grid
        if time.monotonic() > deadline:
            keep_shot("board not stable", shot)
            raise Failure(f"the board keeps changing:\n{show(grid)}\nthen\n{show(again)}")
        grid = again


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4) or sys.argv[3:] not in ([], ["openbox"]):
        sys.exit(__doc__)
    run_test(main, os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), (sys.argv[3:] or [None])[0],
             seconds=WHOLE_TEST_SECONDS, shots="xreal-failure")
