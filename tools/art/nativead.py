#!/usr/bin/env python3
"""The icon of the sample mini ad the desktop stand-in host serves over
loopback (assets/host/ads/icon.png). PNG, drawn pixel by pixel with the
standard library only, so the same script writes the same bytes. (The full
ad's picture, banner.png, is the game's own art: tools/art/sample_ad_banner.py.)

    python3 tools/art/nativead.py
"""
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


def any_of(*fs):
    return lambda x, y: any(f(x, y) for f in fs)


def tower(x0, x1, top, bottom, grow=0):
    """A tower with three merlons on its top."""
    w = x1 - x0
    merlons = [rect(x0 + i * w / 5, top - w / 6, x0 + (i + 1) * w / 5, top, grow) for i in (0, 2, 4)]
    return any_of(rect(x0, top, x1, bottom, grow), *merlons)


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
    icon().png(os.path.join(OUT, "icon.png"))


if __name__ == "__main__":
    main()
