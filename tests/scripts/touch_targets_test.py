"""Every control of the boxing game's screens is big enough for a finger on a phone and none covers
another: the scene's rectangles worked out as the canvas lays them out, seen at a phone's viewport."""
import os
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "scripts", "scenes"))

import boxing  # noqa: E402
from kit import resolve  # noqa: E402

CANVAS = (1280, 720)
# A phone held landscape, in CSS pixels; the page letterboxes the 16:9 canvas into it.
PHONE = (844, 390)
FINGER = 44  # CSS pixels, both ways
PRESSABLE = {"Button", "Toggle", "MOKADO.FightButton", "MOKADO.PadButton"}


def css_per_unit(viewport):
    return min(viewport[0] / CANVAS[0], viewport[1] / CANVAS[1])


def component(node, kind):
    return next((c for c in node.get("components", []) if c["type"] == kind), None)


def child_rect(parent, rt):
    """The rectangle (x0, y0, x1, y1) of a RectTransform inside its parent's, y up."""
    px0, py0, px1, py1 = parent
    pw, ph = px1 - px0, py1 - py0
    amin, amax, pivot = rt["anchorMin"], rt["anchorMax"], rt["pivot"]
    lo = (px0 + pw * amin[0], py0 + ph * amin[1])
    span = (pw * (amax[0] - amin[0]), ph * (amax[1] - amin[1]))
    w, h = span[0] + rt["sizeDelta"][0], span[1] + rt["sizeDelta"][1]
    x = lo[0] + span[0] * pivot[0] + rt["anchoredPosition"][0]
    y = lo[1] + span[1] * pivot[1] + rt["anchoredPosition"][1]
    return (x - pivot[0] * w, y - pivot[1] * h, x + (1 - pivot[0]) * w, y + (1 - pivot[1]) * h)


def controls(node, rect, active, path, out):
    """(path, rect, active) of every pressable object under `node`."""
    rt = component(node, "RectTransform")
    if rt is not None:
        rect = child_rect(rect, rt)
    active = active and node.get("active", True)
    path = path + "/" + node["name"]
    if any(c["type"] in PRESSABLE for c in node.get("components", [])):
        out.append((path, rect, active))
    for child in node.get("children", []):
        controls(child, rect, active, path, out)
    return out


def screens():
    """The canvas's screens, each with its controls."""
    ui = next(o for o in resolve(boxing.scene())["objects"] if o["name"] == "UI")
    whole = (0, 0) + CANVAS
    return {s["name"]: controls(s, whole, True, "UI", []) for s in ui["children"]}


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class TouchTargetTest(unittest.TestCase):
    def test_every_control_takes_a_finger_on_a_phone(self):
        scale = css_per_unit(PHONE)
        found = 0
        for screen, items in screens().items():
            for path, (x0, y0, x1, y1), _ in items:
                found += 1
                with self.subTest(path):
                    self.assertGreaterEqual(min(x1 - x0, y1 - y0) * scale, FINGER,
                                            "%s is %.0f x %.0f CSS px" % (path, (x1 - x0) * scale, (y1 - y0) * scale))
        self.assertGreater(found, 30)  # the walk found the menus' and the fight's controls

    def test_no_two_controls_of_a_screen_overlap(self):
        for screen, items in screens().items():
            shown = [(p, r) for p, r, active in items if active]
            for i, (pa, ra) in enumerate(shown):
                for pb, rb in shown[i + 1:]:
                    with self.subTest(screen=screen, a=pa, b=pb):
                        self.assertFalse(overlap(ra, rb), "%s covers %s" % (pa, pb))

    def test_the_measure_matches_a_phone(self):
        # 390 CSS px high hold the 720 units: a finger is 81 units; the picture leaves 75 px bars.
        self.assertAlmostEqual(FINGER / css_per_unit(PHONE), 81.2, places=1)
        self.assertAlmostEqual((PHONE[0] - CANVAS[0] * css_per_unit(PHONE)) / 2, 75.3, places=1)
        self.assertEqual(child_rect((0, 0, 1280, 720), {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                        "anchoredPosition": [-110, -110], "sizeDelta": [170, 64]}),
                         (1085, 578, 1255, 642))


if __name__ == "__main__":
    unittest.main()
