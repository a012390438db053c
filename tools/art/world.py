"""The battlefield, the fortress, the player's weapons, missiles, pickups and
effects: everything drawn in world units."""

import math
import random

from svgkit import (Svg, OUTLINE, blob, capsule, darken, lighten, mix, smooth_closed, star, rounded_star,
                    zigzag, f)

GRASS = "#7fb24a"
GRASS_DARK = "#5f9238"
DIRT = "#c49a62"
DIRT_DARK = "#9c7444"
STONE = "#a9a397"
STONE_DARK = "#7b766c"
WOOD = "#8c5a2b"

# --- battlefield -------------------------------------------------------------


def ground():
    s = Svg(1600, 1000, world=16)
    s.rect(0, 0, 1600, 1000, fill=s.linear([(0, "#86b850"), (1, "#6fa341")]), stroke=None)
    rnd = random.Random(11)
    for i in range(70):
        x, y = rnd.uniform(-40, 1640), rnd.uniform(-40, 1040)
        r = rnd.uniform(40, 120)
        c = rnd.choice(["#8cc056", "#76aa44", "#6b9e3e", "#92c25c"])
        s.path(blob(x, y, r, 9, 0.25, i, squash=0.6), fill=c, stroke=None, opacity=0.55)
    for i in range(260):
        x, y = rnd.uniform(0, 1600), rnd.uniform(0, 1000)
        h = rnd.uniform(7, 13)
        c = rnd.choice([GRASS_DARK, "#4f8030", "#a5d06a"])
        s.line([(x - 4, y), (x - 2, y - h)], stroke=c, sw=2.2)
        s.line([(x, y), (x + 1, y - h * 1.2)], stroke=c, sw=2.2)
        s.line([(x + 4, y), (x + 4, y - h * 0.9)], stroke=c, sw=2.2)
    for i in range(40):
        x, y = rnd.uniform(0, 1600), rnd.uniform(0, 1000)
        r = rnd.uniform(3, 7)
        s.ellipse(x, y, r * 1.4, r, fill="#b8b2a4", stroke="#6e6a60", sw=1.5)
    return s


def path_strip():
    """The trodden road enemies come down; lies over the ground. It repeats every
    1000 pixels down (its edges are sums of whole waves over the height and
    stones that cross an edge are drawn on both), so pieces laid end to end
    meet without a seam on the screens that show more than one."""
    s = Svg(500, 1000, world=10)
    rnd = random.Random(5)
    tau = 2 * math.pi

    def wobble(seed):
        r = random.Random(seed)
        waves = [(r.uniform(5, 11), n, r.uniform(0, tau)) for n in (2, 3, 5, 7)]
        return lambda y: sum(a * math.sin(tau * n * y / 1000 + p) for a, n, p in waves)

    wl, wr = wobble(51), wobble(52)
    ys = list(range(-20, 1041, 20))
    left = [(60 + wl(y), y) for y in ys]
    right = [(440 + wr(y), y) for y in reversed(ys)]
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in left + right) + " Z"
    s.path(d, fill=DIRT_DARK, stroke=None, opacity=0.55)
    left2 = [(x + 18, y) for x, y in left]
    right2 = [(x - 18, y) for x, y in right]
    d2 = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in left2 + right2) + " Z"
    # light in the middle of its length and the same at both ends, for the repeat
    s.path(d2, fill=s.linear([(0, "#bf9660"), (0.5, "#caa26c"), (1, "#bf9660")]), stroke=None)
    for x, seed in ((170, 53), (330, 54)):
        w = wobble(seed)
        pts = [(x + w(y) * 0.6, y) for y in range(-20, 1041, 20)]
        s.line(pts, stroke=DIRT_DARK, sw=7, opacity=0.5)
    for i in range(120):
        x, y = rnd.uniform(90, 410), rnd.uniform(0, 1000)
        r = rnd.uniform(2, 6)
        fill = rnd.choice(["#d9b98a", "#9c7444", "#a99f8a"])
        for dy in (0, -1000, 1000):
            if 0 <= y + dy + r and y + dy - r <= 1000:
                s.ellipse(x, y + dy, r * 1.3, r, fill=fill, stroke=None, opacity=0.9)
    for i in range(12):
        x, y = rnd.uniform(110, 390), rnd.uniform(0, 1000)
        for dy in (0, -1000, 1000):
            if 0 <= y + dy + 7 and y + dy - 7 <= 1000:
                s.ellipse(x, y + dy, 14, 7, fill=DIRT_DARK, stroke=None, opacity=0.35)
    return s


def tree_oak():
    s = Svg(220, 240, world=2.4)
    s.shadow(110, 222, 80, 16)
    s.path("M96,230 L100,150 L88,120 L104,128 L110,100 L116,128 L132,118 L120,150 L124,230 Z", fill=s.shade(WOOD))
    for (x, y, r, c) in ((60, 120, 52, "#4f8a2e"), (160, 118, 54, "#4f8a2e"), (110, 80, 70, "#5f9e36"),
                         (70, 70, 44, "#68aa3c"), (150, 62, 46, "#68aa3c"), (112, 46, 40, "#78ba46")):
        s.path(blob(x, y, r, 10, 0.12, int(x + y)), fill=s.shade(c, 0.25, 0.25))
    for (x, y) in ((80, 60), (130, 40), (150, 100), (70, 110)):
        s.ellipse(x, y, 9, 6, fill="#a5d66a", stroke=None, opacity=0.8)
    return s


def tree_pine():
    s = Svg(180, 260, world=2.4)
    s.shadow(90, 244, 60, 12)
    s.rect(80, 200, 20, 46, fill=s.shade(WOOD), rx=4)
    for i, (y, w) in enumerate(((210, 80), (160, 66), (112, 52), (66, 38))):
        s.path("M%s,%s L90,%s L%s,%s Q90,%s %s,%s Z" % (f(90 - w), f(y), f(y - 90), f(90 + w), f(y), f(y + 12),
                                                         f(90 - w), f(y)),
               fill=s.shade(["#3f7a3a", "#468542", "#4e9149", "#579c50"][i], 0.25, 0.25))
    return s


