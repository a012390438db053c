"""The home wing's pictures: the panels' dialog frame, the prize dialog's
pictures, the message banner, loading bars, the start screen and the
privacy-policy board, in reference pixels of the 1280 x 720 canvas. Each is
drawn at the size it is shown, so the view box is that size. Texts are
interface labels over them, never part of them."""

import math

from svgkit import Svg, OUTLINE, darken, lighten, smooth_closed, rounded_star, f
import hud

GOLD = "#f7c23a"
WOOD = "#9c6631"
PARCHMENT = ("#f4e3bf", "#e2caa0")
GRASS = ("#7fb24a", "#5f9238")
STONE = ("#a9a397", "#7b766c")


def dialog(w=560, h=440):
    """A wooden dialog with a parchment face and gold corner studs; the ribbon
    of the title sits over its top edge."""
    s = Svg(w, h, ui=w)
    s.rect(8, 14, w - 16, h - 16, fill="#000000", stroke=None, opacity=0.3, rx=30)
    s.rect(4, 4, w - 8, h - 14, fill=s.linear([(0, "#b57a3e"), (1, "#7f5026")]), sw=6, rx=28)
    s.rect(14, 14, w - 28, h - 34, fill=None, stroke="#d9a25e", sw=3, rx=22, opacity=0.8)
    s.rect(26, 30, w - 52, h - 70, fill=s.linear([(0, PARCHMENT[0]), (1, PARCHMENT[1])]), stroke="#7a4c22", sw=4,
           rx=16)
    # a soft inner glow at the top of the parchment
    s.rect(40, 40, w - 80, 26, fill="#ffffff", stroke=None, opacity=0.25, rx=13)
    for (x, y) in ((22, 22), (w - 22, 22), (22, h - 30), (w - 22, h - 30)):
        s.circle(x, y, 13, fill=s.radial([(0, "#fff3b0"), (0.7, GOLD), (1, "#c98a1a")], 0.4, 0.35), sw=4)
        s.circle(x - 3, y - 3, 3.5, fill="#ffffff", stroke=None, opacity=0.6)
    return s


def coin(s, cx, cy, r, tilt=0.42):
    """A coin lying flat (tilt < 1) or standing (tilt = 1)."""
    ry = r * tilt
    s.ellipse(cx, cy + r * 0.16, r, ry, fill=s.shade("#d9921d", 0.1, 0.3))
    s.ellipse(cx, cy, r, ry, fill=s.radial([(0, "#ffe97a"), (0.8, GOLD), (1, "#e6a323")], 0.4, 0.35))
    s.ellipse(cx, cy, r * 0.66, ry * 0.66, fill=None, stroke="#c98a1a", sw=3)


def standing_coin(s, cx, cy, r):
    s.circle(cx + 3, cy + 2, r, fill=s.shade("#d9921d", 0.1, 0.3))
    s.circle(cx, cy, r, fill=s.radial([(0, "#ffe97a"), (0.8, GOLD), (1, "#e6a323")], 0.4, 0.35))
    s.circle(cx, cy, r * 0.68, fill=None, stroke="#c98a1a", sw=3.5)
    s.poly([(cx - r * 0.25, cy - r * 0.42), (cx + r * 0.25, cy - r * 0.42), (cx + r * 0.42, cy),
            (cx, cy + r * 0.5), (cx - r * 0.42, cy)], fill="#fff3b0", stroke="#c98a1a", sw=3)
    s.ellipse(cx - r * 0.4, cy - r * 0.5, r * 0.2, r * 0.12, fill="#ffffff", stroke=None, opacity=0.55)


def prize_coins(w=180, h=150):
    """A heap of gold coins with two standing in front."""
    s = Svg(w, h, ui=w)
    s.shadow(w / 2, h - 10, 84, 12)
    for (x, y) in ((40, 120), (90, 126), (140, 120), (62, 104), (118, 104), (90, 90), (48, 88), (132, 90),
                   (90, 74)):
        coin(s, x, y, 34)
    standing_coin(s, 54, 90, 34)
    standing_coin(s, 128, 96, 30)
    for (x, y, r) in ((150, 40, 7), (34, 52, 5), (100, 30, 5)):
        s.path(rounded_star(x, y, r * 2, r * 0.6, 4, 0), fill="#ffffff", stroke=None, opacity=0.85)
    return s


