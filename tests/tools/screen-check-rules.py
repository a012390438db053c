#!/usr/bin/env python3
"""The rules of tools/screen-check on small made-up scene dumps: each case is a
screen with one fault (or one look-alike that is no fault), and the findings
the check must give for it."""
import importlib.machinery
import importlib.util
import json
import os
import sys
import tempfile
import unittest

ROOT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
loader = importlib.machinery.SourceFileLoader("screen_check", os.path.join(ROOT, "tools", "screen-check"))
spec = importlib.util.spec_from_loader("screen_check", loader)
check = importlib.util.module_from_spec(spec)
loader.exec_module(check)

_ids = iter(range(1, 1 << 30))


def el(name, rect, *children, **facts):
    """One element of a dump: seen and active unless told."""
    node = {"name": name, "active": facts.pop("active", True), "rect": list(rect), "id": facts.pop("id", next(_ids)),
            "seen": facts.pop("seen", True)}
    node.update(facts)
    if children:
        node["children"] = list(children)
    return node


def button(name, rect, *children, reach=9, **facts):
    return el(name, rect, *children, touch="button", reach=reach, **facts)


def label(name, rect, text, text_rect=None, **facts):
    return el(name, rect, text=text, textRect=list(text_rect or rect), fontSize=24, **facts)


def board(name, rect, *children):
    return el(name, rect, *children, sprite="sprites/home/dialog", opacity=1)


def screen(*children):
    return el("Canvas", (0, 0, 1280, 720), *children, seen=False, drawOrder=0)


def elements(top, camera=True):
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        doc = {"objects": [top]}
        if camera:
            doc["camera"] = {"position": [0, 0], "orthographicSize": 5, "aspect": 1.78}
        json.dump(doc, f)
    try:
        return check.load(f.name)
    finally:
        os.remove(f.name)


def rules(top):
    return sorted((rule, paths) for rule, paths, _ in check.look(elements(top)))


class SettledScreen(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("a reachable button half off the screen",
             screen(button("Go", (1230, 300, 100, 60))),
             [("outside-screen", "Canvas/Go")]),
            ("a panel slid off the screen cannot be touched, so it is no fault",
             screen(button("Go", (-160, 300, 96, 96), reach=0)),
             []),
            ("a dialog's button hanging below its board",
             screen(el("Dialog", (0, 0, 1280, 720), board("Form", (400, 180, 480, 360)),
                       button("Yes", (650, 520, 220, 84)), seen=False)),
             [("outside-frame", "Canvas/Dialog/Yes Canvas/Dialog/Form")]),
            ("a button inside its board, and a close button on the board's corner",
             screen(board("Form", (400, 180, 480, 360), button("Yes", (650, 420, 220, 84)),
                          button("Close", (838, 138, 84, 84)))),
             []),
            ("a close button away from its board's corner",
             screen(board("Form", (400, 180, 480, 360), button("Close", (900, 100, 84, 84)))),
             [("outside-frame", "Canvas/Form/Close Canvas/Form")]),
            ("two buttons overlapping",
             screen(button("A", (100, 100, 200, 80)), button("B", (250, 120, 200, 80))),
             [("controls-overlap", "Canvas/A Canvas/B")]),
            ("two buttons of a row edge to edge, and two with a gap",
             screen(button("Home", (380, 500, 260, 88)), button("Next", (640, 500, 260, 88)),
                    button("Sound", (100, 100, 60, 60)), button("Music", (164, 100, 60, 60))),
             [("controls-touch", "Canvas/Home Canvas/Next")]),
            ("buttons under a dialog's dim are out of reach",
             screen(button("A", (100, 100, 200, 80), reach=0), button("B", (250, 120, 200, 80))),
             []),
            ("buttons on the battlefield's touch area, and a button inside a button",
             screen(el("Field", (0, 0, 1280, 500), touch="press", reach=9),
                    button("A", (100, 100, 200, 80), button("Inner", (110, 110, 50, 50)))),
             []),
            ("two texts on one another",
             screen(label("Title", (400, 100, 480, 60), "Victory"), label("Level", (600, 110, 200, 40), "LV3")),
             [("labels-overlap", "Canvas/Title Canvas/Level")]),
            ("boxes that overlap while their texts do not",
             screen(label("Title", (400, 100, 480, 60), "Victory", (560, 110, 160, 40)),
                    label("Level", (700, 110, 200, 40), "LV3", (760, 115, 80, 30))),
             []),
            ("a dialog's board drawn over the text of the page under it",
             screen(label("Title", (400, 100, 480, 60), "Fortress"), board("Form", (380, 80, 520, 400)),
                    label("Prize", (500, 110, 280, 40), "+500")),
             []),
            ("a dim lets the page's text show through",
             screen(label("Title", (400, 100, 480, 60), "Fortress"),
                    el("Dim", (0, 0, 1280, 720), opacity=0.6), label("Prize", (500, 110, 280, 40), "+500")),
             [("labels-overlap", "Canvas/Title Canvas/Prize")]),
            ("a text wider than its box",
             screen(label("Caption", (500, 300, 100, 40), "Collect all", (470, 305, 160, 30))),
             [("text-clipped", "Canvas/Caption")]),
            ("a text reaching out of its scroll window, and one scrolled out whole",
             screen(el("View", (100, 100, 400, 200), label("Half", (100, 280, 200, 40), "Day 7", clip=[100, 100, 400, 200]),
                       label("Gone", (100, 400, 200, 40), "Day 8", clip=[100, 100, 400, 200]), mask=True, seen=False)),
             [("text-clipped", "Canvas/View/Half")]),
            ("texts of a hidden group are not on the screen",
             screen(el("Hint", (0, 0, 100, 100), label("A", (10, 10, 80, 30), "one"), label("B", (10, 10, 80, 30), "two"),
                       active=False, seen=False)),
             []),
        ]
        for what, top, expected in cases:
            with self.subTest(what):
                self.assertEqual(rules(top), sorted(expected))


