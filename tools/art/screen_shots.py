#!/usr/bin/env python3
"""Every screen of tools/screens.txt, in both languages and the three screen
shapes the screen digest covers, at half size in docs/screenshots/screens/
(NAME-LANG-SHAPE.png). The pictures are the screen digest's own (taken with
--keep), so what the docs show is what the digest records.

    tools/art/screen_shots.py [path/to/fortress]

The game must be a release build of this tree; the folder is emptied first,
so a screen dropped from the manifest leaves no stale picture behind.
"""
import concurrent.futures
import glob
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import halve_png  # noqa: E402

OUT = os.path.join(ROOT, "docs", "screenshots", "screens")


def halve(pair):
    source, target = pair
    w, h, bpp, rows = halve_png.read_png(source)
    out = []
    for y in range(0, h - 1, 2):
        r0, r1 = rows[y], rows[y + 1]
        line = bytearray()
        for x in range(0, w - 1, 2):
            i = x * bpp
            j = i + bpp
            for ch in range(3):
                line.append((r0[i + ch] + r0[j + ch] + r1[i + ch] + r1[j + ch] + 2) // 4)
        out.append(line)
    halve_png.write_png(target, w // 2, h // 2, out)
    return target


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "fortress")
    with tempfile.TemporaryDirectory() as keep:
        done = subprocess.run([os.path.join(ROOT, "tools", "screen-digest"), "--keep", keep, game])
        if done.returncode == 2:
            sys.exit("screen_shots: the screen digest could not take every screen")
        pictures = sorted(glob.glob(os.path.join(keep, "*.png")))
        if not pictures:
            sys.exit("screen_shots: no pictures taken")
        os.makedirs(OUT, exist_ok=True)
        for old in glob.glob(os.path.join(OUT, "*.png")):
            os.remove(old)
        jobs = [(p, os.path.join(OUT, os.path.basename(p))) for p in pictures]
        with concurrent.futures.ProcessPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
            written = list(pool.map(halve, jobs))
    print(f"screen_shots: {len(written)} pictures in {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    main()
