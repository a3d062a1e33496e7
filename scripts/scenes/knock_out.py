"""The knock-out moment's screen: film bars over the slowed blow and its replay, the replay's label and a
skip that takes a tap anywhere, Enter or any of a pad's buttons (MOKADO.KoMoment drives it)."""
from kit import rt, text, fill_rt
from match_ui import label, WHITE

BAR = [0.0, 0.0, 0.0, 0.92]
RED = (0.95, 0.2, 0.18, 1)
SKIP_KEYS = ["Return", "Space", "Escape"]
SKIP_PADS = ["South", "East", "West", "North", "Start", "Back"]


def knock_out_panel():
    p = "UI/KnockOutPanel"
    skip = {"name": "SkipButton", "components": [
        fill_rt(),
        {"type": "Image", "color": [0, 0, 0, 0]},
        {"type": "Button", "onClick": [{"target": p, "method": "onclickEvent"}]}]
        + [{"type": "ButtonHotkey", "key": k} for k in SKIP_KEYS]
        + [{"type": "ButtonHotkey", "gamepadButton": b} for b in SKIP_PADS]}
    replay = {"name": "Replay", "active": False, "components": [fill_rt()], "children": [
        skip,
        {"name": "Dot", "components": [rt([0, 1], [0, 1], [0.5, 0.5], [56, -44], [22, 22]),
                                       {"type": "Image", "shape": "circle", "color": list(RED), "raycastTarget": False}]},
        label("Tag", "REPLAY", 40, [190, -44], [200, 50], WHITE, True, anchor=(0, 1), align="middleLeft"),
        {"name": "SkipHint", "components": [rt([0.5, 0], [0.5, 0], [0.5, 0.5], [0, 40], [900, 30]),
                                            text("Tap, Enter or a pad button to skip", 22, (1, 1, 1, 0.75))]},
    ]}
    bars = [{"name": name, "components": [rt([0, y], [1, y], [0.5, y], [0, 0], [0, 88]),
                                          {"type": "Image", "color": BAR, "raycastTarget": False}]}
            for name, y in (("TopBar", 1), ("BottomBar", 0))]
    return {"name": "KnockOutPanel",
            "components": [fill_rt(), {"type": "MOKADO.KnockOutPanel"}], "children": bars + [replay]}


def knock_out_driver():
    return {"name": "KnockOut", "components": [{"type": "MOKADO.KoMoment",
                                                "replayOverlay": "UI/KnockOutPanel/Replay"}]}
