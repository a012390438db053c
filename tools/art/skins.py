"""The cosmetic items and their shops: the fortress, quill and role skins as
recoloured versions of the battle's own wall, crossbow, arrow and soldiers
(same shapes, same sizes, so a skin never changes what the battle measures),
the home page's hero and the four wears he puts on, and the shops' board,
cards and tabs. Interface pictures are in reference pixels of the 1280 x 720
canvas; texts are labels over them, never part of them."""

import colorsys
import re

from svgkit import Svg, OUTLINE, darken, lighten, smooth_closed, rounded_star, f
import home
import units
import world

GOLD = "#f7c23a"

# --- recolouring ----------------------------------------------------------------
# A skin keeps the art's values (light and shade) and moves its colours: every
# colour but the outline, white and near-white highlights takes the skin's hue,
# with the saturation raised and the value scaled.

HEX = re.compile(r"#[0-9a-fA-F]{6}\b")


def tint(colour, hue, sat, val, keep_light=True):
    c = colour.lower()
    if c == OUTLINE:
        return c
    r, g, b = (int(c[i:i + 2], 16) / 255 for i in (1, 3, 5))
    h, s, v = colorsys.rgb_to_hsv(r, g, b)
    if keep_light and s < 0.12 and v > 0.9:
        return c  # highlights and strings stay white
    s = min(1.0, s * 0.5 + sat)
    v = max(0.0, min(1.0, v * val))
    r, g, b = colorsys.hsv_to_rgb(hue / 360.0, s, v)
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def recoloured(svg, hue, sat, val, keep_light=True):
    """The same sprite with its colours moved (gradients included)."""
    fn = lambda m: tint(m.group(0), hue, sat, val, keep_light)
    svg.defs = [HEX.sub(fn, d) for d in svg.defs]
    svg.body = [HEX.sub(fn, b) for b in svg.body]
    return svg


def embedded(dst, src, transform):
    """Draws `src` inside `dst` through `transform`, its paint servers renamed."""
    tag = "e%d_" % len(dst.defs)
    ren = lambda t: re.sub(r'id="(\w+)"', r'id="%s\1"' % tag, re.sub(r"url\(#(\w+)\)", r"url(#%s\1)" % tag, t))
    dst.defs += [ren(d) for d in src.defs]
    dst.add('<g transform="%s">' % transform)
    for b in src.body:
        dst.add(ren(b))
    dst.add("</g>")


# --- the families ------------------------------------------------------------------

# Fortress skins: name, hue, saturation, value. Item 0 is the battle's own stone wall.
FORTRESS = [
    ("sandstone", 36, 0.42, 1.04),
    ("frost", 198, 0.34, 1.08),
    ("obsidian", 268, 0.38, 0.62),
]
# Quill skins: the crossbow and its plain arrow.
QUILL = [
    ("golden", 44, 0.78, 1.1),
    ("jade", 150, 0.6, 0.95),
    ("ebony", 280, 0.35, 0.55),
]
# Role skins: the soldiers' garments; the level's own shade of the garment is kept.
ROLE = [
    ("royal", 352, 0.72, 1.0),
    ("snow", 205, 0.22, 1.35),
    ("shadow", 272, 0.45, 0.55),
]
WEARS = ["crown", "viking", "wizard", "feather"]


def fortress_icon(damage_svg, tower_svg):
    """A stretch of the wall with its tower, for the shop card."""
    s = Svg(180, 140, ui=180)
    s.shadow(90, 126, 84, 10)
    # 480 of the wall's 1600 view-box units across the card
    embedded(s, damage_svg, "translate(0 40) scale(0.375) translate(-560 0)")
    embedded(s, tower_svg, "translate(54 10) scale(0.3)")
    return s


def fortress_skins(root):
    out = []
    save = lambda svg, rel: out.append(svg.save(root, rel))
    save(fortress_icon(world.wall(0, closed_ends=True), world.tower()), "sprites/skins/icons/fortress_stone")
    for name, hue, sat, val in FORTRESS:
        for i, stage in enumerate(("intact", "cracked", "ruined")):
            save(recoloured(world.wall(i), hue, sat, val), "sprites/skins/fortress/%s_%s" % (name, stage))
        save(recoloured(world.tower(), hue, sat, val), "sprites/skins/fortress/%s_tower" % name)
        icon = fortress_icon(recoloured(world.wall(0, closed_ends=True), hue, sat, val), recoloured(world.tower(), hue, sat, val))
        save(icon, "sprites/skins/icons/fortress_%s" % name)
    return out