def rock(big):
    s = Svg(120, 90, world=1.0 if big else 0.6)
    s.shadow(60, 78, 50, 10)
    pts = [(14, 70), (10, 44), (30, 20), (62, 12), (94, 24), (110, 52), (102, 74)] if big else \
        [(18, 72), (16, 46), (40, 26), (74, 24), (100, 44), (104, 70)]
    s.path(smooth_closed(pts), fill=s.shade(STONE, 0.3, 0.3))
    s.path("M40,30 Q60,22 80,30", fill=None, stroke=lighten(STONE, 0.5), sw=4)
    if big:
        s.line([(60, 40), (54, 56), (64, 68)], stroke=STONE_DARK, sw=3)
        s.path(blob(90, 62, 10, 7, 0.2, 3), fill="#6e9e3a", stroke=None, opacity=0.8)
    return s


def bush():
    s = Svg(140, 100, world=1.1)
    s.shadow(70, 86, 58, 10)
    for (x, y, r) in ((40, 62, 30), (100, 60, 32), (70, 44, 38)):
        s.path(blob(x, y, r, 9, 0.12, x), fill=s.shade("#4f9a3a", 0.25, 0.25))
    for (x, y) in ((52, 40), (86, 32), (104, 52), (38, 60), (72, 62)):
        s.circle(x, y, 5, fill="#e0464a")
    return s


def grass_tuft():
    s = Svg(60, 50, world=0.45)
    for i, (x, h, c) in enumerate(((16, 30, GRASS_DARK), (26, 42, "#6fa341"), (34, 36, GRASS_DARK), (44, 28, "#8cc056"))):
        s.path("M%s,48 Q%s,%s %s,%s Q%s,%s %s,48 Z" % (f(x - 5), f(x - 6), f(48 - h * 0.5), f(x + (i - 1.5) * 3),
                                                       f(48 - h), f(x + 2), f(48 - h * 0.5), f(x + 5)),
               fill=c, stroke=OUTLINE, sw=s.sw * 0.7)
    return s


def flowers():
    s = Svg(80, 60, world=0.55)
    rnd = random.Random(2)
    for i in range(5):
        x, y = 12 + i * 14, 40 + rnd.uniform(-10, 10)
        s.line([(x, y + 14), (x, y)], stroke="#4f8030", sw=3)
        c = ["#f2d23a", "#ffffff", "#e0464a", "#b07ae0", "#f2d23a"][i]
        for a in range(5):
            ang = math.radians(a * 72)
            s.circle(x + math.cos(ang) * 5, y + math.sin(ang) * 5, 4, fill=c, sw=s.sw * 0.6)
        s.circle(x, y, 3, fill="#f29a1d", stroke=None)
    return s


def stump():
    s = Svg(100, 80, world=0.75)
    s.shadow(50, 68, 42, 9)
    s.path("M16,34 L16,60 Q50,74 84,60 L84,34 Z", fill=s.shade(WOOD))
    s.ellipse(50, 34, 34, 14, fill=s.shade("#d9b07a", 0.2, 0.1))
    s.ellipse(50, 34, 20, 8, fill=None, stroke="#a77a45", sw=2)
    s.ellipse(50, 34, 8, 3, fill=None, stroke="#a77a45", sw=2)
    return s


def fence():
    s = Svg(240, 90, world=2.0)
    s.shadow(120, 80, 110, 8)
    s.rect(8, 34, 224, 12, fill=s.shade(WOOD), rx=4)
    s.rect(8, 56, 224, 12, fill=s.shade(WOOD), rx=4)
    for x in (20, 80, 140, 200):
        s.path("M%s,82 L%s,18 L%s,8 L%s,18 L%s,82 Z" % (f(x - 8), f(x - 8), f(x), f(x + 8), f(x + 8)),
               fill=s.shade("#9c6631"))
    return s


def banner_pole():
    s = Svg(70, 180, world=1.6)
    s.shadow(35, 172, 22, 6)
    s.rect(30, 10, 8, 164, fill=s.shade(WOOD), rx=3)
    s.path("M38,20 L66,26 L62,60 L66,96 L38,90 Z", fill=s.shade("#b3262c"))
    s.poly(star(52, 58, 9, 4, 5), fill="#f2c84b", sw=s.sw * 0.6)
    s.circle(34, 10, 6, fill=s.shade("#f2c84b"))
    return s


# --- fortress ------------------------------------------------------------------

