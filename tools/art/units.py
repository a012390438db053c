"""Enemies and soldiers.

Enemies face the fortress, that is the player: they are drawn from the front,
seen a little from above, feet at the bottom centre of the picture. Soldiers
stand on the wall with their backs to the player and aim up the field.
"""

import math

from svgkit import Svg, OUTLINE, capsule, darken, lighten, mix, smooth_closed, star, f

# ---------------------------------------------------------------------------
# Enemy kinds. `size` is the drawn size in world units (square pictures).
# Colours: skin, cloth (main garment), trim (second garment colour), metal.

ENEMY_KINDS = {
    "walker":       dict(size=1.2, skin="#6cbf3f", cloth="#8a5a32", trim="#c9a15c", body=1.0, head=1.0, legs=1.0),
    "runner":       dict(size=1.15, skin="#e7b27c", cloth="#d9462b", trim="#3b2a4a", body=0.78, head=0.9, legs=1.25),
    "brute":        dict(size=1.7, fit=0.9, skin="#9a86c2", cloth="#6e7b8c", trim="#b9c4cf", body=1.45, head=0.85, legs=0.9),
    "archer":       dict(size=1.2, skin="#ece5cc", cloth="#4a3b5e", trim="#8b2f2f", body=0.8, head=1.0, legs=1.0),
    "bomber":       dict(size=1.25, skin="#c9c43e", cloth="#c8322d", trim="#f2e6c8", body=1.35, head=0.9, legs=0.75),
    "frostwraith":  dict(size=1.35, skin="#bff0ff", cloth="#6fc7e6", trim="#1d2f5a", body=1.0, head=1.0, legs=0),
    "plaguebearer": dict(size=1.3, skin="#efe3c2", cloth="#6f7d34", trim="#5a3d6e", body=1.1, head=1.0, legs=0.85),
    "boss_warlord": dict(size=2.6, fit=0.8, skin="#4d8a34", cloth="#a32626", trim="#8d99a6", body=1.5, head=1.0, legs=1.0),
    "boss_troll":   dict(size=2.8, fit=0.78, skin="#6f97c7", cloth="#7a5533", trim="#d8cfb8", body=1.7, head=0.95, legs=1.0),
    "boss_demon":   dict(size=3.0, fit=0.7, skin="#c0302c", cloth="#2c2230", trim="#f2a81d", body=1.4, head=0.95, legs=1.1),
}

POSES = {
    # leg lift (left, right), body bob, arm angles (left, right: 0 hangs down,
    # positive swings out and up), lean (degrees, positive leans back), face
    "idle":   dict(legs=(0, 0), bob=0, arms=(10, 14), lean=0, face="angry"),
    "walk1":  dict(legs=(-5, 2), bob=-2.5, arms=(-8, 28), lean=0, face="angry"),
    "walk2":  dict(legs=(2, -5), bob=-2.5, arms=(26, -6), lean=0, face="angry"),
    "windup": dict(legs=(0, -2), bob=1, arms=(20, 165), lean=4, face="shout"),
    "attack": dict(legs=(-3, 0), bob=3, arms=(-10, 60), lean=-7, face="shout"),
    "hit":    dict(legs=(-3, -1), bob=-3, arms=(55, 60), lean=12, face="pain"),
    "die":    dict(legs=(0, 0), bob=0, arms=(70, 80), lean=0, face="dead"),
}


def draw_eyes(s, cx, cy, hr, face, iris="#1b1b1b", sclera="#ffffff", glow=None):
    ex = hr * 0.42
    ey = cy - hr * 0.05
    er = hr * 0.22
    for side in (-1, 1):
        x = cx + side * ex
        if face == "dead":
            k = er * 0.8
            s.line([(x - k, ey - k), (x + k, ey + k)], sw=s.sw * 1.2)
            s.line([(x - k, ey + k), (x + k, ey - k)], sw=s.sw * 1.2)
            continue
        if face == "pain":
            k = er * 0.9
            s.line([(x - k * side, ey - k * 0.7), (x + k * side * 0.6, ey), (x - k * side, ey + k * 0.7)],
                   sw=s.sw * 1.1)
            continue
        if glow:
            s.ellipse(x, ey, er * 1.05, er * 0.8, fill=glow, stroke=OUTLINE)
            s.ellipse(x - er * 0.2, ey - er * 0.2, er * 0.35, er * 0.25, fill="#ffffff", stroke=None)
        else:
            s.ellipse(x, ey, er, er * 1.1, fill=sclera, stroke=OUTLINE)
            s.circle(x + side * -er * 0.2, ey + er * 0.2, er * 0.5, fill=iris, stroke=None)
            s.circle(x + side * -er * 0.35, ey, er * 0.17, fill="#ffffff", stroke=None)
        # angry brows slant down to the middle
        s.line([(x + side * er * 1.3, ey - er * 1.45), (x - side * er * 0.9, ey - er * 0.85)], sw=s.sw * 1.3)


