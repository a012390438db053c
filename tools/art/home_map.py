"""The home page and the level map, in reference pixels of the 1280 x 720 canvas.

The interface canvas stays 720 high and widens with the screen (960 at 4:3,
1280 at 16:9, 1440 at 2:1), so the full-screen pictures are 1440 x 720 and keep
everything that matters inside their middle 960. Buttons carry their plate and
icon in one picture; the game tints them for pressed and disabled, and draws
every title, number and label itself, so no picture holds text.

The three map pages follow the three parts of the campaign: the green meadow of
levels 1-10 (the battlefield's own look, the orc warlord's camp), the frozen
valley of levels 11-20 (frost wraiths, the troll king's ice cave) and the
scorched land of levels 21-30 (the demon's gate). Their level stops sit at the
same places on every page (STOPS), which the trail overlay joins.
"""

import math
import random
import re

from svgkit import Svg, OUTLINE, blob, darken, lighten, smooth_closed, rounded_star, f
import hud
import world

GOLD = "#f7c23a"
GOLD_DARK = "#e6a323"
GOLD_PALE = "#fff3b0"
WOOD = "#8c5a2b"
WOOD_LIGHT = "#9c6631"
STONE = "#a9a397"
STONE_DARK = "#7b766c"
METAL = "#8d99a6"
METAL_LIGHT = "#c6ced6"
GREEN = "#46b04a"
ORANGE = "#f2941d"
RED = "#d9402e"
BLUE = "#3b8fd4"
GREY = "#8e8a84"
PURPLE = "#7a52d6"
WHITE = "#ffffff"
CREAM = "#fff8e6"

W, H = 1440, 720  # full-screen pictures
CX = W / 2

# Where the ten level buttons of a map page sit (centre of each button, page
# pixels; x 720 is the middle of the page). Levels 1-5 run left to right along
# the bottom, the trail turns up on the right, and 6-10 come back along the top;
# the last stop is the page's boss level beside the boss's lair.
STOPS = [(420, 530), (570, 568), (720, 530), (870, 568), (1020, 520),
         (1020, 290), (870, 252), (720, 290), (570, 252), (420, 276)]


# --- geometry helpers -------------------------------------------------------------------------

def catmull(pts, steps=12):
    """An open Catmull-Rom curve through `pts`, as a list of points."""
    out = []
    ext = [pts[0]] + list(pts) + [pts[-1]]
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        for k in range(steps):
            t = k / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in (0, 1)))
    out.append(pts[-1])
    return out


def resample(pts, spacing):
    """Points every `spacing` pixels along a polyline, with their directions."""
    out = []
    carry = 0.0
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        seg = math.hypot(x1 - x0, y1 - y0)
        if seg == 0:
            continue
        d = carry
        while d < seg:
            t = d / seg
            out.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, math.atan2(y1 - y0, x1 - x0)))
            d += spacing
        carry = d - seg
    return out


def band(centre, half_width):
    """A closed outline `half_width` either side of a centre line (a river, a road);
    `half_width` is a number or a function of the position along the line (0..1)."""
    left, right = [], []
    n = len(centre)
    for i, (x, y) in enumerate(centre):
        a = centre[max(0, i - 1)]
        b = centre[min(n - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1
        hw = half_width(i / (n - 1)) if callable(half_width) else half_width
        left.append((x - dy / ln * hw, y + dx / ln * hw))
        right.append((x + dy / ln * hw, y - dx / ln * hw))
    return left + right[::-1]


def poly_d(pts, close=True):
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts)
    return d + (" Z" if close else "")


def gear_points(cx, cy, r_out, r_in, teeth, rot=0):
    pts = []
    for i in range(teeth):
        a = math.radians(rot) + 2 * math.pi * i / teeth
        step = 2 * math.pi / teeth
        for da, r in ((-0.30, r_in), (-0.17, r_out), (0.17, r_out), (0.30, r_in)):
            pts.append((cx + math.cos(a + da * step) * r, cy + math.sin(a + da * step) * r))
    return pts


# --- plates -----------------------------------------------------------------------------------

def round_plate(s, cx, cy, r, color, rim=None):
    """A chunky round button face: a dark base under it, a lit face, a gloss."""
    s.circle(cx, cy + r * 0.1, r, fill=darken(color, 0.42), sw=s.sw * 1.3)
    if rim:
        s.circle(cx, cy, r, fill=s.linear([(0, lighten(rim, 0.45)), (0.5, rim), (1, darken(rim, 0.25))]),
                 sw=s.sw * 1.3)
        r *= 0.84
    s.circle(cx, cy, r, fill=s.linear([(0, lighten(color, 0.32)), (0.55, color), (1, darken(color, 0.12))]),
             sw=s.sw * 1.1)
    s.ellipse(cx, cy - r * 0.5, r * 0.62, r * 0.28, fill=WHITE, stroke=None, opacity=0.3)


def square_plate(s, cx, cy, size, color):
    """A rounded-square button face with the same base, face and gloss."""
    h = size / 2
    rx = size * 0.24
    s.rect(cx - h, cy - h + size * 0.08, size, size, fill=darken(color, 0.42), rx=rx, sw=s.sw * 1.3)
    s.rect(cx - h, cy - h, size, size, fill=s.linear([(0, lighten(color, 0.32)), (0.55, color),
                                                         (1, darken(color, 0.12))]), rx=rx, sw=s.sw * 1.3)
    s.rect(cx - h + size * 0.12, cy - h + size * 0.07, size * 0.76, size * 0.18, fill=WHITE, stroke=None,
           opacity=0.3, rx=size * 0.09)


class scaled:
    """Draws inside a group scaled by `k` about (cx, cy), keeping the outline's
    screen width."""

    def __init__(self, s, k, cx, cy):
        self.s, self.k, self.cx, self.cy = s, k, cx, cy

    def __enter__(self):
        s = self.s
        s.add('<g transform="translate(%s,%s) scale(%s) translate(%s,%s)">' % (
            f(self.cx), f(self.cy), f(self.k), f(-self.cx), f(-self.cy)))
        self.sw = s.sw
        s.sw = s.sw / self.k
        return s

    def __exit__(self, *exc):
        self.s.sw = self.sw
        self.s.add("</g>")


class placed(scaled):
    """Draws a 64-unit icon with its corner (0, 0) at (x, y), `k` pixels a unit."""

    def __init__(self, s, x, y, k):
        super().__init__(s, k, 0, 0)
        self.x, self.y = x, y

    def __enter__(self):
        s = self.s
        s.add('<g transform="translate(%s,%s) scale(%s)">' % (f(self.x), f(self.y), f(self.k)))
        self.sw = s.sw
        s.sw = s.sw / self.k
        return s


def sparkle(s, x, y, r, opacity=0.9):
    s.path(rounded_star(x, y, r, r * 0.28, 4, 0), fill=WHITE, stroke=None, opacity=opacity)


def white_stroke(s, pts, w):
    """A white line with the outline round it, as the HUD's icons draw."""
    s.line(pts, stroke=OUTLINE, sw=w + s.sw * 2)
    s.line(pts, stroke=WHITE, sw=w)


def white_arc(s, d, w):
    s.path(d, fill=None, stroke=OUTLINE, sw=w + s.sw * 2)
    s.path(d, fill=None, stroke=WHITE, sw=w)


# --- scenery pieces (shared by the backdrop and the map pages) --------------------------------

def oak(s, x, base, k=1.0, leaf="#5f9e36", snow=False):
    s.shadow(x, base, 62 * k, 12 * k)
    s.path(poly_d([(x - 12 * k, base), (x - 8 * k, base - 60 * k), (x - 22 * k, base - 86 * k),
                   (x - 4 * k, base - 76 * k), (x, base - 100 * k), (x + 6 * k, base - 76 * k),
                   (x + 22 * k, base - 88 * k), (x + 8 * k, base - 60 * k), (x + 12 * k, base)]),
           fill=s.shade(WOOD))
    dark, light = darken(leaf, 0.15), lighten(leaf, 0.12)
    for (dx, dy, r, c) in ((-40, -92, 40, dark), (40, -94, 42, dark), (0, -118, 54, leaf),
                           (-30, -130, 34, light), (30, -140, 36, light), (0, -156, 30, lighten(leaf, 0.22))):
        s.path(blob(x + dx * k, base + dy * k, r * k, 10, 0.12, int(x + dx + dy)), fill=s.shade(c, 0.25, 0.25))
    if snow:
        for (dx, dy, r) in ((-30, -150, 26), (30, -162, 26), (0, -178, 20)):
            s.path(blob(x + dx * k, base + dy * k, r * k, 9, 0.12, int(x + dy)), fill=s.shade("#f4faff", 0.0, 0.1),
                   sw=s.sw * 0.8)
    else:
        for (dx, dy) in ((-28, -140), (22, -160), (40, -108), (-44, -100)):
            s.ellipse(x + dx * k, base + dy * k, 8 * k, 5 * k, fill="#a5d66a", stroke=None, opacity=0.75)


def pine(s, x, base, k=1.0, leaf="#468542", snow=False):
    s.shadow(x, base, 44 * k, 9 * k)
    s.rect(x - 9 * k, base - 34 * k, 18 * k, 36 * k, fill=s.shade(WOOD), rx=4 * k)
    tiers = ((base - 24 * k, 62), (base - 66 * k, 50), (base - 104 * k, 38), (base - 136 * k, 26))
    for i, (y, w) in enumerate(tiers):
        w *= k
        c = lighten(leaf, 0.06 * i)
        s.path("M%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Z" % (f(x - w), f(y), f(x), f(y - 70 * k), f(x + w), f(y), f(x),
                                                         f(y + 10 * k), f(x - w), f(y)), fill=s.shade(c, 0.25, 0.25))
        if snow:
            s.path("M%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
                f(x - w * 0.42), f(y - 40 * k), f(x), f(y - 70 * k), f(x + w * 0.42), f(y - 40 * k),
                f(x + w * 0.2), f(y - 32 * k), f(x), f(y - 40 * k), f(x - w * 0.2), f(y - 32 * k),
                f(x - w * 0.42), f(y - 40 * k)), fill="#f4faff", sw=s.sw * 0.8)


