#!/usr/bin/env python3
"""The big picture of the desktop stand-in host's sample native ad
(assets/host/ads/banner.png, 640 x 320): the keep's right tower under the
mountains, drawn by the game itself from its own sprites. The game photographs
its start screen headless at twice the design size; this keeps the part right
of the title's words and above the loading bar (no text or bar is in it) and
scales it down, each output pixel the average of the screen pixels it covers.
A headless run draws the same pixels every time, so the file comes out the
same.

    python3 tools/art/sample_ad_banner.py [path/to/fortress]

(the release game, build/release/fortress, when no path is given)
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "host", "ads", "banner.png")
SCREEN = (2880, 1440)   # the 1440 x 720 design screen, twice
CROP = (1840, 400, 1040, 520)  # x, y, width, height in screen pixels
WIDTH, HEIGHT = 640, 320


def shoot(game, path):
    subprocess.run([game, "--headless", "--startup", "--seed", "1", "--lang", "en",
                    "--screen", "%dx%d" % SCREEN, "--seconds", "0.4", "--at", "0.3", "--screenshot", path],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def read_pam(path):
    data = open(path, "rb").read()
    end = data.index(b"ENDHDR\n") + len(b"ENDHDR\n")
    header = dict(line.split(" ", 1) for line in data[:end].decode().splitlines()[1:-1])
    return int(header["WIDTH"]), int(header["HEIGHT"]), data[end:]


def write_png(path, w, h, rgba):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "fortress")
    with tempfile.TemporaryDirectory() as tmp:
        shot = os.path.join(tmp, "field.pam")
        shoot(game, shot)
        w, h, px = read_pam(shot)
    cx, cy, cw, ch = CROP
    if (w, h) != SCREEN or cx + cw > w or cy + ch > h:
        raise SystemExit("the screenshot is %d x %d, not the %d x %d this crop expects" % (w, h, *SCREEN))
    out = bytearray(WIDTH * HEIGHT * 4)
    fx, fy = cw / WIDTH, ch / HEIGHT

    def spans(o, f):
        """The source pixels output pixel o covers, with how much of each."""
        a, b = o * f, (o + 1) * f
        return [(i, min(b, i + 1) - max(a, i)) for i in range(int(a), math.ceil(b)) if min(b, i + 1) - max(a, i) > 1e-9]

    cols = [spans(x, fx) for x in range(WIDTH)]
    for y in range(HEIGHT):
        rows = spans(y, fy)
        for x in range(WIDTH):
            acc = [0.0, 0.0, 0.0]
            area = 0.0
            for sy, wy in rows:
                base = (cy + sy) * w
                for sx, wx in cols[x]:
                    k = wy * wx
                    at = (base + cx + sx) * 4
                    acc[0] += px[at] * k
                    acc[1] += px[at + 1] * k
                    acc[2] += px[at + 2] * k
                    area += k
            o = (y * WIDTH + x) * 4
            out[o:o + 4] = bytes([int(acc[0] / area + 0.5), int(acc[1] / area + 0.5), int(acc[2] / area + 0.5), 255])
    write_png(OUT, WIDTH, HEIGHT, out)
    print("wrote", os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
