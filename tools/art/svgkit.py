"""Small SVG writer for the game's sprites.

Only what the game's SVG rasteriser reads: paths, rects, circles, ellipses,
polygons, groups with transforms, linear and radial gradients, opacity.
No text, filters, masks, clip paths or CSS.

Every drawing follows the style sheet in docs/art.md: one dark warm outline
colour, a line weight that comes out the same on screen whatever size a sprite
is drawn at, and light from the top-left given by a vertical gradient on each
filled shape (lighter on top, darker at the bottom).
"""

import math
import os

OUTLINE = "#2b1a12"
PX_PER_UNIT = 720 / 7.6  # reference screen pixels per world unit (orthographic size 3.8)
OUTLINE_PX = 2.6  # outline width on the reference screen


def hex_to_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb_to_hex(r, g, b):
    clamp = lambda v: max(0, min(255, int(round(v))))
    return "#%02x%02x%02x" % (clamp(r), clamp(g), clamp(b))


def lighten(c, k):
    r, g, b = hex_to_rgb(c)
    return rgb_to_hex(r + (255 - r) * k, g + (255 - g) * k, b + (255 - b) * k)


def darken(c, k):
    r, g, b = hex_to_rgb(c)
    return rgb_to_hex(r * (1 - k), g * (1 - k), b * (1 - k))