def draw_mouth(s, cx, cy, hr, face, teeth="#fffbe8"):
    my = cy + hr * 0.45
    w = hr * 0.45
    if face == "shout":
        s.ellipse(cx, my + hr * 0.05, w * 0.7, hr * 0.25, fill="#5a1414", stroke=OUTLINE)
        s.rect(cx - w * 0.45, my - hr * 0.17, w * 0.9, hr * 0.1, fill=teeth, stroke=None)
    elif face == "pain":
        s.ellipse(cx, my, w * 0.45, hr * 0.16, fill="#5a1414", stroke=OUTLINE)
    elif face == "dead":
        s.line([(cx - w * 0.6, my), (cx + w * 0.6, my + 1)], sw=s.sw)
    else:
        s.path("M%s,%s Q%s,%s %s,%s" % (f(cx - w), f(my - 1), f(cx), f(my + hr * 0.18), f(cx + w), f(my - 1)),
               fill="#5a1414", stroke=OUTLINE)
        s.poly([(cx + w * 0.25, my), (cx + w * 0.45, my + hr * 0.16), (cx + w * 0.6, my - 0.5)],
               fill=teeth, stroke=None)


# --- weapons: drawn at the hand, pointing along local -y (up) --------------

def weapon_club(s, k):
    s.path(capsule(0, 4, 0, -34 * k, 4 * k), fill=s.shade("#8c5a2b"))
    s.path(smooth_closed([(-7 * k, -26 * k), (0, -44 * k), (8 * k, -27 * k), (4 * k, -18 * k), (-4 * k, -18 * k)]),
           fill=s.shade("#9c6631"))
    for y in (-34, -26):
        s.circle(4 * k, y * k, 1.6 * k, fill="#d8d0c0", stroke=None)


def weapon_dagger(s, k):
    s.rect(-2.5 * k, -2 * k, 5 * k, 9 * k, fill="#5a3a22", rx=1.5 * k)
    s.rect(-7 * k, -4 * k, 14 * k, 4 * k, fill=s.shade("#c9a15c"), rx=1.5 * k)
    s.path("M%s,%s L0,%s L%s,%s Z" % (f(-4 * k), f(-4 * k), f(-26 * k), f(4 * k), f(-4 * k)),
           fill=s.shade("#dfe6ee", 0.3, 0.35))


def weapon_hammer(s, k):
    s.path(capsule(0, 6, 0, -40 * k, 3.5 * k), fill=s.shade("#6b4424"))
    s.rect(-15 * k, -52 * k, 30 * k, 18 * k, fill=s.shade("#8d99a6", 0.3, 0.3), rx=3 * k)
    s.rect(-15 * k, -46 * k, 30 * k, 5 * k, fill="#5b6570", stroke=None)


def weapon_bow(s, k, drawn=False):
    # held across the body; the bow's belly faces the fortress (down)
    pull = 10 * k if drawn else 3 * k
    s.path("M%s,%s Q0,%s %s,%s" % (f(-22 * k), f(-2 * k), f(16 * k), f(22 * k), f(-2 * k)),
           fill=None, stroke=OUTLINE, sw=s.sw * 2.6)
    s.path("M%s,%s Q0,%s %s,%s" % (f(-22 * k), f(-2 * k), f(16 * k), f(22 * k), f(-2 * k)),
           fill=None, stroke="#9c6631", sw=s.sw * 1.2)
    s.line([(-22 * k, -2 * k), (0, -2 * k - pull), (22 * k, -2 * k)], stroke="#f4eed8", sw=s.sw * 0.5)
    if drawn:
        s.line([(0, -2 * k - pull), (0, 26 * k)], stroke="#7a5533", sw=s.sw * 0.9)
        s.poly([(-3 * k, 24 * k), (0, 31 * k), (3 * k, 24 * k)], fill="#cfd6dd")


def weapon_axe(s, k):
    s.path(capsule(0, 8, 0, -56 * k, 3.5 * k), fill=s.shade("#6b4424"))
    blade = [(0, -58 * k), (20 * k, -66 * k), (26 * k, -50 * k), (22 * k, -34 * k), (0, -40 * k)]
    s.path(smooth_closed(blade), fill=s.shade("#c6ced6", 0.35, 0.35))
    blade2 = [(0, -58 * k), (-14 * k, -62 * k), (-17 * k, -49 * k), (-13 * k, -38 * k), (0, -42 * k)]
    s.path(smooth_closed(blade2), fill=s.shade("#aab4be", 0.3, 0.35))
    s.circle(0, -49 * k, 4 * k, fill="#a32626")


def weapon_treeclub(s, k):
    s.path(smooth_closed([(-5 * k, 6 * k), (5 * k, 6 * k), (12 * k, -52 * k), (0, -66 * k), (-12 * k, -54 * k)]),
           fill=s.shade("#7a5533"))
    for (x, y) in ((-5, -44), (6, -30), (-2, -56), (7, -52)):
        s.circle(x * k, y * k, 3 * k, fill="#5c3d22", stroke=None)
    s.path(smooth_closed([(8 * k, -40 * k), (18 * k, -48 * k), (20 * k, -38 * k)]), fill=s.shade("#6aa84f"))


def weapon_flamesword(s, k):
    s.rect(-3 * k, -2 * k, 6 * k, 12 * k, fill="#3a2a20", rx=2 * k)
    s.rect(-10 * k, -6 * k, 20 * k, 5 * k, fill=s.shade("#f2a81d"), rx=2 * k)
    s.path(smooth_closed([(-13 * k, -10 * k), (-6 * k, -40 * k), (-9 * k, -58 * k), (0, -82 * k),
                          (9 * k, -60 * k), (6 * k, -40 * k), (13 * k, -10 * k)]),
           fill=s.linear([(0, "#fff3a0"), (0.5, "#ff9a1f"), (1, "#d7261c")], 0, 1, 0, 0), stroke=OUTLINE)
    s.path("M%s,%s L0,%s L%s,%s Z" % (f(-4 * k), f(-6 * k), f(-62 * k), f(4 * k), f(-6 * k)),
           fill="#3b1010", stroke=None)