def dead_tree(s, x, base, k=1.0):
    s.shadow(x, base, 40 * k, 8 * k)
    s.path(poly_d([(x - 10 * k, base), (x - 6 * k, base - 70 * k), (x - 34 * k, base - 104 * k),
                   (x - 26 * k, base - 108 * k), (x - 4 * k, base - 86 * k), (x - 2 * k, base - 130 * k),
                   (x + 6 * k, base - 130 * k), (x + 6 * k, base - 92 * k), (x + 30 * k, base - 118 * k),
                   (x + 36 * k, base - 112 * k), (x + 8 * k, base - 72 * k), (x + 12 * k, base)]),
           fill=s.shade("#4a3a34", 0.25, 0.3))


def rock(s, x, y, k=1.0, color=STONE, moss=False, seed=0):
    s.shadow(x, y + 4 * k, 44 * k, 9 * k)
    pts = [(x - 42 * k, y), (x - 46 * k, y - 22 * k), (x - 24 * k, y - 44 * k), (x + 8 * k, y - 50 * k),
           (x + 36 * k, y - 36 * k), (x + 46 * k, y - 12 * k), (x + 36 * k, y + 2 * k)]
    s.path(smooth_closed(pts), fill=s.shade(color, 0.3, 0.3))
    s.path("M%s,%s Q%s,%s %s,%s" % (f(x - 20 * k), f(y - 34 * k), f(x), f(y - 44 * k), f(x + 22 * k),
                                    f(y - 34 * k)), fill=None, stroke=lighten(color, 0.5), sw=4 * k)
    if moss:
        s.path(blob(x + 22 * k, y - 8 * k, 12 * k, 7, 0.2, seed), fill="#6e9e3a", stroke=None, opacity=0.8)


def bush(s, x, y, k=1.0, leaf="#4f9a3a", berries="#e0464a"):
    s.shadow(x, y, 50 * k, 9 * k)
    for (dx, dy, r) in ((-28, -18, 26), (28, -20, 28), (0, -34, 32)):
        s.path(blob(x + dx * k, y + dy * k, r * k, 9, 0.12, int(x + dx)), fill=s.shade(leaf, 0.25, 0.25))
    if berries:
        for (dx, dy) in ((-16, -38), (14, -46), (30, -24), (-30, -20), (2, -20)):
            s.circle(x + dx * k, y + dy * k, 4.5 * k, fill=berries, sw=s.sw * 0.7)


def tuft(s, x, y, k=1.0, color="#4f8030"):
    for (dx, h) in ((-6, 14), (0, 20), (6, 13)):
        s.line([(x + dx * k, y), (x + dx * 1.4 * k, y - h * k)], stroke=color, sw=3 * k)


def flower(s, x, y, color, k=1.0):
    for a in range(5):
        ang = math.radians(a * 72 - 90)
        s.circle(x + math.cos(ang) * 5 * k, y + math.sin(ang) * 5 * k, 4 * k, fill=color, sw=s.sw * 0.6)
    s.circle(x, y, 3 * k, fill="#f29a1d", stroke=None)


def flag(s, x, top, color, k=1.0, side=1):
    s.line([(x, top), (x, top + 50 * k)], stroke=OUTLINE, sw=5 * k)
    s.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s Z" % (
        f(x), f(top + 2 * k), f(x + side * 20 * k), f(top - 6 * k), f(x + side * 42 * k), f(top + 6 * k),
        f(x + side * 30 * k), f(top + 14 * k), f(x + side * 40 * k), f(top + 24 * k), f(x), f(top + 24 * k)),
        fill=s.shade(color, 0.25, 0.25), sw=s.sw * 0.8)
    s.circle(x, top - 2 * k, 4 * k, fill=s.shade(GOLD), sw=s.sw * 0.7)


def cloud(s, x, y, k=1.0, opacity=0.95):
    s.path(smooth_closed([(x - 80 * k, y + 20 * k), (x - 70 * k, y - 4 * k), (x - 40 * k, y - 14 * k),
                          (x - 20 * k, y - 40 * k), (x + 16 * k, y - 46 * k), (x + 40 * k, y - 24 * k),
                          (x + 70 * k, y - 20 * k), (x + 86 * k, y + 4 * k), (x + 70 * k, y + 22 * k)]),
           fill=s.linear([(0, WHITE), (1, "#e4f1ff")]), stroke=None, opacity=opacity)


# --- the home page ----------------------------------------------------------------------------

def round_tower(s, cx, base, w, h, roof, flag_color=None):
    """A round stone tower with a ring of merlons and a pointed roof."""
    hw = w / 2
    s.path("M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" % (f(cx - hw), f(base - h), f(cx - hw), f(base), f(cx),
                                                     f(base + w * 0.16), f(cx + hw), f(base), f(cx + hw),
                                                     f(base - h)), fill=s.shade(STONE, 0.2, 0.3))
    for i in range(1, int(h / 34)):
        y = base - i * 34
        s.path("M%s,%s Q%s,%s %s,%s" % (f(cx - hw + 3), f(y), f(cx), f(y + w * 0.12), f(cx + hw - 3), f(y)),
               fill=None, stroke=STONE_DARK, sw=2)
    # the top ring, wider than the shaft, with merlons
    ring_y = base - h
    s.rect(cx - hw - 10, ring_y - 16, w + 20, 22, fill=s.shade(STONE, 0.2, 0.3), rx=4)
    n = 4
    mw = (w + 20) / (2 * n - 1)
    for i in range(n):
        x = cx - hw - 10 + i * 2 * mw
        s.rect(x, ring_y - 34, mw, 20, fill=s.shade(STONE, 0.2, 0.2), rx=3)
    # a window slit with a warm light inside
    s.path("M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s Z" % (
        f(cx - 8), f(base - h * 0.38), f(cx - 8), f(base - h * 0.6), f(8), f(8), f(cx + 8), f(base - h * 0.6),
        f(cx + 8), f(base - h * 0.38)), fill="#3a2418")
    s.rect(cx - 4, base - h * 0.56, 8, h * 0.16, fill="#ffc857", stroke=None, rx=4, opacity=0.85)
    if roof:
        top = ring_y - 34 - w * 1.05
        s.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            f(cx - hw - 16), f(ring_y - 30), f(cx - hw * 0.4), f(ring_y - 60), f(cx), f(top), f(cx + hw * 0.4),
            f(ring_y - 60), f(cx + hw + 16), f(ring_y - 30), f(cx), f(ring_y - 18), f(cx - hw - 16),
            f(ring_y - 30)), fill=s.shade(roof, 0.28, 0.25), sw=s.sw * 1.1)
        s.path("M%s,%s Q%s,%s %s,%s" % (f(cx - hw * 0.5), f(ring_y - 40), f(cx - hw * 0.25), f(ring_y - 70),
                                        f(cx - 4), f(top + 16)), fill=None, stroke=lighten(roof, 0.45), sw=4,
               opacity=0.8)
        if flag_color:
            flag(s, cx, top - 48, flag_color)


