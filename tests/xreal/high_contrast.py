#!/usr/bin/env python3
"""The high-contrast look measured off the real screen, against WCAG 2.1's
relative luminance contrast.

For each look the game is started on its own Xvfb, deals game B until the
board shows all three tones, and is measured from screenshots:

  - every ball against the board beside it (its body, or a rim round it):
    at least 4.5 : 1; the three tones' bodies against each other: at least
    3 : 1; both again in a grayscale copy of the screen;
  - the gray balls' mark: their middle stands out from their body by at
    least 3 : 1, where the black and white balls' middles do not;
  - every button at rest, an arrow and the gear held down: each pixel of the
    shape that differs from the button's background lies within a pixel
    (the antialiased edge) of one at 3 : 1 or more;
  - the focus frame on a top arrow, and the guides that arrow draws across
    the board: at least 3 : 1 against every pixel they cover or border on;
    the hover guides of a row arrow: at least 3 : 1 against what they cover;
  - the status line and the score: at least 4.5 : 1.

The high-contrast look (the H key) must meet every threshold, and H again
must bring back the default look pixel for pixel. The default look's
figures are printed beside it; with "--look default" the thresholds are
applied to the default look instead (they fail there: its white and gray
balls stand out from the wooden board by about 2 : 1).

Usage: high_contrast.py GAME [--look default]
"""

import os
import re
import sys
import tempfile
import time

from contrast import Shot, ball_figures, button_shape, frame_against, line_against, read_balls, text_contrast
from game_screen import BOARD_X, BOARD_Y, CELL, CLIENT_H, CLIENT_W
from harness import (Processes, check, difference, find_window, keep_shot, keys, log, private_env, run, run_test,
                     screenshot, start_game, start_xvfb, told_on_failure, wait_for_screen)

SCREEN_W, SCREEN_H = 640, 480

# the controls, by name, as rects of the client area
BUTTONS = {"cup": (0, 48, 32, 32), "eye": (288, 0, 32, 32), "four balls": (288, 48, 32, 32),
           "gear": (0, 336, 32, 32), "tries": (288, 336, 32, 32)}
for k in range(8):
    BUTTONS[f"top arrow {k + 1}"] = (32 + 32 * k, 48, 32, 32)
    BUTTONS[f"bottom arrow {k + 1}"] = (32 + 32 * k, 336, 32, 32)
    BUTTONS[f"left arrow {k + 1}"] = (0, 80 + 32 * k, 32, 32)
    BUTTONS[f"right arrow {k + 1}"] = (288, 80 + 32 * k, 32, 32)
STATUS = (0, 369, 321, 14)
SCORE = (0, 33, 321, 14)
HOVERED_ROW = 2                  # the left arrow of row 3


def client_origin(env, wid):
    text = run(["xwininfo", "-id", str(wid)], env=env).stdout.decode()
    get = lambda key: int(re.search(rf"^\s*{key}:\s*(\S+)", text, re.M).group(1))
    return get("Absolute upper-left X"), get("Absolute upper-left Y")


def shot_of(env, origin):
    return Shot(screenshot(env), origin)


def settled_shot(env, origin, what, accept=lambda shot: True, timeout=5):
    """A screenshot once the window shows what is asked for and has stopped changing."""
    last = [None]

    def ready(image):
        shot = Shot(image, origin)
        same = last[0] is not None and difference(window_of(last[0]), window_of(shot))[1] == 0
        last[0] = shot
        return shot if same and accept(shot) else None
    return wait_for_screen(env, what, ready, timeout)[1]


def window_of(shot, top=0, bottom=CLIENT_H):
    return shot.image.crop(shot.origin[0], shot.origin[1] + top, CLIENT_W, bottom - top)


def deal_three_tones(env, wid, origin):
    """Game B (Shift+F2) until the board has black, white and gray balls."""
    for attempt in range(20):
        keys(env, wid, "shift+F2")
        shot = settled_shot(env, origin, "a new board")
        tones = {ball.tone for ball in read_balls(shot)}
        if tones == {"black", "white", "gray"}:
            return shot
    check(False, f"game B dealt no board with all three tones in 20 deals (last: {sorted(tones)})")


def xdotool(env, *args):
    run(["xdotool", *args], env=env)