def weapon_censer(s, k):
    s.line([(0, 0), (0, 16 * k)], stroke="#3a3a3a", sw=s.sw * 0.8)
    s.circle(0, 22 * k, 8 * k, fill=s.shade("#b08b3a"))
    s.rect(-8 * k, 20 * k, 16 * k, 3 * k, fill="#6b5220", stroke=None)
    for i, (x, y, r) in enumerate(((3, 11, 5), (-4, 5, 6), (5, -3, 7))):
        s.circle(x * k, y * k, r * k, fill="#8fd14f", stroke=None, opacity=0.55 - i * 0.1)


def weapon_claws(s, k):
    for dx in (-5, 0, 5):
        s.poly([(dx * k - 2 * k, 0), (dx * k, 14 * k), (dx * k + 2 * k, 0)], fill="#e8fbff")


def bomb(s, cx, cy, r, lit=True):
    s.circle(cx, cy, r, fill=s.radial([(0, "#5f6b80"), (0.6, "#2a2f3a"), (1, "#14161c")], 0.35, 0.3, 0.75))
    s.rect(cx - r * 0.3, cy - r * 1.2, r * 0.6, r * 0.3, fill="#8d99a6", rx=1)
    s.path("M%s,%s Q%s,%s %s,%s" % (f(cx), f(cy - r * 1.2), f(cx + r * 0.4), f(cy - r * 1.7), f(cx + r * 0.7),
                                     f(cy - r * 1.6)), fill=None, stroke="#7a5533", sw=s.sw * 1.1)
    s.ellipse(cx - r * 0.35, cy - r * 0.35, r * 0.25, r * 0.15, fill="#ffffff", stroke=None, opacity=0.5)
    if lit:
        s.poly(star(cx + r * 0.75, cy - r * 1.65, r * 0.55, r * 0.2, 6), fill="#ffe14a", stroke="#ff7a1a",
               sw=s.sw * 0.6)


# --- the figure --------------------------------------------------------------

