#!/usr/bin/python3
"""What a screen reader sees of the game, read through AT-SPI.

Starts its own X server (Xvfb), its own D-Bus session bus (which starts the
accessibility bus and its registry on demand) and the game with Qt's
accessibility bridge switched on; then reads the accessible tree with pyatspi
and works the buttons through their "Press" action, as an assistive tool
would. Everything it starts is stopped again on every way out, and a watchdog
ends the whole run if anything hangs.

Usage: screen_reader_test.py PATH/TO/game
"""

import os
import re
import shutil
import sys
import tempfile
import time
from collections import Counter

from harness import (ACCESSIBLE_GAME, TITLE, Failure, Processes, find_window, keys as key_presses, log,
                     run_test, start_accessible_desktop, start_game, told_on_failure, visible_windows)
from harness import wait_for as wait_for_value

WHOLE_RUN_SECONDS = 180   # the watchdog's limit for everything
WAIT_SECONDS = 20         # the longest wait for one thing to show up or change
CALL_MS = 10000           # libatspi's limit for one call to the game


# --- reading the accessible tree ------------------------------------------------


def wait_for(what, probe, seconds=WAIT_SECONDS):
    """Polls probe() until it gives something true, with the events that
    have come in heard between; a failure after the wait."""
    def pumped():
        pump()
        return probe()
    return wait_for_value(what, pumped, seconds)


HEARD = []  # (event type, source name, source role name, detail1) of the events a reader listens to


def listen():
    """Listens as a screen reader does: to focus changes, name changes (the
    status line's text) and things that show (a notification to speak)."""
    import pyatspi

    def heard(event):
        # the name as it is now, not as first read; asked twice, since on a
        # busy machine the first question may go unanswered in time
        error = None
        for _ in range(2):
            try:
                event.source.clear_cache()
                HEARD.append((event.type, event.source.name, event.source.getRoleName(), event.detail1))
                return
            except Exception as e:  # the source may be gone already
                error = e
        HEARD.append((event.type, f"<name not read: {error}>", "", event.detail1))

    for kind in ("object:state-changed:focused", "object:property-change:accessible-name",
                 "object:state-changed:showing"):
        pyatspi.Registry.registerEventListener(heard, kind)