def drumstick(s, x, y, angle, size):
    """A roast drumstick, the brawn of the home screen, its bone pointing along `angle`."""
    with s.group("translate(%s,%s) rotate(%s) scale(%s)" % (f(x), f(y), f(angle), f(size))):
        s.path("M10,0 L42,0", fill=None, stroke=OUTLINE, sw=16)
        s.path("M10,0 L42,0", fill=None, stroke="#f4eed8", sw=9)
        for (bx, by) in ((46, -6), (46, 6)):
            s.circle(bx, by, 8, fill="#f4eed8", sw=2.6)
        s.path(smooth_closed([(-38, 0), (-30, -20), (-8, -24), (14, -12), (16, 10), (-6, 22), (-30, 18)]),
               fill=s.shade("#c8542b", 0.3, 0.3), sw=2.6)
        s.ellipse(-18, -12, 11, 5, fill="#ff9a6a", stroke=None, opacity=0.7)


def prize_brawns(w=180, h=150):
    """A bundle of drumsticks."""
    s = Svg(w, h, ui=w)
    s.shadow(w / 2, h - 14, 74, 12)
    drumstick(s, 62, 82, -38, 1.35)
    drumstick(s, 118, 82, 218, 1.35)
    drumstick(s, 90, 96, -90, 1.35)
    for (x, y, r) in ((150, 36, 7), (28, 44, 5)):
        s.path(rounded_star(x, y, r * 2, r * 0.6, 4, 0), fill="#ffffff", stroke=None, opacity=0.85)
    return s


def msg_banner(w=720, h=110):
    """The self-closing message's dark banner with a gold rim."""
    s = Svg(w, h, ui=w)
    s.rect(6, 10, w - 12, h - 12, fill="#000000", stroke=None, opacity=0.3, rx=(h - 12) / 2)
    s.rect(4, 4, w - 8, h - 14, fill=s.linear([(0, "#4a3222"), (1, "#24160c")]), sw=5, rx=(h - 14) / 2,
           opacity=0.94)
    s.rect(14, 14, w - 28, h - 34, fill=None, stroke="#c9a15c", sw=3, rx=(h - 34) / 2)
    return s


def loading_back(w=660, h=52):
    return hud.bar_back(w, h)


def loading_fill(w=640, h=32):
    return hud.bar_fill("#46b04a", w, h)


def mountains(s, w, base, color, peaks, seed_shift=0):
    pts = [(0, base)]
    for i, (x, y) in enumerate(peaks):
        pts.append((x, y))
    pts += [(w, base)]
    d = "M0,%s " % f(base) + " ".join("L%s,%s" % (f(x), f(y)) for x, y in pts[1:]) + " L%s,%s Z" % (f(w), f(base))
    s.path(d, fill=s.shade(color, 0.15, 0.1), stroke=None)


def hill(s, w, y, amp, color, phase, n=4):
    pts = []
    for i in range(n * 8 + 1):
        x = w * i / (n * 8)
        pts.append((x, y - amp * (0.5 + 0.5 * math.sin(phase + i * math.pi / 8))))
    # The outline runs only along the crest: the sides and the foot close a few
    # units outside the picture, so no stroke shows where the picture meets its
    # mirrored edges or the ground below it.
    pts = [(-4, pts[0][1])] + pts + [(w + 4, pts[-1][1])]
    d = "M-4,724 " + " ".join("L%s,%s" % (f(x), f(yy)) for x, yy in pts) + " L%s,724 Z" % f(w + 4)
    s.path(d, fill=s.shade(color, 0.12, 0.18), stroke=OUTLINE)


def tower(s, x, base, w, h, roof):
    s.rect(x - w / 2, base - h, w, h, fill=s.shade(STONE[0], 0.2, 0.3))
    for i in range(3):
        s.rect(x - w / 2 - 4 + i * (w + 8) / 3, base - h - 14, (w + 8) / 3 - 6, 16, fill=s.shade(STONE[0]))
    if roof:
        s.poly([(x - w / 2 - 10, base - h - 12), (x, base - h - 12 - w * 1.1), (x + w / 2 + 10, base - h - 12)],
               fill=s.shade("#d9402e", 0.25, 0.25))
        s.line([(x, base - h - 12 - w * 1.1), (x, base - h - 44 - w * 1.1)], sw=4)
        s.poly([(x, base - h - 44 - w * 1.1), (x + 30, base - h - 36 - w * 1.1), (x, base - h - 28 - w * 1.1)],
               fill=s.shade("#3b8fd4"))
    s.rect(x - 8, base - h * 0.7, 16, 24, fill="#2b1a12", stroke=None, rx=8)