def enemy_figure(s, kind, k, pose, cx, base):
    """Draws kind `kind` with its feet at (cx, base). `k` scales the figure."""
    p = POSES[pose]
    kd = ENEMY_KINDS[kind]
    skin, cloth, trim = kd["skin"], kd["cloth"], kd["trim"]
    bw = 40 * kd["body"] * k          # body width
    hr = 21 * kd["head"] * k          # head radius
    leg = 24 * kd["legs"] * k         # leg length
    floating = kd["legs"] == 0
    bob = p["bob"] * k
    hip = base - leg - 2 * k + bob if not floating else base - 30 * k + bob
    chest_top = hip - 34 * k
    head_cy = chest_top - hr * 0.75
    if kind in ("brute", "boss_troll"):
        head_cy = chest_top - hr * 0.3  # heavy necks: the head sits low between the shoulders
    if kind == "plaguebearer":
        head_cy = chest_top + hr * 0.15  # hunched
    shoulder_y = chest_top + 7 * k
    arm_len = 24 * k * (1.1 if kind.startswith("boss") or kind == "brute" else 1.0)
    arm_r = 5.5 * k * (1.5 if kind in ("brute", "boss_troll", "boss_warlord") else (0.75 if kind == "archer" else 1))
    face = p["face"]

    # wings and capes go behind everything
    if kind == "boss_demon":
        for side in (-1, 1):
            wx = cx + side * bw * 0.3
            pts = [(wx, chest_top + 6 * k), (wx + side * 40 * k, chest_top - 34 * k + bob),
                   (wx + side * 62 * k, chest_top - 20 * k), (wx + side * 54 * k, chest_top + 2 * k),
                   (wx + side * 44 * k, chest_top - 4 * k), (wx + side * 36 * k, chest_top + 14 * k),
                   (wx + side * 22 * k, chest_top + 10 * k), (wx + side * 10 * k, chest_top + 24 * k)]
            s.poly(pts, fill=s.shade("#5a1d2c"))
            s.line([(wx, chest_top + 6 * k), (wx + side * 54 * k, chest_top + 2 * k)], stroke="#2b0f18",
                   sw=s.sw * 0.8)
    if kind == "boss_warlord":
        s.path(smooth_closed([(cx - bw * 0.55, chest_top + 2 * k), (cx + bw * 0.55, chest_top + 2 * k),
                              (cx + bw * 0.75, base - 4 * k), (cx, base + 2 * k), (cx - bw * 0.75, base - 4 * k)]),
               fill=s.shade(cloth))

    # legs
    if not floating:
        for i, side in enumerate((-1, 1)):
            lift = p["legs"][i] * k
            lx = cx + side * bw * 0.24
            top = hip - 2 * k
            foot = base + lift
            lw = 6 * k * (1.4 if kind in ("brute", "boss_troll", "boss_warlord") else 1) * (0.7 if kind == "archer" else 1)
            legc = skin if kind in ("archer",) else (darken(cloth, 0.35) if kind != "boss_troll" else skin)
            s.path(capsule(lx, top, lx, foot - 4 * k, lw), fill=s.shade(legc))
            bootc = "#4a3222" if kind not in ("archer", "boss_demon") else ("#d8d0b6" if kind == "archer" else "#1c1418")
            s.ellipse(lx + side * 1.5 * k, foot - 2 * k, lw * 1.35, 4.5 * k, fill=s.shade(bootc))

    # body
    if floating:
        # the wraith's cloak ends in tatters instead of legs
        sway = 4 * k if pose in ("walk1",) else (-4 * k if pose == "walk2" else 0)
        pts = [(cx - bw * 0.45, chest_top), (cx + bw * 0.45, chest_top), (cx + bw * 0.7, base - 16 * k),
               (cx + bw * 0.55 + sway, base - 2 * k), (cx + bw * 0.3, base - 12 * k), (cx + bw * 0.12 + sway, base),
               (cx - bw * 0.1, base - 12 * k), (cx - bw * 0.32 + sway, base - 1 * k), (cx - bw * 0.5, base - 13 * k),
               (cx - bw * 0.68 + sway, base - 4 * k)]
        s.path(smooth_closed(pts), fill=s.linear([(0, lighten(cloth, 0.3)), (0.6, cloth), (1, cloth, 0.25)]))
    elif kind == "bomber":
        s.ellipse(cx, hip - 14 * k, bw * 0.55, 20 * k, fill=s.shade(cloth))
        for dy in (-22, -12, -2):
            s.path("M%s,%s Q%s,%s %s,%s" % (f(cx - bw * 0.5), f(hip + dy * k), f(cx), f(hip + dy * k + 5 * k),
                                             f(cx + bw * 0.5), f(hip + dy * k)), fill=None, stroke=trim,
                   sw=s.sw * 1.3)
    else:
        top_w = bw * (0.62 if kind in ("brute", "boss_warlord", "boss_troll") else 0.5)
        pts = [(cx - top_w, chest_top), (cx + top_w, chest_top), (cx + bw * 0.42, hip + 2 * k),
               (cx - bw * 0.42, hip + 2 * k)]
        body_c = cloth if kind != "boss_troll" else skin
        s.path(smooth_closed(pts) if kind in ("boss_troll", "brute") else
               "M%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Z" % (
                   f(pts[0][0]), f(pts[0][1]), f(pts[1][0]), f(pts[1][1]), f(pts[2][0]), f(pts[2][1]),
                   f(cx), f(hip + 6 * k), f(pts[3][0]), f(pts[3][1])),
               fill=s.shade(body_c))
        if kind == "archer":
            # ribs show through a torn vest
            s.path("M%s,%s L%s,%s L%s,%s Z" % (f(cx - bw * 0.2), f(chest_top + 2 * k), f(cx + bw * 0.2),
                                                f(chest_top + 2 * k), f(cx), f(hip - 4 * k)),
                   fill=s.shade(skin))
            for i in range(3):
                y = chest_top + (8 + i * 6) * k
                s.line([(cx - bw * 0.12, y), (cx + bw * 0.12, y)], sw=s.sw * 0.8)
        if kind == "boss_troll":
            s.path("M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % (
                f(cx - bw * 0.45), f(hip - 8 * k), f(cx + bw * 0.45), f(hip - 8 * k), f(cx + bw * 0.4),
                f(hip + 8 * k), f(cx), f(hip + 3 * k), f(cx - bw * 0.4), f(hip + 8 * k)), fill=s.shade(cloth))
            s.ellipse(cx, chest_top + 16 * k, bw * 0.25, 10 * k, fill=lighten(skin, 0.25), stroke=None, opacity=0.6)
        if kind in ("brute", "boss_warlord", "boss_demon"):
            metal = trim if kind != "boss_demon" else "#3a3344"
            s.path(smooth_closed([(cx - bw * 0.34, chest_top + 4 * k), (cx + bw * 0.34, chest_top + 4 * k),
                                  (cx + bw * 0.3, chest_top + 24 * k), (cx, chest_top + 29 * k),
                                  (cx - bw * 0.3, chest_top + 24 * k)]), fill=s.shade(metal, 0.35, 0.3))
            for dx in (-0.2, 0.2):
                s.circle(cx + bw * dx, chest_top + 10 * k, 1.8 * k, fill="#eef2f6", stroke=None)
        if kind == "walker":
            s.rect(cx - bw * 0.44, hip - 8 * k, bw * 0.88, 5 * k, fill=s.shade(trim), rx=2 * k)
            s.rect(cx - 4 * k, hip - 9 * k, 8 * k, 7 * k, fill="#d8c070", rx=1 * k)
        if kind == "runner":
            s.path("M%s,%s L%s,%s L%s,%s Z" % (f(cx - bw * 0.5), f(chest_top + 2 * k), f(cx + bw * 0.5),
                                                f(chest_top + 2 * k), f(cx + bw * 0.1), f(chest_top + 16 * k)),
                   fill=s.shade(trim))
        if kind == "plaguebearer":
            for (dx, dy) in ((-0.22, 12), (0.18, 22)):
                s.rect(cx + bw * dx - 4 * k, chest_top + dy * k, 8 * k, 7 * k, fill=trim, rx=1 * k)

    # arms (and what they hold) behind the head only for the bomber's bomb
    def arm(side, angle, hold=None):
        sx = cx + side * (bw * (0.52 if kind != "bomber" else 0.45))
        a = math.radians(angle)
        hx = sx + side * math.sin(a) * arm_len
        hy = shoulder_y + math.cos(a) * arm_len
        armc = skin if kind not in ("frostwraith", "plaguebearer", "runner") else darken(cloth, 0.1)
        s.path(capsule(sx, shoulder_y, hx, hy, arm_r), fill=s.shade(armc))
        if hold:
            rot = -side * angle + (0 if angle > 90 else 30 * side)
            with s.group("translate(%s %s) rotate(%s)" % (f(hx), f(hy), f(rot))):
                hold(s, k)
        s.circle(hx, hy, arm_r * 1.15, fill=s.shade(skin if kind not in ("plaguebearer",) else "#3b3228"))
        return hx, hy

    left_a, right_a = p["arms"]
    held = {"walker": weapon_club, "runner": weapon_dagger, "brute": weapon_hammer, "boss_warlord": weapon_axe,
            "boss_troll": weapon_treeclub, "boss_demon": weapon_flamesword, "plaguebearer": None,
            "frostwraith": weapon_claws, "archer": None, "bomber": None}[kind]

    if kind == "bomber":
        # both hands hold the bomb: overhead when winding up, thrust forward on attack
        ba = {"windup": 170, "attack": 120, "hit": 140, "die": 90}.get(pose, 150)
        hands = [arm(side, ba + (p["legs"][0] * 2 if pose.startswith("walk") else 0)) for side in (-1, 1)]
        by = min(hands[0][1], hands[1][1]) - 12 * k
        if pose != "die":
            bomb(s, cx, by, 15 * k, lit=True)
    elif kind == "archer":
        drawn = pose in ("windup", "attack")
        la, ra = (left_a, right_a) if not drawn else (30, 30)
        arm(-1, la)
        arm(1, ra)
    else:
        arm(-1, left_a, weapon_dagger if kind == "runner" else (weapon_claws if kind == "frostwraith" else None))
        arm(1, right_a, held)

    # head
    hx, hy = cx, head_cy + bob * 0.3
    if kind == "walker":
        for side in (-1, 1):
            s.poly([(hx + side * hr * 0.8, hy - hr * 0.2), (hx + side * hr * 1.85, hy - hr * 0.75),
                    (hx + side * hr * 0.85, hy + hr * 0.35)], fill=s.shade(skin))
        s.circle(hx, hy, hr, fill=s.shade(skin))
    elif kind == "runner":
        s.path(smooth_closed([(hx - hr * 1.05, hy + hr * 0.6), (hx - hr * 0.95, hy - hr * 0.5), (hx, hy - hr * 1.5),
                              (hx + hr * 0.95, hy - hr * 0.5), (hx + hr * 1.05, hy + hr * 0.6)]),
               fill=s.shade(cloth))
        s.ellipse(hx, hy + hr * 0.1, hr * 0.7, hr * 0.6, fill="#2a1a22", stroke=None)
        s.rect(hx - hr * 0.75, hy + hr * 0.25, hr * 1.5, hr * 0.5, fill=s.shade(trim), rx=hr * 0.2)
    elif kind == "brute":
        s.circle(hx, hy, hr, fill=s.shade(skin))
        s.path("M%s,%s A%s,%s 0 0 1 %s,%s Z" % (f(hx - hr * 1.05), f(hy + hr * 0.05), f(hr * 1.05), f(hr * 1.05),
                                                 f(hx + hr * 1.05), f(hy + hr * 0.05)),
               fill=s.shade(trim, 0.35, 0.3))
        s.rect(hx - hr * 0.15, hy - hr * 1.05, hr * 0.3, hr * 1.1, fill=s.shade("#5b6570"), rx=1)
    elif kind == "archer":
        s.circle(hx, hy, hr, fill=s.shade(skin))
        s.rect(hx - hr * 0.5, hy + hr * 0.55, hr, hr * 0.55, fill=s.shade(skin), rx=hr * 0.2)
        s.path("M%s,%s A%s,%s 0 0 1 %s,%s Z" % (f(hx - hr * 1.08), f(hy - hr * 0.2), f(hr * 1.08), f(hr * 1.08),
                                                 f(hx + hr * 1.08), f(hy - hr * 0.2)), fill=s.shade(cloth))
    elif kind == "bomber":
        s.circle(hx, hy, hr, fill=s.shade(skin))
        s.rect(hx - hr * 1.05, hy - hr * 0.45, hr * 2.1, hr * 0.35, fill="#4a3222", stroke=None)
    elif kind == "frostwraith":
        s.path(smooth_closed([(hx - hr * 1.1, hy + hr * 0.9), (hx - hr * 1.0, hy - hr * 0.4), (hx, hy - hr * 1.35),
                              (hx + hr * 1.0, hy - hr * 0.4), (hx + hr * 1.1, hy + hr * 0.9)]),
               fill=s.shade(lighten(cloth, 0.1)))
        s.ellipse(hx, hy + hr * 0.15, hr * 0.72, hr * 0.72, fill=s.shade(trim, 0.1, 0.3))
        for i, dx in enumerate((-0.6, -0.3, 0, 0.3, 0.6)):
            hgt = hr * (0.7 if i in (0, 4) else (1.0 if i in (1, 3) else 1.35))
            s.poly([(hx + dx * hr - hr * 0.12, hy - hr * 1.0), (hx + dx * hr, hy - hr * 1.0 - hgt),
                    (hx + dx * hr + hr * 0.12, hy - hr * 1.0)], fill=s.shade("#e6fbff", 0.2, 0.3))
    elif kind == "plaguebearer":
        s.path(smooth_closed([(hx - hr * 1.1, hy + hr * 0.7), (hx - hr, hy - hr * 0.5), (hx, hy - hr * 1.25),
                              (hx + hr, hy - hr * 0.5), (hx + hr * 1.1, hy + hr * 0.7)]), fill=s.shade(cloth))
        s.ellipse(hx, hy + hr * 0.1, hr * 0.78, hr * 0.72, fill=s.shade(skin))
    elif kind == "boss_warlord":
        s.circle(hx, hy, hr, fill=s.shade(skin))
        for side in (-1, 1):
            s.path(smooth_closed([(hx + side * hr * 0.7, hy - hr * 0.6), (hx + side * hr * 1.9, hy - hr * 1.2),
                                  (hx + side * hr * 1.5, hy - hr * 1.9), (hx + side * hr * 1.25, hy - hr * 1.15),
                                  (hx + side * hr * 0.8, hy - hr * 1.0)]), fill=s.shade("#efe6cf"))
        s.path("M%s,%s A%s,%s 0 0 1 %s,%s Z" % (f(hx - hr * 1.05), f(hy - hr * 0.15), f(hr * 1.05), f(hr * 1.05),
                                                 f(hx + hr * 1.05), f(hy - hr * 0.15)), fill=s.shade(trim, 0.35, 0.3))
    elif kind == "boss_troll":
        s.path(smooth_closed([(hx - hr * 1.2, hy), (hx - hr * 0.8, hy - hr * 1.2), (hx, hy - hr * 1.45),
                              (hx + hr * 0.8, hy - hr * 1.2), (hx + hr * 1.2, hy), (hx, hy + hr * 0.2)]),
               fill=s.shade("#e9e2d0"))
        s.circle(hx, hy, hr, fill=s.shade(skin))
    elif kind == "boss_demon":
        for side in (-1, 1):
            s.path(smooth_closed([(hx + side * hr * 0.5, hy - hr * 0.8), (hx + side * hr * 1.3, hy - hr * 1.4),
                                  (hx + side * hr * 1.2, hy - hr * 2.3), (hx + side * hr * 1.0, hy - hr * 1.5),
                                  (hx + side * hr * 0.3, hy - hr * 1.0)]), fill=s.shade("#2a2026", 0.35, 0.2))
        s.circle(hx, hy, hr, fill=s.shade(skin))

    # faces
    if kind == "archer":
        for side in (-1, 1):
            s.ellipse(hx + side * hr * 0.4, hy, hr * 0.28, hr * 0.3, fill="#1a1010", stroke=None)
            if face != "dead":
                s.circle(hx + side * hr * 0.4, hy, hr * 0.12, fill="#ff4a3a", stroke=None)
        s.circle(hx, hy + hr * 0.35, hr * 0.08, fill="#1a1010", stroke=None)
        for i in range(4):
            x = hx - hr * 0.35 + i * hr * 0.23
            s.line([(x, hy + hr * 0.6), (x, hy + hr * 1.0)], sw=s.sw * 0.6)
    elif kind == "runner":
        draw_eyes(s, hx, hy + hr * 0.05, hr * 0.8, face, glow="#ffd23a")
    elif kind == "frostwraith":
        draw_eyes(s, hx, hy + hr * 0.15, hr * 0.75, face, glow="#e8ffff")
        if face in ("shout", "pain"):
            s.ellipse(hx, hy + hr * 0.55, hr * 0.25, hr * 0.15, fill="#0b1228", stroke=None)
    elif kind == "plaguebearer":
        for side in (-1, 1):
            s.circle(hx + side * hr * 0.38, hy - hr * 0.05, hr * 0.26, fill="#2c2c2c")
            if face != "dead":
                s.circle(hx + side * hr * 0.38, hy - hr * 0.05, hr * 0.15, fill="#9bea4f", stroke=None)
        s.path(smooth_closed([(hx - hr * 0.25, hy + hr * 0.15), (hx + hr * 0.25, hy + hr * 0.15),
                              (hx + hr * 0.08, hy + hr * 1.15), (hx, hy + hr * 1.3), (hx - hr * 0.08, hy + hr * 1.15)]),
               fill=s.shade("#dacba0"))
    elif kind == "brute":
        draw_eyes(s, hx, hy + hr * 0.3, hr * 0.75, face, glow="#ffdf6a")
        for side in (-1, 1):
            s.poly([(hx + side * hr * 0.3, hy + hr * 0.7), (hx + side * hr * 0.42, hy + hr * 0.25),
                    (hx + side * hr * 0.52, hy + hr * 0.72)], fill="#fffbe8")
    elif kind == "boss_demon":
        draw_eyes(s, hx, hy, hr, face, glow="#ffe14a")
        draw_mouth(s, hx, hy, hr, face if face != "angry" else "shout")
    else:
        draw_eyes(s, hx, hy, hr, face)
        draw_mouth(s, hx, hy, hr, face)
        if kind in ("boss_troll", "boss_warlord"):
            for side in (-1, 1):
                s.poly([(hx + side * hr * 0.25, hy + hr * 0.55), (hx + side * hr * 0.4, hy + hr * 0.05),
                        (hx + side * hr * 0.55, hy + hr * 0.55)], fill="#fffbe8")
        if kind == "bomber":
            for side in (-1, 1):
                s.circle(hx + side * hr * 0.42, hy - hr * 0.3, hr * 0.3, fill="#b8d7e8", stroke=OUTLINE,
                         opacity=0.9)

    # bows are held in front of the body
    if kind == "archer":
        drawn = pose in ("windup", "attack")
        with s.group("translate(%s %s)" % (f(cx), f(hip - 10 * k))):
            weapon_bow(s, k, drawn=drawn)
    if kind == "plaguebearer":
        sx = cx + bw * 0.55
        a = math.radians(right_a)
        hxx = sx + math.sin(a) * arm_len
        hyy = shoulder_y + math.cos(a) * arm_len
        with s.group("translate(%s %s)" % (f(hxx), f(hyy))):
            weapon_censer(s, k)