def pump():
    """Lets the events that have come in reach the listener."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_until(probe, seconds):
    """Whether probe() comes true within the time (errors count as not yet)."""
    try:
        wait_for("", probe, seconds)
        return True
    except Failure:
        return False


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def describe_tree(accessible, depth=0):
    lines = []
    for child in accessible:
        if child is None:
            continue
        text = f"{'  ' * depth}[{child.getRoleName()}] {child.name!r}"
        if child.description:
            text += f" ({child.description})"
        lines.append(text)
        lines.extend(describe_tree(child, depth + 1))
    return lines


def first_named(accessible, name, role=None):
    for a in descendants(accessible):
        if a.name == name and (role is None or a.getRole() == role):
            return a
    return None


def press(button, answer_ms=None):
    """Does the button's "Press" action; the game answers when its handler has
    run. With answer_ms, waits that long for the answer and goes on without it."""
    from gi.repository import Atspi

    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise Failure(f"{button.name!r} has no Press action, only {names}")
    if answer_ms is None:
        action.doAction(names.index("Press"))
        return
    Atspi.set_timeout(answer_ms, -1)
    try:
        action.doAction(names.index("Press"))
    except Exception as e:
        log(f"(no answer to pressing {button.name!r} within {answer_ms} ms: "
            f"{str(e).splitlines()[0][:60]}...)")
    finally:
        Atspi.set_timeout(CALL_MS, -1)


BOARD_RE = re.compile(r"(\d) by \1\.((?: Row \d:(?: (?:white|black|gray))+\.)+)")
# A finished board: its reward picture covers it until the next move.
REWARD_RE = re.compile(r"Reward picture (?:[1-9]|10) over the board")


def parse_board(description):
    """The board description as a list of rows, each a list of colours."""
    m = BOARD_RE.fullmatch(description)
    if not m:
        raise Failure(f"the board's description is not a list of rows: {description!r}")
    size = int(m.group(1))
    rows = re.findall(r" Row (\d):((?: \w+)+)\.", m.group(2))
    if [int(n) for n, _ in rows] != list(range(1, size + 1)):
        raise Failure(f"the rows of a {size} by {size} board are not numbered 1 to {size}: "
                      f"{description!r}")
    board = [cells.split() for _, cells in rows]
    if any(len(row) != size for row in board):
        raise Failure(f"a row of a {size} by {size} board has not {size} balls: {description!r}")
    return board


FLIPPED = {"white": "black", "black": "white"}


def check_table(board, described):
    """The board's table holds the same balls as its description, each cell
    named by its colour."""
    table = board.queryTable()
    cells = [[table.getAccessibleAt(r, c).name for c in range(table.nColumns)] for r in range(table.nRows)]
    if cells != parse_board(described):
        raise Failure(f"the board's cells {cells} differ from its description {described!r}")


def check_move(board, before, described, row):
    """The board after a move on row `row`: the row turned over (see
    check_turned_row), or, if the move finished the board, the reward picture
    over it. Says which."""
    if REWARD_RE.fullmatch(described):
        return "finished the board: a reward picture covers it"
    check_turned_row(before, parse_board(described), row)
    check_table(board, described)
    return f"turned row {row}"


def check_turned_row(before, after, row):
    """After turning row `row` over (1-based): each ball of that row is turned
    over or has gone gray, and every other ball is as it was or has gone gray."""
    problems = [] if len(after) == len(before) else ["the board changed size"]
    for r, (old_row, new_row) in enumerate(zip(before, after), start=1):
        for c, (old, new) in enumerate(zip(old_row, new_row), start=1):
            allowed = {"gray", FLIPPED.get(old, "gray") if r == row else old}
            if new not in allowed:
                problems.append(f"row {r} column {c}: {old} became {new}")
    if problems:
        raise Failure("turning row %d over: %s\nbefore: %s\nafter:  %s"
                      % (row, "; ".join(problems), before, after))


# --- the checks -------------------------------------------------------------------


def run_checks(env):
    import pyatspi
    from gi.repository import Atspi

    Atspi.set_timeout(CALL_MS, -1)  # enforced from the start: the game starts fast
    listen()
    desktop = pyatspi.Registry.getDesktop(0)

    def application():
        for app in desktop:
            if app is not None and app.name == TITLE:
                return app
        return None

    app = wait_for(f"an application named {TITLE!r} on the accessibility bus", application)
    log(f"found the application {app.name!r}")

    def main_frame():
        for child in app:
            if (child is not None and child.getRole() == pyatspi.ROLE_FRAME and child.name == TITLE
                    and child.getState().contains(pyatspi.STATE_SHOWING)):
                return child
        return None

    try:
        frame = wait_for(f"a frame named {TITLE!r} in the application", main_frame, seconds=5)
    except Failure:
        raise Failure(f"no frame named {TITLE!r}; the application shows:\n"
                      + "\n".join(describe_tree(app)))
    log("The accessible tree of the main window:")
    print("\n".join(describe_tree(frame, 1)))

    # Every picture button: a focusable push button whose name no other control
    # has, the Press action first; the arrows by line and side; nothing else a
    # button but the rules panel's OK bar.
    sides = {"row": ("left", "right"), "column": ("top", "bottom")}
    expected = Counter(["New game", "Invert all", "Fix all", "Options", "Tries left", "OK"])
    for line, (first_side, second_side) in sides.items():
        for k in range(1, 9):
            expected[f"Rotate {line} {k}, {first_side}"] = 1
            expected[f"Rotate {line} {k}, {second_side}"] = 1
    buttons = [a for a in descendants(frame) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    found = Counter(b.name for b in buttons)
    if found != expected:
        raise Failure(f"push buttons differ: missing {dict(expected - found)}, "
                      f"unexpected {dict(found - expected)}")
    for b in buttons:
        action = b.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if names[:1] != ["Press"]:
            raise Failure(f"{b.name!r} does not have the Press action first: {names}")
        if not b.getState().contains(pyatspi.STATE_FOCUSABLE):
            raise Failure(f"{b.name!r} cannot take the focus")
    cup = first_named(frame, "New game", pyatspi.ROLE_PUSH_BUTTON)
    cup_action = cup.queryAction()
    if "New game B" not in [cup_action.getName(i) for i in range(cup_action.nActions)]:
        raise Failure("the cup has no action for game B, its double click")
    log(f"{len(buttons)} push buttons, every name once, every one focusable")

    # Each arrow sits beside its own row or column of the board, on the side
    # its name tells, so its name tells the truth about what it turns.
    board = first_named(frame, "Board")
    if board is None:
        raise Failure("no accessible named 'Board'")
    bx, by, bw, bh = board.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if (bw, bh) != (256, 256):
        raise Failure(f"the board is {bw} x {bh}, not 256 x 256")
    arrows = {}  # (line, k, "before" or "after" the board) -> the arrow
    for line, along in (("row", 1), ("column", 0)):
        for k in range(1, 9):
            for side, name_side in zip(("before", "after"), sides[line]):
                name = f"Rotate {line} {k}, {name_side}"
                b = first_named(frame, name, pyatspi.ROLE_PUSH_BUTTON)
                x, y, w, h = b.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                centre = (x + w / 2, y + h / 2)
                start = (bx, by)[along] + 32 * (k - 1)
                if not start <= centre[along] < start + 32:
                    raise Failure(f"{name!r} at {(x, y, w, h)} is not beside "
                                  f"{line} {k} of the board at {(bx, by, bw, bh)}")
                across = centre[1 - along]
                low, high = (bx, bx + bw) if along else (by, by + bh)
                seen = "before" if across < low else "after" if across >= high else "on"
                if seen != side:
                    raise Failure(f"{name!r} is not on the {name_side} of the board")
                arrows[line, k, side] = b

    # The title strip's six menu commands, as actions with their keys.
    menu = first_named(frame, "Menu")
    menu_action = menu.queryAction()
    menu_actions = {menu_action.getName(i): menu_action.getKeyBinding(i) for i in range(menu_action.nActions)}
    for command, keys in (("New game A", "F2"), ("New game B", "Shift+F2"), ("Show a picture", "Ctrl+P"),
                          ("Quit", "Ctrl+Q"), ("Rules", "F1"), ("Options", "Ctrl+O")):
        if menu_actions.get(command) != keys:
            raise Failure(f"the menu's action {command!r} is missing or has not the key {keys!r}: "
                          f"{menu_actions}")

    # The tries indicator: its number in words, and no increase or decrease
    # (it only shows the tries; a value would bring actions that do nothing).
    tries = first_named(frame, "Tries left", pyatspi.ROLE_PUSH_BUTTON)
    tries_actions = [tries.queryAction().getName(i) for i in range(tries.queryAction().nActions)]
    if tries.description != "3 tries left" or {"Increase", "Decrease"} & set(tries_actions):
        raise Failure(f"the tries indicator reads {tries.description!r}, not '3 tries left', "
                      f"or offers actions that do nothing: {tries_actions}")

    # What is not a button: how each reads before the first move.
    def by_description(text):
        return next((a for a in descendants(frame) if a.description == text), None)

    status = next((a for a in descendants(frame) if a.getRole() == pyatspi.ROLE_STATUS_BAR), None)
    score = by_description("Score")
    for what, accessible, role, name, description in (
        ("the title strip", menu, pyatspi.ROLE_MENU_BAR, "Menu", None),
        ("the board", board, pyatspi.ROLE_TABLE, "Board", "No balls yet"),
        ("the status line", status, pyatspi.ROLE_STATUS_BAR, "Welcome !", ""),
        ("the score", score, pyatspi.ROLE_LABEL, None, "Score"),
    ):
        if accessible is None:
            raise Failure(f"{what} is not in the tree")
        if role is not None and accessible.getRole() != role:
            raise Failure(f"{what} is a {accessible.getRoleName()}")
        if name is not None and accessible.name != name:
            raise Failure(f"{what} is named {accessible.name!r}, not {name!r}")
        if description is not None and accessible.description != description:
            raise Failure(f"{what} is described {accessible.description!r}, not {description!r}")

    if board.queryTable().nRows != 0:
        raise Failure("the board has rows of cells before it shows any ball")

    # "Fix all" draws the board, then flashes the reward pictures over it: the
    # last one stays on the screen until the next refresh (the tick), and the
    # description says so meanwhile; then it becomes the balls row by row. It
    # leaves the status line alone.
    pressed = time.monotonic()
    press(first_named(frame, "Fix all", pyatspi.ROLE_PUSH_BUTTON))
    described = wait_for("the board's balls described after Fix all and a tick",
                         lambda: board.description if time.monotonic() - pressed > 2.5
                         and BOARD_RE.fullmatch(board.description) else None, seconds=6)
    if len(parse_board(described)) != 8:
        raise Failure(f"a new game's board is not 8 by 8: {described!r}")
    log(f"The board after Fix all: {described}")
    check_table(board, described)
    if status.name != "Welcome !":
        raise Failure(f"Fix all changed the status line to {status.name!r}")
    if not re.fullmatch(r"-?\d+", score.name):
        raise Failure(f"the score reads {score.name!r} once the board is drawn")
    # the status bar holds the score too, for a reader's status bar command
    if [fresh(c).name for c in fresh(status)] != [f"Score {fresh(score).name}"]:
        raise Failure(f"the status bar holds {[c.name for c in status]}, not the score "
                      f"{score.name!r}")

    # The arrows left and right of the board each turn their row over, and
    # letting go of one puts the title on the status line, whose accessible
    # name follows its text. Row 1, unless it is all gray by then (a move may
    # settle it): then the first row with a ball in it, as one that changes.
    for side in ("before", "after"):
        old = board.description
        current = parse_board(old)
        row = next((r for r, cells in enumerate(current, start=1) if set(cells) != {"gray"}), None)
        if row is None:
            raise Failure(f"the whole board is gray, no row to turn: {old!r}")
        press(arrows["row", row, side])
        new = wait_for(f"the board's description after 'Rotate row {row}' {side} the board",
                       lambda: board.description if board.description != old else None)
        what = check_move(board, current, new, row)
        if REWARD_RE.fullmatch(new):
            break  # the next board is not shown until a move
        wait_for("the status line to read the title", lambda: status.name == TITLE, seconds=5)
        log(f"'{arrows['row', row, side].name}' {what}; "
            f"status line: {status.name!r}; board: {new}")

    # The options dialog. The "Options" press runs the dialog's own event loop
    # and answers only when the dialog closes, so its answer is not waited for.
    press(first_named(frame, "Options", pyatspi.ROLE_PUSH_BUTTON), answer_ms=500)

    def options_dialog():
        for child in app:
            if (child is not None and child.name == "Options"
                    and child.getRole() == pyatspi.ROLE_DIALOG
                    and child.getState().contains(pyatspi.STATE_SHOWING)):
                return child
        return None

    dialog = wait_for("a dialog named 'Options'", options_dialog)
    log("The accessible tree of the options dialog:")
    print("\n".join(describe_tree(dialog, 1)))

    # Nothing in it without a name (the focus frame is left out).
    unnamed = [f"[{a.getRoleName()}]" for a in descendants(dialog) if not a.name]
    if unnamed:
        raise Failure(f"the options dialog holds objects with no name: {unnamed}")
    # Its steppers: spin buttons named after their options with the options as
    # their values, which each press steps round (tries 3, 1; size 8, 1, 2),
    # and the pictures beside them named after what they show.
    for button_name, before, after, shown_after in (
        ("Tries", 3, 1, "1 try"),
        ("Board size", 8, 1, "Board size 1"),
        ("Board size", 1, 2, "Board size 2"),
    ):
        button = first_named(dialog, button_name, pyatspi.ROLE_SPIN_BUTTON)
        if button is None:
            raise Failure(f"the options dialog has no spin button {button_name!r}")
        if button.queryValue().currentValue != before:
            raise Failure(f"{button_name!r} reads {button.queryValue().currentValue}, not {before}")
        press(button)
        wait_for(f"{button_name!r} at {after} after a press",
                 lambda: button.queryValue().currentValue == after and first_named(dialog, shown_after),
                 seconds=5)

    # While the modal dialog is open the main window takes no input, and no
    # press through its accessible buttons either. The press answers once its
    # handler has run, so a move would show in the description at once.
    old = board.description
    press(arrows["row", 1, "before"])
    if board.description != old or options_dialog() is None:
        raise Failure("a button of the main window acted while the options dialog was open")

    # Escape closes the dialog; the main window is back with a new game of the
    # size just chosen.
    def dialog_gone():
        if options_dialog() is None:
            return True
        escape_to_options_window(env)  # again if a key went astray
        return wait_until(lambda: options_dialog() is None, seconds=3)

    wait_for("the options dialog to close on Escape", dialog_gone)
    if main_frame() is None:
        raise Failure("the main window is gone after closing the options dialog")
    described = wait_for(
        "a 2 by 2 board after the options dialog closed",
        lambda: board.description if board.description.startswith("2 by 2.") else None)
    parse_board(described)
    if not frame.getState().contains(pyatspi.STATE_SHOWING):
        raise Failure("the main window is not showing after the options dialog closed")
    log(f"After the options dialog: {described}")
    check_table(board, described)

    play_from_the_keyboard(env, app, frame, board, status, options_dialog)


def keys(env, title, *names):
    """Real key presses through X into the window called title."""
    key_presses(env, find_window(env, title), *names)


def focused(root):
    import pyatspi
    return next((a for a in descendants(root) if a.getState().contains(pyatspi.STATE_FOCUSED)), None)


def fresh(accessible):
    """The accessible with what libatspi keeps of it dropped, so that its name
    is asked anew (a name change tells the new name in no form it keeps)."""
    accessible.clear_cache()
    return accessible


def heard(kind, name, since):
    return any(t.startswith(kind) and n == name for t, n, _, _ in HEARD[since:])


def play_from_the_keyboard(env, app, frame, board, status, options_dialog):
    """A game from the keyboard alone, followed as a screen reader follows it:
    the focus it moves, what the status line says, what is announced."""
    import pyatspi

    def focus_on(name, after_keys):
        start = len(HEARD)
        keys(env, TITLE, *after_keys)
        wait_for(f"the focus on {name!r} after {' '.join(after_keys)}",
                 lambda: (focused(frame) or frame).name == name)
        try:
            wait_for(f"a focus event for {name!r}",
                     lambda: heard("object:state-changed:focused", name, start), seconds=5)
        except Failure as e:
            raise Failure(f"{e}; heard: {HEARD[start:]}")
        return start

    # The first Tab shows the focus where it waits, on the cup, and the status
    # line names it as the pointer would. A screen reader reads the cup's name
    # and description as the focus comes: the hover text is not announced
    # besides, ahead of them.
    start = focus_on("New game", ["Tab"])
    hover = "New game : Click-A, DoubleClick-B "
    wait_for("the cup's hover text on the status line", lambda: fresh(status).name == hover, seconds=5)
    time.sleep(0.5)
    pump()
    if heard("object:state-changed:showing", hover, start):
        raise Failure(f"the hover text was announced as the focus came: {HEARD[start:]}")
    # the arrow keys go round the board by place, Tab by the ring
    for name, key, text in (("Rotate column 1, top", "Right", "Rotates column number 1"),
                            ("Rotate column 1, bottom", "Down", "Rotates column number 1"),
                            ("Options", "Tab", "Options"),
                            ("Rotate row 8, left", "Tab", "Rotates row number 8"),
                            ("Options", "shift+Tab", "Options"),
                            ("Rotate row 8, left", "Up", "Rotates row number 8")):
        focus_on(name, [key])
        wait_for(f"{text!r} on the status line", lambda: fresh(status).name == text, seconds=5)
    log("the focus went round by Tab, Shift+Tab and the arrow keys, the status line following")

    # The options by keys: Ctrl+O, Space steps the tries from 1 to 2 and Right
    # to 3, Left back to 2 and Up to 3 again, Tab goes to the size, Right steps
    # it from 2 to 3, Escape closes, and a 3 by 3 game follows.
    keys(env, TITLE, "ctrl+o")
    dialog = wait_for("the options dialog after Ctrl+O", options_dialog)
    for key, shown in (("space", "2 tries"), ("Right", "3 tries"), ("Left", "2 tries"), ("Up", "3 tries")):
        keys(env, "Options", key)
        wait_for(f"{shown!r} after {key} in the options", lambda: first_named(dialog, shown), seconds=5)
    keys(env, "Options", "Tab", "Right")
    wait_for("'Board size 3' after Tab and Right", lambda: first_named(dialog, "Board size 3"), seconds=5)
    keys(env, "Options", "Escape")
    wait_for("the options dialog to close on Escape", lambda: options_dialog() is None)
    described = wait_for("a 3 by 3 board after the options",
                         lambda: fresh(board).description if fresh(board).description.startswith("3 by 3.") else None)
    check_table(board, described)
    tries = first_named(frame, "Tries left", pyatspi.ROLE_PUSH_BUTTON)
    wait_for("the tries indicator at 3", lambda: tries.description == "3 tries left", seconds=5)
    log(f"options set by keys: {described}")

    # Space on a row arrow turns its row over, as a click does: from row 8 up
    # to row 2, or to row 1 if row 2 is all gray.
    for k in range(7, 1, -1):
        focus_on(f"Rotate row {k}, left", ["Up"])
    current = parse_board(fresh(board).description)
    row = 2 if set(current[1]) != {"gray"} else 1
    if row == 1:
        focus_on("Rotate row 1, left", ["Up"])
    old = fresh(board).description
    keys(env, TITLE, "space")
    new = wait_for(f"the board after Space on row {row}",
                   lambda: fresh(board).description if fresh(board).description != old else None)
    what = check_move(board, current, new, row)
    log(f"Space on 'Rotate row {row}, left' {what}: {new}")

    # Down to row 8, which lies outside the 3 by 3 board: turning it finishes
    # no line, so each Enter spends a try, and the last one loses the game,
    # which is announced; unless the sweep after a move finishes a line the
    # deal left, or even the whole board (a win, announced too): then on.
    for k in range(row + 1, 9):
        focus_on(f"Rotate row {k}, left", ["Down"])
    loss, win = "Sorry, try another time ...", "Congratulations! You have just completed game!"
    wins = 0
    for presses in range(1, 21):
        start = len(HEARD)
        keys(env, TITLE, "Return")
        # one announcement for the move: what it did, then a win or a loss
        told = lambda text: any(t.startswith("object:state-changed:showing") and text in n
                                and n.startswith(f"Row {k} turned over") for t, n, _, _ in HEARD[start:])
        # (the loss's trailing dots are not said)
        wait_until(lambda: told(loss[:-4]) or told(win), seconds=1.5)
        wins += told(win)
        if told(loss[:-4]):
            log(f"lost after {presses} press(es) of Enter, with {wins} win(s) announced before")
            break
    else:
        raise Failure(f"no loss announced after twenty moves; status line: {fresh(status).name!r}; "
                      f"heard after the last: {HEARD[start:]}")
    # (the game that follows may be finished as it is dealt, and say so)
    if fresh(status).name not in (loss, win):
        raise Failure(f"the status line reads {fresh(status).name!r} after the loss")
    said, notification = next((n, r) for t, n, r, _ in HEARD[start:]
                              if t.startswith("object:state-changed:showing") and loss[:-4] in n)
    if notification != "notification":
        raise Failure(f"the loss was announced by a {notification}, not a notification")
    if not said.endswith("New game A, 3 by 3") and win not in said:
        raise Failure(f"the loss's announcement does not tell the new game: {said!r}")
    log(f"Enter on 'Rotate row 8, left' lost the game; a notification said {said!r}")

    # The rules panel: F1 opens it with the focus on its OK bar, Enter closes
    # it; F1 and Escape again.
    def rules_shown():
        text = first_named(frame, "Rules")
        return text is not None and text.getState().contains(pyatspi.STATE_SHOWING)

    for close in ("Return", "Escape"):
        keys(env, TITLE, "F1")
        wait_for("the rules panel after F1", rules_shown)
        wait_for("the focus on the OK bar", lambda: (focused(frame) or frame).name == "OK", seconds=5)
        keys(env, TITLE, close)
        wait_for(f"the rules panel to close on {close}", lambda: not rules_shown())
        wait_for("the focus back on the arrow",
                 lambda: (focused(frame) or frame).name == "Rotate row 8, left", seconds=5)
    log("the rules panel opened with F1 and closed with Enter and with Escape")


def escape_to_options_window(env):
    """Gives the options window the keyboard and presses Escape, with xdotool.
    Whether that worked shows in the accessible tree; the caller looks there."""
    for window in visible_windows(env, "Options")[:1]:
        try:
            key_presses(env, window, "Escape")
        except Exception:   # gone meanwhile
            pass


# --- the run ----------------------------------------------------------------------


def main(game):
    work = tempfile.mkdtemp(prefix="tavelkorn-atspi-")
    procs = Processes(work)
    try:
        env = start_accessible_desktop(procs)
        # pyatspi, in this process, finds the display and the bus here
        for name in set(os.environ) - set(env):
            del os.environ[name]
        os.environ.update(env)
        proc = start_game(procs, game, dict(env, **ACCESSIBLE_GAME))
        with told_on_failure(procs, proc):
            try:
                run_checks(env)
            except BaseException:
                print("--- X and D-Bus output ---\n" + procs.output("xvfb") + procs.output("dbus"))
                raise
    finally:
        procs.stop_all()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    run_test(main, os.path.abspath(sys.argv[1]), seconds=WHOLE_RUN_SECONDS)