def castle(s, cx, base):
    """The fortress the game is about, on its hill."""
    s.rect(cx - 230, base - 150, 460, 150, fill=s.shade(STONE[0], 0.2, 0.3))
    for i in range(12):
        x = cx - 236 + i * 40
        s.rect(x, base - 170, 26, 22, fill=s.shade(STONE[0]))
    # stone courses
    for row in range(1, 5):
        y = base - row * 30
        s.line([(cx - 226, y), (cx + 226, y)], stroke=STONE[1], sw=2)
        for k in range(8):
            xx = cx - 226 + (k + (row % 2) * 0.5) * 58
            if cx - 226 < xx < cx + 226:
                s.line([(xx, y), (xx, y + 30)], stroke=STONE[1], sw=2)
    s.path("M%s,%s L%s,%s A46,46 0 0 1 %s,%s L%s,%s Z" % (
        f(cx - 46), f(base), f(cx - 46), f(base - 70), f(cx + 46), f(base - 70), f(cx + 46), f(base)),
        fill=s.shade("#8c5a2b", 0.2, 0.3))
    for k in range(-2, 3):
        s.line([(cx + k * 16, base - 100), (cx + k * 16, base)], stroke="#5a3a1c", sw=3)
    tower(s, cx - 260, base, 86, 240, True)
    tower(s, cx + 260, base, 86, 240, True)
    tower(s, cx, base - 150, 96, 130, True)
    # banners on the wall
    for x in (cx - 130, cx + 130):
        s.rect(x - 18, base - 140, 36, 70, fill=s.shade("#3b8fd4", 0.25, 0.25))
        s.poly([(x - 18, base - 70), (x, base - 56), (x + 18, base - 70)], fill=s.shade("#3b8fd4", 0.25, 0.25))
        s.path(rounded_star(x, base - 108, 12, 5, 5), fill=GOLD, sw=2)


def pine(s, x, base, h):
    s.rect(x - 5, base - h * 0.25, 10, h * 0.25, fill=s.shade("#8c5a2b"))
    for k, (wd, y0) in enumerate(((0.5, 0.25), (0.4, 0.5), (0.3, 0.72))):
        s.poly([(x - h * wd / 1.6, base - h * y0), (x, base - h * (y0 + 0.35)), (x + h * wd / 1.6, base - h * y0)],
               fill=s.shade("#3f7a34", 0.2, 0.25))


def start_backdrop(w=1440, h=720):
    """The start screen: sky, mountains, and the fortress on its hill. Wide
    enough for a 2:1 screen; a 4:3 screen sees its middle."""
    s = Svg(w, h, ui=w)
    s.rect(0, 0, w, h, fill=s.linear([(0, "#6fb8f0"), (0.6, "#bfe3ff"), (1, "#fff1c8")]), stroke=None)
    s.circle(w * 0.78, 150, 120, fill=s.radial([(0, "#fffbe0", 0.9), (1, "#fff3b0", 0)]), stroke=None)
    s.circle(w * 0.78, 150, 52, fill="#fff6c8", stroke=None, opacity=0.9)
    for (cx, cy, k) in ((240, 120, 1.0), (560, 80, 0.7), (1120, 250, 0.8), (1300, 90, 0.6)):
        for (dx, dy, r) in ((0, 0, 38), (40, 8, 30), (-38, 10, 28), (14, -20, 30)):
            s.circle(cx + dx * k * 1.4, cy + dy * k, r * k * 1.3, fill="#ffffff", stroke=None, opacity=0.85)
    mountains(s, w, 600, "#8fa9c8", [(80, 360), (260, 280), (420, 380), (600, 300), (760, 400), (900, 290),
                                      (1080, 360), (1240, 270), (1400, 380)])
    for (x, y) in ((260, 280), (600, 300), (900, 290), (1240, 270)):
        s.poly([(x - 34, y + 30), (x, y), (x + 34, y + 30), (x + 14, y + 24), (x, y + 34), (x - 14, y + 24)],
               fill="#f4f8ff", stroke=None, opacity=0.9)
    hill(s, w, 560, 60, "#8fc25a", 0.3)
    for x in (90, 200, 330, 1110, 1240, 1350):
        pine(s, x, 560 + (x % 37) - 10, 120 + (x % 41))
    castle(s, w / 2, 610)
    hill(s, w, 660, 40, GRASS[0], 1.7, 5)
    s.rect(0, 690, w, 30, fill=s.shade(GRASS[1]), stroke=None)
    for x in range(30, w, 90):
        s.path("M%s,%s q6,-18 12,0 q6,-14 12,0" % (f(x), f(668 + (x % 23))), fill=None, stroke="#4f7a2e", sw=3)
    return s


