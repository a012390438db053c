"""The daily rewards' pictures: the sign-in calendar's board, its day cells
(a larger seventh day), the signed stamp, and the lucky-bag rain's bag and
countdown plate, in reference pixels of the 1280 x 720 canvas. Each is drawn
at the size it is shown. Texts are interface labels over them."""

from svgkit import Svg, OUTLINE, darken, lighten, smooth_closed, rounded_star, f
import home

GOLD = home.GOLD
PARCHMENT = home.PARCHMENT
RED = "#d8443a"


def board(w=940, h=600):
    """The calendar's wooden board: the shared dialog at the calendar's size."""
    return home.dialog(w, h)


def cell(w=190, h=200, today=False):
    """A day's plate: parchment in a wooden rim; today's glows gold."""
    s = Svg(w, h, ui=w)
    s.rect(6, 10, w - 12, h - 12, fill="#000000", stroke=None, opacity=0.25, rx=20)
    rim = ("#ffe27a", "#e0a21c") if today else ("#b57a3e", "#7f5026")
    s.rect(4, 4, w - 8, h - 12, fill=s.linear([(0, rim[0]), (1, rim[1])]), sw=4, rx=18)
    face = ("#fff6d6", "#f6dc8c") if today else PARCHMENT
    s.rect(14, 44, w - 28, h - 66, fill=s.linear([(0, face[0]), (1, face[1])]), stroke="#7a4c22", sw=3, rx=12)
    # the band the day's title sits on
    band = "#c8542b" if today else "#3b7fc4"
    s.rect(14, 10, w - 28, 34, fill=s.shade(band, 0.3, 0.3), sw=3, rx=10)
    s.rect(22, 14, w - 44, 8, fill="#ffffff", stroke=None, opacity=0.3, rx=4)
    if today:
        for (x, y, r) in ((26, 58, 6), (w - 28, 64, 5), (w - 34, h - 40, 7)):
            s.path(rounded_star(x, y, r * 2, r * 0.6, 4, 0), fill="#ffffff", stroke=None, opacity=0.9)
    return s


def stamp(w=150, h=150):
    """The signed mark: a red round stamp with a tick, a little tilted."""
    s = Svg(w, h, ui=w)
    cx, cy, r = w / 2, h / 2, w / 2 - 8
    with s.group("rotate(-12 %s %s)" % (f(cx), f(cy))):
        s.circle(cx, cy, r, fill=None, stroke=RED, sw=9, opacity=0.92)
        s.circle(cx, cy, r - 14, fill=None, stroke=RED, sw=4, opacity=0.92)
        s.path("M%s,%s L%s,%s L%s,%s" % (f(cx - 34), f(cy + 2), f(cx - 8), f(cy + 28), f(cx + 38), f(cy - 26)),
               fill=None, stroke=RED, sw=14, opacity=0.95)
    return s


def bag(w=120, h=140):
    """A red lucky bag tied with gold cord, a gold coin sign on its belly."""
    s = Svg(w, h, ui=w)
    s.shadow(w / 2, h - 8, w * 0.36, 7)
    body = smooth_closed([(w * 0.5, h * 0.30), (w * 0.86, h * 0.42), (w * 0.93, h * 0.70), (w * 0.78, h * 0.92),
                          (w * 0.5, h * 0.95), (w * 0.22, h * 0.92), (w * 0.07, h * 0.70), (w * 0.14, h * 0.42)])
    s.path(body, fill=s.shade(RED, 0.25, 0.3), sw=3)
    # the gathered neck and its frill
    s.path(smooth_closed([(w * 0.32, h * 0.30), (w * 0.5, h * 0.24), (w * 0.68, h * 0.30), (w * 0.5, h * 0.36)]),
           fill=s.shade("#b8322a", 0.2, 0.2), sw=3)
    s.path(smooth_closed([(w * 0.30, h * 0.06), (w * 0.5, h * 0.16), (w * 0.70, h * 0.06), (w * 0.64, h * 0.26),
                          (w * 0.5, h * 0.22), (w * 0.36, h * 0.26)]), fill=s.shade(RED, 0.25, 0.3), sw=3)
    s.rect(w * 0.30, h * 0.25, w * 0.40, h * 0.07, fill=s.shade(GOLD, 0.3, 0.3), sw=2.6, rx=4)
    s.path("M%s,%s q-10,18 -4,30" % (f(w * 0.38), f(h * 0.31)), fill=None, stroke=GOLD, sw=4)
    s.path("M%s,%s q10,18 4,30" % (f(w * 0.62), f(h * 0.31)), fill=None, stroke=GOLD, sw=4)
    # the coin sign
    s.circle(w * 0.5, h * 0.64, w * 0.2, fill=s.radial([(0, "#ffe97a"), (0.8, GOLD), (1, "#e6a323")], 0.4, 0.35),
             sw=3)
    s.rect(w * 0.44, h * 0.58, w * 0.12, h * 0.12, fill="#b8322a", stroke="#c98a1a", sw=2.5, rx=2)
    s.ellipse(w * 0.3, h * 0.48, w * 0.07, h * 0.04, fill="#ffffff", stroke=None, opacity=0.5)
    return s


def timer_plate(w=260, h=90):
    """The rain's countdown: a gold-rimmed red plate with an hourglass."""
    s = Svg(w, h, ui=w)
    s.rect(6, 10, w - 12, h - 12, fill="#000000", stroke=None, opacity=0.3, rx=h / 2 - 6)
    s.rect(4, 4, w - 8, h - 12, fill=s.linear([(0, "#ffe27a"), (1, "#e0a21c")]), sw=4, rx=h / 2 - 8)
    s.rect(14, 12, w - 28, h - 28, fill=s.shade("#a8281f", 0.25, 0.25), sw=3, rx=h / 2 - 16)
    hx, hy = 52, (h - 8) / 2
    s.poly([(hx - 16, hy - 22), (hx + 16, hy - 22), (hx, hy), (hx + 16, hy + 22), (hx - 16, hy + 22), (hx, hy)],
           fill="#fff3d0", sw=3)
    s.poly([(hx - 8, hy + 18), (hx + 8, hy + 18), (hx, hy + 8)], fill=GOLD, stroke=None)
    s.rect(20, 16, w - 40, 8, fill="#ffffff", stroke=None, opacity=0.3, rx=4)
    return s


def build(root):
    out = []
    save = lambda svg, name: out.append(svg.save(root, "sprites/daily/" + name))
    save(board(), "board")
    save(cell(), "cell")
    save(cell(today=True), "cell_today")
    save(cell(260, 430), "cell_big")
    save(cell(260, 430, today=True), "cell_big_today")
    save(stamp(), "stamp")
    save(bag(), "bag")
    save(timer_plate(), "timer_plate")
    return out