def wall(damage, closed_ends=False):
    """The fortress wall, 16 x 2.4 units: crenellated parapet facing the field on
    top, the walkway where the crossbow and soldiers stand, the inner face below.
    damage 0 intact, 1 cracked, 2 ruined."""
    s = Svg(1600, 240, world=16)
    rnd = random.Random(7)
    # inner face (bottom)
    s.rect(0, 120, 1600, 120, fill=s.linear([(0, "#8e887c"), (1, "#6a655c")]), stroke=None)
    for row in range(4):
        y = 124 + row * 29
        off = 0 if row % 2 == 0 else 40
        for x in range(-off, 1600, 80):
            w = 80
            c = rnd.choice(["#9b9588", "#928c80", "#a49e91", "#8a8478"])
            s.rect(x + 2, y, w - 4, 25, fill=c, stroke=darken(c, 0.35), sw=2.5, rx=4)
    # walkway
    s.rect(0, 70, 1600, 54, fill=s.linear([(0, "#c9c2b2"), (1, "#aea795")]), stroke=None)
    for x in range(0, 1600, 64):
        s.line([(x, 72), (x + rnd.uniform(-6, 6), 122)], stroke="#9a9382", sw=2)
    s.line([(0, 122), (1600, 122)], stroke=OUTLINE, sw=4)
    # parapet with merlons on the field side
    # past both ends, so the outline has no upright where two pieces meet (a
    # picture of one piece alone, the skin shop's icon, keeps its ends)
    if closed_ends:
        s.rect(0, 40, 1600, 34, fill=s.shade(STONE, 0.15, 0.3), stroke=OUTLINE, sw=4)
    else:
        s.rect(-10, 40, 1620, 34, fill=s.shade(STONE, 0.15, 0.3), stroke=OUTLINE, sw=4)
    broken = set()
    if damage >= 1:
        broken = set(rnd.sample(range(20), 3 if damage == 1 else 8))
    for i in range(20):
        x = i * 80 + 10
        if i in broken and damage == 2:
            # a stump of rubble where a merlon stood
            s.path(smooth_closed([(x, 42), (x + 14, 30), (x + 30, 36), (x + 46, 26), (x + 60, 42)]),
                   fill=s.shade(STONE, 0.2, 0.3), stroke=OUTLINE, sw=3.5)
            continue
        top = 4 if i not in broken else 14
        if i in broken:
            s.path("M%s,42 L%s,%s L%s,%s L%s,%s L%s,42 Z" % (f(x), f(x), f(top), f(x + 30), f(top - 8), f(x + 60),
                                                            f(top + 10), f(x + 60)),
                   fill=s.shade(STONE, 0.2, 0.3), stroke=OUTLINE, sw=3.5)
        else:
            s.rect(x, top, 60, 40, fill=s.shade(STONE, 0.2, 0.3), stroke=OUTLINE, sw=3.5, rx=3)
            s.line([(x + 6, top + 6), (x + 54, top + 6)], stroke=lighten(STONE, 0.5), sw=3)
    s.line([(0, 240), (1600, 240)], stroke=OUTLINE, sw=4)
    # damage: cracks, dark holes, scorch marks, rubble on the walkway
    if damage >= 1:
        for i in range(6 if damage == 1 else 14):
            x, y = rnd.uniform(40, 1560), rnd.uniform(128, 220)
            s.line(zigzag(x, y, x + rnd.uniform(-40, 40), y + rnd.uniform(18, 40), 4, 8, i), stroke=OUTLINE,
                   sw=3)
        for i in range(4 if damage == 1 else 10):
            x = rnd.uniform(40, 1560)
            s.line(zigzag(x, 44, x + rnd.uniform(-20, 20), 70, 3, 6, i + 50), stroke=OUTLINE, sw=3)
    if damage >= 2:
        for i in range(5):
            x, y = rnd.uniform(80, 1520), rnd.uniform(150, 205)
            s.path(blob(x, y, rnd.uniform(18, 28), 8, 0.3, i + 9, squash=0.7), fill="#2e2a26",
                   stroke=OUTLINE, sw=3)
        for i in range(7):
            x, y = rnd.uniform(40, 1560), rnd.uniform(130, 230)
            s.path(blob(x, y, rnd.uniform(35, 60), 9, 0.35, i + 30, squash=0.5), fill="#1e1a18", stroke=None,
                   opacity=0.3)
        for i in range(18):
            x, y = rnd.uniform(20, 1580), rnd.uniform(80, 116)
            s.path(blob(x, y, rnd.uniform(5, 10), 6, 0.3, i + 70), fill=s.shade(STONE_DARK), sw=2.5)
    return s


def wall_base():
    """What lies under the wall, 16 x 10.44 units, for the screens taller than
    16:9 that show below it: the wall's footing of big dark blocks going down
    into the ground, so the fortress stands on something instead of the grass
    and the road going on under it. The same under every fortress look."""
    s = Svg(1600, 1044, world=16)
    rnd = random.Random(17)
    s.rect(0, 0, 1600, 1044, fill=s.linear([(0, "#5c5850"), (1, "#34312c")]), stroke=None)
    for row in range(18):
        y = 4 + row * 58
        off = 0 if row % 2 == 0 else 70
        for x in range(-off, 1600, 140):
            c = rnd.choice(["#6a655c", "#625d55", "#5a564e", "#66615a"])
            c = darken(c, min(0.5, row * 0.04))
            s.rect(x + 3, y, 134, 52, fill=c, stroke=darken(c, 0.35), sw=3, rx=6)
    # the inner face's shadow falls on the top course
    s.rect(0, 0, 1600, 44, fill=s.linear([(0, "#000000", 0.4), (1, "#000000", 0)]), stroke=None)
    return s


def tower():
    """The round platform in the middle of the wall that carries the crossbow."""
    s = Svg(240, 240, world=2.0)
    s.circle(120, 124, 112, fill=s.shade("#8e887c", 0.2, 0.3), sw=5)
    s.circle(120, 124, 86, fill=s.radial([(0, "#d2cbbb"), (1, "#aaa391")]), sw=4)
    for i in range(12):
        a = math.radians(i * 30 + 15)
        x, y = 120 + math.cos(a) * 99, 124 + math.sin(a) * 99
        s.rect(x - 11, y - 9, 22, 18, fill=s.shade(STONE, 0.2, 0.3), sw=3, rx=3)
    for r in (40, 64):
        s.circle(120, 124, r, fill=None, stroke="#9a9382", sw=2.5)
    return s


def slot_pad():
    s = Svg(120, 80, world=1.1)
    s.ellipse(60, 44, 54, 30, fill=s.shade(WOOD, 0.25, 0.3), sw=4)
    for x in (30, 50, 70, 90):
        s.line([(x, 18), (x, 70)], stroke=darken(WOOD, 0.35), sw=2.5)
    s.ellipse(60, 44, 54, 30, fill=None, stroke="#c9a15c", sw=3)
    return s


def slot_plaque():
    """The parchment plaque behind a locked slot's "unlock at level" words: the
    dark ink reads on it over the grey merlons and the grass behind the wall."""
    s = Svg(160, 90, world=1.6)
    s.rect(4, 8, 152, 80, fill="#000000", stroke=None, opacity=0.25, rx=16)
    s.rect(4, 4, 152, 78, fill=s.linear([(0, "#fbf0d4"), (1, "#ecd9ad")]), sw=4, rx=16)
    s.rect(10, 10, 140, 66, fill=None, stroke="#c9a15c", sw=2.5, rx=11)
    return s


