"""Pieces of the boxing game's screens: panels, cards, buttons with their keys and gamepad buttons,
switches and the texts of a phone screen held at arm's length (1280x720 reference, landscape)."""
from kit import rt, text, fill_rt

GOLD = (1, 0.84, 0.3, 1)
WHITE = (1, 1, 1, 1)
SOFT = (1, 1, 1, 0.78)
PRIMARY = [0.95, 0.42, 0.12, 1]
SECOND = [0.2, 0.45, 0.85, 1]
QUIET = [0.28, 0.3, 0.38, 1]


def panel(name, comp, children, active=True):
    """A screen filling the canvas, with its panel component."""
    return {"name": name, "active": active, "components": [fill_rt(), comp], "children": children}


def shade(alpha=0.55):
    """Darkens the ring behind a screen; it takes no presses."""
    return {"name": "Shade", "components": [fill_rt(), {"type": "Image", "color": [0.03, 0.04, 0.08, alpha],
                                                         "raycastTarget": False}]}


def card(name, pos, size, children, slide=(0, -60), from_scale=0.92, color=(0.12, 0.13, 0.19, 0.97)):
    """A rounded card that slides and grows into place each time its screen shows."""
    return {"name": name, "components": [
        rt([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], pos, size),
        {"type": "Image", "shape": "roundedBox", "cornerRadius": 26, "color": list(color),
         "outlineColor": [1, 1, 1, 0.12], "outlineWidth": 2, "raycastTarget": False},
        {"type": "MOKADO.ScreenTransition", "offset": list(slide), "fromScale": from_scale, "duration": 0.28}],
        "children": children}


def label(name, s, size, pos, box, color=WHITE, bold=False, anchor=(0.5, 0.5), align="middleCenter"):
    a = list(anchor)
    return {"name": name, "components": [rt(a, a, [0.5, 0.5], pos, box), text(s, size, color, align, bold)]}


def button(name, s, pos, size, target, color=PRIMARY, keys=(), pads=(), anchor=(0.5, 0.5), label_size=34,
           extra=None):
    """A pressable button whose press goes to `target`'s panel (with the click sound); `keys` and
    `pads` press it from the keyboard and any gamepad."""
    a = list(anchor)
    comps = [rt(a, a, [0.5, 0.5], pos, size),
             {"type": "Image", "shape": "roundedBox", "cornerRadius": min(size) * 0.3, "color": color,
              "material": "glossy", "outlineColor": [1, 1, 1, 0.3], "outlineWidth": 2},
             {"type": "Button", "pressedColor": [0.75, 0.75, 0.75, 1], "disabledColor": [0.45, 0.45, 0.45, 0.6],
              "onClick": extra if extra is not None else [{"target": target, "method": "onclickEvent"}]}]
    for k in keys:
        comps.append({"type": "ButtonHotkey", "key": k})
    for p in pads:
        comps.append({"type": "ButtonHotkey", "gamepadButton": p})
    return {"name": name, "components": comps,
            "children": [{"name": "Label", "components": [fill_rt(), text(s, label_size, bold=True)]}]}


def key_hint(s, pos, anchor=(0.5, 0)):
    a = list(anchor)
    return {"name": "KeyLegend", "components": [rt(a, a, [0.5, 0.5], pos, [900, 28]), text(s, 19, (1, 1, 1, 0.6))]}


def switch(name, s, pos, target_path, own_path, on=True):
    """A toggle with a light that shows its state; switching it hands the toggle to the panel."""
    a = [1, 1]
    return {"name": name, "components": [
        rt(a, a, [0.5, 0.5], pos, [170, 64]),
        {"type": "Image", "shape": "roundedBox", "cornerRadius": 20, "color": [0.12, 0.13, 0.19, 0.9],
         "outlineColor": [1, 1, 1, 0.25], "outlineWidth": 2},
        {"type": "Toggle", "isOn": on, "graphic": own_path + "/Light",
         "onValueChanged": [{"target": target_path, "method": "onclickEvent", "object": own_path}]}],
        "children": [
            {"name": "Lamp", "components": [rt([0, 0.5], [0, 0.5], [0.5, 0.5], [34, 0], [30, 30]),
                                            {"type": "Image", "shape": "circle", "color": [0.3, 0.3, 0.33, 1],
                                             "raycastTarget": False}]},
            {"name": "Light", "components": [rt([0, 0.5], [0, 0.5], [0.5, 0.5], [34, 0], [22, 22]),
                                             {"type": "Image", "shape": "circle", "color": [0.35, 0.95, 0.45, 1],
                                              "material": "glossy", "raycastTarget": False}]},
            {"name": "Label", "components": [rt([0, 0], [1, 1], [0.5, 0.5], [22, 0], [-50, 0]),
                                             text(s, 26, bold=True)]}]}