def enemy_sprite(kind, pose):
    kd = ENEMY_KINDS[kind]
    s = Svg(128, 128, world=kd["size"])
    k = kd.get("fit", 1.0)  # big weapons and wings need room inside the square
    if pose == "die":
        s.shadow(62, 100, 50, 12)
        with s.group("translate(62 80) rotate(-84) translate(0 48) scale(0.8)"):
            enemy_figure(s, kind, k, pose, 0, 0)
    else:
        s.shadow(64, 121, 30 * max(kd["body"], 0.9) * k, 6 * k)
        lean = POSES[pose]["lean"]
        with s.group("rotate(%s 64 120)" % f(lean)):
            enemy_figure(s, kind, k, pose, 64, 120)
    return s


# ---------------------------------------------------------------------------
# Soldiers: back view, weapon aimed at one of the animator's angles.

SOLDIERS = {
    "archer": [
        dict(cloth="#3f7d3a", trim="#8a5a32", hat="hood", metal=None),
        dict(cloth="#2f6a5a", trim="#8d99a6", hat="helmet", metal="#aab4be"),
        dict(cloth="#2a4f8c", trim="#f2c84b", hat="plume", metal="#f2c84b"),
    ],
    "musketeer": [
        dict(cloth="#37558f", trim="#d8cfb8", hat="tricorn", metal=None),
        dict(cloth="#7d2f2f", trim="#d8cfb8", hat="tricorn", metal="#aab4be"),
        dict(cloth="#3a2f5e", trim="#f2c84b", hat="tricorn_plume", metal="#f2c84b"),
    ],
}
AIM_ANGLES = (30, 60, 90, 120, 160)
SOLDIER_SIZE = 1.2