def quill_skins(root):
    out = []
    for name, hue, sat, val in QUILL:
        out.append(recoloured(world.crossbow(False), hue, sat, val).save(root, "sprites/skins/quill/%s_crossbow" % name))
        out.append(recoloured(world.crossbow(True), hue, sat, val).save(root, "sprites/skins/quill/%s_crossbow_shot" % name))
        # the whole arrow, tip and feathers too, so it reads at its small size
        out.append(recoloured(world.arrow("normal"), hue, sat, val, False).save(root,
                                                                             "sprites/skins/quill/%s_arrow" % name))
    return out


def role_skins(root):
    out = []
    original = {k: [dict(lv) for lv in v] for k, v in units.SOLDIERS.items()}
    try:
        for name, hue, sat, val in ROLE:
            for kind, levels in original.items():
                units.SOLDIERS[kind] = [dict(lv, cloth=tint(lv["cloth"], hue, sat, val, False)) for lv in levels]
            for kind in units.SOLDIERS:
                for level in (1, 2, 3):
                    for angle in units.AIM_ANGLES:
                        for fire in (False, True):
                            rel = "sprites/skins/role_%s/%s%d_%d%s" % (name, kind, level, angle, "_shot" if fire else "")
                            out.append(units.soldier_sprite(kind, level, angle, fire).save(root, rel))
    finally:
        units.SOLDIERS.update(original)
    return out


# --- the hero and his wears ------------------------------------------------------
# The hero is drawn 150 x 190 at the bottom of a 150 x 230 canvas (the room above
# is for tall hats); every wear is drawn on the same canvas, so it sits on his
# head as an overlay of the same size.

HEAD = (75, 62, 30)  # centre and radius of the hero's head, in the hero's 150 x 190
ROOM = 40            # the canvas's room above the hero


def hero():
    s = Svg(150, 190 + ROOM, ui=190 + ROOM)
    s.add('<g transform="translate(0 %d)">' % ROOM)
    cx, cy, r = HEAD
    s.shadow(75, 180, 48, 9)
    # legs and boots
    for side in (-1, 1):
        s.rect(75 + side * 14 - 9, 136, 18, 34, fill=s.shade("#5c3d22"), rx=5)
        s.path(smooth_closed([(75 + side * 14 - 11, 166), (75 + side * 14 + 11 + side * 4, 166),
                              (75 + side * 14 + 12 + side * 6, 178), (75 + side * 14 - 12, 178)]),
               fill=s.shade("#3b2a1a"))
    # tunic with a belt
    s.path(smooth_closed([(44, 100), (106, 100), (112, 146), (75, 152), (38, 146)]), fill=s.shade("#3b8fd4"))
    s.rect(42, 124, 66, 9, fill=s.shade("#7a5533"), rx=3)
    s.rect(68, 122, 14, 13, fill=s.shade(GOLD, 0.3, 0.3), rx=2)
    # arms
    for side in (-1, 1):
        s.path(smooth_closed([(75 + side * 30, 102), (75 + side * 42, 110), (75 + side * 44, 138),
                              (75 + side * 34, 140), (75 + side * 30, 118)]), fill=s.shade("#3b8fd4"))
        s.circle(75 + side * 40, 142, 8, fill=s.shade("#e8b98a"))
    # a sword held down at his right
    s.rect(21, 112, 7, 52, fill=s.shade("#c6ced6", 0.35, 0.3), rx=2)
    s.rect(14, 108, 21, 6, fill=s.shade(GOLD, 0.3, 0.3), rx=2)
    # head: face, hair, eyes, smile
    s.circle(cx, cy + 26 + 10, 9, fill=s.shade("#e8b98a"))  # neck
    s.circle(cx, cy, r, fill=s.shade("#e8b98a"))
    s.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (f(cx - r), f(cy - 2), f(cx - r * 0.6), f(cy - r * 1.25), f(cx),
                                                  f(cy - r * 1.02), f(cx + r * 1.1), f(cy - r * 1.1), f(cx + r),
                                                  f(cy - 2)), fill=s.shade("#8a4f24"))
    for side in (-1, 1):
        s.ellipse(cx + side * 11, cy + 4, 4, 5.5, fill=OUTLINE, stroke=None)
        s.circle(cx + side * 11 - 1.5, cy + 2, 1.6, fill="#ffffff", stroke=None)
        s.ellipse(cx + side * 19, cy + 14, 5, 3, fill="#f08a7a", stroke=None, opacity=0.55)
    s.path("M%s,%s Q%s,%s %s,%s" % (f(cx - 8), f(cy + 15), f(cx), f(cy + 22), f(cx + 8), f(cy + 15)), fill=None,
           sw=s.sw * 1.1)
    s.add("</g>")
    return s


