"""The prize wheel's and the nine-grid's pictures, in reference pixels of the
1280 x 720 canvas, each drawn at the size it is shown. The amounts are
interface labels over them, never part of them.

The wheel face has eight sectors of 45 degrees. Sector k is under the pointer
(at the top) when the wheel is turned 45 (k - 1) degrees, so on the face it
sits 45 (k - 1) degrees clockwise from the top. Sectors 1 to 7 carry prizes;
sector 8, never drawn, carries the fortress crest on the banner blue, so it
reads as the wheel's emblem rather than a prize."""

import math

from svgkit import Svg, OUTLINE, darken, lighten, rounded_star, f
import home

GOLD = "#f7c23a"
GOLD_DARK = "#c98a1a"
GOLD_PALE = "#fff3b0"
WOOD = ("#b57a3e", "#7f5026")
VELVET = ("#4a2f7a", "#2a1850")
# Coins on the warm sectors, brawns on the green ones, so a white amount reads on each.
SECTOR_COLOURS = {1: "#e23b2e", 2: "#46b04a", 3: "#f2941d", 4: "#46b04a", 5: "#d9402e", 6: "#46b04a",
                  7: "#f2941d"}
CREST_BLUE = "#2f5f9c"
TURN = 45.0


def face_angle(k):
    """The sector's centre on the face: degrees, counter-clockwise from the right."""
    return 90.0 - TURN * (k - 1)


