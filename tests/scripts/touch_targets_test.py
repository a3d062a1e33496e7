"""Every control of the boxing game's screens is big enough for a finger on a phone and none covers
another: the scene's rectangles worked out as the canvas lays them out, seen at a phone's viewport,
with the fight pads where they dock in the bars beside the picture."""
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
FIGHT_PADS = {"Jump", "HopLeft", "HopRight", "Crouch", "Punch", "Kick", "Knee"}


def css_per_unit(viewport, insets=(0, 0, 0, 0)):
    """CSS px per canvas unit of the picture fitted in the viewport's safe area (insets: left, top,
    right, bottom)."""
    return min((viewport[0] - insets[0] - insets[2]) / CANVAS[0], (viewport[1] - insets[1] - insets[3]) / CANVAS[1])


def room_beside(viewport, insets=(0, 0, 0, 0)):
    """The canvas units (left, right) between the picture and the safe area's sides."""
    scale = css_per_unit(viewport, insets)
    bar = (viewport[0] - insets[0] - insets[2] - CANVAS[0] * scale) / 2 / scale
    return (bar, bar)


# A phone without a notch, the same with one (47 px a side, 21 below), a 16:9 screen and a very wide one.
LAYOUTS = {"phone": (PHONE, (0, 0, 0, 0)), "phone with a notch": (PHONE, (47, 0, 47, 21)),
           "16:9": ((1280, 720), (0, 0, 0, 0)), "very wide": ((2400, 540), (0, 0, 0, 0))}


def component(node, kind):
    return next((c for c in node.get("components", []) if c["type"] == kind), None)


def docked(rect, rt, room):
    """`rect` as the canvas docks it beside the picture, given the room (left, right) there; None when
    it does not dock."""
    side = rt.get("dock", "none")
    if side == "none":
        return None
    r = room[0] if side == "left" else room[1]
    if not r > 0 or r < rt.get("dockMinRoom", 0):
        return None
    w = rect[2] - rect[0]
    inward = max(r / 2, w / 2)
    cx = inward - r if side == "left" else CANVAS[0] + r - inward
    dy = rt.get("dockedY", 0) - rt["anchoredPosition"][1]
    return (cx - w / 2, rect[1] + dy, cx + w / 2, rect[3] + dy)


def child_rect(parent, rt, room=(0, 0)):
    """The rectangle (x0, y0, x1, y1) of a RectTransform inside its parent's, y up; docked beside the
    picture when it docks and `room` (left, right) lets it."""
    px0, py0, px1, py1 = parent
    pw, ph = px1 - px0, py1 - py0
    amin, amax, pivot = rt["anchorMin"], rt["anchorMax"], rt["pivot"]
    lo = (px0 + pw * amin[0], py0 + ph * amin[1])
    span = (pw * (amax[0] - amin[0]), ph * (amax[1] - amin[1]))
    w, h = span[0] + rt["sizeDelta"][0], span[1] + rt["sizeDelta"][1]
    x = lo[0] + span[0] * pivot[0] + rt["anchoredPosition"][0]
    y = lo[1] + span[1] * pivot[1] + rt["anchoredPosition"][1]
    rect = (x - pivot[0] * w, y - pivot[1] * h, x + (1 - pivot[0]) * w, y + (1 - pivot[1]) * h)
    return docked(rect, rt, room) or rect


def controls(node, rect, active, path, out, room=(0, 0)):
    """(path, rect, active) of every pressable object under `node`."""
    rt = component(node, "RectTransform")
    if rt is not None:
        rect = child_rect(rect, rt, room)
    active = active and node.get("active", True)
    path = path + "/" + node["name"]
    if any(c["type"] in PRESSABLE for c in node.get("components", [])):
        out.append((path, rect, active))
    for child in node.get("children", []):
        controls(child, rect, active, path, out, room)
    return out


def screens(room=(0, 0)):
    """The canvas's screens, each with its controls, laid out with `room` (left, right) beside the
    picture."""
    ui = next(o for o in resolve(boxing.scene())["objects"] if o["name"] == "UI")
    whole = (0, 0) + CANVAS
    return {s["name"]: controls(s, whole, True, "UI", [], room) for s in ui["children"]}


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class TouchTargetTest(unittest.TestCase):
    def test_every_control_takes_a_finger_on_a_phone(self):
        for layout in ("phone", "phone with a notch"):
            viewport, insets = LAYOUTS[layout]
            scale = css_per_unit(viewport, insets)
            found = 0
            for screen, items in screens(room_beside(viewport, insets)).items():
                for path, (x0, y0, x1, y1), _ in items:
                    found += 1
                    with self.subTest(layout=layout, control=path):
                        self.assertGreaterEqual(min(x1 - x0, y1 - y0) * scale, FINGER, "%s is %.0f x %.0f CSS px" % (
                            path, (x1 - x0) * scale, (y1 - y0) * scale))
            self.assertGreater(found, 30)  # the walk found the menus' and the fight's controls

    def test_no_two_controls_of_a_screen_overlap(self):
        for layout, (viewport, insets) in LAYOUTS.items():
            for screen, items in screens(room_beside(viewport, insets)).items():
                shown = [(p, r) for p, r, active in items if active]
                for i, (pa, ra) in enumerate(shown):
                    for pb, rb in shown[i + 1:]:
                        with self.subTest(layout=layout, screen=screen, a=pa, b=pb):
                            self.assertFalse(overlap(ra, rb), "%s covers %s" % (pa, pb))

    def test_the_fight_pads_dock_in_the_bars_clear_of_the_notch(self):
        for layout, (viewport, insets) in LAYOUTS.items():
            room = room_beside(viewport, insets)
            pads = {p.rsplit("/", 1)[1]: r for p, r, _ in screens(room)["InGamePanel"]
                    if p.rsplit("/", 1)[1] in FIGHT_PADS}
            self.assertEqual(set(pads), FIGHT_PADS)
            home = {p.rsplit("/", 1)[1]: r for p, r, _ in screens()["InGamePanel"] if p.rsplit("/", 1)[1] in FIGHT_PADS}
            for name, (x0, y0, x1, y1) in pads.items():
                with self.subTest(layout=layout, pad=name):
                    # Inside the safe area, and over the picture only by what the bar lacks.
                    self.assertGreaterEqual(x0, -room[0] - 1e-6)
                    self.assertLessEqual(x1, CANVAS[0] + room[1] + 1e-6)
                    self.assertGreaterEqual(y0, 0)
                    self.assertLessEqual(y1, CANVAS[1])
                    inside = min(x1, CANVAS[0]) - max(x0, 0)
                    if room[0] == 0:
                        self.assertEqual((x0, y0, x1, y1), home[name], "a 16:9 screen keeps the pads in place")
                    else:
                        self.assertAlmostEqual(max(inside, 0), max(x1 - x0 - room[0], 0), places=6)

    def test_the_measure_matches_a_phone(self):
        # 390 CSS px high hold the 720 units: a finger is 81 units; the picture leaves 75 px bars.
        self.assertAlmostEqual(FINGER / css_per_unit(PHONE), 81.2, places=1)
        self.assertAlmostEqual((PHONE[0] - CANVAS[0] * css_per_unit(PHONE)) / 2, 75.3, places=1)
        self.assertEqual(child_rect((0, 0, 1280, 720), {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                        "anchoredPosition": [-110, -110], "sizeDelta": [170, 64]}),
                         (1085, 578, 1255, 642))


if __name__ == "__main__":
    unittest.main()
