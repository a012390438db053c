"""The battle HUD and its screens, in reference pixels of the 1280 x 720 canvas.
Each picture is drawn at the size it is shown (the interface has no nine-slice
stretching), so the view box is that size."""

import math

from svgkit import Svg, OUTLINE, darken, lighten, mix, smooth_closed, star, rounded_star, f
import world

GOLD = "#f7c23a"
WOOD = "#9c6631"


def bar_back(w=420, h=40):
    s = Svg(w, h, ui=w)
    s.rect(2, 2, w - 4, h - 4, fill=s.linear([(0, "#3a2418"), (1, "#22140c")]), rx=h / 2 - 2, sw=4)
    s.rect(8, 8, w - 16, h - 16, fill="#120a06", stroke=None, rx=h / 2 - 8)
    return s


def bar_fill(color, w=404, h=26):
    s = Svg(w, h, ui=w)
    s.rect(0, 0, w, h, fill=s.linear([(0, lighten(color, 0.4)), (0.5, color), (1, darken(color, 0.3))]),
           stroke=None, rx=h / 2)
    s.rect(10, 4, w - 20, 5, fill="#ffffff", stroke=None, opacity=0.4, rx=2.5)
    return s


def pill(w=230, h=64):
    s = Svg(w, h, ui=w)
    s.rect(2, 2, w - 4, h - 4, fill="#1e120a", stroke=OUTLINE, sw=4, rx=h / 2 - 2, opacity=0.85)
    s.rect(6, 6, w - 12, h - 12, fill=None, stroke="#c9a15c", sw=2.5, rx=h / 2 - 6)
    return s


def panel(w, h):
    """A wooden board with iron corners."""
    s = Svg(w, h, ui=w)
    s.rect(6, 10, w - 12, h - 12, fill="#000000", stroke=None, opacity=0.3, rx=28)
    s.rect(4, 4, w - 8, h - 12, fill=s.linear([(0, "#b57a3e"), (1, "#8a5a2c")]), sw=6, rx=26)
    for i in range(1, 6):
        y = 4 + (h - 12) * i / 6
        s.line([(18, y), (w - 18, y)], stroke="#7a4c22", sw=3)
    s.rect(28, 28, w - 56, h - 60, fill=s.linear([(0, "#f4e3bf"), (1, "#e2caa0")]), stroke="#7a4c22", sw=4, rx=16)
    for (x, y) in ((20, 20), (w - 20, 20), (20, h - 28), (w - 20, h - 28)):
        s.circle(x, y, 14, fill=s.shade("#8d99a6", 0.35, 0.3), sw=4)
        s.circle(x, y, 4, fill="#4a525a", stroke=None)
    return s


def ribbon(color, w=640, h=140):
    s = Svg(w, h, ui=w)
    dark = darken(color, 0.35)
    for side in (-1, 1):
        x0 = w / 2 + side * (w / 2 - 8)
        x1 = w / 2 + side * (w / 2 - 110)
        s.poly([(x0, 44), (x1, 44), (x1, 124), (x0, 124), (x0 - side * 34, 84)], fill=s.shade(dark))
        s.poly([(x1, 104), (x1 + side * 30, 124), (x1, 124)], fill=darken(dark, 0.4))
    s.path("M80,24 Q%s,2 %s,24 L%s,104 Q%s,82 80,104 Z" % (f(w / 2), f(w - 80), f(w - 80), f(w / 2)),
           fill=s.shade(color, 0.3, 0.3), sw=5)
    s.path("M92,36 Q%s,16 %s,36" % (f(w / 2), f(w - 92)), fill=None, stroke=lighten(color, 0.5), sw=3)
    return s


def button(color, state, w=280, h=96):
    s = Svg(w, h, ui=w)
    if state == "disabled":
        color = "#8e8a84"
    base = darken(color, 0.4)
    press = 6 if state == "pressed" else 0
    s.rect(4, 14, w - 8, h - 18, fill=base, rx=26, sw=5)
    s.rect(4, 4 + press, w - 8, h - 22, fill=s.linear([(0, lighten(color, 0.3)), (1, color)]), rx=24, sw=5)
    s.rect(22, 12 + press, w - 44, 14, fill="#ffffff", stroke=None, opacity=0.35 if state != "disabled" else 0.15,
           rx=7)
    return s