class BareScreen(unittest.TestCase):
    def test_a_screen_without_a_world_needs_a_picture_everywhere(self):
        narrow = screen(el("Backdrop", (60, 0, 1160, 720), sprite="sprites/home/backdrop", opacity=1))
        found = check.look(elements(narrow, camera=False))
        self.assertEqual([(r, w) for r, _, w in found],
                         [("bare-screen", "nothing is drawn in [0,0 60x720] and [1220,0 60x720]")])
        wide = screen(el("Backdrop", (-80, 0, 1440, 720), sprite="sprites/home/backdrop", opacity=1))
        self.assertEqual(check.look(elements(wide, camera=False)), [])
        # Over a battlefield the world fills what the interface leaves.
        self.assertEqual(check.look(elements(narrow)), [])


class FirstFrames(unittest.TestCase):
    def frames(self, before, early, settled):
        return sorted(path for _, path, _ in check.first_frames(
            before and elements(before), [elements(e) for e in early], elements(settled)))

    def test_cases(self):
        popup_early = screen(el("Popup", (400, 200, 480, 300), id=7))
        popup_late = screen(el("Popup", (400, 200, 480, 300), id=7, seen=False))
        cases = [
            ("a popup of a new template shows for a frame, then hides", None, [popup_early], popup_late,
             ["Canvas/Popup"]),
            ("the same popup hidden by the player's action was on screen before", screen(el("Popup", (400, 200, 480, 300), id=7)),
             [popup_early], popup_late, []),
            ("a piece that stays", None, [popup_early], popup_early, []),
            ("a piece that is gone with its whole template (a loading screen)", None, [popup_early], screen(), []),
        ]
        for what, before, early, settled, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.frames(before, early, settled), expected)

    def test_a_piece_the_document_marks_as_entering_may_leave(self):
        saved = check.ENTERING
        check.ENTERING = [("WinPanel", "Content/Burst")]
        try:
            early = screen(el("WinPanel", (0, 0, 1280, 720), el("Content", (0, 0, 1280, 720),
                              el("Burst", (500, 200, 280, 280), id=11), seen=False), seen=False))
            late = screen(el("WinPanel", (0, 0, 1280, 720), el("Content", (0, 0, 1280, 720),
                             el("Burst", (500, 200, 280, 280), id=11, seen=False), seen=False), seen=False))
            self.assertEqual(self.frames(None, [early], late), [])
        finally:
            check.ENTERING = saved


class Plan(unittest.TestCase):
    def test_the_script_dumps_the_first_frames_before_and_after_the_last_action(self):
        options, script, groups = check.plan(("s", ["--level", "3"], [], [], ["at 3 tap Bar/Pause", "wait 1", "shot"]),
                                             "/w", "s-en-1280x720")
        lines = script.splitlines()
        self.assertEqual(options, ["--level", "3"])
        self.assertEqual(lines[0], "at 0.0000 dump /w/s-en-1280x720-start0.json")
        self.assertIn("at 0.5000 dump /w/s-en-1280x720-start-settled.json", lines)
        at = lines.index("at 3.0000 tap Bar/Pause")
        self.assertEqual(lines[at - 1], "at 2.9800 dump /w/s-en-1280x720-before.json")
        self.assertEqual(lines[at + 1], "at 3.0000 dump /w/s-en-1280x720-after0.json")
        self.assertEqual(lines[-2:], ["at 4.0000 dump /w/s-en-1280x720-settled.json", "quit"])
        self.assertEqual(len(groups), 2)
        self.assertEqual(groups[1][0], "/w/s-en-1280x720-before.json")


if __name__ == "__main__":
    unittest.main(verbosity=1)
