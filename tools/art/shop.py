"""The shops' and small dialogs' pictures: the shop board, the entry cards,
the step dots, the tabs, the volume slider and the choice mark, in reference
pixels of the 1280 x 720 canvas, each drawn at the size it is shown. Texts are
interface labels over them, never part of them."""

from svgkit import Svg, OUTLINE, rounded_star

GOLD = "#f7c23a"
PARCHMENT = ("#f4e3bf", "#e2caa0")


def board(w=940, h=600):
    """The shop's wide wooden board with a parchment face and gold studs."""
    s = Svg(w, h, ui=w)
    s.rect(10, 16, w - 20, h - 18, fill="#000000", stroke=None, opacity=0.3, rx=34)
    s.rect(4, 4, w - 8, h - 14, fill=s.linear([(0, "#b57a3e"), (1, "#7f5026")]), sw=6, rx=32)
    s.rect(14, 14, w - 28, h - 34, fill=None, stroke="#d9a25e", sw=3, rx=26, opacity=0.8)
    s.rect(28, 96, w - 56, h - 136, fill=s.linear([(0, PARCHMENT[0]), (1, PARCHMENT[1])]), stroke="#7a4c22",
           sw=4, rx=18)
    # the plank seams of the title band
    for y in (40, 68):
        s.path("M40,%d L%d,%d" % (y, w - 40, y), fill=None, stroke="#6b4220", sw=2, opacity=0.35)
    for (x, y) in ((24, 24), (w - 24, 24), (24, h - 32), (w - 24, h - 32)):
        s.circle(x, y, 13, fill=s.radial([(0, "#fff3b0"), (0.7, GOLD), (1, "#c98a1a")], 0.4, 0.35), sw=4)
        s.circle(x - 3, y - 3, 3.5, fill="#ffffff", stroke=None, opacity=0.6)
    return s


def card(w=290, h=380):
    """One entry: a lighter parchment card with a gold rim and a picture well."""
    s = Svg(w, h, ui=w)
    s.rect(6, 10, w - 12, h - 12, fill="#000000", stroke=None, opacity=0.18, rx=20)
    s.rect(4, 4, w - 8, h - 12, fill=s.linear([(0, "#fff6df"), (1, "#ead6ad")]), stroke="#8a5a2b", sw=4, rx=20)
    s.rect(12, 12, w - 24, h - 28, fill=None, stroke=GOLD, sw=2.5, rx=14, opacity=0.9)
    s.ellipse(w / 2, 112, 84, 70, fill=s.radial([(0, "#ffffff", 0.9), (1, "#f0dcb0", 0)]), stroke=None)
    return s


def dot(on, d=30):
    """A step dot: a gold gem when bought, a dull socket when open."""
    s = Svg(d, d, ui=d)
    r = d / 2 - 3
    if on:
        s.circle(d / 2, d / 2, r, fill=s.radial([(0, "#fff3b0"), (0.6, GOLD), (1, "#c98a1a")], 0.4, 0.35))
        s.circle(d / 2 - 3, d / 2 - 4, 3, fill="#ffffff", stroke=None, opacity=0.7)
    else:
        s.circle(d / 2, d / 2, r, fill=s.linear([(0, "#8c7b66"), (1, "#b9a88f")]))
    return s


def tab(on, w=230, h=72):
    """A tab over the board: bright when chosen, dark wood when not."""
    s = Svg(w, h, ui=w)
    top, bottom = ("#6fcf4f", "#3f9a2c") if on else ("#9a7a5a", "#6b5038")
    s.path("M8,%d L8,22 Q8,6 24,6 L%d,6 Q%d,6 %d,22 L%d,%d Z" % (h - 4, w - 24, w - 8, w - 8, w - 8, h - 4),
           fill=s.linear([(0, top), (1, bottom)]), sw=5)
    s.rect(20, 12, w - 40, 12, fill="#ffffff", stroke=None, opacity=0.3 if on else 0.12, rx=6)
    return s


def slider_back(w=420, h=34):
    s = Svg(w, h, ui=w)
    s.rect(3, 3, w - 6, h - 6, fill=s.linear([(0, "#4a2f1a"), (1, "#6b4626")]), sw=4, rx=(h - 6) / 2)
    return s


def slider_fill(w=404, h=20):
    s = Svg(w, h, ui=w)
    s.rect(1, 1, w - 2, h - 2, fill=s.linear([(0, "#ffe97a"), (1, "#e6a323")]), stroke=None, rx=(h - 2) / 2)
    s.rect(8, 3, w - 16, 5, fill="#ffffff", stroke=None, opacity=0.45, rx=2.5)
    return s


def slider_knob(d=56):
    s = Svg(d, d, ui=d)
    s.circle(d / 2 + 1, d / 2 + 3, d / 2 - 5, fill="#000000", stroke=None, opacity=0.25)
    s.circle(d / 2, d / 2, d / 2 - 5, fill=s.radial([(0, "#ffffff"), (0.7, "#f1e4c6"), (1, "#c9b187")], 0.4, 0.35))
    s.circle(d / 2, d / 2, d / 2 - 16, fill=GOLD, sw=3)
    return s


def mark(d=40):
    """The gold star that marks the chosen language."""
    s = Svg(d, d, ui=d)
    s.path(rounded_star(d / 2, d / 2 + 1, d / 2 - 3, d / 4, 5), fill=GOLD, sw=3)
    return s


def build(root):
    out = []
    save = lambda svg, name: out.append(svg.save(root, "sprites/shop/" + name))
    save(board(), "board")
    save(card(), "card")
    save(dot(True), "dot_on")
    save(dot(False), "dot_off")
    save(tab(True), "tab_on")
    save(tab(False), "tab_off")
    save(slider_back(), "slider_back")
    save(slider_fill(), "slider_fill")
    save(slider_knob(), "slider_knob")
    save(mark(), "mark")
    return out