def round_button(color, state, d=112):
    s = Svg(d, d, ui=d)
    if state == "disabled":
        color = "#8e8a84"
    press = 5 if state == "pressed" else 0
    c = d / 2
    s.circle(c, c + 5, c - 6, fill=darken(color, 0.4), sw=5)
    s.circle(c, c - 1 + press, c - 8, fill=s.linear([(0, lighten(color, 0.3)), (1, color)]), sw=5)
    s.ellipse(c, c - d * 0.22 + press, d * 0.26, d * 0.09, fill="#ffffff", stroke=None,
              opacity=0.35 if state != "disabled" else 0.15)
    return s


# --- icons, 64 px -------------------------------------------------------------------

def icon(kind):
    s = Svg(64, 64, ui=56)
    if kind == "coin":
        s.circle(32, 34, 26, fill=s.shade("#d9921d", 0.2, 0.3))
        s.circle(32, 32, 24, fill=s.radial([(0, "#ffe97a"), (0.8, GOLD), (1, "#e6a323")], 0.4, 0.35))
        s.circle(32, 32, 16, fill=None, stroke="#c98a1a", sw=3)
        s.poly([(26, 22), (38, 22), (42, 32), (32, 44), (22, 32)], fill="#fff3b0", stroke="#c98a1a", sw=2.5)
    elif kind == "brawn":
        # a meat drumstick: the stamina of the home screen
        s.path("M40,40 L52,52", fill=None, stroke=OUTLINE, sw=12)
        s.path("M40,40 L52,52", fill=None, stroke="#f4eed8", sw=6)
        for (x, y) in ((54, 48), (48, 55)):
            s.circle(x, y, 6, fill="#f4eed8")
        s.path(smooth_closed([(8, 30), (14, 12), (32, 6), (46, 16), (48, 34), (38, 44), (20, 46)]),
               fill=s.shade("#c8542b", 0.3, 0.3))
        s.ellipse(24, 20, 8, 5, fill="#ff9a6a", stroke=None, opacity=0.7)
    elif kind in ("star", "star_empty"):
        fill = s.linear([(0, "#fff3a0"), (0.5, GOLD), (1, "#e08a1a")]) if kind == "star" else "#5a4a3a"
        s.path(rounded_star(32, 34, 30, 14, 5), fill=fill, sw=s.sw * 1.2)
        if kind == "star":
            s.path(rounded_star(28, 28, 8, 4, 5), fill="#ffffff", stroke=None, opacity=0.55)
    elif kind == "lock":
        world.lock(s, 32, 36, 22)
    elif kind.startswith("sound"):
        s.poly([(8, 24), (20, 24), (34, 10), (34, 54), (20, 40), (8, 40)], fill=s.shade("#ffffff", 0, 0.15))
        if kind == "sound_on":
            for r in (12, 22):
                s.path("M%s,%s A%s,%s 0 0 1 %s,%s" % (f(38), f(32 - r), f(r), f(r), f(38), f(32 + r)),
                       fill=None, stroke=OUTLINE, sw=7)
                s.path("M%s,%s A%s,%s 0 0 1 %s,%s" % (f(38), f(32 - r), f(r), f(r), f(38), f(32 + r)),
                       fill=None, stroke="#ffffff", sw=3.5)
        else:
            cross(s, 48, 32, 10)
    elif kind.startswith("music"):
        s.path("M22,14 L52,6 L52,44", fill=None, stroke=OUTLINE, sw=9)
        s.path("M22,14 L52,6 L52,44", fill=None, stroke="#ffffff", sw=4.5)
        s.line([(22, 14), (22, 50)], stroke=OUTLINE, sw=9)
        s.line([(22, 14), (22, 50)], stroke="#ffffff", sw=4.5)
        s.ellipse(16, 50, 9, 7, fill="#ffffff")
        s.ellipse(46, 44, 9, 7, fill="#ffffff")
        if kind == "music_off":
            cross(s, 50, 18, 9)
    elif kind == "pause":
        s.rect(14, 10, 13, 44, fill="#ffffff", rx=4)
        s.rect(37, 10, 13, 44, fill="#ffffff", rx=4)
    elif kind == "play":
        s.path(smooth_closed([(18, 10), (52, 32), (18, 54)]), fill="#ffffff")
    elif kind == "home":
        s.poly([(6, 32), (32, 8), (58, 32), (50, 32), (50, 56), (14, 56), (14, 32)], fill="#ffffff")
        s.rect(26, 38, 12, 18, fill="#9c6631", sw=s.sw * 0.7)
    elif kind == "restart":
        s.path("M50,34 A18,18 0 1 1 40,16", fill=None, stroke=OUTLINE, sw=13)
        s.path("M50,34 A18,18 0 1 1 40,16", fill=None, stroke="#ffffff", sw=7)
        s.poly([(34, 4), (54, 14), (36, 28)], fill="#ffffff")
    elif kind == "next":
        s.poly([(8, 12), (30, 32), (8, 52)], fill="#ffffff")
        s.poly([(30, 12), (52, 32), (30, 52)], fill="#ffffff")
    elif kind == "close":
        cross(s, 32, 32, 20)
    elif kind == "heart":
        s.path("M32,56 C10,40 4,28 10,18 C16,8 28,10 32,20 C36,10 48,8 54,18 C60,28 54,40 32,56 Z",
               fill=s.shade("#e23b2e", 0.35, 0.3))
        s.ellipse(20, 22, 5, 3.5, fill="#ffffff", stroke=None, opacity=0.6)
    elif kind == "shield":
        s.path("M32,4 L56,12 Q56,44 32,60 Q8,44 8,12 Z", fill=s.shade("#8d99a6", 0.35, 0.3))
        s.path("M32,12 L48,17 Q47,40 32,51 Z", fill="#b3262c", stroke=None)
    elif kind == "skull":
        s.path(smooth_closed([(12, 30), (14, 12), (32, 4), (50, 12), (52, 30), (44, 40), (44, 52), (20, 52),
                              (20, 40)]), fill=s.shade("#f4eed8", 0.1, 0.2))
        for x in (23, 41):
            s.circle(x, 28, 6, fill=OUTLINE, stroke=None)
        s.poly([(32, 34), (28, 42), (36, 42)], fill=OUTLINE, stroke=None)
    elif kind == "boost":
        # a quiver of special arrows: opens the boost panel
        s.path("M20,22 L44,22 L40,58 L24,58 Z", fill=s.shade("#8c5a2b"))
        for x, c in ((24, "#fff27a"), (32, "#8fe04a"), (40, "#8fe8ff")):
            s.line([(x, 24), (x, 6)], stroke=OUTLINE, sw=5)
            s.poly([(x - 5, 10), (x, 0), (x + 5, 10)], fill=c, sw=s.sw * 0.8)
    elif kind in ("boost_lightning", "boost_poison", "boost_freeze"):
        c = {"boost_lightning": "#ffe14a", "boost_poison": "#8fd14f", "boost_freeze": "#8fe8ff"}[kind]
        s.circle(32, 32, 28, fill=s.radial([(0, lighten(c, 0.5)), (1, darken(c, 0.2))]), sw=s.sw)
        if kind == "boost_lightning":
            s.poly([(36, 6), (16, 36), (30, 36), (24, 58), (48, 26), (34, 26)], fill="#ffffff")
        elif kind == "boost_poison":
            s.path("M32,8 Q48,30 46,40 Q44,54 32,54 Q20,54 18,40 Q16,30 32,8 Z", fill="#ffffff")
            s.circle(28, 40, 4, fill="#5a7d2a", stroke=None)
            s.circle(37, 34, 3, fill="#5a7d2a", stroke=None)
        else:
            for a in (0, 60, 120):
                ang = math.radians(a + 90)
                p0 = (32 - math.cos(ang) * 22, 32 - math.sin(ang) * 22)
                p1 = (32 + math.cos(ang) * 22, 32 + math.sin(ang) * 22)
                s.line([p0, p1], stroke=OUTLINE, sw=9)
                s.line([p0, p1], stroke="#ffffff", sw=4.5)
    elif kind == "grenade":
        s.circle(32, 36, 22, fill=s.radial([(0, "#7c9a4c"), (0.7, "#4f6a2e"), (1, "#34471e")], 0.35, 0.3, 0.7))
        s.rect(24, 8, 16, 10, fill=s.shade("#8d99a6"), rx=2)
        s.circle(46, 10, 6, fill=None, stroke=OUTLINE, sw=3)
        s.ellipse(24, 28, 6, 4, fill="#ffffff", stroke=None, opacity=0.45)
    elif kind == "flame":
        s.path(smooth_closed([(32, 4), (46, 24), (52, 40), (44, 56), (20, 56), (12, 40), (20, 26), (26, 32)]),
               fill=s.linear([(0, "#ffd23a"), (1, "#e2401c")]))
        s.path(smooth_closed([(32, 26), (40, 40), (38, 52), (26, 52), (24, 42)]), fill="#fff3a0", stroke=None)
    elif kind == "fuel":
        s.path("M14,14 L40,14 L52,26 L52,58 L14,58 Z", fill=s.shade("#d7261c", 0.3, 0.3))
        s.rect(20, 6, 14, 10, fill=s.shade("#6b737c"), rx=2)
        s.path("M20,26 L44,50 M44,26 L20,50", fill=None, stroke="#a31a12", sw=5)
    elif kind == "auto":
        world.target(s, 32, 32, 15, "#ffffff", "#46b04a")
        s.path("M10,20 A26,26 0 0 1 44,8", fill=None, stroke="#ffffff", sw=4)
        s.poly([(42, 2), (52, 10), (40, 14)], fill="#ffffff", stroke=None)
    elif kind == "plus":
        s.path("M26,8 H38 V26 H56 V38 H38 V56 H26 V38 H8 V26 H26 Z", fill=s.shade("#46b04a", 0.3, 0.3))
    elif kind == "upgrade":
        s.path("M32,6 L56,32 H42 V56 H22 V32 H8 Z", fill=s.shade("#f2a81d", 0.3, 0.3))
    elif kind == "tap":
        # a pointing hand for the tap-the-screen hint
        s.path(smooth_closed([(26, 8), (32, 8), (34, 30), (46, 30), (54, 38), (52, 56), (30, 60), (18, 46),
                              (14, 36), (22, 34), (26, 40)]), fill=s.shade("#ffe0c0", 0.1, 0.2))
        for r in (10, 16):
            s.path("M%s,%s A%s,%s 0 0 1 %s,%s" % (f(29 - r), f(12), f(r), f(r), f(29 + r), f(12)), fill=None,
                   stroke="#ffffff", sw=3)
    return s