def slot_icon(kind):
    s = Svg(64, 64, world=0.5)
    if kind == "add":
        s.circle(32, 32, 28, fill=s.shade("#46b04a", 0.3, 0.3))
        s.path("M26,14 H38 V26 H50 V38 H38 V50 H26 V38 H14 V26 H26 Z", fill="#ffffff")
    elif kind == "upgrade":
        s.circle(32, 32, 28, fill=s.shade("#f2a81d", 0.3, 0.3))
        s.path("M32,10 L52,32 H40 V52 H24 V32 H12 Z", fill="#ffffff")
    else:
        lock(s, 32, 34, 22)
    return s


def lock(s, cx, cy, r):
    s.path("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s" % (f(cx - r * 0.55), f(cy), f(cy - r * 0.6), f(r * 0.55),
                                                   f(r * 0.55), f(cx + r * 0.55), f(cy - r * 0.6), f(cy)),
           fill=None, stroke=OUTLINE, sw=r * 0.5)
    s.path("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s" % (f(cx - r * 0.55), f(cy), f(cy - r * 0.6), f(r * 0.55),
                                                   f(r * 0.55), f(cx + r * 0.55), f(cy - r * 0.6), f(cy)),
           fill=None, stroke="#c6ced6", sw=r * 0.25)
    s.rect(cx - r * 0.9, cy - r * 0.1, r * 1.8, r * 1.25, fill=s.shade("#f2c84b", 0.3, 0.3), rx=r * 0.2)
    s.circle(cx, cy + r * 0.45, r * 0.2, fill=OUTLINE, stroke=None)


# --- crossbow, arrows, missiles -------------------------------------------------

def crossbow(shot):
    """Seen from above, pointing up (its local up axis is the aim)."""
    s = Svg(140, 140, world=1.5)
    s.circle(70, 92, 30, fill=s.shade("#6b737c", 0.3, 0.3))  # swivel
    s.rect(60, 30, 20, 92, fill=s.shade("#8c5a2b"), rx=6)  # stock
    s.rect(64, 24, 12, 40, fill=s.shade("#6b737c", 0.35, 0.3), rx=3)
    s.rect(62, 104, 16, 24, fill=s.shade("#5c3d22"), rx=5)
    # limbs: bent back while spanned, nearly straight once loosed
    bend = 26 if not shot else 8
    limb = "M8,%s Q70,%s 132,%s" % (f(40 + bend), f(14 - bend * 0.2), f(40 + bend))
    s.path(limb, fill=None, stroke=OUTLINE, sw=s.sw * 4.2)
    s.path(limb, fill=None, stroke="#9c6631", sw=s.sw * 2.2)
    s.circle(8, 40 + bend, 4, fill="#c6ced6", sw=s.sw * 0.6)
    s.circle(132, 40 + bend, 4, fill="#c6ced6", sw=s.sw * 0.6)
    string_y = 88 if not shot else 40 + bend - 6
    s.line([(8, 40 + bend), (70, string_y), (132, 40 + bend)], stroke="#f4eed8", sw=s.sw * 0.9)
    if not shot:
        s.rect(67, 10, 6, 78, fill="#c9a15c", sw=s.sw * 0.6)
        s.poly([(62, 14), (70, 0), (78, 14)], fill="#dfe6ee", sw=s.sw * 0.8)
        s.poly([(64, 80), (70, 70), (76, 80), (76, 90), (64, 90)], fill="#e8e2cc", sw=s.sw * 0.6)
    else:
        for x in (52, 88):
            s.line([(x, 8), (x, 26)], stroke="#ffffff", sw=s.sw * 0.9, opacity=0.85)
    return s


ARROWS = {
    "normal": dict(tip="#dfe6ee", shaft="#c9a15c", fletch="#f4eed8", glow=None),
    "freeze": dict(tip="#bff4ff", shaft="#6fc7e6", fletch="#2f8fd0", glow="#8fe8ff"),
    "lightning": dict(tip="#fff27a", shaft="#7a5cc9", fletch="#f2d23a", glow="#ffe95a"),
    "poison": dict(tip="#9bea4f", shaft="#5a7d2a", fletch="#7a3fa0", glow="#8fe04a"),
}


def arrow(kind):
    """Pointing up; 0.25 x 1.0 units."""
    a = ARROWS[kind]
    s = Svg(26, 104, world=1.0)
    if a["glow"]:
        s.ellipse(13, 18, 13, 20, fill=s.radial([(0, a["glow"], 0.9), (1, a["glow"], 0)]), stroke=None)
    s.rect(11, 16, 4, 74, fill=a["shaft"], sw=s.sw * 0.7)
    # fletching
    for side in (-1, 1):
        s.poly([(13, 74), (13 + side * 10, 86), (13 + side * 10, 100), (13, 92)], fill=a["fletch"], sw=s.sw * 0.7)
    if kind == "freeze":
        s.poly([(13, 0), (22, 14), (17, 26), (9, 26), (4, 14)], fill=s.shade(a["tip"], 0.4, 0.2), sw=s.sw * 0.8)
        s.line([(13, 4), (13, 22)], stroke="#ffffff", sw=1.5)
    elif kind == "lightning":
        s.poly([(13, 0), (21, 18), (13, 16), (17, 28), (5, 12), (12, 14)], fill=a["tip"], sw=s.sw * 0.8)
    elif kind == "poison":
        s.poly([(13, 0), (21, 20), (13, 24), (5, 20)], fill=s.shade(a["tip"], 0.3, 0.3), sw=s.sw * 0.8)
        s.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (8, 22, 4, 30, 8, 33, 12, 30, 8, 22), fill=a["tip"],
               sw=s.sw * 0.6)
    else:
        s.poly([(13, 0), (20, 18), (13, 15), (6, 18)], fill=s.shade(a["tip"], 0.3, 0.3), sw=s.sw * 0.8)
    return s


