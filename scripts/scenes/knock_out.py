"""The knock-out moment's screen: film bars over the slowed blow and its replay, the replay's label and a
skip that takes a tap anywhere, Enter or any of a pad's buttons (MOKADO.KoMoment drives it)."""
from kit import Ref
from ui import WHITE, at, bind, fill_rt, finish_panel, image, label, panel, rt, text, tint

BAR = [0.0, 0.0, 0.0, 0.92]
RED = [0.95, 0.2, 0.18, 1]
SKIP_KEYS = ["Return", "Space", "Escape"]
SKIP_PADS = ["South", "East", "West", "North", "Start", "Back"]


class KnockOut:
    """The screen "KnockOutPanel" and the moment's driver, which points at the screen's replay overlay."""

    def __init__(self):
        p = panel("KnockOutPanel")
        skip = {"name": "SkipButton", "components": [
            fill_rt(), image([0, 0, 0, 0]), {"type": "Button", "onClick": [bind(p, "onclickEvent")]}]
            + [{"type": "ButtonHotkey", "key": k} for k in SKIP_KEYS]
            + [{"type": "ButtonHotkey", "gamepadButton": b} for b in SKIP_PADS]}
        replay = {"name": "Replay", "active": False, "components": [fill_rt()], "children": [
            skip,
            {"name": "Dot", "components": [at([0, 1], [56, -44], [22, 22]), image(RED, "circle", raycast=False)]},
            label("Tag", "REPLAY", 40, [190, -44], [200, 50], WHITE, True, anchor=(0, 1), align="middleLeft"),
            {"name": "SkipHint", "components": [at([0.5, 0], [0, 40], [900, 30]),
                                                text("Tap, Enter or a pad button to skip", 22, tint(WHITE, 0.75))]},
        ]}
        bars = [{"name": name, "components": [rt([0, y], [1, y], [0.5, y], [0, 0], [0, 88]),
                                              image(BAR, raycast=False)]}
                for name, y in (("TopBar", 1), ("BottomBar", 0))]
        self.panel = finish_panel(p, {"type": "MOKADO.KnockOutPanel"}, bars + [replay])
        self.driver = {"name": "KnockOut", "components": [{"type": "MOKADO.KoMoment", "replayOverlay": Ref(replay)}]}