def cross(s, cx, cy, r):
    for a, b in (((cx - r, cy - r), (cx + r, cy + r)), ((cx + r, cy - r), (cx - r, cy + r))):
        s.line([a, b], stroke=OUTLINE, sw=r * 0.8)
        s.line([a, b], stroke="#e23b2e", sw=r * 0.4)


def big_star(filled):
    s = Svg(160, 160, ui=150)
    if filled:
        s.path(rounded_star(80, 84, 76, 36, 5), fill=s.linear([(0, "#fff3a0"), (0.5, GOLD), (1, "#e08a1a")]),
               sw=s.sw * 1.5)
        s.path(rounded_star(80, 86, 46, 22, 5), fill=None, stroke="#fff3a0", sw=4, opacity=0.7)
        s.path(rounded_star(64, 64, 16, 7, 5), fill="#ffffff", stroke=None, opacity=0.6)
    else:
        s.path(rounded_star(80, 84, 76, 36, 5), fill="#4a3a2e", sw=s.sw * 1.5)
        s.path(rounded_star(80, 86, 50, 24, 5), fill="#3a2c22", stroke=None)
    return s


def rays(d=640):
    s = Svg(d, d, ui=d)
    c = d / 2
    for i in range(16):
        a0, a1 = math.radians(i * 22.5), math.radians(i * 22.5 + 10)
        s.poly([(c, c), (c + math.cos(a0) * c, c + math.sin(a0) * c), (c + math.cos(a1) * c, c + math.sin(a1) * c)],
               fill="#fff3a0", stroke=None, opacity=0.35)
    s.circle(c, c, c * 0.45, fill=s.radial([(0, "#ffffff", 0.8), (1, "#fff3a0", 0)]), stroke=None)
    return s