def at(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy - r * math.sin(a)


def wedge(cx, cy, r, deg0, deg1):
    x0, y0 = at(cx, cy, r, deg0)
    x1, y1 = at(cx, cy, r, deg1)
    return "M%s,%s L%s,%s A%s,%s 0 0 0 %s,%s Z" % (f(cx), f(cy), f(x0), f(y0), f(r), f(r), f(x1), f(y1))


def crest(s, x, y, size):
    """The fortress crest: a shield with a gold star and two little towers."""
    with s.group("translate(%s,%s) scale(%s)" % (f(x), f(y), f(size))):
        for side in (-1, 1):
            s.rect(side * 22 - 7, -30, 14, 26, fill=s.shade("#a9a397", 0.3, 0.3), rx=2)
            for i in range(2):
                s.rect(side * 22 - 7 + i * 8, -36, 6, 8, fill=s.shade("#a9a397", 0.3, 0.3), rx=1)
        s.path("M0,-26 L22,-20 Q22,10 0,28 Q-22,10 -22,-20 Z", fill=s.shade(GOLD, 0.3, 0.3))
        s.path("M0,-18 L15,-14 Q15,6 0,19 Q-15,6 -15,-14 Z", fill=s.shade(CREST_BLUE, 0.3, 0.3))
        s.path(rounded_star(0, 0, 10, 4.4, 5), fill=GOLD_PALE, stroke=None)


def coin_stack(s, x, y, n):
    """n coins heaped, for the coin sectors (100 to 400)."""
    spots = [(0, 10), (-12, 4), (12, 4), (0, -4)][:n]
    for (dx, dy) in sorted(spots, key=lambda p: p[1], reverse=True):
        home.standing_coin(s, x + dx, y + dy, 15)


def drumsticks(s, x, y, n):
    """n drumsticks, for the brawn sectors (1 to 3)."""
    poses = {1: [(0, 0, -60)], 2: [(-8, 2, -50), (8, 2, 230)], 3: [(-10, 4, -50), (10, 4, 230), (0, -4, -90)]}[n]
    for (dx, dy, a) in poses:
        home.drumstick(s, x + dx, y + dy, a, 0.5)


def wheel(d=440):
    """The face that turns: the eight sectors, their pictures, the studs between them."""
    s = Svg(d, d, ui=d)
    c = d / 2
    r = c - 6
    s.circle(c, c, r, fill=GOLD_DARK, sw=s.sw * 1.6)
    amounts = {1: 1, 3: 2, 5: 3, 7: 4}
    for k in range(1, 9):
        mid = face_angle(k)
        colour = SECTOR_COLOURS.get(k, CREST_BLUE)
        fill = s.radial([(0, lighten(colour, 0.25)), (1, darken(colour, 0.12))], 0.5, 0.5, 0.5)
        s.path(wedge(c, c, r - 8, mid - TURN / 2, mid + TURN / 2), fill=fill, sw=s.sw * 0.9)
        px, py = at(c, c, 98, mid)
        with s.group("rotate(%s %s %s)" % (f(TURN * (k - 1)), f(px), f(py))):
            if k == 8:
                crest(s, px, py + 8, 1.25)
            elif k in amounts:
                coin_stack(s, px, py, amounts[k])
            else:
                drumsticks(s, px, py, {2: 1, 4: 2, 6: 3}[k])
    for k in range(8):
        x, y = at(c, c, r - 8, face_angle(1) + TURN / 2 + k * TURN)
        s.circle(x, y, 6, fill=s.radial([(0, GOLD_PALE), (1, GOLD)], 0.4, 0.35), sw=s.sw * 0.8)
    s.circle(c, c, r - 8, fill=None, stroke=OUTLINE, sw=s.sw * 1.2)
    return s


def wheel_rim(d=500):
    """The still ring round the wheel: gold with lamps, on a dark base."""
    s = Svg(d, d, ui=d)
    c = d / 2
    s.circle(c + 4, c + 8, c - 10, fill="#000000", stroke=None, opacity=0.3)
    s.circle(c, c, c - 8, fill=s.shade("#8c1f2a", 0.3, 0.3), sw=s.sw * 1.4)
    s.circle(c, c, c - 20, fill=s.linear([(0, GOLD_PALE), (0.5, GOLD), (1, GOLD_DARK)]), sw=s.sw)
    for i in range(16):
        x, y = at(c, c, c - 14, i * 22.5 + 11.25)
        on = i % 2 == 0
        s.circle(x, y, 7, fill=s.radial([(0, "#ffffff"), (0.6, "#fff27a" if on else "#ffb05a"),
                                          (1, "#e6a323")], 0.4, 0.4), sw=s.sw * 0.7)
    return s


def pointer(w=72, h=96):
    """The arrow over the top of the wheel, its tip down at the bottom edge."""
    s = Svg(w, h, ui=w)
    cx = w / 2
    s.path("M%s,%s L%s,%s A%s,%s 0 1 1 %s,%s Z" % (f(cx), f(h - 4), f(8), f(36), f(cx - 8), f(cx - 8), f(w - 8),
                                                    f(36)), fill=s.shade("#d9402e", 0.3, 0.3), sw=s.sw * 1.2)
    s.circle(cx, 30, 12, fill=s.radial([(0, GOLD_PALE), (0.7, GOLD), (1, GOLD_DARK)], 0.4, 0.35), sw=s.sw)
    s.ellipse(cx - 12, 16, 7, 4, fill="#ffffff", stroke=None, opacity=0.5)
    return s


def hub(d=120):
    """The still boss in the middle of the wheel."""
    s = Svg(d, d, ui=d)
    c = d / 2
    s.circle(c + 2, c + 4, c - 8, fill="#000000", stroke=None, opacity=0.3)
    s.circle(c, c, c - 8, fill=s.radial([(0, GOLD_PALE), (0.7, GOLD), (1, GOLD_DARK)], 0.4, 0.35),
             sw=s.sw * 1.2)
    s.circle(c, c, c - 24, fill=s.shade("#d9402e", 0.3, 0.3), sw=s.sw)
    s.path(rounded_star(c, c + 2, 24, 10, 5), fill=s.linear([(0, "#fff3a0"), (0.5, GOLD), (1, "#e08a1a")]),
           sw=s.sw)
    s.ellipse(c - 16, c - 22, 9, 5, fill="#ffffff", stroke=None, opacity=0.55)
    return s


def board(w=600, h=640):
    """The panel both games share: a wooden frame round a velvet face with a
    scatter of gold sparks."""
    s = Svg(w, h, ui=w)
    s.rect(8, 14, w - 16, h - 16, fill="#000000", stroke=None, opacity=0.3, rx=34)
    s.rect(4, 4, w - 8, h - 14, fill=s.linear([(0, WOOD[0]), (1, WOOD[1])]), sw=6, rx=32)
    s.rect(14, 14, w - 28, h - 34, fill=None, stroke="#d9a25e", sw=3, rx=26, opacity=0.8)
    s.rect(26, 30, w - 52, h - 70, fill=s.linear([(0, VELVET[0]), (1, VELVET[1])]), stroke="#3a220e", sw=4,
           rx=18)
    for i, (x, y) in enumerate(((70, 90), (530, 120), (60, 360), (548, 410), (120, 520), (480, 540),
                                (300, 560), (200, 96), (420, 80))):
        r = 7 if i % 2 else 5
        s.path(rounded_star(x, y, r * 2, r * 0.55, 4, 0), fill=GOLD_PALE, stroke=None, opacity=0.5)
    for (x, y) in ((22, 22), (w - 22, 22), (22, h - 30), (w - 22, h - 30)):
        s.circle(x, y, 13, fill=s.radial([(0, GOLD_PALE), (0.7, GOLD), (1, GOLD_DARK)], 0.4, 0.35), sw=4)
    return s


def grid_cell(d=150):
    """An opened box: its sunken parchment floor, where the prize shows."""
    s = Svg(d, d, ui=d)
    s.rect(4, 8, d - 8, d - 10, fill="#000000", stroke=None, opacity=0.3, rx=20)
    s.rect(4, 4, d - 8, d - 10, fill=s.shade("#d9b77a", 0.2, 0.2), sw=s.sw * 1.2, rx=20)
    s.rect(14, 14, d - 28, d - 30, fill=s.linear([(0, "#c9a46a"), (1, "#f4e3bf")]), stroke="#8a6034",
           sw=s.sw * 0.8, rx=14)
    return s


def grid_cover(d=150):
    """A closed box: a purple lid with a gold band and a gift bow, a star on top."""
    s = Svg(d, d, ui=d)
    c = d / 2
    s.rect(4, 8, d - 8, d - 10, fill="#000000", stroke=None, opacity=0.3, rx=20)
    s.rect(4, 4, d - 8, d - 10, fill=s.shade("#7a4fc9", 0.28, 0.3), sw=s.sw * 1.2, rx=20)
    s.rect(16, 14, d - 32, 16, fill="#ffffff", stroke=None, opacity=0.25, rx=8)
    s.rect(c - 11, 6, 22, d - 14, fill=s.shade(GOLD, 0.3, 0.3), sw=s.sw * 0.8)
    s.rect(6, c - 11, d - 12, 22, fill=s.shade(GOLD, 0.3, 0.3), sw=s.sw * 0.8)
    s.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (f(c), f(c), f(c - 38), f(c - 44), f(c - 34), f(c - 6),
                                                  f(c - 20), f(c + 4), f(c), f(c)), fill=s.shade(GOLD, 0.3, 0.3),
           sw=s.sw * 0.8)
    s.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (f(c), f(c), f(c + 38), f(c - 44), f(c + 34), f(c - 6),
                                                  f(c + 20), f(c + 4), f(c), f(c)), fill=s.shade(GOLD, 0.3, 0.3),
           sw=s.sw * 0.8)
    s.circle(c, c, 12, fill=s.radial([(0, GOLD_PALE), (0.7, GOLD), (1, GOLD_DARK)], 0.4, 0.35), sw=s.sw * 0.8)
    for (x, y, r) in ((30, 118, 6), (122, 32, 5)):
        s.path(rounded_star(x, y, r * 2, r * 0.55, 4, 0), fill="#ffffff", stroke=None, opacity=0.7)
    return s


def grid_coins(w=96, h=80):
    s = Svg(w, h, ui=w)
    s.shadow(w / 2, h - 8, 40, 7)
    for (x, y) in ((28, 62), (68, 62), (48, 56)):
        home.coin(s, x, y, 20)
    home.standing_coin(s, 34, 40, 20)
    home.standing_coin(s, 62, 44, 18)
    return s


def grid_brawns(w=96, h=80):
    s = Svg(w, h, ui=w)
    s.shadow(w / 2, h - 8, 38, 7)
    home.drumstick(s, 34, 46, -40, 0.75)
    home.drumstick(s, 62, 46, 220, 0.75)
    return s


def build(root):
    out = []
    save = lambda svg, name: out.append(svg.save(root, "sprites/draw/" + name))
    save(board(), "board")
    save(wheel(), "wheel")
    save(wheel_rim(), "wheel_rim")
    save(pointer(), "pointer")
    save(hub(), "hub")
    save(grid_cell(), "grid_cell")
    save(grid_cover(), "grid_cover")
    save(grid_coins(), "grid_coins")
    save(grid_brawns(), "grid_brawns")
    return out
