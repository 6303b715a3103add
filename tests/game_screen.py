"""The game as a screen shows it, for the tests that read it off screenshots
(on X and on Weston): where the board is, its balls, the reward flash."""

import os
import subprocess
import time

from Xlib import X

from harness import check, load_picture, difference, log

CLIENT_W, CLIENT_H = 321, 384
BOARD_X, BOARD_Y = 32, 80        # the board inside the client area
CELL = 32
EYE = (288 + 16, 16)             # centre of the fix-all button


class Board:
    """Reads the 8 x 8 balls off a screenshot by matching each cell's middle
    against the white, black and gray ball pictures."""

    MARGIN = 6   # keeps clear of the one-pixel hover guides at the cell edges

    def __init__(self, pictures):
        m, s = self.MARGIN, CELL - 2 * self.MARGIN
        self.balls = {colour: load_picture(os.path.join(pictures, "list1", f"{name}.png")).crop(m, m, s, s)
                      for colour, name in (("W", "white"), ("B", "black"), ("G", "gray"))}

    def read(self, shot, origin):
        """grid[r][c] is 'W', 'B', 'G', or None for a cell showing no ball."""
        m, s = self.MARGIN, CELL - 2 * self.MARGIN
        grid = []
        for r in range(8):
            row = []
            for c in range(8):
                patch = shot.crop(origin[0] + BOARD_X + CELL * c + m, origin[1] + BOARD_Y + CELL * r + m, s, s)
                scores = sorted((difference(patch, ball)[0], colour) for colour, ball in self.balls.items())
                row.append(scores[0][1] if scores[0][0] <= 12 else None)
            grid.append(row)
        return grid


def show(grid):
    return "\n".join("    " + " ".join(cell or "?" for cell in row) for row in grid)


class Flash:
    """Reads one row of the board, 16 pixels of it, as fast as the X server
    answers, and tells which reward picture (1..10) it shows, if any."""

    ROW = 128
    XS = list(range(8, 256, 16))

    def __init__(self, pictures):
        self.signatures = {}
        for n in range(1, 11):
            picture = load_picture(os.path.join(pictures, "list3", f"{n}.png"))
            self.signatures[n] = [tuple(picture.rgb[3 * (self.ROW * picture.width + x):3 * (self.ROW * picture.width + x) + 3])
                                  for x in self.XS]
        check(len({tuple(v) for v in self.signatures.values()}) == 10,
              "two reward pictures look the same along the sampled row")

    def which(self, data):
        pixels = [(data[4 * x + 2], data[4 * x + 1], data[4 * x]) for x in self.XS]  # BGRX
        for n, signature in self.signatures.items():
            if all(max(abs(a - b) for a, b in zip(p, q)) <= 24 for p, q in zip(pixels, signature)):
                return n
        return None

    def watch(self, xd, env, origin, rest):
        """Clicks the eye and reads the board from before the click until the
        flash has been over for half a second; returns the reward pictures
        seen. Where the pictures are pushed as fast as the X server takes
        them, a whole flash may last a few tens of milliseconds: on a busy
        machine it would be over before a click made by a separate program has
        returned, so the reading starts first."""
        root = xd.screen().root
        x, y = origin[0] + BOARD_X, origin[1] + BOARD_Y + self.ROW
        eye = (origin[0] + EYE[0], origin[1] + EYE[1])
        clicking = subprocess.Popen(["xdotool", "mousemove", str(eye[0]), str(eye[1]), "click", "1",
                                     "mousemove", str(rest[0]), str(rest[1])],
                                    env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        seen, last, reads, started = set(), None, 0, time.monotonic()
        changed = clicked = None
        while True:
            now = time.monotonic()
            if clicked is None and clicking.poll() is not None:
                check(clicking.returncode == 0, f"xdotool failed with status {clicking.returncode}")
                clicked = changed = now
            if clicked is not None and (now - changed >= 0.5 or now - clicked >= 4):
                break
            check(now - started < 20, "xdotool did not click the eye within 20 s")
            shown = self.which(root.get_image(x, y, 256, 1, X.ZPixmap, 0xFFFFFFFF).data)
            reads += 1
            if shown != last:
                changed, last = time.monotonic(), shown
            if shown is not None:
                seen.add(shown)
        log(f"  {reads} reads of the board in {time.monotonic() - started:.2f} s "
            f"(the click took {clicked - started:.2f} s)")
        return seen

    def watch_until_several(self, xd, env, origin, rest, flashes=8):
        """Up to that many flashes, until more than one reward picture has
        been seen; the pictures seen."""
        seen = set()
        for attempt in range(flashes):
            seen |= self.watch(xd, env, origin, rest)
            log(f"flash {attempt + 1}: reward pictures seen so far {sorted(seen)}")
            if len(seen) > 1:
                break
        return seen