def defeat_emblem():
    """A cracked shield for the failure screen."""
    s = Svg(220, 220, ui=200)
    s.path("M110,12 L196,40 Q196,150 110,208 Q24,150 24,40 Z", fill=s.shade("#8d99a6", 0.3, 0.35), sw=s.sw * 1.4)
    s.path("M110,32 L176,54 Q174,140 110,186 Z", fill=s.shade("#7d2f2f", 0.2, 0.3), stroke=None)
    s.line([(104, 14), (124, 60), (96, 100), (122, 146), (108, 206)], stroke=OUTLINE, sw=s.sw * 2.4)
    s.line([(104, 14), (124, 60), (96, 100), (122, 146), (108, 206)], stroke="#3a3a3a", sw=s.sw)
    for (x, y) in ((58, 70), (150, 120)):
        s.line([(x - 14, y - 14), (x + 14, y + 14)], stroke=OUTLINE, sw=6)
        s.line([(x + 14, y - 14), (x - 14, y + 14)], stroke=OUTLINE, sw=6)
    return s


def pause_emblem():
    s = Svg(200, 200, ui=180)
    s.circle(100, 100, 92, fill=s.shade("#3b7fc4", 0.3, 0.3), sw=s.sw * 1.4)
    s.circle(100, 100, 76, fill=None, stroke="#bfe0ff", sw=5)
    s.rect(68, 58, 22, 84, fill="#ffffff", rx=6)
    s.rect(110, 58, 22, 84, fill="#ffffff", rx=6)
    return s


