#!/usr/bin/env python3
"""Pictures of the sample native ads the desktop stand-in host serves over
loopback (assets/host/ads/): a banner for the full ad and an icon for the mini
ad. PNG, drawn pixel by pixel with the standard library only, so the same
script writes the same bytes.

    python3 tools/art/nativead.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "host", "ads")
INK = (0x2B, 0x1A, 0x12)


def hexc(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    t = min(1.0, max(0.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


class Picture:
    def __init__(self, w, h, colour):
        self.w, self.h = w, h
        self.px = [list(colour) for _ in range(w * h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = list(c)

    def fill(self, inside, colour, box=None, shade=True):
        """Every pixel for which inside(x, y) holds, in the light-from-above gradient."""
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        for y in range(max(0, y0), min(self.h, y1)):
            t = (y - y0) / max(1, y1 - y0)
            c = colour
            if shade:
                c = mix(mix(colour, (255, 255, 255), 0.22), colour, t / 0.45) if t < 0.45 else \
                    mix(colour, mix(colour, (0, 0, 0), 0.22), (t - 0.45) / 0.55)
            for x in range(max(0, x0), min(self.w, x1)):
                if inside(x + 0.5, y + 0.5):
                    self.put(x, y, c)

    def shape(self, inside_grown, inside, colour, box):
        """An outlined shape: the outline is the shape grown by the outline width."""
        self.fill(inside_grown, INK, box, shade=False)
        self.fill(inside, colour, box)

    def png(self, path):
        raw = b"".join(b"\x00" + bytes(v for p in self.px[y * self.w:(y + 1) * self.w] for v in p)
                       for y in range(self.h))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

        data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)) + \
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(data)


def rect(x0, y0, x1, y1, grow=0):
    return lambda x, y: x0 - grow <= x < x1 + grow and y0 - grow <= y < y1 + grow


def circle(cx, cy, r, grow=0):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 < (r + grow) ** 2


def any_of(*fs):
    return lambda x, y: any(f(x, y) for f in fs)


def tower(x0, x1, top, bottom, grow=0):
    """A tower with three merlons on its top."""
    w = x1 - x0
    merlons = [rect(x0 + i * w / 5, top - w / 6, x0 + (i + 1) * w / 5, top, grow) for i in (0, 2, 4)]
    return any_of(rect(x0, top, x1, bottom, grow), *merlons)


def banner():
    p = Picture(640, 320, hexc("#bff4ff"))
    for y in range(320):  # the sky, deeper at the top
        c = mix(hexc("#5fb8f0"), hexc("#bff4ff"), y / 230)
        for x in range(640):
            p.px[y * 640 + x] = list(c)
    p.shape(circle(540, 70, 38, 3), circle(540, 70, 38), hexc("#f7c23a"), (490, 20, 590, 120))
    far = lambda x, y: y > 225 + 22 * math.sin(x / 70.0)
    p.fill(far, hexc("#5f9238"), (0, 190, 640, 320))
    # the castle: two towers and a wall between, a gate and a red banner
    wall, wall_g = rect(210, 160, 430, 270), rect(210, 160, 430, 270, 3)
    left, left_g = tower(160, 230, 110, 270), tower(160, 230, 110, 270, 3)
    right, right_g = tower(410, 480, 110, 270), tower(410, 480, 110, 270, 3)
    p.shape(any_of(wall_g, left_g, right_g), any_of(wall, left, right), hexc("#a9a397"), (150, 80, 490, 275))
    p.shape(rect(290, 200, 350, 270, 3), rect(290, 200, 350, 270), hexc("#8c5a2b"), (285, 195, 355, 275))
    p.shape(rect(193, 40, 197, 100, 2), rect(193, 40, 197, 100), INK, (188, 35, 202, 105))
    flag = lambda x, y: 197 <= x < 245 and 44 + (x - 197) * 0.25 <= y < 72 - (x - 197) * 0.25
    flag_g = lambda x, y: 195 <= x < 248 and 41 + (x - 197) * 0.25 <= y < 75 - (x - 197) * 0.25
    p.shape(flag_g, flag, hexc("#e23b2e"), (190, 36, 252, 80))
    near = lambda x, y: y > 275 + 14 * math.sin(x / 45.0 + 1.3)
    p.fill(near, hexc("#7fb24a"), (0, 255, 640, 320))
    return p


def icon():
    p = Picture(128, 128, hexc("#3b8fd4"))
    p.fill(lambda x, y: True, hexc("#3b8fd4"))
    shield = lambda g: (lambda x, y: (abs(x - 64) < 36 + g and 22 - g <= y < 70) or
                        (y >= 70 and abs(x - 64) < (36 + g) * (1 - (y - 70) / (42.0 + 1.4 * g))))
    p.shape(shield(3), shield(0), hexc("#f7c23a"), (20, 14, 108, 118))
    p.shape(tower(46, 82, 46, 96, 2), tower(46, 82, 46, 96), hexc("#a9a397"), (40, 34, 88, 100))
    p.shape(rect(58, 74, 70, 96, 2), rect(58, 74, 70, 96), hexc("#8c5a2b"), (54, 70, 74, 98))
    return p


def main():
    os.makedirs(OUT, exist_ok=True)
    banner().png(os.path.join(OUT, "banner.png"))
    icon().png(os.path.join(OUT, "icon.png"))


if __name__ == "__main__":
    main()