def bullet(kind):
    """Pointing right (+x): their local right axis is the flight direction."""
    if kind == "enemy_arrow":
        s = Svg(100, 24, world=0.6)
        s.rect(14, 10, 70, 4, fill="#e8e2cc", sw=s.sw * 0.7)
        for side in (-1, 1):
            s.poly([(26, 12), (14, 12 + side * 9), (2, 12 + side * 9), (10, 12)], fill="#8b2f2f", sw=s.sw * 0.7)
        s.poly([(100, 12), (80, 3), (84, 12), (80, 21)], fill=s.shade("#b9c4cf"), sw=s.sw * 0.8)
        return s
    if kind == "fireball":
        s = Svg(90, 50, world=0.6)
        s.path(smooth_closed([(4, 25), (30, 8), (60, 6), (84, 16), (88, 25), (84, 34), (60, 44), (30, 42)]),
               fill=s.linear([(0, "#ff5a1a", 0.0), (0.5, "#ff8a1f"), (1, "#ffd23a")], 0, 0, 1, 0), stroke=None)
        s.circle(66, 25, 18, fill=s.radial([(0, "#fffbe0"), (0.5, "#ffd23a"), (1, "#ff6a1a")]), stroke=OUTLINE)
        return s
    if kind == "poison_glob":
        s = Svg(70, 40, world=0.45)
        s.path(smooth_closed([(4, 20), (24, 12), (50, 6), (66, 20), (50, 34), (24, 28)]),
               fill=s.shade("#8fd14f", 0.3, 0.3))
        s.circle(50, 16, 4, fill="#e2ffb8", stroke=None)
        s.circle(18, 22, 3, fill="#5a7d2a", stroke=None)
        return s
    if kind == "soldier_arrow":
        s = Svg(100, 22, world=0.55)
        s.rect(14, 9, 70, 4, fill="#c9a15c", sw=s.sw * 0.7)
        for side in (-1, 1):
            s.poly([(26, 11), (14, 11 + side * 8), (2, 11 + side * 8), (10, 11)], fill="#f4eed8", sw=s.sw * 0.7)
        s.poly([(100, 11), (80, 3), (84, 11), (80, 19)], fill=s.shade("#dfe6ee"), sw=s.sw * 0.8)
        return s
    # musket ball with its streak
    s = Svg(80, 24, world=0.4)
    s.path("M4,12 L58,4 L58,20 Z", fill=s.linear([(0, "#fff6c0", 0), (1, "#fff6c0", 0.9)], 0, 0, 1, 0),
           stroke=None)
    s.circle(64, 12, 9, fill=s.radial([(0, "#d8dde3"), (1, "#5b6570")], 0.35, 0.35), sw=s.sw * 0.8)
    return s


def grenade():
    s = Svg(64, 64, world=0.55)
    s.shadow(32, 58, 20, 5)
    s.circle(32, 36, 22, fill=s.radial([(0, "#7c9a4c"), (0.7, "#4f6a2e"), (1, "#34471e")], 0.35, 0.3, 0.7))
    for y in (28, 40):
        s.line([(12, y), (52, y)], stroke="#34471e", sw=2)
    s.rect(24, 8, 16, 10, fill=s.shade("#8d99a6"), rx=2)
    s.circle(46, 10, 6, fill=None, stroke=OUTLINE, sw=3)
    s.circle(46, 10, 6, fill=None, stroke="#dfe6ee", sw=1.5)
    s.ellipse(24, 28, 6, 4, fill="#ffffff", stroke=None, opacity=0.45)
    return s


def bottle():
    s = Svg(50, 80, world=0.6)
    s.shadow(25, 74, 16, 4)
    s.path("M18,22 L18,32 Q6,40 6,54 L6,68 Q6,74 12,74 L38,74 Q44,74 44,68 L44,54 Q44,40 32,32 L32,22 Z",
           fill=s.linear([(0, "#b6e0a8"), (0.5, "#5fae64"), (1, "#2e7a3c")], 0, 0, 1, 0))
    s.rect(8, 52, 34, 14, fill="#f29a1d", stroke=None, opacity=0.8)
    s.rect(16, 16, 18, 8, fill=s.shade("#d8cfb8"), rx=2)
    s.path(smooth_closed([(20, 16), (14, 8), (22, 0), (28, 6), (34, 2), (32, 14)]),
           fill=s.linear([(0, "#fff3a0"), (1, "#ff6a1a")]))
    s.ellipse(14, 48, 3, 8, fill="#ffffff", stroke=None, opacity=0.5)
    return s


def grenade_marker():
    """The blast circle shown while dragging a grenade: 3 units radius."""
    s = Svg(300, 300, world=6)
    s.circle(150, 150, 144, fill="#ff3a2a", stroke=None, opacity=0.18)
    s.circle(150, 150, 144, fill=None, stroke="#ffffff", sw=6, opacity=0.9)
    for i in range(24):
        a0, a1 = math.radians(i * 15), math.radians(i * 15 + 8)
        s.path("M%s,%s A144,144 0 0 1 %s,%s" % (f(150 + math.cos(a0) * 144), f(150 + math.sin(a0) * 144),
                                               f(150 + math.cos(a1) * 144), f(150 + math.sin(a1) * 144)),
               fill=None, stroke="#d7261c", sw=6)
    target(s, 150, 150, 30, "#ffffff", "#d7261c")
    return s


def target(s, cx, cy, r, light, dark):
    s.circle(cx, cy, r, fill=None, stroke=OUTLINE, sw=r * 0.3)
    s.circle(cx, cy, r, fill=None, stroke=dark, sw=r * 0.15)
    for a in (0, 90, 180, 270):
        ang = math.radians(a)
        s.line([(cx + math.cos(ang) * r * 0.5, cy + math.sin(ang) * r * 0.5),
                (cx + math.cos(ang) * r * 1.5, cy + math.sin(ang) * r * 1.5)], stroke=OUTLINE, sw=r * 0.3)
        s.line([(cx + math.cos(ang) * r * 0.5, cy + math.sin(ang) * r * 0.5),
                (cx + math.cos(ang) * r * 1.5, cy + math.sin(ang) * r * 1.5)], stroke=light, sw=r * 0.12)
    s.circle(cx, cy, r * 0.15, fill=dark)