def fortress(s, cx, base):
    """The player's fortress: a crenellated curtain wall with a gatehouse, two
    round towers with red roofs and the tall keep behind with a blue roof."""
    # the keep behind
    kw, kh = 150, 180
    s.rect(cx - kw / 2, base - 120 - kh, kw, kh + 20, fill=s.shade("#b3ad9f", 0.2, 0.3))
    for row in range(1, 7):
        y = base - 120 - kh + row * 34
        s.line([(cx - kw / 2 + 3, y), (cx + kw / 2 - 3, y)], stroke=STONE_DARK, sw=2)
        for k in range(4):
            xx = cx - kw / 2 + (k + (row % 2) * 0.5) * 42
            if cx - kw / 2 + 6 < xx < cx + kw / 2 - 6:
                s.line([(xx, y - 34), (xx, y)], stroke=STONE_DARK, sw=2)
    ky = base - 120 - kh
    for i in range(5):
        s.rect(cx - kw / 2 - 8 + i * (kw + 16) / 5 + 3, ky - 22, (kw + 16) / 5 - 8, 24, fill=s.shade(STONE, 0.2, 0.2),
               rx=3)
    s.path(poly_d([(cx - kw / 2 - 14, ky - 20), (cx, ky - 150), (cx + kw / 2 + 14, ky - 20)]),
           fill=s.shade(BLUE, 0.3, 0.25), sw=s.sw * 1.1)
    s.line([(cx - 30, ky - 40), (cx - 6, ky - 128)], stroke=lighten(BLUE, 0.5), sw=4, opacity=0.8)
    flag(s, cx, ky - 206, RED, 1.3)
    for dx in (-36, 36):
        s.path("M%s,%s L%s,%s A12,12 0 0 1 %s,%s L%s,%s Z" % (f(cx + dx - 12), f(ky + 96), f(cx + dx - 12),
                                                               f(ky + 64), f(cx + dx + 12), f(ky + 64),
                                                               f(cx + dx + 12), f(ky + 96)), fill="#3a2418")
        s.rect(cx + dx - 6, ky + 66, 12, 26, fill="#ffc857", stroke=None, rx=6, opacity=0.85)
    # the curtain wall
    ww, wh = 420, 130
    wx = cx - ww / 2
    s.rect(wx, base - wh, ww, wh, fill=s.shade(STONE, 0.2, 0.3))
    rnd = random.Random(3)
    for row in range(1, 4):
        y = base - wh + row * 32 + 4
        s.line([(wx + 3, y), (wx + ww - 3, y)], stroke=STONE_DARK, sw=2)
        for k in range(9):
            xx = wx + (k + (row % 2) * 0.5) * 48 + rnd.uniform(-4, 4)
            if wx + 8 < xx < wx + ww - 8:
                s.line([(xx, y - 32), (xx, y)], stroke=STONE_DARK, sw=2)
    s.rect(wx - 6, base - wh - 14, ww + 12, 20, fill=s.shade(STONE, 0.2, 0.3), rx=3)
    for i in range(11):
        x = wx - 6 + i * (ww + 12) / 11 + 4
        if i % 2 == 0:
            s.rect(x, base - wh - 36, (ww + 12) / 11 * 1.2 - 8, 24, fill=s.shade(STONE, 0.2, 0.2), rx=3)
    # banners hanging on the wall
    for bx in (cx - 130, cx + 130):
        top = base - wh + 2
        s.path(poly_d([(bx - 20, top), (bx + 20, top), (bx + 20, top + 72), (bx, top + 58), (bx - 20, top + 72)]),
               fill=s.shade(RED, 0.25, 0.25))
        s.path(rounded_star(bx, base - wh + 30, 11, 5, 5), fill=GOLD, sw=s.sw * 0.8)
    # the gatehouse and its gate
    gw = 120
    s.rect(cx - gw / 2, base - wh - 40, gw, wh + 40, fill=s.shade("#b3ad9f", 0.2, 0.3))
    for i in range(4):
        s.rect(cx - gw / 2 - 6 + i * (gw + 12) / 4 + 3, base - wh - 62, (gw + 12) / 4 - 8, 24,
               fill=s.shade(STONE, 0.2, 0.2), rx=3)
    s.path("M%s,%s L%s,%s A42,42 0 0 1 %s,%s L%s,%s Z" % (f(cx - 42), f(base), f(cx - 42), f(base - 62),
                                                         f(cx + 42), f(base - 62), f(cx + 42), f(base)),
           fill=s.shade("#9c6631", 0.2, 0.3), sw=s.sw * 1.2)
    for k in (-26, -13, 0, 13, 26):
        s.line([(cx + k, base - 62 - math.sqrt(max(0, 42 * 42 - k * k)) + 8), (cx + k, base)], stroke="#5a3a1c", sw=3)
    s.rect(cx - 42, base - 44, 84, 8, fill=s.shade(METAL), sw=s.sw * 0.7)
    s.rect(cx - 42, base - 20, 84, 8, fill=s.shade(METAL), sw=s.sw * 0.7)
    s.circle(cx, base - wh - 8, 14, fill=s.shade(GOLD), sw=s.sw * 0.9)
    s.path(rounded_star(cx, base - wh - 8, 9, 4, 5), fill="#fff3b0", stroke=None)
    # round towers at the corners
    round_tower(s, cx - 250, base + 6, 100, 230, RED, BLUE)
    round_tower(s, cx + 250, base + 6, 100, 230, RED, BLUE)


def home_backdrop(w=W, h=H):
    """The home page: the fortress on its green hill under a bright sky, a road
    winding down to the player, woods either side. The fortress and its hill
    sit in the middle 960; the outer bands are calm woods for the side buttons."""
    s = Svg(w, h, ui=w)
    s.rect(0, 0, w, h, fill=s.linear([(0, "#5eaeea"), (0.55, "#a9dcff"), (0.8, "#e6f6ff"), (1, "#fff4cf")]),
           stroke=None)
    # the sun and its soft rays, up on the right where no button goes
    sx, sy = 1080, 130
    for i in range(12):
        a0 = math.radians(i * 30 + 8)
        a1 = a0 + math.radians(13)
        s.poly([(sx, sy), (sx + math.cos(a0) * 420, sy + math.sin(a0) * 420),
                (sx + math.cos(a1) * 420, sy + math.sin(a1) * 420)], fill="#fffbe0", stroke=None, opacity=0.18)
    s.circle(sx, sy, 120, fill=s.radial([(0, "#fffbe0", 0.9), (1, "#fff3b0", 0)]), stroke=None)
    s.circle(sx, sy, 50, fill=s.radial([(0, "#fffdf0"), (1, "#ffe98a")]), stroke="#f2c84b", sw=4)
    for (x, y, k) in ((210, 110, 1.1), (520, 70, 0.75), (900, 210, 0.7), (1290, 80, 0.9), (1250, 260, 0.6),
                      (360, 260, 0.6)):
        cloud(s, x, y, k)
    # far hills, blue-green with the distance
    far = [(0, 430)] + [(x, 400 - 40 * math.sin(x / 170.0 + 0.6) - 22 * math.sin(x / 61.0))
                        for x in range(0, w + 1, 40)] + [(w, 430)]
    s.path(smooth_closed(far[1:-1] + [(w, 520), (0, 520)]), fill=s.linear([(0, "#9cc7a4"), (1, "#86b38e")]),
           stroke=None)
    for i in range(16):
        x = 30 + i * 92 + (i * 37) % 40
        y = 400 - 40 * math.sin(x / 170.0 + 0.6) - 22 * math.sin(x / 61.0) + 24
        s.path(poly_d([(x - 18, y + 10), (x, y - 36), (x + 18, y + 10)]), fill="#6f9f80", stroke=None, opacity=0.8)
    # the hill of the fortress
    hill = [(120, 720), (250, 600), (420, 520), (560, 478), (720, 466), (880, 478), (1020, 520), (1190, 600),
            (1320, 720)]
    s.path(smooth_closed(hill), fill=s.linear([(0, "#9bd05a"), (0.5, "#7fb24a"), (1, "#6a9e3c")]), sw=s.sw * 1.2)
    s.path("M470,508 Q720,452 970,508", fill=None, stroke="#b7e27a", sw=8, opacity=0.7)
    with scaled(s, 0.8, CX, 496):
        fortress(s, CX, 496)
    # the road from the gate down to the player
    s.path("M692,498 C684,560 716,610 676,660 C650,694 604,716 584,740 L884,740 C842,704 792,662 772,612 "
           "C756,572 752,532 750,498 Z", fill=s.shade("#c49a62", 0.15, 0.2), sw=s.sw * 1.1)
    s.path("M720,520 C716,580 740,630 722,690", fill=None, stroke="#9c7444", sw=5, opacity=0.35)
    for (x, y, k) in ((712, 560, 0.7), (750, 624, 0.9), (690, 690, 1.1)):
        s.ellipse(x, y, 7 * k, 4 * k, fill="#9c7444", stroke=None, opacity=0.7)
    # nearer meadows at the bottom corners
    for (pts, c) in (([(-20, 560), (180, 590), (360, 650), (470, 740), (-20, 740)], "#6fa341"),
                     ([(1460, 560), (1260, 590), (1080, 650), (970, 740), (1460, 740)], "#6fa341")):
        s.path(smooth_closed(pts), fill=s.shade(c, 0.12, 0.15), sw=s.sw * 1.2)
    # woods at both sides
    for (x, base, k, kind) in ((40, 470, 1.1, "pine"), (150, 500, 1.2, "oak"), (300, 480, 0.9, "pine"),
                               (1400, 470, 1.1, "pine"), (1290, 500, 1.2, "oak"), (1140, 480, 0.9, "pine"),
                               (60, 650, 1.3, "oak"), (1380, 650, 1.3, "oak"), (240, 610, 1.0, "pine"),
                               (1200, 610, 1.0, "pine")):
        (oak if kind == "oak" else pine)(s, x, base, k)
    for (x, y, k) in ((430, 560, 0.8), (1010, 560, 0.8)):
        bush(s, x, y, k)
    for (x, y) in ((470, 180), (500, 196), (930, 300)):
        s.path("M%s,%s q8,-8 14,0 q6,-8 14,0" % (f(x), f(y)), fill=None, stroke=OUTLINE, sw=3)
    rock(s, 560, 640, 0.7, moss=True, seed=4)
    rock(s, 905, 690, 0.9, seed=5)
    rnd = random.Random(17)
    for i in range(26):
        x = rnd.choice([rnd.uniform(340, 620), rnd.uniform(820, 1100)])
        y = rnd.uniform(560, 710)
        if abs(x - 720) < 160:
            continue
        tuft(s, x, y, rnd.uniform(0.8, 1.2))
    for i in range(14):
        x = rnd.choice([rnd.uniform(380, 600), rnd.uniform(840, 1060)])
        y = rnd.uniform(580, 700)
        flower(s, x, y, rnd.choice(["#f2d23a", WHITE, "#e0464a", "#b07ae0"]), 0.9)
    return s


def bolt(s, x0, y0, x1, y1, head_color=METAL_LIGHT, vane=RED, k=1.0):
    """A crossbow bolt from its tail (x0, y0) to its point (x1, y1)."""
    a = math.atan2(y1 - y0, x1 - x0)
    ln = math.hypot(x1 - x0, y1 - y0)
    with s.group("translate(%s,%s) rotate(%s)" % (f(x0), f(y0), f(math.degrees(a)))):
        for side in (-1, 1):
            s.poly([(0, 0), (44 * k, 0), (30 * k, side * 20 * k), (-10 * k, side * 20 * k)],
                   fill=s.shade(vane, 0.25, 0.25))
        s.rect(0, -7 * k, ln - 30 * k, 14 * k, fill=s.shade(WOOD_LIGHT), rx=6 * k)
        s.poly([(ln - 40 * k, -18 * k), (ln, 0), (ln - 40 * k, 18 * k), (ln - 32 * k, 0)],
               fill=s.shade(head_color, 0.3, 0.3))


