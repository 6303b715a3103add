"""Contrast read off a screenshot of the game, as WCAG 2.1 defines it: the
relative luminance of each sRGB colour, and (L1 + 0.05) / (L2 + 0.05) between
two of them. What the tests measure with it: the balls against the board and
against each other, the gray ball's mark, the buttons' shapes against their
background, the focus frame and the hover guides against what they cover and
border on, and the texts.

Geometry is the window's at 1x (game_screen.py): the board's cells are 32
pixels, a ball's middle is at the middle of its cell."""

import math
import statistics

from game_screen import BOARD_X, BOARD_Y, CELL

_LINEAR = [c / 255 / 12.92 if c / 255 <= 0.04045 else ((c / 255 + 0.055) / 1.055) ** 2.4 for c in range(256)]


def luminance(rgb):
    r, g, b = rgb
    return 0.2126 * _LINEAR[r] + 0.7152 * _LINEAR[g] + 0.0722 * _LINEAR[b]


def ratio(l1, l2):
    """The contrast of two relative luminances, 1 to 21."""
    hi, lo = max(l1, l2), min(l1, l2)
    return (hi + 0.05) / (lo + 0.05)


class Shot:
    """A screenshot's client area (origin: its top-left on the screen), read
    as relative luminances."""

    def __init__(self, image, origin):
        self.image, self.origin = image, origin

    def rgb(self, x, y):
        i = 3 * ((self.origin[1] + y) * self.image.width + self.origin[0] + x)
        return tuple(self.image.rgb[i:i + 3])

    def lum(self, x, y):
        return luminance(self.rgb(x, y))

    def grayscale(self):
        """A grayscale copy: every pixel the Rec. 709 luma of its sRGB values,
        as a grayscale print or screen filter shows it."""
        from harness import Image
        data = bytearray(self.image.rgb)
        for i in range(0, len(data), 3):
            y = round(0.2126 * data[i] + 0.7152 * data[i + 1] + 0.0722 * data[i + 2])
            data[i] = data[i + 1] = data[i + 2] = y
        return Shot(Image(self.image.width, self.image.height, bytes(data)), self.origin)


# --- the balls ---------------------------------------------------------------------

def _ring(mx, my, inner, outer):
    """The pixels whose middles lie between two distances of the point (mx, my)."""
    reach = int(outer) + 2
    return [(int(mx) + dx, int(my) + dy) for dy in range(-reach, reach) for dx in range(-reach, reach)
            if inner <= math.hypot(int(mx) + dx + 0.5 - mx, int(my) + dy + 0.5 - my) <= outer]


def _median_lum(shot, points):
    return statistics.median(shot.lum(x, y) for x, y in points)


class Ball:
    """One cell of the board: the tone its body shows, the board beside it,
    the best rim round it and the mark in its middle."""

    def __init__(self, shot, column, row):
        left, top = BOARD_X + CELL * column, BOARD_Y + CELL * row
        mx, my = left + CELL / 2, top + CELL / 2
        self.where = f"column {column + 1}, row {row + 1}"
        self.body = _median_lum(shot, _ring(mx, my, 5.5, 8.5))
        # the board in the cell's corners, clear of the cell lines and guides
        corners = [(left + x, top + y) for x in (2, 3, 4, CELL - 5, CELL - 4, CELL - 3)
                   for y in (2, 3, 4, CELL - 5, CELL - 4, CELL - 3)]
        self.board = _median_lum(shot, corners)
        self.mark = _median_lum(shot, _ring(mx, my, 0, 1.5))
        # round the ball, ray by ray: the pixel that stands out most from the
        # board; the rim is as strong as its weakest ray
        rays = []
        for k in range(48):
            a = 2 * math.pi * k / 48
            best = 0
            for step in range(0, 13):
                d = 9 + step * 0.5
                x, y = math.floor(mx + d * math.cos(a)), math.floor(my + d * math.sin(a))
                best = max(best, ratio(shot.lum(x, y), self.board))
            rays.append(best)
        self.rim = min(rays)

    @property
    def tone(self):
        return "black" if self.body < 0.06 else "white" if self.body > 0.6 else "gray"

    @property
    def against_board(self):
        """How it stands out from the board: its body, or its rim if stronger."""
        return max(ratio(self.body, self.board), self.rim)