def title_banner(w=820, h=240):
    """The game's crest: a shield with crossed swords behind and a ribbon across
    it for the title."""
    s = Svg(w, h, ui=w)
    c = w / 2
    for side in (-1, 1):
        with s.group("translate(%s,%s) rotate(%s)" % (f(c), f(110), f(side * 38))):
            s.rect(-9, -120, 18, 170, fill=s.shade("#c6ced6", 0.3, 0.3), rx=4)
            s.poly([(-9, -120), (0, -142), (9, -120)], fill=s.shade("#c6ced6", 0.3, 0.3))
            s.rect(-36, 50, 72, 14, fill=s.shade(GOLD), rx=6)
            s.rect(-8, 64, 16, 38, fill=s.shade("#8c5a2b"), rx=4)
            s.circle(0, 108, 10, fill=s.shade(GOLD))
    s.path("M%s,14 L%s,34 Q%s,150 %s,206 Q%s,150 %s,34 Z" % (
        f(c), f(c + 110), f(c + 110), f(c), f(c - 110), f(c - 110)), fill=s.shade("#3b7fc4", 0.3, 0.3),
        sw=s.sw * 1.6)
    s.path("M%s,34 L%s,50 Q%s,140 %s,186 Z" % (f(c), f(c + 88), f(c + 88), f(c)), fill="#2f6aa6", stroke=None)
    s.path(rounded_star(c, 92, 38, 17, 5), fill=s.linear([(0, "#fff3a0"), (0.5, GOLD), (1, "#e08a1a")]),
           sw=s.sw * 1.2)
    # the ribbon across the shield
    dark = darken("#d9402e", 0.35)
    for side in (-1, 1):
        x0 = c + side * (w / 2 - 10)
        x1 = c + side * (w / 2 - 120)
        s.poly([(x0, 132), (x1, 132), (x1, 212), (x0, 212), (x0 - side * 36, 172)], fill=s.shade(dark))
        s.poly([(x1, 192), (x1 + side * 30, 212), (x1, 212)], fill=darken(dark, 0.4))
    s.path("M%s,112 Q%s,90 %s,112 L%s,192 Q%s,170 %s,192 Z" % (
        f(90), f(c), f(w - 90), f(w - 90), f(c), f(90)), fill=s.shade("#d9402e", 0.3, 0.3), sw=5)
    s.path("M%s,124 Q%s,104 %s,124" % (f(104), f(c), f(w - 104)), fill=None, stroke=lighten("#d9402e", 0.5), sw=3)
    return s


def privacy_board(w=900, h=620):
    """A tall parchment board with a header band for the policy's title."""
    s = Svg(w, h, ui=w)
    s.rect(8, 14, w - 16, h - 16, fill="#000000", stroke=None, opacity=0.3, rx=30)
    s.rect(4, 4, w - 8, h - 14, fill=s.linear([(0, "#b57a3e"), (1, "#7f5026")]), sw=6, rx=28)
    s.rect(24, 84, w - 48, h - 122, fill=s.linear([(0, PARCHMENT[0]), (1, PARCHMENT[1])]), stroke="#7a4c22",
           sw=4, rx=14)
    s.rect(24, 18, w - 48, 58, fill=s.shade("#3b7fc4", 0.3, 0.3), sw=4, rx=14)
    s.rect(36, 26, w - 72, 10, fill="#ffffff", stroke=None, opacity=0.3, rx=5)
    for (x, y) in ((22, h - 30), (w - 22, h - 30)):
        s.circle(x, y, 13, fill=s.radial([(0, "#fff3b0"), (0.7, GOLD), (1, "#c98a1a")], 0.4, 0.35), sw=4)
    return s


def link_underline(w=240, h=6):
    """The thin line under a text link."""
    s = Svg(w, h, ui=w)
    s.rect(0, 0, w, h, fill="#ffffff", stroke=None, rx=3, opacity=0.9)
    return s


def build(root):
    out = []
    save = lambda svg, name: out.append(svg.save(root, "sprites/home/" + name))
    save(dialog(), "dialog")
    save(prize_coins(), "prize_coins")
    save(prize_brawns(), "prize_brawns")
    save(msg_banner(), "msg_banner")
    save(loading_back(), "loading_back")
    save(loading_fill(), "loading_fill")
    start = start_backdrop()
    save(start, "start_backdrop")
    # The battle's loading screen shows it on the widest phones too, past its edges.
    from home_map import mirrored_edge
    save(mirrored_edge([start], "left"), "start_backdrop_left")
    save(mirrored_edge([start], "right"), "start_backdrop_right")
    save(title_banner(), "title_banner")
    save(privacy_board(), "privacy_board")
    save(link_underline(), "link_underline")
    return out