def logo_plate(w=760, h=260):
    """The title plate of the home page: a blue board in a thick gold frame with
    pointed ends, a crenellated crest with a star on top, two crossbow bolts
    crossed behind. The board's face (about 600 x 100 round x 380, y 158)
    stays plain for the game's title."""
    s = Svg(w, h, ui=w)
    c = w / 2
    top, bot, tip = 92, 224, 46
    mid = (top + bot) / 2
    bolt(s, 44, 232, 716, 36)
    bolt(s, 716, 232, 44, 36)
    board = [(22, mid), (22 + tip, top), (w - 22 - tip, top), (w - 22, mid), (w - 22 - tip, bot), (22 + tip, bot)]
    s.poly([(x, y + 10) for x, y in board], fill="#000000", stroke=None, opacity=0.28)
    # the crest on top: a run of merlons with a gold star
    s.rect(c - 150, 44, 300, 60, fill=s.shade(STONE, 0.2, 0.3), rx=6)
    for i in range(5):
        if i % 2 == 0:
            s.rect(c - 150 + i * 60, 18, 60, 34, fill=s.shade(STONE, 0.2, 0.2), rx=6)
    s.line([(c - 146, 74), (c + 146, 74)], stroke=STONE_DARK, sw=2.5)
    for x in (c - 110, c - 70, c + 70, c + 110):
        s.line([(x, 46), (x, 74)], stroke=STONE_DARK, sw=2.5)
    s.circle(c, 48, 44, fill=s.shade(GOLD_DARK, 0.3, 0.3), sw=s.sw * 1.3)
    s.circle(c, 48, 36, fill=s.shade("#c0302c", 0.25, 0.3), sw=s.sw)
    s.path(rounded_star(c, 50, 30, 14, 5), fill=s.linear([(0, "#fff3a0"), (0.5, GOLD), (1, "#e08a1a")]))
    s.path(rounded_star(c - 7, 42, 8, 3.5, 5), fill=WHITE, stroke=None, opacity=0.6)
    # the board: gold frame, blue face
    s.poly(board, fill=s.linear([(0, lighten(GOLD, 0.45)), (0.45, GOLD), (1, "#c98a1a")]), sw=s.sw * 1.5)
    i = 15
    face = [(22 + i * 1.8, mid), (22 + tip + i * 0.7, top + i), (w - 22 - tip - i * 0.7, top + i),
            (w - 22 - i * 1.8, mid), (w - 22 - tip - i * 0.7, bot - i), (22 + tip + i * 0.7, bot - i)]
    s.poly(face, fill=s.linear([(0, "#4aa0ea"), (0.5, "#2f78c0"), (1, "#215892")]), sw=s.sw)
    s.rect(22 + tip + 24, top + i + 8, w - 2 * (22 + tip + 24), 14, fill=WHITE, stroke=None, opacity=0.2, rx=7)
    for x in (22 + tip + 8, w - 22 - tip - 8):
        for y in (top + 7, bot - 7):
            s.circle(x, y, 6.5, fill=s.shade(GOLD_PALE, 0.2, 0.3), sw=s.sw * 0.8)
    return s


def coin_icon(s, cx, cy, r):
    s.circle(cx, cy + r * 0.08, r, fill=s.shade("#d9921d", 0.2, 0.3))
    s.circle(cx, cy, r * 0.92, fill=s.radial([(0, "#ffe97a"), (0.8, GOLD), (1, GOLD_DARK)], 0.4, 0.35))
    s.circle(cx, cy, r * 0.62, fill=None, stroke="#c98a1a", sw=r * 0.11)
    s.poly([(cx - r * 0.23, cy - r * 0.38), (cx + r * 0.23, cy - r * 0.38), (cx + r * 0.38, cy),
            (cx, cy + r * 0.46), (cx - r * 0.38, cy)], fill=GOLD_PALE, stroke="#c98a1a", sw=r * 0.09)
    s.ellipse(cx - r * 0.42, cy - r * 0.5, r * 0.2, r * 0.12, fill=WHITE, stroke=None, opacity=0.6)


def drumstick(s, cx, cy, k=1.0):
    """The brawn: a roast drumstick, as on the HUD's brawn icon."""
    with placed(s, cx - 32 * k, cy - 32 * k, k):
        s.path("M38,38 L52,52", fill=None, stroke=OUTLINE, sw=13)
        s.path("M38,38 L52,52", fill=None, stroke="#f4eed8", sw=7)
        for (x, y) in ((55, 47), (47, 55)):
            s.circle(x, y, 6.5, fill="#f4eed8")
        s.path(smooth_closed([(6, 30), (12, 10), (32, 4), (48, 14), (50, 32), (40, 44), (20, 46)]),
               fill=s.shade("#c8542b", 0.3, 0.3))
        s.ellipse(22, 18, 9, 5, fill="#ff9a6a", stroke=None, opacity=0.75)
        s.path("M14,34 Q24,42 36,40", fill=None, stroke="#8e3a1c", sw=2.5, opacity=0.6)


def plus_button(s, cx, cy, r):
    s.circle(cx, cy + r * 0.12, r, fill=darken(GREEN, 0.42))
    s.circle(cx, cy, r, fill=s.linear([(0, lighten(GREEN, 0.35)), (0.6, GREEN), (1, darken(GREEN, 0.1))]))
    a, b = r * 0.22, r * 0.58
    s.path("M%s,%s H%s V%s H%s V%s H%s V%s H%s V%s H%s V%s H%s Z" % (
        f(cx - a), f(cy - b), f(cx + a), f(cy - a), f(cx + b), f(cy + a), f(cx + a), f(cy + b), f(cx - a), f(cy + a),
        f(cx - b), f(cy - a), f(cx - a)), fill=WHITE, sw=s.sw * 0.8)


def counter_pill(kind, w=250, h=72):
    """The coin or brawn counter of the home page: a dark bar, the icon over
    its left end and a green "+" at its right end. The count goes between
    x 76 and 196."""
    s = Svg(w, h, ui=w)
    s.rect(34, 14, w - 58, h - 28, fill="#1e120a", stroke=OUTLINE, sw=4, rx=(h - 28) / 2, opacity=0.85)
    s.rect(38, 18, w - 66, h - 36, fill=None, stroke="#c9a15c", sw=2.5, rx=(h - 36) / 2)
    if kind == "coin":
        coin_icon(s, 36, 36, 31)
    else:
        s.circle(36, 36, 31, fill=s.radial([(0, "#ffe0c8"), (1, "#f2a27a")], 0.4, 0.35), sw=s.sw * 1.1)
        drumstick(s, 36, 37, 0.78)
    plus_button(s, w - 26, 36, 22)
    return s


def play_button(d=220):
    """The big play button: a green face in a gold ring with a white arrow in its
    upper half; the caption goes in the lower half, clear of the arrow."""
    s = Svg(d, d, ui=d * 0.9)
    c = d / 2
    s.circle(c, c, c - 4, fill=s.radial([(0, "#fff3b0", 0.0), (0.75, "#fff3b0", 0.0), (0.86, "#fff3b0", 0.55),
                                         (1, "#fff3b0", 0)]), stroke=None)
    round_plate(s, c, c - 6, c - 24, GREEN, rim=GOLD)
    tri = [(c - 22, c - 72), (c + 32, c - 44), (c - 22, c - 16)]
    s.path(smooth_closed(tri), fill=s.linear([(0, WHITE), (1, "#e4f4dc")]), sw=s.sw * 1.3)
    for (x, y, r) in ((c - 58, c - 74, 9), (c + 66, c - 60, 6)):
        sparkle(s, x, y, r)
    return s


# icons drawn in a 64-unit box, placed on the plates below

def icon_calendar(s):
    s.rect(8, 12, 48, 46, fill=s.shade(CREAM, 0.0, 0.12), rx=7)
    s.path("M8,28 V19 Q8,12 15,12 H49 Q56,12 56,19 V28 Z", fill=s.shade("#e23b2e", 0.3, 0.25))
    for x in (19, 45):
        s.rect(x - 3.5, 5, 7, 14, fill=s.shade(METAL_LIGHT, 0.2, 0.3), rx=3.5)
    for row in range(2):
        for col in range(3):
            s.rect(14 + col * 13, 33 + row * 11, 9, 7, fill="#c6ced6", stroke=None, rx=2)
    s.line([(22, 42), (30, 50), (48, 30)], stroke=OUTLINE, sw=11)
    s.line([(22, 42), (30, 50), (48, 30)], stroke="#5cc43a", sw=6)


def icon_wheel(s):
    cx, cy = 32, 35
    s.circle(cx, cy, 27, fill=s.shade(GOLD, 0.3, 0.3))
    colours = ["#e23b2e", "#fff3d6", "#3b8fd4", "#f7c23a", "#46b04a", "#fff3d6", "#a260e0", "#f2941d"]
    r = 21
    for i, col in enumerate(colours):
        a0 = math.radians(i * 45 - 90 - 22.5)
        a1 = math.radians(i * 45 - 90 + 22.5)
        s.path("M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s Z" % (
            f(cx), f(cy), f(cx + math.cos(a0) * r), f(cy + math.sin(a0) * r), f(r), f(r),
            f(cx + math.cos(a1) * r), f(cy + math.sin(a1) * r)), fill=col, sw=s.sw * 0.7)
    for i in range(8):
        a = math.radians(i * 45 - 90 - 22.5)
        s.circle(cx + math.cos(a) * 24, cy + math.sin(a) * 24, 1.8, fill=WHITE, stroke=None)
    s.circle(cx, cy, 6, fill=s.shade(GOLD, 0.3, 0.3))
    s.path(smooth_closed([(24, 2), (40, 2), (32, 16)]), fill=s.shade("#e23b2e", 0.3, 0.25))