def measure(env, wid, origin, board):
    """Every figure of the window as it is now, on the board `board` (a
    screenshot with no focus, guides or held button); the pointer ends off
    the window and no button is held."""
    figures = {}
    for name, shot in (("", board), ("grayscale: ", board.grayscale())):
        for key, value in ball_figures(read_balls(shot)).items():
            figures[name + key] = value

    worst = min(((button_shape(board, rect)[0], name) for name, rect in BUTTONS.items()))
    figures["buttons at rest: share of the shape at 3:1"] = worst
    figures["status line"] = text_contrast(board, STATUS)
    figures["score"] = text_contrast(board, SCORE)

    # the keyboard's focus on the first top arrow (the first Tab shows the
    # focus on the cup, the second moves it on), and its column's guides
    keys(env, wid, "Tab", "Tab")
    arrow = BUTTONS["top arrow 1"]
    focused = settled_shot(env, origin, "the focus frame on the first top arrow",
                           lambda s: s.lum(arrow[0], arrow[1] + 10) != board.lum(arrow[0], arrow[1] + 10))
    figures["focus frame"] = frame_against(board, focused, arrow)
    column = [(BOARD_X + x, BOARD_Y + y) for x in (0, CELL - 1) for y in range(8 * CELL)]
    figures["the focused arrow's guides"] = line_against(board, focused, column)

    # the pointer over a row arrow: that row's guides; moved a pixel at a
    # time, since the score's tick every two seconds wipes them
    at = (origin[0] + 16, origin[1] + BOARD_Y + CELL * HOVERED_ROW + 16)
    row = [(BOARD_X + x, BOARD_Y + CELL * HOVERED_ROW + y) for y in (0, CELL - 1) for x in range(8 * CELL)]
    nudge = [0]

    def guides_drawn(image):
        shot = Shot(image, origin)
        if all(shot.rgb(x, y) == board.rgb(x, y) for x, y in row[::16]):
            nudge[0] = 1 - nudge[0]
            xdotool(env, "mousemove", str(at[0] + nudge[0]), str(at[1]))
            return None
        return shot
    xdotool(env, "mousemove", str(at[0]), str(at[1]))
    hovered = wait_for_screen(env, "the hover guides of row 3", guides_drawn, 5)[1]
    figures["hover guides"] = line_against(board, hovered, row)

    # held down: a row arrow and the gear, let go off the window (no click)
    held = []
    for name in (f"left arrow {HOVERED_ROW + 1}", "gear"):
        rect = BUTTONS[name]
        xdotool(env, "mousemove", str(origin[0] + rect[0] + 16), str(origin[1] + rect[1] + 16), "mousedown", "1")
        shot = settled_shot(env, origin, f"the {name} held down",
                            lambda s: s.rgb(rect[0] + 16, rect[1] + 4) != board.rgb(rect[0] + 16, rect[1] + 4) or
                            s.rgb(rect[0] + 4, rect[1] + 4) != board.rgb(rect[0] + 4, rect[1] + 4))
        xdotool(env, "mousemove", "0", "0", "mouseup", "1")
        held.append((button_shape(shot, rect)[0], name))
    figures["buttons held: share of the shape at 3:1"] = min(held)
    return figures


def threshold(key):
    """The least a figure must reach, or None for one that is only told."""
    key = key.removeprefix("grayscale: ")
    if key.endswith("against the board"):
        return 4.5
    if re.fullmatch(r"\w+ against \w+", key):    # the tones against each other
        return 3.0
    if key == "gray mark":
        return 3.0
    if key.endswith("share of the shape at 3:1"):
        return 1.0
    if key == "focus frame" or key.endswith("guides"):
        return 3.0
    if key in ("status line", "score"):
        return 4.5
    return None


def shown(value):
    if isinstance(value, tuple):
        return f"{shown(value[0])} ({value[1]})"
    return f"{value:.2f}" if isinstance(value, float) else str(value)


def failures(figures):
    found = []
    for key, value in figures.items():
        least = threshold(key)
        number = value[0] if isinstance(value, tuple) else value
        if least is not None and number < least:
            found.append(f"{key}: {shown(value)}, below {least}")
    for name in ("", "grayscale: "):
        if figures.get(name + "tones") != ["black", "gray", "white"]:
            found.append(f"{name}the tones read are {figures.get(name + 'tones')}")
        for tone in ("black", "white"):
            if figures.get(f"{name}{tone} mark", 1) >= 1.5:
                found.append(f"{name}the {tone} balls carry a mark too ({figures[name + tone + ' mark']:.2f})")
    return found


def run_look(game, workdir, high_contrast):
    os.makedirs(workdir)
    procs = Processes(workdir)
    display = start_xvfb(procs, (SCREEN_W, SCREEN_H))
    env = private_env(DISPLAY=display, QT_QPA_PLATFORM="xcb")
    xdotool(env, "mousemove", "0", "0")
    proc = start_game(procs, game, env)
    with told_on_failure(procs, proc):
        wid = find_window(env)
        origin = client_origin(env, wid)
        board = deal_three_tones(env, wid, origin)
        log(f"{'high-contrast' if high_contrast else 'default'} look: game B with all three tones dealt")
        if high_contrast:
            default_board = board
            keys(env, wid, "h")
            board = settled_shot(env, origin, "the high-contrast look",
                                 lambda s: s.rgb(BOARD_X + 2, BOARD_Y + 2) != default_board.rgb(BOARD_X + 2, BOARD_Y + 2))
        figures = measure(env, wid, origin, board)
        if high_contrast:
            keys(env, wid, "h")
            back = settled_shot(env, origin, "the default look again",
                                lambda s: s.rgb(BOARD_X + 2, BOARD_Y + 2) == default_board.rgb(BOARD_X + 2, BOARD_Y + 2))
            # all but the score and the status line, which change by themselves
            for top, bottom in ((0, 32), (48, 368)):
                before, after = window_of(default_board, top, bottom), window_of(back, top, bottom)
                if before.rgb != after.rgb:
                    keep_shot("default look before", before)
                    keep_shot("default look after H twice", after)
                    check(False, f"H twice did not bring back the default look pixel for pixel "
                                 f"(rows {top} to {bottom}: {difference(before, after)})")
            log("H twice brought back the default look pixel for pixel")
    procs.stop_all()
    return figures


def main(game, look):
    workdir = tempfile.mkdtemp(prefix="contrast-")
    default = run_look(game, os.path.join(workdir, "default"), False)
    high = run_look(game, os.path.join(workdir, "high"), True)
    log("figures (WCAG contrast), default look | high-contrast look:")
    for key in high:
        log(f"  {key:48} {shown(default.get(key, '-')):>30} | {shown(high[key])}")
    checked = default if look == "default" else high
    found = failures(checked)
    check(not found, f"the {look} look misses:\n  " + "\n  ".join(found))


if __name__ == "__main__":
    args = sys.argv[1:]
    look = "high-contrast"
    if "--look" in args:
        look = args[args.index("--look") + 1]
        args = args[:args.index("--look")]
    run_test(main, args[0], look, seconds=150, shots="contrast-failure")