def read_balls(shot, size=8):
    return [Ball(shot, c, r) for r in range(size) for c in range(size)]


def ball_figures(balls):
    """Per tone, the weakest ball against the board and the weakest mark
    contrast; the contrast of the tones' bodies with each other."""
    tones = {}
    for ball in balls:
        tones.setdefault(ball.tone, []).append(ball)
    figures = {"tones": sorted(tones)}
    for tone, group in tones.items():
        worst = min(group, key=lambda b: b.against_board)
        figures[f"{tone} against the board"] = (worst.against_board, worst.where)
        figures[f"{tone} mark"] = min(ratio(b.mark, b.body) for b in group) if tone == "gray" else \
            max(ratio(b.mark, b.body) for b in group)
    bodies = {tone: statistics.median(b.body for b in group) for tone, group in tones.items()}
    names = sorted(bodies)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            figures[f"{a} against {b}"] = ratio(bodies[a], bodies[b])
    return figures


# --- buttons, frames, lines, texts ---------------------------------------------------

def button_shape(shot, rect):
    """A button's shape against its background (the median of its outer
    ring of pixels): the share of the pixels that differ from the background
    at all (1.5 : 1) lying within one pixel of one that reaches 3 : 1, and
    how many reach it. Antialiased edges are the one pixel allowed."""
    x0, y0, w, h = rect
    edge = [(x0 + x, y0) for x in range(w)] + [(x0 + x, y0 + h - 1) for x in range(w)] + \
           [(x0, y0 + y) for y in range(h)] + [(x0 + w - 1, y0 + y) for y in range(h)]
    background = _median_lum(shot, edge)
    c = {(x, y): ratio(shot.lum(x0 + x, y0 + y), background) for y in range(h) for x in range(w)}
    ink = [p for p, v in c.items() if v >= 1.5]
    strong = {p for p, v in c.items() if v >= 3}
    near = [p for p in ink if any((p[0] + dx, p[1] + dy) in strong for dx in (-1, 0, 1) for dy in (-1, 0, 1))]
    return (len(near) / len(ink) if ink else 0.0), len(strong)


def line_against(before, after, points):
    """The weakest contrast of a drawn line's pixels with what they cover,
    and where."""
    return min((ratio(after.lum(x, y), before.lum(x, y)), (x, y)) for x, y in points)


def frame_against(before, after, rect, width=2):
    """The weakest contrast of a frame `width` pixels wide just inside rect
    with everything it crosses: the pixels it covers, and its neighbours
    outside the rect and inside the frame; and where (x, y in the client
    area)."""
    x0, y0, w, h = rect
    worst = (21.0, None)
    for y in range(h):
        for x in range(w):
            if min(x, y, w - 1 - x, h - 1 - y) >= width:
                continue
            here = after.lum(x0 + x, y0 + y)
            worst = min(worst, (ratio(here, before.lum(x0 + x, y0 + y)), (x0 + x, y0 + y)))
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                outside = not (0 <= nx < w and 0 <= ny < h)
                if outside or min(nx, ny, w - 1 - nx, h - 1 - ny) >= width:
                    worst = min(worst, (ratio(here, after.lum(x0 + nx, y0 + ny)), (x0 + nx, y0 + ny)))
    return worst


def text_contrast(shot, rect):
    """A line of text against its background: the darkest tenth of the
    pixels that differ from the background (the glyphs' cores) against the
    background's median; 0 when nothing is written there."""
    x0, y0, w, h = rect
    lums = [shot.lum(x0 + x, y0 + y) for y in range(h) for x in range(w)]
    background = statistics.median(lums)
    ink = sorted(l for l in lums if ratio(l, background) >= 1.5)
    if not ink:
        return 0.0
    core = ink[:max(1, len(ink) // 10)]
    return ratio(statistics.median(core), background)