def icon_grid(s):
    s.rect(4, 4, 56, 56, fill="#3a2a6a", rx=10)
    for row in range(3):
        for col in range(3):
            x, y = 8 + col * 16.5, 8 + row * 16.5
            if row == 1 and col == 1:
                continue
            s.rect(x, y, 15, 15, fill=s.shade("#c9b8ff", 0.3, 0.2), rx=4, sw=s.sw * 0.7)
            s.path(rounded_star(x + 7.5, y + 7.5, 4.5, 1.4, 4, 0), fill=WHITE, stroke=None, opacity=0.85)
    # the prize in the middle: a little gift box
    s.rect(23, 27, 18, 14, fill=s.shade("#e23b2e", 0.3, 0.25), rx=2, sw=s.sw * 0.8)
    s.rect(21, 22, 22, 7, fill=s.shade("#e23b2e", 0.3, 0.25), rx=2, sw=s.sw * 0.8)
    s.rect(30, 22, 4, 19, fill=GOLD, stroke=None)
    s.path("M32,22 Q24,12 22,20 Q24,23 32,22 Q40,23 42,20 Q40,12 32,22 Z", fill=GOLD, sw=s.sw * 0.7)


def icon_anvil(s):
    # the hammer, raised over the anvil
    with s.group("rotate(-40 40 26)"):
        s.rect(37, 18, 6, 34, fill=s.shade(WOOD_LIGHT), rx=3)
        s.rect(26, 8, 28, 13, fill=s.shade(METAL, 0.35, 0.3), rx=3)
    s.path("M4,28 Q14,28 18,26 H58 V35 H48 Q42,38 42,44 H48 V54 H18 V44 H24 Q24,38 18,36 Q10,35 4,28 Z",
           fill=s.shade("#5d656e", 0.35, 0.3))
    s.line([(18, 29), (55, 29)], stroke="#aab4be", sw=2.5)
    for (x, y, r) in ((14, 14, 6), (8, 22, 3.5)):
        s.path(rounded_star(x, y, r, r * 0.35, 4, 0), fill="#ffe14a", sw=s.sw * 0.5)


def icon_quiver(s):
    for x, c, lean in ((22, "#fff27a", -8), (32, "#8fe04a", 0), (42, "#8fe8ff", 8)):
        tip = (x + lean * 0.5, 6)
        s.line([(x, 30), tip], stroke=OUTLINE, sw=6)
        s.line([(x, 30), tip], stroke="#d9b07a", sw=2.5)
        tx, ty = tip
        s.poly([(tx - 6, ty + 6), (tx, ty - 6), (tx + 6, ty + 6)], fill=s.shade(c, 0.2, 0.25), sw=s.sw * 0.8)
    s.path("M16,26 L48,26 L43,60 L21,60 Z", fill=s.shade(WOOD, 0.25, 0.3))
    s.rect(14, 24, 36, 8, fill=s.shade("#6b3e1c", 0.2, 0.2), rx=3)
    s.rect(18, 40, 28, 6, fill=s.shade(GOLD, 0.2, 0.3), rx=2, sw=s.sw * 0.7)


def icon_gear(s, hole):
    s.poly(gear_points(32, 32, 29, 21, 8, 22.5), fill=s.shade(WHITE, 0.0, 0.15))
    s.circle(32, 32, 9, fill=hole)


def icon_door(s):
    s.path("M8,60 V26 A24,24 0 0 1 56,26 V60 Z", fill=s.shade(STONE, 0.25, 0.3))
    s.path("M15,60 V28 A17,17 0 0 1 49,28 V60 Z", fill=s.shade(WOOD_LIGHT, 0.2, 0.3))
    for x in (24, 32, 40):
        s.line([(x, 14 if x == 32 else 16), (x, 60)], stroke="#5a3a1c", sw=2.5)
    s.circle(43, 40, 2.8, fill=GOLD, sw=s.sw * 0.6)
    s.poly([(22, 34), (38, 34), (38, 25), (58, 41), (38, 57), (38, 48), (22, 48)],
           fill=s.shade(WHITE, 0.0, 0.12), sw=s.sw * 1.1)


def icon_logout(s):
    s.circle(24, 18, 12, fill=s.shade(WHITE, 0.0, 0.12))
    s.path("M4,58 Q4,34 24,34 Q44,34 44,58 Z", fill=s.shade(WHITE, 0.0, 0.12))
    s.poly([(34, 40), (46, 40), (46, 31), (62, 46), (46, 61), (46, 52), (34, 52)],
           fill=s.shade(ORANGE, 0.3, 0.2), sw=s.sw * 1.1)


def icon_privacy(s):
    s.path("M10,6 H38 L48,16 V56 H10 Z", fill=s.shade(CREAM, 0.0, 0.12))
    s.path("M38,6 V16 H48", fill="#e2caa0")
    for y in (22, 30, 38):
        s.line([(16, y), (34 if y == 22 else 40, y)], stroke="#9a9382", sw=3)
    s.path("M44,26 L60,32 Q60,52 44,62 Q28,52 28,32 Z", fill=s.shade(GREEN, 0.3, 0.25), sw=s.sw * 1.1)
    s.line([(37, 43), (42, 49), (52, 37)], stroke=OUTLINE, sw=8)
    s.line([(37, 43), (42, 49), (52, 37)], stroke=WHITE, sw=4)


def icon_more(s):
    for (x, y, c) in ((6, 6, "#e23b2e"), (34, 6, GOLD), (6, 34, "#6bd13a"), (34, 34, WHITE)):
        s.rect(x, y, 24, 24, fill=s.shade(c, 0.25 if c != WHITE else 0.0, 0.2), rx=6)
        s.rect(x + 4, y + 3, 16, 5, fill=WHITE, stroke=None, opacity=0.4, rx=2.5)


def icon_back(s):
    white_arc(s, "M44,54 V34 A14,14 0 0 0 30,20 H22", 9)
    s.poly([(26, 6), (8, 20), (26, 34)], fill=WHITE, sw=s.sw * 1.1)


def icon_cross(s):
    for a, b in (((16, 16), (48, 48)), ((48, 16), (16, 48))):
        white_stroke(s, [a, b], 11)


def icon_video(s):
    s.circle(17, 16, 9, fill=s.shade(WHITE, 0.0, 0.15))
    s.circle(36, 16, 9, fill=s.shade(WHITE, 0.0, 0.15))
    s.circle(17, 16, 3, fill="#6b737c", stroke=None)
    s.circle(36, 16, 3, fill="#6b737c", stroke=None)
    s.rect(5, 24, 40, 28, fill=s.shade(WHITE, 0.0, 0.15), rx=6)
    s.poly([(45, 32), (60, 24), (60, 52), (45, 44)], fill=s.shade(WHITE, 0.0, 0.15))
    s.circle(14, 32, 3.5, fill="#e23b2e", stroke=None)


HOME_BUTTONS = {
    # name: (plate, colour, icon)
    "sign": ("square", ORANGE, icon_calendar),
    "wheel": ("square", RED, icon_wheel),
    "grid": ("square", PURPLE, icon_grid),
    "shop": ("square", GREEN, icon_anvil),
    "boosters": ("square", BLUE, icon_quiver),
    "settings": ("round", BLUE, None),
    "exit": ("round", RED, icon_door),
    "logout": ("round", BLUE, icon_logout),
    "privacy": ("round", BLUE, icon_privacy),
    "more": ("round", BLUE, icon_more),
}


def home_button(name):
    """A home-page button: rounded-square plates for the features (120 px),
    round plates for the system buttons (96 px)."""
    plate, color, draw = HOME_BUTTONS[name]
    if plate == "square":
        d = 128
        s = Svg(d, d, ui=120)
        square_plate(s, 64, 58, 108, color)
        with placed(s, 64 - 38, 56 - 38, 76 / 64):
            draw(s)
    else:
        d = 104
        s = Svg(d, d, ui=96)
        round_plate(s, 52, 48, 46, color)
        with placed(s, 52 - 29, 47 - 29, 58 / 64):
            if name == "settings":
                icon_gear(s, color)
            else:
                draw(s)
    return s


def close_button(d=96):
    s = Svg(d, d, ui=80)
    round_plate(s, 48, 45, 42, RED)
    with placed(s, 48 - 26, 44 - 26, 52 / 64):
        icon_cross(s)
    return s


def free_button(w=280, h=96):
    """The green "watch a video" button; its label goes right of the camera
    (x 112 to 260)."""
    s = hud.button(GREEN, "normal", w, h)
    with placed(s, 58 - 38, 40 - 36, 74 / 64):
        icon_video(s)
    return s


def no_button(w=280, h=96):
    """The grey "no thanks" button: the full gloss, so it does not read as disabled."""
    s = Svg(w, h, ui=w)
    color = "#9a958e"
    s.rect(4, 14, w - 8, h - 18, fill=darken(color, 0.42), rx=26, sw=5)
    s.rect(4, 4, w - 8, h - 22, fill=s.linear([(0, lighten(color, 0.35)), (1, color)]), rx=24, sw=5)
    s.rect(22, 12, w - 44, 14, fill=WHITE, stroke=None, opacity=0.35, rx=7)
    return s


def video_icon():
    s = Svg(64, 64, ui=56)
    icon_video(s)
    return s


def dialog_frame(w=480, h=360):
    """A plain dialog frame for nine-slice stretching: a wooden border of one
    width all round, gold studs in the corners and a flat parchment face. Cut
    56 px from every side: the corners hold the curves and the studs, the
    edges are the same all along, the middle is one colour."""
    s = Svg(w, h, ui=w)
    s.rect(6, 12, w - 12, h - 14, fill="#000000", stroke=None, opacity=0.3, rx=32)
    s.rect(4, 4, w - 8, h - 12, fill="#9c6631", sw=6, rx=32)
    s.rect(11, 10, w - 22, h - 24, fill=None, stroke="#c48a4c", sw=4, rx=26)
    s.rect(30, 30, w - 60, h - 64, fill="#f4e3bf", stroke="#6e4520", sw=5, rx=14)
    s.rect(36, 36, w - 72, h - 76, fill=None, stroke="#e2caa0", sw=3, rx=10)
    for (x, y) in ((22, 22), (w - 22, 22), (22, h - 30), (w - 22, h - 30)):
        s.circle(x, y, 11, fill=s.radial([(0, GOLD_PALE), (0.7, GOLD), (1, "#c98a1a")], 0.4, 0.35), sw=3.5)
        s.circle(x - 3, y - 3, 3, fill=WHITE, stroke=None, opacity=0.6)
    return s