def flame_marker():
    """The burning strip shown while dragging a bottle: 10 x 1.5 units."""
    s = Svg(1000, 150, world=10)
    s.rect(4, 4, 992, 142, fill="#ff7a1a", stroke=None, opacity=0.2, rx=40)
    s.rect(4, 4, 992, 142, fill=None, stroke="#ffffff", sw=6, rx=40, opacity=0.9)
    for x in range(40, 960, 60):
        s.line([(x, 4), (x + 30, 4)], stroke="#d7261c", sw=6)
        s.line([(x, 146), (x + 30, 146)], stroke="#d7261c", sw=6)
    for x in (200, 500, 800):
        s.path(smooth_closed([(x - 20, 110), (x - 22, 80), (x - 6, 50), (x, 30), (x + 10, 56), (x + 22, 78),
                              (x + 20, 110)]), fill="#ff9a1f", stroke="#ffffff", sw=4, opacity=0.75)
    return s


# --- pickups and bars -------------------------------------------------------------

def coin(phase):
    """A spinning coin: phase 0 face on, 1 and 3 turned, 2 edge on."""
    s = Svg(64, 64, world=0.55)
    w = [1.0, 0.6, 0.16, 0.6][phase]
    s.ellipse(32, 32, 27 * w + 3, 27, fill=s.shade("#d9921d", 0.2, 0.3))
    if w > 0.3:
        s.ellipse(32, 32, 27 * w, 27, fill=s.radial([(0, "#ffe97a"), (0.8, "#f7c23a"), (1, "#e6a323")], 0.4, 0.35))
        s.ellipse(32, 32, 19 * w, 19, fill=None, stroke="#c98a1a", sw=2.5)
        s.poly([(32 - 6 * w, 22), (32 + 6 * w, 22), (32 + 9 * w, 32), (32, 44), (32 - 9 * w, 32)],
               fill="#fff3b0", stroke="#c98a1a", sw=2)
    if phase == 0:
        s.path("M14,22 A22,22 0 0 1 30,10", fill=None, stroke="#ffffff", sw=3, opacity=0.8)
    return s


def coin_glint():
    s = Svg(64, 64, world=0.5)
    s.poly(star(32, 32, 30, 5, 4), fill="#fffbe0", stroke=None)
    s.circle(32, 32, 6, fill="#ffffff", stroke=None)
    return s


def healthbar(part):
    """One unit wide; the fill is scaled from its left end by the game."""
    if part == "back":
        s = Svg(100, 18, world=1.0)
        s.rect(1, 1, 98, 16, fill="#2b1a12", stroke=None, rx=5)
        s.rect(3, 3, 94, 12, fill="#5a1a1a", stroke=None, rx=4)
        return s
    s = Svg(94, 12, world=0.94)
    c = {"fill": "#e23b2e", "fill_boss": "#b13ae2"}[part]
    s.rect(0, 0, 94, 12, fill=s.linear([(0, lighten(c, 0.45)), (0.5, c), (1, darken(c, 0.3))]), stroke=None, rx=4)
    s.rect(3, 2, 88, 2.5, fill="#ffffff", stroke=None, opacity=0.45, rx=1)
    return s


# --- effects -------------------------------------------------------------------------

def hit_spark(frame):
    s = Svg(100, 100, world=0.8)
    r = [26, 44, 48][frame]
    op = [1, 0.9, 0.55][frame]
    s.poly(star(50, 50, r, r * 0.3, 8, rot=-90 + frame * 12), fill="#fff3a0", stroke="#ff9a1f", sw=s.sw * 0.8,
           opacity=op)
    s.circle(50, 50, r * 0.35 if frame < 2 else r * 0.2, fill="#ffffff", stroke=None, opacity=op)
    if frame > 0:
        for i in range(6):
            a = math.radians(i * 60 + 20)
            s.circle(50 + math.cos(a) * r * 0.95, 50 + math.sin(a) * r * 0.95, 3.5, fill="#ffe14a", stroke=None,
                     opacity=op)
    return s


def blood(variant):
    s = Svg(120, 80, world=0.9)
    rnd = random.Random(variant * 17 + 3)
    s.path(blob(60, 42, 26, 11, 0.35, variant, squash=0.6), fill="#8e1414", stroke="#5a0c0c", sw=s.sw * 0.6,
           opacity=0.9)
    for i in range(5 + variant):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(30, 50)
        s.ellipse(60 + math.cos(a) * d, 42 + math.sin(a) * d * 0.55, rnd.uniform(3, 7), rnd.uniform(2, 5),
                  fill="#8e1414", stroke=None, opacity=0.9)
    s.ellipse(52, 36, 8, 3, fill="#d24a4a", stroke=None, opacity=0.6)
    return s


def explosion(frame):
    """Six frames: flash, fireball, big fireball, breaking up, smoke, last wisps."""
    s = Svg(200, 200, world=2.8)
    rnd = random.Random(frame + 40)
    if frame == 0:
        s.circle(100, 100, 40, fill=s.radial([(0, "#ffffff"), (0.5, "#fff3a0"), (1, "#ffb23a", 0)]), stroke=None)
        s.poly(star(100, 100, 70, 22, 8), fill="#fff6c0", stroke=None, opacity=0.8)
        return s
    if frame in (1, 2, 3):
        r = [0, 58, 82, 90][frame]
        smoke_op = [0, 0.4, 0.7, 0.85][frame]
        for i in range(9):
            a = math.radians(i * 40 + frame * 10)
            s.path(blob(100 + math.cos(a) * r * 0.75, 100 + math.sin(a) * r * 0.75, r * 0.42, 8, 0.2, i + frame),
                   fill=s.shade("#6b625c", 0.3, 0.3), sw=s.sw, opacity=smoke_op)
        core = [0, 1.0, 0.85, 0.55][frame]
        s.path(blob(100, 100, r * 0.85 * core, 12, 0.18, frame),
               fill=s.radial([(0, "#fffbe0"), (0.35, "#ffd23a"), (0.75, "#ff7a1a"), (1, "#d7261c")]),
               stroke=OUTLINE, sw=s.sw)
        if frame == 3:
            for i in range(8):
                a = rnd.uniform(0, 2 * math.pi)
                d = rnd.uniform(70, 92)
                s.circle(100 + math.cos(a) * d, 100 + math.sin(a) * d, rnd.uniform(3, 6), fill="#ffb23a",
                         stroke=OUTLINE, sw=s.sw * 0.6)
        return s
    op = 0.75 if frame == 4 else 0.4
    for i in range(10):
        a = math.radians(i * 36 + 7)
        d = 62 if frame == 4 else 74
        s.path(blob(100 + math.cos(a) * d, 100 + math.sin(a) * d, 24, 8, 0.25, i + 90),
               fill=s.shade("#8a827a", 0.25, 0.25), stroke=None, opacity=op)
    s.path(blob(100, 100, 40 if frame == 4 else 20, 8, 0.25, 5), fill="#5a524c", stroke=None, opacity=op * 0.7)
    return s