def draw_wear(s, kind, cx, top, k=1.0):
    """A wear centred at `cx`, its brim at height `top`, `k` times the hero's size."""
    if kind == "crown":
        w, h = 56 * k, 30 * k
        pts = [(cx - w / 2, top), (cx - w / 2, top - h), (cx - w / 4, top - h * 0.55), (cx, top - h * 1.2),
               (cx + w / 4, top - h * 0.55), (cx + w / 2, top - h), (cx + w / 2, top)]
        s.poly(pts, fill=s.shade(GOLD, 0.3, 0.3))
        s.rect(cx - w / 2, top - 8 * k, w, 9 * k, fill=s.shade("#e6a323"), rx=2 * k)
        for dx, c in ((-w / 4, "#d7261c"), (0, "#3b8fd4"), (w / 4, "#46b04a")):
            s.circle(cx + dx, top - 4 * k, 3.6 * k, fill=c, sw=s.sw * 0.7)
        for x in (cx - w / 2, cx, cx + w / 2):
            s.circle(x, top - (h * 1.2 if x == cx else h) - 2 * k, 3.4 * k, fill="#fff3b0", sw=s.sw * 0.7)
    elif kind == "viking":
        r = 32 * k
        for side in (-1, 1):
            horn = smooth_closed([(cx + side * r * 0.7, top - r * 0.35), (cx + side * r * 1.35, top - r * 0.7),
                                  (cx + side * r * 1.45, top - r * 1.45), (cx + side * r * 1.15, top - r * 0.75),
                                  (cx + side * r * 0.8, top - r * 0.15)])
            s.path(horn, fill=s.shade("#f4eed8", 0.1, 0.3))
        s.path("M%s,%s A%s,%s 0 0 1 %s,%s Z" % (f(cx - r), f(top), f(r), f(r * 0.95), f(cx + r), f(top)),
               fill=s.shade("#8d99a6", 0.35, 0.3))
        s.rect(cx - r, top - 7 * k, 2 * r, 9 * k, fill=s.shade("#7a5533"), rx=3 * k)
        s.rect(cx - 4 * k, top - r * 0.9, 8 * k, r * 0.9, fill=s.shade("#c6ced6"), rx=2 * k)
    elif kind == "wizard":
        w = 78 * k
        s.ellipse(cx, top - 2 * k, w / 2, 9 * k, fill=s.shade("#5a3cc9"))
        s.path(smooth_closed([(cx - w * 0.32, top - 4 * k), (cx - 6 * k, top - 48 * k), (cx + 14 * k, top - 76 * k),
                              (cx + 10 * k, top - 50 * k), (cx + w * 0.32, top - 4 * k)]), fill=s.shade("#5a3cc9"))
        s.rect(cx - w * 0.3, top - 13 * k, w * 0.6, 8 * k, fill=s.shade(GOLD, 0.3, 0.3), rx=3 * k)
        for (x, y, rr) in ((cx - 8 * k, top - 30 * k, 6), (cx + 8 * k, top - 48 * k, 4.5)):
            s.path(rounded_star(x, y, rr * 2 * k, rr * 0.8 * k, 5, 0), fill="#fff27a", sw=s.sw * 0.6)
    else:  # feathered cap
        w = 70 * k
        s.path(smooth_closed([(cx - w / 2, top), (cx - w * 0.3, top - 24 * k), (cx + w * 0.25, top - 26 * k),
                              (cx + w / 2, top - 2 * k), (cx, top + 4 * k)]), fill=s.shade("#46b04a"))
        s.path(smooth_closed([(cx + w * 0.15, top - 20 * k), (cx + w * 0.55, top - 52 * k),
                              (cx + w * 0.7, top - 46 * k), (cx + w * 0.3, top - 14 * k)]), fill=s.shade("#d7261c"))
        s.line([(cx + w * 0.2, top - 18 * k), (cx + w * 0.62, top - 48 * k)], stroke=darken("#d7261c", 0.3),
               sw=s.sw * 0.7)
        s.rect(cx - w * 0.42, top - 8 * k, w * 0.84, 7 * k, fill=s.shade(GOLD, 0.3, 0.3), rx=3 * k)


def wear(kind):
    s = Svg(150, 190 + ROOM, ui=190 + ROOM)
    cx, cy, r = HEAD
    draw_wear(s, kind, cx, ROOM + cy - r * 0.62)
    return s


def wear_icon(kind):
    s = Svg(180, 140, ui=180)
    s.ellipse(90, 118, 60, 10, fill="#000000", stroke=None, opacity=0.25)
    draw_wear(s, kind, 90, 112, 1.35)
    return s


# --- the shops --------------------------------------------------------------------

def board(w=930, h=600):
    """The shops' wide board: the home dialog's wood and parchment, with a
    header band for the title and the shop tabs."""
    s = home.dialog(w, h)
    s.rect(40, 30, w - 80, 70, fill=s.linear([(0, "#8a5a2e"), (1, "#6a4220")]), stroke="#5a3618", sw=4, rx=18)
    return s