def mix(a, b, t):
    ra, ga, ba = hex_to_rgb(a)
    rb, gb, bb = hex_to_rgb(b)
    return rgb_to_hex(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def pc(v):
    """A fraction of the shape's box as a percentage, which every SVG reader
    takes as relative to the shape (plain numbers are not read so everywhere)."""
    return f(v * 100) + "%"


def f(v):
    """Short number text."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Svg:
    """One sprite. `w`, `h` is the view box; `world` (units) or `ui` (reference
    pixels) is the size it is drawn at, which fixes the outline weight."""

    def __init__(self, w, h, world=None, ui=None):
        self.w, self.h = w, h
        if world is not None:
            drawn_px = world * PX_PER_UNIT
        elif ui is not None:
            drawn_px = ui
        else:
            drawn_px = max(w, h)
        self.scale = max(w, h) / drawn_px  # view-box units per screen pixel
        self.sw = OUTLINE_PX * self.scale  # the outline in view-box units
        self.defs = []
        self.body = []
        self._grads = {}
        self._n = 0

    # --- paint servers -------------------------------------------------
    def _id(self, prefix):
        self._n += 1
        return "%s%d" % (prefix, self._n)

    def shade(self, c, top=0.22, bottom=0.22):
        """The standard body shading: light from above."""
        key = ("shade", c, top, bottom)
        if key not in self._grads:
            gid = self._id("s")
            self.defs.append(
                '<linearGradient id="%s" x1="0%%" y1="0%%" x2="0%%" y2="100%%">'
                '<stop offset="0" stop-color="%s"/><stop offset="0.45" stop-color="%s"/>'
                '<stop offset="1" stop-color="%s"/></linearGradient>'
                % (gid, lighten(c, top), c, darken(c, bottom)))
            self._grads[key] = "url(#%s)" % gid
        return self._grads[key]

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self._id("l")
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, ' stop-opacity="%s"' % f(a) if a != 1 else "") for o, c, a in _stops(stops))
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, pc(x1), pc(y1), pc(x2), pc(y2), s))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self._id("r")
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, ' stop-opacity="%s"' % f(a) if a != 1 else "") for o, c, a in _stops(stops))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>'
                         % (gid, pc(cx), pc(cy), pc(r), s))
        return "url(#%s)" % gid

    # --- shapes ----------------------------------------------------------
    def _style(self, fill, stroke, sw, opacity, extra=""):
        parts = ['fill="%s"' % (fill if fill else "none")]
        if stroke:
            parts.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
                         % (stroke, f(self.sw if sw is None else sw)))
        if opacity is not None and opacity != 1:
            parts.append('opacity="%s"' % f(opacity))
        if extra:
            parts.append(extra)
        return " ".join(parts)

    def add(self, raw):
        self.body.append(raw)

    def path(self, d, fill=None, stroke=OUTLINE, sw=None, opacity=None):
        self.body.append('<path d="%s" %s/>' % (d, self._style(fill, stroke, sw, opacity)))

    def rect(self, x, y, w, h, fill=None, stroke=OUTLINE, rx=0, sw=None, opacity=None):
        r = ' rx="%s"' % f(rx) if rx else ""
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s"%s %s/>'
                         % (f(x), f(y), f(w), f(h), r, self._style(fill, stroke, sw, opacity)))

    def circle(self, cx, cy, r, fill=None, stroke=OUTLINE, sw=None, opacity=None):
        self.body.append('<circle cx="%s" cy="%s" r="%s" %s/>'
                         % (f(cx), f(cy), f(r), self._style(fill, stroke, sw, opacity)))

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=OUTLINE, sw=None, opacity=None):
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>'
                         % (f(cx), f(cy), f(rx), f(ry), self._style(fill, stroke, sw, opacity)))

    def poly(self, pts, fill=None, stroke=OUTLINE, sw=None, opacity=None):
        p = " ".join("%s,%s" % (f(x), f(y)) for x, y in pts)
        self.body.append('<polygon points="%s" %s/>' % (p, self._style(fill, stroke, sw, opacity)))

    def line(self, pts, stroke=OUTLINE, sw=None, opacity=None):
        p = " ".join("%s,%s" % (f(x), f(y)) for x, y in pts)
        self.body.append('<polyline points="%s" %s/>' % (p, self._style(None, stroke, sw, opacity)))

    def shadow(self, cx, cy, rx, ry, opacity=0.28):
        self.ellipse(cx, cy, rx, ry, fill="#000000", stroke=None, opacity=opacity)

    def group(self, transform=None, opacity=None):
        attrs = []
        if transform:
            attrs.append('transform="%s"' % transform)
        if opacity is not None:
            attrs.append('opacity="%s"' % f(opacity))
        self.body.append("<g %s>" % " ".join(attrs))
        return _Group(self)

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'
                '<defs>%s</defs>%s</svg>\n'
                % (f(self.w), f(self.h), f(self.w), f(self.h), "".join(self.defs), "".join(self.body)))

    def save(self, root, rel):
        path = os.path.join(root, rel + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(self.text())
        return path


class _Group:
    def __init__(self, svg):
        self.svg = svg

    def __enter__(self):
        return self.svg

    def __exit__(self, *exc):
        self.svg.body.append("</g>")


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], 1
        else:
            yield s


# --- path helpers ----------------------------------------------------------

def capsule(x1, y1, x2, y2, r):
    """A rounded limb from (x1, y1) to (x2, y2), `r` thick on each side."""
    dx, dy = x2 - x1, y2 - y1
    ln = math.hypot(dx, dy) or 1e-6
    nx, ny = -dy / ln * r, dx / ln * r
    return ("M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s A%s,%s 0 0 1 %s,%s Z" % (
        f(x1 + nx), f(y1 + ny), f(x2 + nx), f(y2 + ny), f(r), f(r), f(x2 - nx), f(y2 - ny),
        f(x1 - nx), f(y1 - ny), f(r), f(r), f(x1 + nx), f(y1 + ny)))


def blob(cx, cy, r, n, jitter, seed, squash=1.0):
    """A round splat with a wobbly edge, closed with smooth curves."""
    import random
    rnd = random.Random(seed)
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = r * (1 + rnd.uniform(-jitter, jitter))
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr * squash))
    return smooth_closed(pts)


def smooth_closed(pts):
    """Closed Catmull-Rom curve through the points, as cubic Béziers."""
    n = len(pts)
    d = "M%s,%s" % (f(pts[0][0]), f(pts[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s,%s %s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + " Z"


def star(cx, cy, r_out, r_in, n, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + 180 * i / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def rounded_star(cx, cy, r_out, r_in, n, rot=-90):
    return smooth_closed(star(cx, cy, r_out, r_in, n, rot))


def zigzag(x1, y1, x2, y2, n, amp, seed):
    import random
    rnd = random.Random(seed)
    pts = [(x1, y1)]
    dx, dy = x2 - x1, y2 - y1
    ln = math.hypot(dx, dy) or 1
    nx, ny = -dy / ln, dx / ln
    for i in range(1, n):
        t = i / n
        o = rnd.uniform(-amp, amp)
        pts.append((x1 + dx * t + nx * o, y1 + dy * t + ny * o))
    pts.append((x2, y2))
    return pts