def frost(frame):
    """Ice around a frozen enemy, drawn over it (1.3 units; scale to the enemy)."""
    s = Svg(128, 128, world=1.3)
    s.path(smooth_closed([(22, 122), (14, 84), (24, 40), (46, 14), (84, 12), (108, 38), (116, 84), (106, 122)]),
           fill=s.linear([(0, "#e6fbff", 0.55), (1, "#8fd6ea", 0.45)]), stroke="#e6fbff", sw=s.sw)
    for (x, y, h, w) in ((20, 122, 40, 12), (40, 124, 56, 14), (96, 124, 48, 14), (112, 122, 34, 10),
                         (66, 126, 30, 12)):
        s.poly([(x - w, y), (x, y - h), (x + w, y)], fill=s.shade("#bff4ff", 0.4, 0.2), stroke="#4aa8d0",
               sw=s.sw * 0.8)
    glints = [(40, 40), (86, 30)] if frame == 0 else [(92, 70), (34, 80)]
    for (x, y) in glints:
        s.poly(star(x, y, 10, 2, 4), fill="#ffffff", stroke=None)
    s.line([(36, 30), (28, 60)], stroke="#ffffff", sw=4, opacity=0.7)
    return s


def poison(frame):
    """Green bubbles and fumes over a poisoned enemy."""
    s = Svg(128, 128, world=1.3)
    rnd = random.Random(frame + 60)
    s.ellipse(64, 110, 44, 12, fill="#6bd13a", stroke=None, opacity=0.35)
    for i in range(7):
        x = 30 + i * 11 + rnd.uniform(-4, 4)
        y = 100 - ((i * 23 + frame * 30) % 90)
        r = rnd.uniform(4, 9)
        s.circle(x, y, r, fill=s.radial([(0, "#e2ffb8"), (1, "#6bd13a")], 0.35, 0.35), stroke="#2e5a14",
                 sw=s.sw * 0.7, opacity=0.9)
    s.path(blob(64, 26 - frame * 4, 14, 7, 0.3, frame + 3), fill="#8fd14f", stroke=None, opacity=0.45)
    # a little skull sign over the head
    s.circle(64, 14 + frame * 2, 8, fill="#e2ffb8", stroke="#2e5a14", sw=s.sw * 0.7)
    s.circle(61, 13 + frame * 2, 2, fill="#2e5a14", stroke=None)
    s.circle(67, 13 + frame * 2, 2, fill="#2e5a14", stroke=None)
    return s


def lightning(frame):
    """Arcs crackling round a stunned enemy."""
    s = Svg(128, 128, world=1.3)
    s.circle(64, 70, 56, fill=s.radial([(0, "#fff6a0", 0.35), (1, "#fff6a0", 0)]), stroke=None)
    arcs = [((20, 30), (60, 70)), ((104, 24), (70, 80)), ((30, 110), (98, 96))] if frame == 0 else \
        [((14, 70), (64, 40)), ((110, 60), (60, 104)), ((40, 20), (90, 30))]
    for i, (a, b) in enumerate(arcs):
        pts = zigzag(a[0], a[1], b[0], b[1], 6, 9, i + frame * 10)
        s.line(pts, stroke="#5a3cc9", sw=s.sw * 2.6)
        s.line(pts, stroke="#fff27a", sw=s.sw * 1.3)
        s.line(pts, stroke="#ffffff", sw=s.sw * 0.5)
    return s


def fire_strip(frame):
    """The flame bottle's fire: 10 x 1.5 units, looping in three frames."""
    s = Svg(1000, 150, world=10)
    rnd = random.Random(frame * 13 + 1)
    s.rect(0, 90, 1000, 56, fill="#2a1410", stroke=None, opacity=0.45, rx=28)
    for i in range(22):
        x = 20 + i * 45 + rnd.uniform(-10, 10)
        h = rnd.uniform(70, 120)
        w = rnd.uniform(22, 34)
        sway = rnd.uniform(-12, 12)
        outer = smooth_closed([(x - w, 132), (x - w * 0.9, 132 - h * 0.35), (x - w * 0.3 + sway * 0.5, 132 - h * 0.7),
                               (x + sway, 132 - h), (x + w * 0.5 + sway * 0.5, 132 - h * 0.6),
                               (x + w * 0.9, 132 - h * 0.3), (x + w, 132)])
        s.path(outer, fill=s.linear([(0, "#ffd23a"), (0.55, "#ff7a1a"), (1, "#d7261c")], 0, 1, 0, 0),
               stroke=OUTLINE, sw=s.sw * 0.8)
        inner = smooth_closed([(x - w * 0.45, 132), (x - w * 0.3, 132 - h * 0.35), (x + sway * 0.5, 132 - h * 0.62),
                               (x + w * 0.3, 132 - h * 0.35), (x + w * 0.45, 132)])
        s.path(inner, fill="#fff3a0", stroke=None)
    for i in range(10):
        x, y = rnd.uniform(20, 980), rnd.uniform(6, 40)
        s.circle(x, y, rnd.uniform(2, 4), fill="#ffd23a", stroke=None)
    return s


def upgrade_fx(frame):
    s = Svg(140, 140, world=1.6)
    r = [30, 52, 64][frame]
    op = [1, 0.85, 0.45][frame]
    s.circle(70, 70, r, fill=None, stroke="#fff3a0", sw=10 - frame * 3, opacity=op)
    s.circle(70, 70, r, fill=None, stroke="#f2a81d", sw=4, opacity=op)
    for i in range(6):
        a = math.radians(i * 60 + frame * 20)
        d = r * 0.9
        s.poly(star(70 + math.cos(a) * d, 70 + math.sin(a) * d, 10 - frame * 2, 3, 4), fill="#fffbe0",
               stroke="#f2a81d", sw=s.sw * 0.6, opacity=op)
    if frame == 0:
        s.path("M70,40 L92,66 H80 V96 H60 V66 H48 Z", fill="#ffffff", stroke="#f2a81d", sw=s.sw)
    return s