def card(w=210, h=330):
    s = Svg(w, h, ui=w)
    s.rect(6, 10, w - 10, h - 12, fill="#000000", stroke=None, opacity=0.25, rx=18)
    s.rect(4, 4, w - 10, h - 12, fill=s.linear([(0, "#fff8e6"), (1, "#efdcb4")]), stroke="#7a4c22", sw=4, rx=18)
    s.rect(14, 14, w - 30, 148, fill=s.radial([(0, "#ffffff", 0.9), (1, "#f4e3bf", 0.2)], 0.5, 0.45), stroke="#c9a15c",
           sw=3, rx=12)
    s.rect(14, 170, w - 30, 40, fill="#7a4c22", stroke=None, opacity=0.85, rx=10)
    return s


def tab(lit, w=220, h=60):
    s = Svg(w, h, ui=w)
    top, bottom = ("#f2941d", "#c8641a") if lit else ("#7a5533", "#5a3d22")
    s.rect(4, 6, w - 8, h - 8, fill="#000000", stroke=None, opacity=0.25, rx=(h - 8) / 2)
    s.rect(2, 2, w - 6, h - 8, fill=s.linear([(0, top), (1, bottom)]), sw=4, rx=(h - 8) / 2)
    s.rect(14, 8, w - 30, 12, fill="#ffffff", stroke=None, opacity=0.3 if lit else 0.15, rx=6)
    return s


def badge_used(w=170, h=56):
    s = Svg(w, h, ui=w)
    s.rect(2, 2, w - 6, h - 6, fill=s.linear([(0, "#9a948a"), (1, "#6f6a62")]), sw=4, rx=(h - 6) / 2)
    # a tick at the left
    s.line([(22, 28), (31, 37), (46, 18)], stroke=OUTLINE, sw=9)
    s.line([(22, 28), (31, 37), (46, 18)], stroke="#8ff07a", sw=5)
    return s


def confirm(w=520, h=340):
    return home.dialog(w, h)


def btn_skins(size=128):
    """The home page's round button to the shops: a wardrobe hanger with a cape."""
    s = Svg(size, size, ui=size)
    c = size / 2
    s.circle(c, c + 3, c - 6, fill="#000000", stroke=None, opacity=0.3)
    s.circle(c, c, c - 6, fill=s.radial([(0, "#7ec3ff"), (1, "#2d6fb0")], 0.45, 0.35), sw=5)
    s.circle(c, c, c - 14, fill=None, stroke="#bfe1ff", sw=3, opacity=0.7)
    # hanger
    s.path("M%s,%s Q%s,%s %s,%s" % (f(c - 4), f(c - 30), f(c + 8), f(c - 36), f(c), f(c - 22)), fill=None, sw=5)
    s.path("M%s,%s Q%s,%s %s,%s" % (f(c - 4), f(c - 30), f(c + 8), f(c - 36), f(c), f(c - 22)), fill=None,
           stroke="#e6ecf2", sw=2.5)
    # cape
    s.path(smooth_closed([(c - 26, c - 14), (c, c - 22), (c + 26, c - 14), (c + 32, c + 30), (c, c + 36),
                          (c - 32, c + 30)]), fill=s.shade("#d7261c", 0.3, 0.3), sw=4)
    s.rect(c - 26, c - 18, 52, 10, fill=s.shade(GOLD, 0.3, 0.3), rx=5, sw=3)
    s.path(rounded_star(c, c + 8, 14, 6, 5, 0), fill="#fff3b0", sw=2.5)
    s.ellipse(c - 20, c - 30, 10, 6, fill="#ffffff", stroke=None, opacity=0.45)
    return s


def build(root):
    out = []
    out += fortress_skins(root)
    out += quill_skins(root)
    out += role_skins(root)
    out.append(hero().save(root, "sprites/skins/hero"))
    for kind in WEARS:
        out.append(wear(kind).save(root, "sprites/skins/wear/%s" % kind))
        out.append(wear_icon(kind).save(root, "sprites/skins/icons/wear_%s" % kind))
    out.append(board().save(root, "sprites/skins/ui/board"))
    out.append(card().save(root, "sprites/skins/ui/card"))
    out.append(tab(False).save(root, "sprites/skins/ui/tab"))
    out.append(tab(True).save(root, "sprites/skins/ui/tab_lit"))
    out.append(badge_used().save(root, "sprites/skins/ui/badge_used"))
    out.append(confirm().save(root, "sprites/skins/ui/confirm"))
    out.append(btn_skins().save(root, "sprites/skins/ui/btn_skins"))
    return out