def crosshair():
    s = Svg(96, 96, ui=96)
    world.target(s, 48, 48, 22, "#ffffff", "#e23b2e")
    s.circle(48, 48, 38, fill=None, stroke="#ffffff", sw=3, opacity=0.6)
    return s


def cooldown():
    """Darkens a throw button while it recharges (drawn as a radial fill)."""
    s = Svg(112, 112, ui=112)
    s.circle(56, 56, 50, fill="#000000", stroke=None, opacity=0.55)
    return s


def boost_panel(w=120, h=400):
    """The boosts slide out of it upwards from the toggle button."""
    s = Svg(w, h, ui=w)
    s.rect(4, 4, w - 8, h - 8, fill=s.linear([(0, "#4a3222"), (1, "#2c1c12")]), sw=5, rx=30, opacity=0.95)
    s.rect(12, 12, w - 24, h - 24, fill=None, stroke="#c9a15c", sw=3, rx=24)
    return s


def top_shade(w=64, h=128):
    """Shades the strip of the battlefield under the HUD's top row, so the bars
    read over it and enemies come in from under a band instead of under the
    labels; stretched across the screen."""
    s = Svg(w, h, ui=w)
    s.rect(0, 0, w, h, fill=s.linear([(0, "#1e140c", 0.62), (0.55, "#1e140c", 0.34), (1, "#1e140c", 0)]), stroke=None)
    return s


def build(root):
    out = []
    save = lambda svg, name: out.append(svg.save(root, "sprites/hud/" + name))
    save(bar_back(), "bar_back")
    for name, c in (("health", "#e23b2e"), ("wave", "#f29a1d"), ("fuel", "#f2d23a"), ("loading", "#46b04a")):
        save(bar_fill(c), "bar_fill_" + name)
    save(pill(), "pill")
    save(panel(760, 520), "panel_large")
    save(panel(520, 360), "panel_small")
    save(ribbon("#e2a81d"), "ribbon_victory")
    save(ribbon("#6b6f78"), "ribbon_defeat")
    save(ribbon("#3b7fc4"), "ribbon_pause")
    for color_name, c in (("green", "#46b04a"), ("orange", "#f2941d"), ("red", "#d9402e"), ("blue", "#3b8fd4")):
        for state in ("normal", "pressed", "disabled"):
            suffix = "" if state == "normal" else "_" + state
            save(button(c, state), "btn_%s%s" % (color_name, suffix))
    for color_name, c in (("blue", "#3b8fd4"), ("green", "#46b04a"), ("orange", "#f2941d")):
        for state in ("normal", "pressed", "disabled"):
            suffix = "" if state == "normal" else "_" + state
            save(round_button(c, state), "btn_round_%s%s" % (color_name, suffix))
    for kind in ("coin", "brawn", "star", "star_empty", "lock", "sound_on", "sound_off", "music_on", "music_off",
                 "pause", "play", "home", "restart", "next", "close", "heart", "shield", "skull", "boost",
                 "boost_lightning", "boost_poison", "boost_freeze", "grenade", "flame", "fuel", "auto", "plus",
                 "upgrade", "tap"):
        save(icon(kind), "icon_" + kind)
    save(big_star(True), "star_big")
    save(big_star(False), "star_big_empty")
    save(rays(), "rays")
    save(defeat_emblem(), "emblem_defeat")
    save(pause_emblem(), "emblem_pause")
    save(crosshair(), "crosshair")
    save(cooldown(), "cooldown")
    save(boost_panel(), "boost_panel")
    save(top_shade(), "top_shade")
    return out