# --- the level map --------------------------------------------------------------------------

# The trail's course: the stops, with the turn on the right between the two
# rows, a lead-in from the page's left edge and a last stretch to the lair. The stream between the rows runs in from the
# left edge and ends in a lake inside the turn, so the trail never crosses water.
LAIR = (255, 205)


def trail_course():
    pts = [(-30, 610), (200, 590)] + STOPS[:5] + [(1100, 468), (1118, 405), (1100, 342)] + STOPS[5:] + [(352, 258)]
    return catmull(pts, 16)


TRAIL = trail_course()
RIVER = catmull([(-40, 395), (180, 420), (420, 386), (620, 412), (790, 404), (850, 406)], 16)
LAKE = (895, 408, 128, 46)  # centre, half width, half height: the stream ends in it


def lake_points():
    cx, cy, rx, ry = LAKE
    rnd = random.Random(12)
    return [(cx + math.cos(a) * rx * (1 + rnd.uniform(-0.06, 0.06)),
             cy + math.sin(a) * ry * (1 + rnd.uniform(-0.08, 0.08)))
            for a in (2 * math.pi * i / 14 for i in range(14))]


def near_course(x, y, gap):
    """True where scenery would crowd a level stop, the trail, the river or the lair."""
    if any(math.hypot(x - sx, y - sy) < gap + 70 for sx, sy in STOPS):
        return True
    if math.hypot(x - LAIR[0], y - LAIR[1]) < gap + 120:
        return True
    if any(math.hypot(x - tx, y - ty) < gap + 18 for tx, ty in TRAIL[::3]):
        return True
    cx, cy, rx, ry = LAKE
    if ((x - cx) / (rx + gap + 20)) ** 2 + ((y - cy) / (ry + gap + 20)) ** 2 < 1:
        return True
    return any(math.hypot(x - rx, y - ry) < gap + 26 for rx, ry in RIVER[::3])


PAGES = {
    # ground top and bottom, ground blobs, river (edge, water, light), scenery
    1: dict(ground=("#8cc056", "#6fa341"), blobs=["#94c85e", "#7cb04a", "#74a845", "#9ccc66"],
            river=("#2f8fd0", "#5ab4e8", "#bfe9ff"), bank="#c49a62"),
    2: dict(ground=("#f4f9fd", "#d6e7f3"), blobs=["#e4f0f9", "#cfe3f1", "#ffffff", "#dbe9f4"],
            river=("#5aa7d6", "#9fd8f0", "#eafaff"), bank="#b9cfdf"),
    3: dict(ground=("#6e4a3a", "#4a3028"), blobs=["#7a5240", "#5e3c30", "#82503a", "#553529"],
            river=("#d7261c", "#ff7a1a", "#ffd23a"), bank="#3a2420"),
}


def scatter(seed, n, gap, box=(20, 40, 1420, 700)):
    """Up to n places for scenery that keep clear of the course."""
    rnd = random.Random(seed)
    out = []
    tries = 0
    while len(out) < n and tries < n * 60:
        tries += 1
        x, y = rnd.uniform(box[0], box[2]), rnd.uniform(box[1], box[3])
        if near_course(x, y, gap) or near_course(x, y - gap * 2, gap):
            continue
        if any(math.hypot(x - a, y - b) < gap * 1.6 for a, b, _ in out):
            continue
        out.append((x, y, rnd.random()))
    return sorted(out, key=lambda p: p[1])


def page_ground(s, look, seed):
    g0, g1 = look["ground"]
    s.rect(0, 0, W, H, fill=s.linear([(0, g0), (1, g1)]), stroke=None)
    rnd = random.Random(seed)
    for i in range(46):
        x, y = rnd.uniform(-60, W + 60), rnd.uniform(-60, H + 60)
        s.path(blob(x, y, rnd.uniform(50, 130), 9, 0.25, seed + i, squash=0.6), fill=rnd.choice(look["blobs"]),
               stroke=None, opacity=0.6)


def page_river(s, look, frozen=False, lava=False):
    """The stream from the left edge and the lake it fills between the rows."""
    edge, water, light = look["river"]
    lake = lake_points()
    cx, cy, rx, ry = LAKE
    bank = [(cx + (x - cx) * 1.14, cy + (y - cy) * 1.3) for x, y in lake]
    if lava:
        s.path(poly_d(band(RIVER, 70)), fill="#ff7a1a", stroke=None, opacity=0.12)
        s.path(smooth_closed([(cx + (x - cx) * 1.35, cy + (y - cy) * 1.9) for x, y in lake]), fill="#ff7a1a",
               stroke=None, opacity=0.12)
    s.path(poly_d(band(RIVER, 46)), fill=look["bank"], stroke=None, opacity=0.55)
    s.path(smooth_closed(bank), fill=look["bank"], stroke=None, opacity=0.55)
    # one outline round stream and lake together: the outline drawn wide under
    # both, then both filled: the darker edge colour, and the water inside it
    stream, inner = band(RIVER, 34), band(RIVER, 28)
    for shape in (poly_d(stream), smooth_closed(lake)):
        s.path(shape, fill=OUTLINE, stroke=OUTLINE, sw=s.sw * 2.2)
    for shape in (poly_d(stream), smooth_closed(lake)):
        s.path(shape, fill=edge, stroke=None)
    fill = water
    s.path(poly_d(inner), fill=fill, stroke=None)
    s.path(smooth_closed([(cx + (x - cx) * 0.95, cy + (y - cy) * 0.87) for x, y in lake]), fill=fill, stroke=None)
    rnd = random.Random(41)
    ripples = [RIVER[i] for i in range(0, len(RIVER) - 8, 5)] + \
              [(cx + rnd.uniform(-rx * 0.7, rx * 0.7), cy + rnd.uniform(-ry * 0.5, ry * 0.5)) for _ in range(7)]
    for i, (x, y) in enumerate(ripples):
        if frozen:
            a = rnd.uniform(-0.6, 0.6)
            pts = [(x - math.cos(a) * 18, y - math.sin(a) * 12), (x + rnd.uniform(-4, 4), y + rnd.uniform(-4, 4)),
                   (x + math.cos(a + 0.5) * 20, y + math.sin(a + 0.5) * 12)]
            s.line(pts, stroke=WHITE, sw=2.5, opacity=0.85)
        elif lava:
            s.path(blob(x + rnd.uniform(-8, 8), y + rnd.uniform(-8, 8), rnd.uniform(7, 13), 7, 0.3, i),
                   fill=light, stroke=None, opacity=0.85)
        else:
            s.line([(x - 16, y + rnd.uniform(-12, 12)), (x + 16, y + rnd.uniform(-12, 12))], stroke=light, sw=4,
                   opacity=0.8)
    if frozen:
        for (dx, dy, r) in ((-60, -10, 18), (40, 14, 14), (80, -16, 10)):
            s.path(blob(cx + dx, cy + dy, r, 7, 0.2, dx + 200, squash=0.6), fill="#f4faff", sw=s.sw * 0.8)
    if lava:
        for i in range(2, len(RIVER) - 2, 9):
            x, y = RIVER[i]
            s.path(blob(x, y + rnd.choice((-26, 26)), rnd.uniform(8, 14), 6, 0.3, 90 + i), fill="#3a2420",
                   sw=s.sw * 0.8)
        for (dx, dy, r) in ((-70, -18, 16), (30, 20, 20), (90, -10, 12)):
            s.path(blob(cx + dx, cy + dy, r, 7, 0.3, dx + 300, squash=0.6), fill="#3a2420", sw=s.sw * 0.8)
    else:
        for (dx, dy) in ((-100, -30), (104, 26)):
            for k in range(3):
                s.line([(cx + dx + k * 8, cy + dy + 4), (cx + dx + k * 8 + 2, cy + dy - 14 - k * 3)],
                       stroke="#4f7a2e" if not frozen else "#8aa6b8", sw=3)


def tent(s, x, base, k, hide="#a0784a", stripe="#b3262c"):
    s.shadow(x, base, 64 * k, 12 * k)
    s.path(poly_d([(x - 60 * k, base), (x, base - 96 * k), (x + 60 * k, base)]), fill=s.shade(hide, 0.25, 0.3))
    s.path(poly_d([(x - 14 * k, base), (x, base - 40 * k), (x + 14 * k, base)]), fill="#3a2418")
    s.line([(x - 30 * k, base - 48 * k), (x + 30 * k, base - 48 * k)], stroke=stripe, sw=7 * k)
    for dx in (-10, 0, 10):
        s.line([(x, base - 96 * k), (x + dx * k, base - 116 * k)], stroke=WOOD, sw=4 * k)


def campfire(s, x, y, k=1.0):
    for a in (-30, 30):
        with s.group("rotate(%s %s %s)" % (f(a), f(x), f(y))):
            s.rect(x - 22 * k, y - 5 * k, 44 * k, 10 * k, fill=s.shade(WOOD), rx=4 * k)
    s.path(smooth_closed([(x, y - 44 * k), (x + 14 * k, y - 18 * k), (x + 12 * k, y), (x - 12 * k, y),
                          (x - 14 * k, y - 18 * k)]), fill=s.linear([(0, "#ffd23a"), (1, "#e2401c")]))
    s.path(smooth_closed([(x, y - 24 * k), (x + 7 * k, y - 8 * k), (x, y - 2 * k), (x - 7 * k, y - 8 * k)]),
           fill="#fff3a0", stroke=None)