def poof(frame):
    """The puff a fallen enemy leaves when it goes."""
    s = Svg(128, 128, world=1.3)
    op = [0.95, 0.75, 0.4][frame]
    r = [22, 30, 34][frame]
    d = [22, 36, 46][frame]
    for i in range(7):
        a = math.radians(i * 51 + 10)
        s.path(blob(64 + math.cos(a) * d, 70 + math.sin(a) * d * 0.7, r, 8, 0.2, i),
               fill=s.shade("#e8e2d8", 0.2, 0.3), stroke="#8a827a", sw=s.sw * 0.8, opacity=op)
    s.path(blob(64, 70, r * 1.1, 8, 0.2, 9), fill="#ffffff", stroke=None, opacity=op)
    return s


# particle pictures: small and soft, tinted by the emitter
def particle(kind):
    s = Svg(32, 32, world=0.2)
    if kind == "spark":
        s.poly(star(16, 16, 15, 3, 4), fill="#ffffff", stroke=None)
    elif kind == "smoke":
        s.circle(16, 16, 15, fill=s.radial([(0, "#ffffff", 0.9), (0.7, "#ffffff", 0.45), (1, "#ffffff", 0)]),
                 stroke=None)
    elif kind == "flame":
        s.path(smooth_closed([(16, 2), (24, 14), (26, 24), (16, 30), (6, 24), (8, 14)]),
               fill=s.radial([(0, "#ffffff"), (1, "#ffffff", 0.2)], 0.5, 0.65, 0.6), stroke=None)
    elif kind == "snow":
        for a in (0, 60, 120):
            ang = math.radians(a)
            s.line([(16 - math.cos(ang) * 13, 16 - math.sin(ang) * 13),
                    (16 + math.cos(ang) * 13, 16 + math.sin(ang) * 13)], stroke="#ffffff", sw=3.5)
        s.circle(16, 16, 3, fill="#ffffff", stroke=None)
    elif kind == "bubble":
        s.circle(16, 16, 12, fill="#ffffff", stroke="#ffffff", sw=2.5, opacity=0.55)
        s.circle(12, 12, 3.5, fill="#ffffff", stroke=None)
    elif kind == "drop":
        s.path("M16,3 Q26,18 22,24 Q16,31 10,24 Q6,18 16,3 Z", fill="#ffffff", stroke=None)
    elif kind == "debris":
        s.poly([(6, 10), (20, 4), (28, 16), (22, 28), (8, 24)], fill="#ffffff", stroke=OUTLINE, sw=2.5)
    return s


def build(root):
    out = []
    save = lambda svg, name: out.append(svg.save(root, name))
    save(ground(), "sprites/battlefield/ground")
    save(path_strip(), "sprites/battlefield/path")
    save(tree_oak(), "sprites/battlefield/tree_oak")
    save(tree_pine(), "sprites/battlefield/tree_pine")
    save(rock(True), "sprites/battlefield/rock_big")
    save(rock(False), "sprites/battlefield/rock_small")
    save(bush(), "sprites/battlefield/bush")
    save(grass_tuft(), "sprites/battlefield/grass_tuft")
    save(flowers(), "sprites/battlefield/flowers")
    save(stump(), "sprites/battlefield/stump")
    save(fence(), "sprites/battlefield/fence")
    save(banner_pole(), "sprites/battlefield/banner")
    for i, name in enumerate(("wall_intact", "wall_cracked", "wall_ruined")):
        save(wall(i), "sprites/fortress/" + name)
    save(wall_base(), "sprites/fortress/wall_base")
    save(tower(), "sprites/fortress/tower")
    save(slot_pad(), "sprites/fortress/slot")
    save(slot_plaque(), "sprites/fortress/slot_plaque")
    for kind in ("add", "upgrade", "lock"):
        save(slot_icon(kind), "sprites/fortress/slot_" + kind)
    save(crossbow(False), "sprites/arsenal/crossbow")
    save(crossbow(True), "sprites/arsenal/crossbow_shot")
    for kind in ARROWS:
        save(arrow(kind), "sprites/arsenal/arrow_" + kind)
    save(grenade(), "sprites/arsenal/grenade")
    save(bottle(), "sprites/arsenal/bottle")
    save(grenade_marker(), "sprites/arsenal/grenade_marker")
    save(flame_marker(), "sprites/arsenal/flame_marker")
    for kind in ("enemy_arrow", "fireball", "poison_glob", "soldier_arrow", "musket_ball"):
        save(bullet(kind), "sprites/bullets/" + kind)
    for i in range(4):
        save(coin(i), "sprites/pickups/coin_%d" % (i + 1))
    save(coin(0), "sprites/pickups/coin")
    save(coin_glint(), "sprites/pickups/coin_glint")
    for part in ("back", "fill", "fill_boss"):
        save(healthbar(part), "sprites/healthbar/" + part)
    for i in range(3):
        save(hit_spark(i), "sprites/fx/hit_%d" % (i + 1))
        save(blood(i), "sprites/fx/blood_%d" % (i + 1))
        save(fire_strip(i), "sprites/fx/fire_%d" % (i + 1))
        save(upgrade_fx(i), "sprites/fx/upgrade_%d" % (i + 1))
        save(poof(i), "sprites/fx/poof_%d" % (i + 1))
    for i in range(6):
        save(explosion(i), "sprites/fx/explosion_%d" % (i + 1))
    for i in range(2):
        save(frost(i), "sprites/fx/frost_%d" % (i + 1))
        save(poison(i), "sprites/fx/poison_%d" % (i + 1))
        save(lightning(i), "sprites/fx/lightning_%d" % (i + 1))
    for kind in ("spark", "smoke", "flame", "snow", "bubble", "drop", "debris"):
        save(particle(kind), "sprites/particles/" + kind)
    return out
