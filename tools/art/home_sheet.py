#!/usr/bin/env python3
"""Draws the contact sheet of the home page's and the level map's pictures,
docs/screenshots/home-art-sheet.png (640 x 640, half size as the other
screenshots), through the game's own rasteriser:

    python3 tools/art/home_sheet.py [ART_PREVIEW] [OUT.png]

ART_PREVIEW defaults to build-art/tools/art/preview/art_preview (see docs/art.md).
The sheet shows the home backdrop and the three map pages with the trail and
a few level buttons laid over them at their stops, then every other picture in
a cell of its own. The composed picture is written for the preview's run only
and removed afterwards, so it never ships with the game.
"""
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import home_map  # noqa: E402
from svgkit import Svg, f  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SIZE = 1280


class Sheet:
    def __init__(self):
        self.svg = Svg(SIZE, SIZE, ui=SIZE)
        self.n = 0

    def put(self, picture, x, y, w, h):
        """Lays `picture` (an Svg) into the box, its gradients renamed apart."""
        self.n += 1
        prefix = "p%d_" % self.n
        self.svg.defs.append("".join(picture.defs).replace('id="', 'id="' + prefix))
        body = "".join(picture.body).replace("url(#", "url(#" + prefix)
        self.svg.add('<g transform="translate(%s,%s) scale(%s,%s)">%s</g>' % (
            f(x), f(y), f(w / picture.w), f(h / picture.h), body))

    def fit(self, picture, x, y, cell):
        k = (cell - 10) / max(picture.w, picture.h)
        w, h = picture.w * k, picture.h * k
        self.put(picture, x + (cell - w) / 2, y + (cell - h) / 2, w, h)


def map_with_buttons(sheet, n, x, y, w):
    """A map page with the trail and its stops filled: passed levels with stars,
    the next one open, the rest locked."""
    k = w / home_map.W
    sheet.put(home_map.map_page(n), x, y, w, w / 2)
    sheet.put(home_map.trail(), x, y, w, w / 2)
    passed = {1: 10, 2: 4, 3: 0}[n]
    for i, (sx, sy) in enumerate(home_map.STOPS):
        state = "passed" if i < passed else "open" if i == passed else "locked"
        bx, by = x + sx * k, y + sy * k
        sheet.put(home_map.level_button(state), bx - 70 * k, by - 70 * k, 140 * k, 140 * k)
        if i == 9:
            sheet.put(home_map.boss_badge(), bx + 22 * k, by - 74 * k, 52 * k, 52 * k)
        if i < passed:
            sheet.put(home_map.star_plate(), bx - 75 * k, by + 48 * k, 150 * k, 56 * k)
            for j, px in enumerate((35, 75, 115)):
                star = home_map.star_icon(j < 3 - i % 3)
                sheet.put(star, bx + (px - 95) * k, by + (52 if j == 1 else 56) * k, 40 * k, 40 * k)


def compose():
    sheet = Sheet()
    s = sheet.svg
    bg = "#7d9c5a"
    s.rect(0, 0, SIZE, SIZE, fill=bg, stroke=None)
    # the full-screen pictures, 2 x 2 with wide gaps: a picture's edge scenery
    # runs past its view box (the game's rasteriser cuts it there), so the mats
    # drawn over the gaps afterwards give each a clean edge
    m, gap = 8, 64
    w = (SIZE - 2 * m - gap) / 2
    h = w / 2
    x2, y2 = m + w + gap, m + h + gap
    sheet.put(home_map.home_backdrop(), m, m, w, h)
    map_with_buttons(sheet, 1, x2, m, w)
    map_with_buttons(sheet, 2, m, y2, w)
    map_with_buttons(sheet, 3, x2, y2, w)
    bottom = y2 + h
    for (x, y, mw, mh) in ((0, 0, SIZE, m), (0, 0, m, bottom), (SIZE - m, 0, m, bottom), (m + w, 0, gap, bottom),
                           (0, m + h, SIZE, gap), (0, bottom, SIZE, SIZE - bottom)):
        s.rect(x, y, mw, mh, fill=bg, stroke=None)
    pieces = [home_map.logo_plate(), home_map.counter_pill("coin"), home_map.counter_pill("brawn"),
              home_map.play_button()]
    pieces += [home_map.home_button(name) for name in home_map.HOME_BUTTONS]
    pieces += [home_map.dialog_frame(), home_map.close_button(), home_map.free_button(), home_map.no_button(),
               home_map.video_icon()]
    pieces += [home_map.level_button(st) for st in ("locked", "open", "passed")]
    pieces += [home_map.boss_badge(), home_map.star_icon(True), home_map.star_icon(False), home_map.star_plate(),
               home_map.page_arrow("left"), home_map.page_arrow("right"), home_map.page_plate(),
               home_map.back_button()]
    cols = 8
    cell = min((SIZE - 2 * m) / cols, (SIZE - bottom - 12) / 4)
    left = (SIZE - cols * cell) / 2
    for i, p in enumerate(pieces):
        cx, cy = left + (i % cols) * cell, bottom + 12 + (i // cols) * cell
        if (i // cols + i % cols) % 2 == 0:
            s.rect(cx, cy, cell, cell, fill="#000000", stroke=None, opacity=0.08)
        sheet.fit(p, cx, cy, cell)
    return s


def main():
    tool = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-art", "tools", "art", "preview",
                                                              "art_preview")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs", "screenshots", "home-art-sheet.png")
    folder = os.path.join(ROOT, "assets", "sprites", "_contact_sheet")
    full = os.path.join(folder, "full.png")
    try:
        compose().save(os.path.join(ROOT, "assets"), "sprites/_contact_sheet/sheet")
        subprocess.run([tool, "sheet", full, "_contact_sheet", str(SIZE)], check=True)
        # kept at half size, as the other screenshots
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "art", "halve_png.py"), full,
                        os.path.abspath(out)], check=True)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("wrote", out)


if __name__ == "__main__":
    main()