def spikes(s, x0, x1, base, k=1.0):
    """A palisade of sharpened stakes."""
    n = int((x1 - x0) / (18 * k))
    for i in range(n + 1):
        x = x0 + i * (x1 - x0) / n
        h = (44 + (i * 7) % 12) * k
        s.path(poly_d([(x - 8 * k, base), (x - 8 * k, base - h), (x, base - h - 14 * k), (x + 8 * k, base - h),
                       (x + 8 * k, base)]), fill=s.shade(WOOD_LIGHT, 0.2, 0.3))
    s.line([(x0 - 6, base - 20 * k), (x1 + 6, base - 20 * k)], stroke="#5a3a1c", sw=5 * k)


def orc_camp(s):
    """The warlord's camp by the boss stop of page 1."""
    x, y = LAIR
    s.path(blob(x, y + 30, 130, 10, 0.12, 7, squash=0.55), fill="#b79a62", stroke=None, opacity=0.7)
    spikes(s, x - 120, x + 120, y - 34, 0.9)
    tent(s, x - 62, y + 40, 0.9)
    tent(s, x + 70, y + 30, 0.75, "#8a6a3e")
    campfire(s, x + 8, y + 74, 0.8)
    flag(s, x - 6, y - 92, "#b3262c", 1.3)
    world_skull(s, x + 112, y + 86, 0.7)


def world_skull(s, x, y, k=1.0):
    s.path(smooth_closed([(x - 16 * k, y - 2 * k), (x - 14 * k, y - 18 * k), (x, y - 24 * k), (x + 14 * k, y - 18 * k),
                          (x + 16 * k, y - 2 * k), (x + 8 * k, y + 6 * k), (x + 8 * k, y + 14 * k),
                          (x - 8 * k, y + 14 * k), (x - 8 * k, y + 6 * k)]), fill=s.shade("#f4eed8", 0.1, 0.2))
    for dx in (-6, 6):
        s.circle(x + dx * k, y - 6 * k, 4 * k, fill=OUTLINE, stroke=None)


def ice_rock(s, x, y, k=1.0):
    s.shadow(x, y + 4 * k, 40 * k, 8 * k)
    s.poly([(x - 36 * k, y), (x - 26 * k, y - 50 * k), (x - 6 * k, y - 70 * k), (x + 12 * k, y - 40 * k),
            (x + 30 * k, y - 58 * k), (x + 40 * k, y)], fill=s.linear([(0, "#eafaff"), (0.5, "#9fd8f0"),
                                                                       (1, "#5aa7d6")]))
    s.line([(x - 6 * k, y - 66 * k), (x - 4 * k, y - 20 * k)], stroke=WHITE, sw=4 * k, opacity=0.8)


def troll_cave(s):
    """The troll king's cave in a snowy crag, by the boss stop of page 2."""
    x, y = LAIR
    s.shadow(x, y + 70, 150, 22)
    s.path(smooth_closed([(x - 150, y + 70), (x - 130, y - 20), (x - 70, y - 90), (x + 10, y - 110),
                          (x + 90, y - 80), (x + 146, y - 10), (x + 150, y + 70)]),
           fill=s.shade("#8fa0b4", 0.2, 0.3), sw=s.sw * 1.2)
    s.path(smooth_closed([(x - 110, y - 30), (x - 60, y - 88), (x + 10, y - 108), (x + 80, y - 82),
                          (x + 40, y - 60), (x - 20, y - 70), (x - 70, y - 40)]), fill="#f4faff", sw=s.sw * 0.9)
    s.path("M%s,%s L%s,%s A62,62 0 0 1 %s,%s L%s,%s Z" % (f(x - 62), f(y + 70), f(x - 62), f(y + 20), f(x + 62),
                                                         f(y + 20), f(x + 62), f(y + 70)), fill="#1d2433")
    for i in range(7):
        ix = x - 52 + i * 17
        ln = 14 + (i * 11) % 16
        s.poly([(ix - 6, y - 24 + abs(i - 3) * 4), (ix + 6, y - 24 + abs(i - 3) * 4),
                (ix, y - 24 + abs(i - 3) * 4 + ln)], fill="#bff4ff", sw=s.sw * 0.7)
    for (dx, dy) in ((-30, 50), (20, 58)):
        s.circle(x + dx, y + dy, 5, fill="#ffe14a", stroke=None)
    ice_rock(s, x + 150, y + 84, 0.8)
    world_skull(s, x - 118, y + 92, 0.7)


def demon_gate(s):
    """The demon's gate of black horned rock with fire inside, by the boss stop of page 3."""
    x, y = LAIR
    s.path(blob(x, y + 60, 150, 10, 0.1, 9, squash=0.45), fill="#2a1a18", stroke=None, opacity=0.6)
    s.path("M%s,%s L%s,%s A70,80 0 0 1 %s,%s L%s,%s Z" % (f(x - 70), f(y + 70), f(x - 70), f(y - 10), f(x + 70),
                                                         f(y - 10), f(x + 70), f(y + 70)),
           fill=s.radial([(0, "#fff3a0"), (0.4, "#ffd23a"), (0.75, "#ff7a1a"), (1, "#d7261c")], 0.5, 0.75, 0.7))
    for side in (-1, 1):
        px = x + side * 92
        s.path(poly_d([(px - 30, y + 76), (px - 26, y - 40), (px - side * 10, y - 104), (px + side * 34, y - 150),
                       (px + side * 4, y - 96), (px + 28, y - 40), (px + 30, y + 76)]),
               fill=s.shade("#3a3038", 0.25, 0.3), sw=s.sw * 1.1)
        s.line([(px - 6, y + 40), (px + 4, y - 10), (px - 4, y - 50)], stroke="#ff7a1a", sw=3.5, opacity=0.9)
    s.path("M%s,%s Q%s,%s %s,%s" % (f(x - 80), f(y - 30), f(x), f(y - 130), f(x + 80), f(y - 30)), fill=None,
           stroke=OUTLINE, sw=30)
    s.path("M%s,%s Q%s,%s %s,%s" % (f(x - 80), f(y - 30), f(x), f(y - 130), f(x + 80), f(y - 30)), fill=None,
           stroke="#3a3038", sw=24)
    world_skull(s, x, y - 78, 1.1)
    for dx in (-40, 0, 40):
        s.path(smooth_closed([(x + dx, y + 16), (x + dx + 14, y + 44), (x + dx + 10, y + 70), (x + dx - 10, y + 70),
                              (x + dx - 14, y + 44)]), fill=s.linear([(0, "#ffd23a"), (1, "#e2401c")]),
               stroke=None, opacity=0.9)


def lava_rock(s, x, y, k=1.0):
    rock(s, x, y, k, color="#4a4046")
    s.line([(x - 20 * k, y - 30 * k), (x - 6 * k, y - 16 * k), (x - 10 * k, y - 4 * k)], stroke="#ff7a1a",
           sw=3 * k)


def bones(s, x, y, k=1.0):
    for a in (-25, 25):
        with s.group("rotate(%s %s %s)" % (f(a), f(x), f(y))):
            s.rect(x - 20 * k, y - 3.5 * k, 40 * k, 7 * k, fill="#f4eed8", rx=3 * k, sw=s.sw * 0.8)
            for ex in (-20, 20):
                for ey in (-4, 4):
                    s.circle(x + ex * k, y + ey * k, 4.5 * k, fill="#f4eed8", sw=s.sw * 0.8)


def map_page(n):
    """One page of the level map, 1440 x 720, seen from above like the
    battlefield; its ten stops (STOPS) are left open for the level buttons."""
    look = PAGES[n]
    s = Svg(W, H, ui=W)
    page_ground(s, look, 100 + n)
    page_river(s, look, frozen=(n == 2), lava=(n == 3))
    # a soft clearing round each stop so the buttons read on any ground
    clearing = {1: "#a5d66a", 2: "#ffffff", 3: "#82503a"}[n]
    for (x, y) in STOPS:
        s.ellipse(x, y + 30, 86, 42, fill=clearing, stroke=None, opacity=0.45)
    # scenery, kept off the course and drawn from the back to the front
    spots = scatter(700 + n, 46, 34)
    small = scatter(800 + n, 90, 14)
    if n == 1:
        for x, y, r in small:
            if r < 0.55:
                tuft(s, x, y, 1.2)
            else:
                flower(s, x, y, ["#f2d23a", WHITE, "#e0464a", "#b07ae0"][int(r * 40) % 4])
    elif n == 2:
        for x, y, r in small:
            if r < 0.5:
                s.path(blob(x, y, 10 + r * 10, 6, 0.2, int(x)), fill="#c3dcee", stroke=None, opacity=0.8)
            else:
                tuft(s, x, y, 1.0, "#8aa6b8")
    else:
        for x, y, r in small:
            if r < 0.45:
                s.path(blob(x, y, 5 + r * 8, 6, 0.2, int(x)), fill="#ff7a1a", stroke=None, opacity=0.75)
            else:
                s.line([(x - 10, y), (x, y - 4), (x + 12, y + 2)], stroke="#2a1a18", sw=3)
    for x, y, r in spots:
        if n == 1:
            if r < 0.3:
                oak(s, x, y, 0.55 + r * 0.5)
            elif r < 0.55:
                pine(s, x, y, 0.6 + r * 0.4)
            elif r < 0.75:
                bush(s, x, y, 0.7)
            elif r < 0.88:
                rock(s, x, y, 0.6, moss=True, seed=int(x))
            else:
                s.path(blob(x, y - 6, 20, 8, 0.2, int(y)), fill="#7fb24a", stroke=None, opacity=0.8)
                flower(s, x - 8, y - 4, "#f2d23a")
                flower(s, x + 10, y - 8, WHITE)
        elif n == 2:
            if r < 0.5:
                pine(s, x, y, 0.55 + r * 0.6, leaf="#3f7a5a", snow=True)
            elif r < 0.65:
                oak(s, x, y, 0.55, leaf="#6f9a8a", snow=True)
            elif r < 0.85:
                ice_rock(s, x, y, 0.6 + r * 0.3)
            else:
                rock(s, x, y, 0.6, color="#9aa8b6")
                s.path(blob(x, y - 26, 18, 7, 0.2, int(x)), fill="#f4faff", stroke=None)
        else:
            if r < 0.35:
                dead_tree(s, x, y, 0.6 + r * 0.6)
            elif r < 0.7:
                lava_rock(s, x, y, 0.55 + r * 0.3)
            elif r < 0.85:
                bones(s, x, y, 0.8)
            else:
                world_skull(s, x, y, 0.9)
    if n == 1:
        orc_camp(s)
    elif n == 2:
        troll_cave(s)
    else:
        demon_gate(s)
    return s


