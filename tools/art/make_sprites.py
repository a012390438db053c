#!/usr/bin/env python3
"""Writes every sprite of the game under assets/sprites/ (SVG).

    python3 tools/art/make_sprites.py

Deterministic: the same script always writes the same files. Style rules are
in docs/art.md.
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import home_map  # noqa: E402
import units  # noqa: E402
import world  # noqa: E402
import hud  # noqa: E402
import home  # noqa: E402
import draw  # noqa: E402
import daily  # noqa: E402
import shop  # noqa: E402
import skins  # noqa: E402


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    root = os.path.normpath(root)
    written = []
    for module in (units, world, hud, home, draw, shop):
        written += module.build(root)
    written += home_map.build(root)  # the home page and the level map
    written += daily.build(root)  # the sign-in calendar and the lucky-bag rain
    written += skins.build(root)  # the cosmetic items and their shops
    print("%d sprites written under %s" % (len(written), os.path.join(root, "sprites")))


if __name__ == "__main__":
    main()
