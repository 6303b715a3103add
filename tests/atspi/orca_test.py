#!/usr/bin/python3
"""What a blind player hears: the game played from the keyboard with a real
screen reader, Orca, and what Orca speaks written down.

Starts its own X server (Xvfb) with openbox, its own D-Bus session bus (which
starts the accessibility bus and its registry on demand), a speech-dispatcher
of its own whose only output module writes every message it is given to a
file instead of a sound card, Orca with preferences of its own, and the game
with Qt's accessibility bridge on. Then it presses keys as a player would and
reads, after each, what reached the speech server.

Usage: orca_test.py PATH/TO/game [LANGUAGE]

With a language (de), the game runs in it (LANGUAGE=de) and the test checks
that what it tells Orca is translated: a new game and a move.
"""

import os
import re
import shutil
import sys
import tempfile
import time

from harness import (ACCESSIBLE_GAME, TITLE, Failure, Processes, find_window, log, run, run_test, start_accessible_desktop,
                     start_game, start_openbox, told_on_failure)
from harness import wait_for

WHOLE_RUN_SECONDS = 200   # the watchdog's limit for everything
SPEECH_SECONDS = 10       # the longest wait for one thing to be spoken

COLOUR = r"(?:white|black|gray)"


class Speech:
    """What the speech server was asked to say, one message a line, in the
    order said (a long message may come in several lines)."""

    def __init__(self, path):
        self.path = path
        self.mark = 0

    def text(self):
        try:
            with open(self.path, errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def since_mark(self):
        return self.text()[self.mark:]

    def set_mark(self):
        self.mark = len(self.text())

    def wait(self, what, *patterns, seconds=SPEECH_SECONDS):
        """Waits until every pattern has been spoken since the mark; what was
        spoken, as one line (messages joined by a space)."""
        def all_said():
            lines = self.since_mark()
            said = re.sub(r"\s+", " ", lines)  # the module may split a message at its sentences
            # a pattern is matched across messages, or within the lines
            # as they were spoken, one a message ("^1$": the value alone)
            return said if all(re.search(p, said) or re.search(p, lines, re.M) for p in patterns) else None
        try:
            return wait_for(what, all_said, seconds)
        except Failure:
            raise Failure(f"{what}: not spoken; Orca said since the last key:\n{self.since_mark()}")


def write_speech_server_config(work, spoken):
    """A speech-dispatcher configuration whose one output module, run for
    each message, appends the message to the file `spoken`; audio goes to
    ALSA's null device, since the modules open audio whatever they do."""
    conf = os.path.join(work, "speechd")
    os.makedirs(os.path.join(conf, "modules"))
    with open(os.path.join(conf, "speechd.conf"), "w") as f:
        f.write('AudioOutputMethod "alsa"\n'
                'AudioALSADevice "null"\n'
                'AddModule "written" "sd_generic" "written.conf"\n'
                'DefaultModule written\n'
                'LanguageDefaultModule "en" "written"\n')
    with open(os.path.join(conf, "modules", "written.conf"), "w") as f:
        # the module puts the text, its single quotes escaped, for $DATA
        f.write(f'GenericExecuteSynth "printf \'%s\\\\n\' \\\'$DATA\\\' >> {spoken}"\n'
                'GenericMaxChunkLength 4000\n'
                # the text as it came, UTF-8 (the module's default for English is Latin-1)
                'GenericLanguage "en" "en" "utf-8"\n'
                'AddVoice "en" "MALE1" "default"\n')
    return conf


def start_speech(procs, env, work):
    spoken = os.path.join(work, "spoken.txt")
    conf = write_speech_server_config(work, spoken)
    socket = os.path.join(work, "speechd.sock")
    procs.start("speech-dispatcher", ["speech-dispatcher", "--run-single", "--timeout", "0",
                                      "--config-dir", conf, "--socket-path", socket,
                                      "--log-dir", work, "--log-level", "3"], env=env)
    wait_for("speech-dispatcher's socket", lambda: os.path.exists(socket), 20)
    return Speech(spoken), f"unix_socket:{socket}"


def start_orca(procs, env, work, speech):
    """Orca, on preferences of its own, with its debug log in the work folder;
    ready once it has said so."""
    prefs = os.path.join(work, "orca-prefs")
    os.makedirs(prefs)
    procs.start("orca", ["orca", "--user-prefs", prefs, "--debug-file", os.path.join(work, "orca-debug.log")],
                env=env)
    speech.wait("Orca starting", r"Screen reader on", seconds=60)


def speech_in_orca_log(work, lines=60):
    try:
        with open(os.path.join(work, "orca-debug.log"), errors="replace") as f:
            said = [line.rstrip() for line in f if "SPEECH OUTPUT" in line]
    except OSError:
        return ""
    return "\n".join(said[-lines:])


# --- what is heard -----------------------------------------------------------------


def play(env, wid, speech):
    # the keys go where the window manager put the keyboard: the game's
    # window, then its options dialog while that is open
    run(["xdotool", "windowactivate", "--sync", str(wid)], env=env)

    def press(*names):
        speech.set_mark()
        run(["xdotool", "key", "--delay", "100", *names], env=env)

    def no_notification_after(what):
        time.sleep(0.8)  # a notification would come within this, right behind the focus
        if "notification" in speech.since_mark():
            raise Failure(f"{what} brought a notification besides:\n{speech.since_mark()}")

    # A new game is told, with its kind and size.
    press("F2")
    speech.wait("F2", r"New game A, 8 by 8")
    log("F2: " + speech.since_mark().strip())

    # The focus: the first Tab shows it on the cup, and Orca reads its name
    # and description; Down goes to the first row's left arrow, whose
    # description is the colours of its row. Nothing else is said first.
    press("Tab")
    said = speech.wait("Tab onto the cup", r"New game push button", r"Click or F2 for game A")
    no_notification_after("Tab onto the cup")
    press("Down")
    said = speech.wait("Down onto the first row's arrow", r"Rotate row 1, left push button",
                       rf"{COLOUR}(?:, {COLOUR}){{7}}")
    no_notification_after("Down onto the first row's arrow")
    log("Tab, Down: " + said)

    # A move says what it did: the first move of a fresh game spends a try,
    # or clears a line and keeps it. (The whole announcement is waited for:
    # the speech server may take a message a sentence at a time.)
    press("space")
    said = speech.wait("Space on the row arrow",
                       r"notification Row 1 turned over(?:, 2 tries left|, .* cleared, -?\d+ points)")
    log("Space: " + said)
    if re.search(r"Row \d:", said):
        raise Failure(f"a move read the whole board: {said}")

    # Orca's status bar command (Insert+KP_Enter twice) reads the status line
    # and the score.
    press("Insert+KP_Enter", "Insert+KP_Enter")
    said = speech.wait("the status bar command", r"status ?bar", r"Score -?\d+")
    log("Insert+KP_Enter twice: " + said)

    # The options: opening them says both values; the steppers say theirs on
    # the focus and after each step: tries 3 to 1 to 2, the size 8 round to
    # 1. (Orca says nothing of a value equal to the last one it spoke, even
    # another control's, so the tries do not stop at 1.)
    def options(tries, size, tries_steps, size_key, size_to):
        press("ctrl+o")
        said = speech.wait("Ctrl+O", r"Options dialog", rf"Maximum of tries: {tries}",
                           rf"Size of playing board: {size}", rf"Tries {tries} spin button")
        for value in tries_steps:
            press("space")
            speech.wait(f"Space on the tries stepper, to {value}", rf"^{value}\.?$")
        press("Tab")
        speech.wait("Tab onto the board size", rf"Board size {size} spin button")
        press(size_key)
        speech.wait(f"{size_key} on the board size, to {size_to}", rf"^{size_to}\.?$")
        return said

    log("Ctrl+O: " + options(3, 8, [1, 2], "Right", 1))
    log("the steppers were heard on the focus and at each step")
    # closing them deals a game of one ball, which is finished as it is dealt
    press("Escape")
    said = speech.wait("Escape from the options",
                       r"New game A, 1 by 1\. Congratulations! You have just completed game!",
                       r"Rotate row 1, left push button")
    log("Escape: " + said)

    # One ball: a move clears its row and column and wins; a fresh ball is
    # dealt.
    press("space")
    said = speech.wait("the winning move", r"Row 1 turned over, row 1, column 1 cleared, -?\d+ points?\. "
                       r"Congratulations! You have just completed game! New game A, 1 by 1")
    log("Space on one ball: " + said)

    # Eight by eight with one try: a move that clears nothing loses, and the
    # new game is told after it. On a board of eight a move clears a line
    # about once in ten (then the try comes back), so the first move or one
    # soon after loses.
    options(2, 1, [3, 1], "Left", 8)
    press("Escape")
    speech.wait("Escape from the options again", r"New game A, 8 by 8", r"Rotate row 1, left push button")
    for presses in range(1, 21):
        press("space")
        said = speech.wait("a move with one try", r"Row 1 turned over(?:\. Sorry, try another time\. "
                           r"New game A, 8 by 8|, .* cleared, -?\d+ points)")
        if "Sorry, try another time" in said:
            log(f"lost after {presses} move(s): {said}")
            break
    else:
        raise Failure("twenty moves on eight by eight with one try and no loss")


# The game's own words in German; Orca's ("push button") stay its own.
def play_in_german(env, wid, speech):
    run(["xdotool", "windowactivate", "--sync", str(wid)], env=env)

    def press(*names):
        speech.set_mark()
        run(["xdotool", "key", "--delay", "100", *names], env=env)

    press("F2")
    said = speech.wait("F2", r"Neues Spiel A, 8 mal 8")
    log("F2: " + said)
    press("Tab")
    speech.wait("Tab onto the cup", r"Neues Spiel", r"Klick oder F2 für Spiel A")
    press("Down")
    said = speech.wait("Down onto the first row's arrow", r"Reihe 1 umdrehen, links",
                       r"(?:schwarz|weiß|grau)(?:, (?:schwarz|weiß|grau)){7}")
    log("Tab, Down: " + said)
    press("space")
    said = speech.wait("Space on the row arrow",
                       r"Reihe 1 umgedreht(?:, noch 2 Versuche|, .*abgeräumt, -?\d+ Punkte?)")
    log("Space: " + said)
    if re.search(r"turned over|tries left|New game", said):
        raise Failure(f"English words in the German game: {said}")


# --- the run ----------------------------------------------------------------------


def main(game, language=None):
    work = tempfile.mkdtemp(prefix="tavelkorn-orca-")
    procs = Processes(work)
    try:
        home = os.path.join(work, "home")
        env = start_accessible_desktop(procs, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                                       XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                                       XDG_CACHE_HOME=os.path.join(home, ".cache"))
        start_openbox(procs, env)
        speech, address = start_speech(procs, env, work)
        env["SPEECHD_ADDRESS"] = address
        start_orca(procs, env, work, speech)
        log("Orca is up: " + speech.text().strip())
        speech.set_mark()
        game_env = dict(env, **ACCESSIBLE_GAME)
        if language:
            game_env["LANGUAGE"] = language
        proc = start_game(procs, game, game_env)
        with told_on_failure(procs, proc):
            try:
                wid = find_window(env, TITLE, timeout=20)
                speech.wait("the game's window", r"Tavelkorns game frame")
                (play_in_german if language == "de" else play)(env, wid, speech)
            except BaseException:
                print("--- all that was spoken ---\n" + speech.text())
                print("--- the end of Orca's own record of its speech ---\n" + speech_in_orca_log(work))
                print("--- Orca's output ---\n" + procs.output("orca"))
                raise
    finally:
        procs.stop_all()
        if not os.environ.get("KEEP_WORK"):  # KEEP_WORK=1 keeps the logs, Orca's debug log among them
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3) or (len(sys.argv) == 3 and sys.argv[2] != "de"):
        sys.exit(__doc__)
    run_test(main, os.path.abspath(sys.argv[1]), *sys.argv[2:], seconds=WHOLE_RUN_SECONDS)