def trail():
    """The trail joining the stops of a page, in stepping stones; it fits every page."""
    s = Svg(W, H, ui=W)
    s.path(poly_d(TRAIL, close=False), fill=None, stroke="#6e4a2a", sw=30, opacity=0.22)
    for x, y, a in resample(TRAIL, 36):
        if any(math.hypot(x - sx, y - sy) < 62 for sx, sy in STOPS) or math.hypot(x - LAIR[0], y - LAIR[1]) < 70:
            continue
        with s.group("translate(%s,%s) rotate(%s)" % (f(x), f(y), f(math.degrees(a)))):
            s.ellipse(0, 3, 12, 7, fill="#000000", stroke=None, opacity=0.25)
            s.ellipse(0, 0, 12, 7, fill=s.linear([(0, "#fffaf0"), (1, "#ead6a8")]), sw=s.sw * 0.9)
    return s


def level_button(state):
    """A level button, 140 x 140 with its plate of 104 in the middle, the same
    box in every state so the three pictures swap in place. The number goes in
    the middle of the plate; a locked level's padlock hangs below it."""
    d = 140
    s = Svg(d, d, ui=d)
    c, cy, r = 70, 66, 52
    if state == "open":
        s.circle(c, cy, 69, fill=s.radial([(0, "#fff3a0", 0.95), (0.62, "#ffe14a", 0.75), (1, "#ffd23a", 0)]),
                 stroke=None)
        s.circle(c, cy, 62, fill=None, stroke=WHITE, sw=5, opacity=0.9)
        round_plate(s, c, cy, r, ORANGE, rim=GOLD)
        for (x, y, rr) in ((22, 26, 9), (116, 34, 7), (112, 112, 6)):
            sparkle(s, x, y, rr)
    elif state == "passed":
        round_plate(s, c, cy, r, BLUE, rim=GOLD)
    else:
        round_plate(s, c, cy, r, GREY, rim="#b5b0a8")
        s.line([(c - 30, cy - 18), (c - 18, cy - 10), (c - 22, cy + 2)], stroke="#6a665f", sw=3)
        s.line([(c + 24, cy + 10), (c + 32, cy + 22)], stroke="#6a665f", sw=3)
        world.lock(s, c, cy + 50, 20)
    return s


def star_icon(filled, d=48):
    s = Svg(d, d, ui=40)
    c = d / 2
    if filled:
        s.path(rounded_star(c, c + 1.5, c - 2, c * 0.47, 5), fill=s.linear([(0, "#fff3a0"), (0.5, GOLD),
                                                                             (1, "#e08a1a")]), sw=s.sw * 1.1)
        s.path(rounded_star(c - 4, c - 3, 6, 2.6, 5), fill=WHITE, stroke=None, opacity=0.6)
    else:
        s.path(rounded_star(c, c + 1.5, c - 2, c * 0.47, 5), fill="#5a4a3a", sw=s.sw * 1.1)
        s.path(rounded_star(c, c + 2.5, c * 0.55, c * 0.26, 5), fill="#3a2c22", stroke=None)
    return s


def star_plate(w=150, h=56):
    """The frame of a passed level's stars: a dark arc of wood the three stars
    sit on (centres at x 35, 75, 115; y 28, the middle one 4 higher)."""
    s = Svg(w, h, ui=w)
    s.path("M6,16 Q75,0 144,16 Q150,30 142,44 Q75,30 8,44 Q0,30 6,16 Z", fill=s.linear([(0, "#5a3a22"),
                                                                                        (1, "#2c1c12")]),
           sw=s.sw * 1.1, opacity=0.92)
    s.path("M14,20 Q75,6 136,20", fill=None, stroke="#c9a15c", sw=2.5)
    return s


def page_arrow(direction, d=104):
    """A fat gold arrow to turn the map's page."""
    s = Svg(d, d, ui=96)
    pts = [(14, 40), (50, 40), (50, 16), (92, 52), (50, 88), (50, 64), (14, 64)]
    if direction == "left":
        pts = [(d - x, y) for x, y in pts]
    s.path(poly_d([(x, y + 6) for x, y in pts]), fill=darken(ORANGE, 0.4), sw=s.sw * 1.3)
    s.path(poly_d(pts), fill=s.linear([(0, lighten(GOLD, 0.35)), (0.5, GOLD), (1, ORANGE)]), sw=s.sw * 1.3)
    hx = [(20, 45), (52, 45)] if direction == "right" else [(d - 20, 45), (d - 52, 45)]
    s.line(hx, stroke=WHITE, sw=6, opacity=0.5)
    return s


def page_plate(w=220, h=64):
    """The page indicator ("1/3") of the map: a dark board with gold studs."""
    s = Svg(w, h, ui=w)
    s.rect(4, 6, w - 8, h - 10, fill=s.linear([(0, "#4a3222"), (1, "#24160c")]), sw=4, rx=(h - 10) / 2,
           opacity=0.94)
    s.rect(12, 12, w - 24, h - 22, fill=None, stroke="#c9a15c", sw=2.5, rx=(h - 22) / 2)
    for x in (26, w - 26):
        s.circle(x, h / 2 + 1, 7, fill=s.radial([(0, GOLD_PALE), (0.7, GOLD), (1, "#c98a1a")], 0.4, 0.35),
                 sw=s.sw * 0.9)
    return s


def back_button(d=104):
    s = Svg(d, d, ui=96)
    round_plate(s, 52, 48, 46, BLUE)
    with placed(s, 52 - 28, 47 - 30, 58 / 64):
        icon_back(s)
    return s


def boss_badge(d=64):
    """Marks the boss level of a page: a red shield with a skull, worn at the
    top right of its button."""
    s = Svg(d, d, ui=52)
    s.path("M32,4 L58,12 Q58,42 32,60 Q6,42 6,12 Z", fill=s.shade(RED, 0.3, 0.3), sw=s.sw * 1.1)
    world_skull(s, 32, 32, 0.95)
    return s


# --- edges for the widest phones -----------------------------------------------------------------

EDGE = 120  # a 20:9 screen shows 80 units beyond a 1440 picture on each side, 21:9 120


def mirrored_edge(pictures, side, width=EDGE):
    """A strip `width` wide that continues full-screen pictures (drawn over one
    another, the same size) past their `side` edge, "left" or "right", as their
    mirror image: whatever runs off the edge (a river, a path, a hill) comes back
    the way it went, with no seam."""
    first = pictures[0]
    s = Svg(width, first.h, ui=max(width, first.h))
    bodies = []
    for i, pic in enumerate(pictures):
        # Each picture numbers its gradients from 1: keep them apart.
        rename = lambda text, i=i: re.sub(r'(id="|url\(#)([a-z]+\d+)', r"\g<1>p%d\2" % i, text)
        s.defs.extend(rename(d) for d in pic.defs)
        bodies.extend(rename(b) for b in pic.body)
    shift = width if side == "left" else first.w
    with s.group("translate(%s,0) scale(-1,1)" % f(shift)):
        s.body.extend(bodies)
    return s


# --- build --------------------------------------------------------------------------------------

def build(root):
    out = []
    save = lambda svg, name: out.append(svg.save(root, name))
    backdrop = home_backdrop()
    save(backdrop, "sprites/home/backdrop")
    save(mirrored_edge([backdrop], "left"), "sprites/home/backdrop_left")
    save(mirrored_edge([backdrop], "right"), "sprites/home/backdrop_right")
    save(logo_plate(), "sprites/home/logo")
    save(counter_pill("coin"), "sprites/home/pill_coin")
    save(counter_pill("brawn"), "sprites/home/pill_brawn")
    save(play_button(), "sprites/home/btn_play")
    for name in HOME_BUTTONS:
        save(home_button(name), "sprites/home/btn_" + name)
    save(dialog_frame(), "sprites/home/dialog_frame")
    save(close_button(), "sprites/home/btn_close")
    save(free_button(), "sprites/home/btn_free")
    save(no_button(), "sprites/home/btn_no")
    save(video_icon(), "sprites/home/icon_video")
    pages = {n: map_page(n) for n in (1, 2, 3)}
    for n in (1, 2, 3):
        save(pages[n], "sprites/map/page_%d" % n)
    path = trail()
    save(path, "sprites/map/trail")
    # Before the first page and after the last, on the widest phones.
    save(mirrored_edge([pages[1], path], "left"), "sprites/map/page_1_left")
    save(mirrored_edge([pages[3], path], "right"), "sprites/map/page_3_right")
    for state in ("locked", "open", "passed"):
        save(level_button(state), "sprites/map/level_" + state)
    save(star_icon(True), "sprites/map/star")
    save(star_icon(False), "sprites/map/star_empty")
    save(star_plate(), "sprites/map/star_plate")
    save(page_arrow("left"), "sprites/map/arrow_left")
    save(page_arrow("right"), "sprites/map/arrow_right")
    save(page_plate(), "sprites/map/page_plate")
    save(back_button(), "sprites/map/btn_back")
    save(boss_badge(), "sprites/map/boss_badge")
    return out