def soldier_sprite(kind, level, angle, fire):
    lv = SOLDIERS[kind][level - 1]
    s = Svg(128, 128, world=SOLDIER_SIZE)
    cx, cy = 64, 78  # shoulders' centre
    skin = "#e8b98a"
    s.shadow(64, 110, 34, 9)
    # drawn a size up around the shoulders: a back view needs every pixel to read at phone size
    s.add('<g transform="translate(64 78) scale(1.1) translate(-64 -78)">')
    # cape for the top level
    if level == 3:
        s.path(smooth_closed([(cx - 20, cy - 4), (cx + 20, cy - 4), (cx + 26, cy + 34), (cx, cy + 38),
                              (cx - 26, cy + 34)]), fill=s.shade("#b3262c"))
    # body from behind
    s.path(smooth_closed([(cx - 20, cy - 6), (cx + 20, cy - 6), (cx + 18, cy + 26), (cx, cy + 30),
                          (cx - 18, cy + 26)]), fill=s.shade(lv["cloth"]))
    s.rect(cx - 17, cy + 12, 34, 5, fill=s.shade(lv["trim"]), rx=2)
    if kind == "archer":
        # quiver on the back
        s.rect(cx + 2, cy - 14, 10, 30, fill=s.shade("#7a5533"), rx=3)
        for dx in (4, 7, 10):
            s.line([(cx + dx, cy - 14), (cx + dx, cy - 22)], stroke="#f4eed8", sw=s.sw * 0.9)
    if lv["metal"]:
        for side in (-1, 1):
            s.ellipse(cx + side * 18, cy - 4, 10, 7, fill=s.shade(lv["metal"], 0.35, 0.3))

    # arms and weapon, turned to the aim (0 right, 90 up)
    a = math.radians(angle)
    dx, dy = math.cos(a), -math.sin(a)
    px, py = -dy, dx  # across the aim
    hand_front = (cx + dx * 30, cy + dy * 30)
    if kind == "archer":
        # bow across the aim line at the front hand, string drawn to the back hand
        pull = 0 if fire else 14
        bowc = "#9c6631" if level < 3 else "#c08a3a"
        tip1 = (hand_front[0] + px * 22 - dx * 6, hand_front[1] + py * 22 - dy * 6)
        tip2 = (hand_front[0] - px * 22 - dx * 6, hand_front[1] - py * 22 - dy * 6)
        belly = (hand_front[0] + dx * 8, hand_front[1] + dy * 8)
        nock = (hand_front[0] - dx * (8 + pull), hand_front[1] - dy * (8 + pull))
        back_hand = (nock[0], nock[1])
        s.path(capsule(cx - px * 14, cy - py * 14, back_hand[0], back_hand[1], 5), fill=s.shade(lv["cloth"]))
        s.path(capsule(cx + px * 14, cy + py * 14, hand_front[0], hand_front[1], 5), fill=s.shade(lv["cloth"]))
        bow_d = "M%s,%s Q%s,%s %s,%s" % (f(tip1[0]), f(tip1[1]), f(belly[0] * 2 - (tip1[0] + tip2[0]) / 2),
                                         f(belly[1] * 2 - (tip1[1] + tip2[1]) / 2), f(tip2[0]), f(tip2[1]))
        s.path(bow_d, fill=None, stroke=OUTLINE, sw=s.sw * 2.6)
        s.path(bow_d, fill=None, stroke=bowc, sw=s.sw * 1.2)
        s.line([tip1, nock, tip2], stroke="#f4eed8", sw=s.sw * 0.55)
        if not fire:
            tip = (hand_front[0] + dx * 18, hand_front[1] + dy * 18)
            s.line([nock, tip], stroke=OUTLINE, sw=s.sw * 1.6)
            s.line([nock, tip], stroke="#c9a15c", sw=s.sw * 0.7)
            s.poly([(tip[0] + dx * 6, tip[1] + dy * 6), (tip[0] + px * 3, tip[1] + py * 3),
                    (tip[0] - px * 3, tip[1] - py * 3)], fill="#dfe6ee")
        else:
            for i in (-1, 1):
                o = (hand_front[0] + dx * 16 + px * 5 * i, hand_front[1] + dy * 16 + py * 5 * i)
                s.line([o, (o[0] + dx * 10, o[1] + dy * 10)], stroke="#ffffff", sw=s.sw * 0.8, opacity=0.8)
        for hp in (hand_front, back_hand):
            s.circle(hp[0], hp[1], 4.8, fill=s.shade(skin))
    else:
        # musket along the aim line, shouldered on the right so the head never hides it
        ox, oy = cx + px * 11, cy + py * 11
        butt = (ox - dx * 8, oy - dy * 8)
        muzzle = (ox + dx * 42, oy + dy * 42)
        grip_front = (ox + dx * 26, oy + dy * 26)
        grip_back = (ox + dx * 4, oy + dy * 4)
        s.path(capsule(cx - px * 14, cy - py * 14, grip_front[0], grip_front[1], 5), fill=s.shade(lv["cloth"]))
        s.path(capsule(cx + px * 14, cy + py * 14, grip_back[0], grip_back[1], 5), fill=s.shade(lv["cloth"]))
        s.path(capsule(butt[0], butt[1], muzzle[0], muzzle[1], 4), fill=s.shade("#7a5533"))
        mid = (ox + dx * 22, oy + dy * 22)
        s.path(capsule(mid[0], mid[1], muzzle[0], muzzle[1], 2.6), fill=s.shade(lv["metal"] or "#6b737c", 0.3, 0.3))
        for hp in (grip_front, grip_back):
            s.circle(hp[0], hp[1], 4.8, fill=s.shade(skin))
        if fire:
            fx, fy = muzzle[0] + dx * 5, muzzle[1] + dy * 5
            s.poly(star(fx, fy, 10, 4, 7, rot=math.degrees(math.atan2(dy, dx))), fill="#ffe14a", stroke="#ff7a1a",
                   sw=s.sw * 0.7)
            s.circle(fx, fy, 4, fill="#ffffff", stroke=None)
            s.circle(muzzle[0] - px * 5 - dx * 3, muzzle[1] - py * 5 - dy * 3, 6, fill="#dcdcdc", stroke=None,
                     opacity=0.7)

    # head from behind, with the level's hat
    hy = cy - 16
    if lv["hat"] == "hood":
        s.circle(cx, hy, 14, fill=s.shade(lv["cloth"]))
        s.path("M%s,%s Q%s,%s %s,%s" % (f(cx - 10), f(hy + 6), f(cx), f(hy + 14), f(cx + 10), f(hy + 6)),
               fill=None, stroke=darken(lv["cloth"], 0.35), sw=s.sw)
    else:
        s.circle(cx, hy, 13, fill=s.shade("#6b4424"))
        if lv["hat"] in ("helmet", "plume"):
            s.path("M%s,%s A14,14 0 0 1 %s,%s Z" % (f(cx - 14), f(hy + 2), f(cx + 14), f(hy + 2)),
                   fill=s.shade(lv["metal"], 0.35, 0.3))
            s.rect(cx - 2, hy - 14, 4, 16, fill=darken(lv["metal"], 0.25), stroke=None)
            if lv["hat"] == "plume":
                s.path(smooth_closed([(cx - 3, hy - 12), (cx + 10, hy - 26), (cx + 18, hy - 20), (cx + 4, hy - 8)]),
                       fill=s.shade("#d7261c"))
        else:
            s.path(smooth_closed([(cx - 20, hy), (cx, hy - 16), (cx + 20, hy), (cx, hy + 5)]),
                   fill=s.shade("#2c2230"))
            s.path("M%s,%s Q%s,%s %s,%s" % (f(cx - 18), f(hy), f(cx), f(hy + 5), f(cx + 18), f(hy)), fill=None,
                   stroke=lv["trim"], sw=s.sw * 0.9)
            if lv["hat"] == "tricorn_plume":
                s.path(smooth_closed([(cx + 4, hy - 10), (cx + 18, hy - 24), (cx + 24, hy - 16), (cx + 10, hy - 6)]),
                       fill=s.shade("#f4eed8"))
    s.add("</g>")
    return s


def build(root):
    out = []
    for kind in ENEMY_KINDS:
        for pose in ("walk1", "walk2", "windup", "attack", "hit", "die"):
            out.append(enemy_sprite(kind, pose).save(root, "sprites/enemies/%s_%s" % (kind, pose)))
        # the kind's plain picture, used where no animator is wired
        out.append(enemy_sprite(kind, "idle").save(root, "sprites/enemies/%s" % kind))
    for kind in SOLDIERS:
        for level in (1, 2, 3):
            for angle in AIM_ANGLES:
                for fire in (False, True):
                    name = "sprites/soldiers/%s%d_%d%s" % (kind, level, angle, "_shot" if fire else "")
                    out.append(soldier_sprite(kind, level, angle, fire).save(root, name))
    return out
