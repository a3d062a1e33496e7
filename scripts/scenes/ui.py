"""The UI kit of the generated scenes: one palette, rectangles and texts, one button builder (with the
looks of a menu button, a picker button, a swatch and a fight pad), switches, panels, cards and one
health bar, for a 1280x720 landscape canvas. Every reference a piece holds is a `Ref` to the built
object (kit.py), never a typed path."""
from kit import Ref

# --- The palette ----------------------------------------------------------------------------------
WHITE = (1, 1, 1, 1)
SOFT = (1, 1, 1, 0.78)
GOLD = (1, 0.84, 0.3, 1)
PRIMARY = [0.95, 0.42, 0.12, 1]
SECOND = [0.2, 0.45, 0.85, 1]
QUIET = [0.28, 0.3, 0.38, 1]
DONE = [0.15, 0.62, 0.32, 1]
RESET = [0.35, 0.38, 0.48, 1]
WEAPON = [0.62, 0.32, 0.85, 1]
PANEL_BG = [0.07, 0.08, 0.12, 0.93]
CARD_BG = [0.14, 0.16, 0.22, 0.97]
EDGE = [1, 1, 1, 0.18]
# The fight pads: the movement cross, then each strike's own colour.
MOVE = [0.18, 0.38, 0.8, 0.8]
PUNCH = [0.9, 0.25, 0.2, 0.85]
KICK = [0.95, 0.55, 0.12, 0.85]
KNEE = [0.55, 0.3, 0.85, 0.85]
GUARD = [0.3, 0.6, 0.4, 0.85]
# Health: the left fighter's bar red, the right one's green.
HP_LEFT = [0.95, 0.22, 0.18, 1]
HP_RIGHT = [0.25, 0.82, 0.32, 1]


# The least side of anything pressed, in canvas units: 44 CSS px on a phone held landscape (844 x 390
# CSS px), where the 720 units of the canvas's height are 390 px.
FINGER = 88


def tint(color, alpha):
    """`color` with another alpha."""
    return [color[0], color[1], color[2], alpha]


# --- Rectangles, images, texts --------------------------------------------------------------------

def rt(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


def fill_rt(offset=(0, 0), inset=(0, 0)):
    """Covers the parent; `offset` moves it, a negative `inset` shrinks it."""
    return rt([0, 0], [1, 1], [0.5, 0.5], list(offset), list(inset))


def at(anchor, pos, size, pivot=(0.5, 0.5)):
    """A box of `size` placed at `pos` from one anchor point of the parent."""
    a = list(anchor)
    return rt(a, a, list(pivot), pos, size)


def image(color=None, shape=None, corner=None, material=None, outline=None, raycast=True, fill_origin=None):
    """An Image; `outline` is (colour, width); a shape that takes no presses has `raycast` False."""
    c = {"type": "Image"}
    if shape is not None:
        c["shape"] = shape
    if corner is not None:
        c["cornerRadius"] = corner
    if color is not None:
        c["color"] = list(color)
    if material is not None:
        c["material"] = material
    if outline is not None:
        c["outlineColor"], c["outlineWidth"] = list(outline[0]), outline[1]
    if not raycast:
        c["raycastTarget"] = False
    if fill_origin is not None:
        c["fillOrigin"] = fill_origin
    return c


def text(s, size, color=WHITE, align="middleCenter", bold=False):
    return {"type": "Text", "text": s, "fontSize": size, "color": list(color), "alignment": align, "bold": bold,
            "raycastTarget": False}


def label(name, s, size, pos, box, color=WHITE, bold=False, anchor=(0.5, 0.5), align="middleCenter"):
    return {"name": name, "components": [at(anchor, pos, box), text(s, size, color, align, bold)]}


# Names keys: drawn only while the keyboard or a gamepad is what the player last used.
KEY_HINT = {"type": "KeyHint"}


def key_hint(s, pos, anchor=(0.5, 0), keys=True):
    """The line of keys under a screen; a line for fingers (`keys` False) shows whatever is used."""
    return {"name": "KeyLegend", "components": [at(anchor, pos, [900, 28]), text(s, 19, tint(WHITE, 0.6))]
            + ([dict(KEY_HINT)] if keys else [])}


def finger_hint(s, pos, anchor=(0.5, 0)):
    """The line a touch screen shows in the place of `key_hint`'s, while the last input is a finger."""
    return {"name": "FingerLegend", "components": [at(anchor, pos, [900, 28]), text(s, 19, tint(WHITE, 0.6)),
                                                   dict(KEY_HINT, forFingers=True)]}


# --- Bindings -------------------------------------------------------------------------------------

def bind(target, method, obj=None, arg=None):
    """One entry of a UI event: `method` called on the object `target` (with `obj` or `arg`)."""
    b = {"target": Ref(target), "method": method}
    if arg is not None:
        b["arg"] = arg
    if obj is not None:
        b["object"] = Ref(obj)
    return b


# --- The button -----------------------------------------------------------------------------------

class Look:
    """How a kind of button is drawn and what it answers: `kind` "Button" clicks, the fight pads'
    kinds fire on press (and release)."""

    def __init__(self, kind="Button", shape="roundedBox", corner=None, outline=(0.3, 2), pressed=0.75,
                 disabled=None, label_offset=(0, 0)):
        self.kind, self.shape, self.corner, self.outline = kind, shape, corner, outline
        self.pressed, self.disabled, self.label_offset = pressed, disabled, label_offset


# The menus' buttons: corners a third of the short side, greyed when disabled.
MENU = Look(corner=lambda size: min(size) * 0.3, disabled=[0.45, 0.45, 0.45, 0.6])
# The pickers' buttons and their swatches.
PICKER = Look(corner=lambda size: 18, outline=(0.35, 2))
SWATCH = Look(corner=lambda size: 16, outline=(0.6, 3), pressed=0.7)
# Round fight pads that fire the moment a finger lands; the label sits a little above the key.
FIGHT_PAD = Look(kind="MOKADO.FightButton", shape="circle", outline=(0.35, 3), pressed=0.7, label_offset=(0, 6))
SIMPLE_PAD = Look(kind="MOKADO.PadButton", shape="circle", outline=(0.35, 3), pressed=0.7, label_offset=(0, 6))


def button(name, s, pos, size, color, look=MENU, on_click=(), on_press=(), on_release=None, keys=(), pads=(),
           gamepad=None, anchor=(0.5, 0.5), label_size=34, hint=None, active=None):
    """A pressable button. `on_click` (or, for a fight pad, `on_press` and `on_release`) is a list of
    `bind` entries, or a function of the button's own object returning one. `keys` and `pads` press it
    from the keyboard and a gamepad (`gamepad` the pad's index, else any); `hint` labels its key below
    it; a button whose `s` is None has no label."""
    node = {"name": name}
    if active is not None:
        node["active"] = active

    def entries(e):
        return e(node) if callable(e) else list(e)

    press = {"type": look.kind, "pressedColor": [look.pressed] * 3 + [1]}
    if look.kind == "Button":
        if look.disabled is not None:
            press["disabledColor"] = look.disabled
        press["onClick"] = entries(on_click)
    else:
        press["onPress"] = entries(on_press)
        if on_release is not None:
            press["onRelease"] = entries(on_release)
    comps = [at(anchor, pos, size),
             image(color, look.shape, look.corner(size) if look.corner else None, "glossy",
                   ([1, 1, 1, look.outline[0]], look.outline[1])),
             press]
    comps += [{"type": "ButtonHotkey", "key": k} for k in keys]
    for p in pads:
        hotkey = {"type": "ButtonHotkey", "gamepadButton": p}
        if gamepad is not None:
            hotkey["gamepad"] = gamepad
        comps.append(hotkey)
    node["components"] = comps
    children = []
    if s is not None:
        children.append({"name": "Label", "components": [fill_rt(look.label_offset), text(s, label_size, bold=True)]})
    if hint:
        children.append({"name": "Key", "components": [at([0.5, 0], [0, 10], [size[0], 24], [0.5, 0]),
                                                       text(hint, 16, tint(WHITE, 0.7)), dict(KEY_HINT)]})
    if children:
        node["children"] = children
    return node


def switch(name, s, pos, target, on=True):
    """A toggle with a light that shows its state; switching it hands the toggle to `target`."""
    node = {"name": name}
    light = {"name": "Light", "components": [at([0, 0.5], [34, 0], [22, 22]),
                                             image([0.35, 0.95, 0.45, 1], "circle", material="glossy", raycast=False)]}
    node["components"] = [
        at([1, 1], pos, [170, FINGER]),
        image([0.12, 0.13, 0.19, 0.9], "roundedBox", 20, outline=([1, 1, 1, 0.25], 2)),
        {"type": "Toggle", "isOn": on, "graphic": Ref(light), "onValueChanged": [bind(target, "onclickEvent", node)]}]
    node["children"] = [
        {"name": "Lamp", "components": [at([0, 0.5], [34, 0], [30, 30]),
                                        image([0.3, 0.3, 0.33, 1], "circle", raycast=False)]},
        light,
        {"name": "Label", "components": [rt([0, 0], [1, 1], [0.5, 0.5], [22, 0], [-50, 0]), text(s, 26, bold=True)]}]
    return node


# --- Screens --------------------------------------------------------------------------------------

def panel(name, active=True):
    """A screen filling the canvas, to be finished with `finish_panel` once its pieces exist (they
    point at it)."""
    return {"name": name, "active": active}


def finish_panel(node, comps, children):
    """Gives a `panel` its components (one or a list: its panel component first) and its children."""
    node["components"] = [fill_rt()] + (list(comps) if isinstance(comps, list) else [comps])
    node["children"] = children
    return node


def label_of(button_):
    """The "Label" of a `button`."""
    return button_["children"][0]


def shade(alpha=0.55):
    """Darkens the ring behind a screen; it takes no presses."""
    return {"name": "Shade", "components": [fill_rt(), image([0.03, 0.04, 0.08, alpha], raycast=False)]}


def card(name, pos, size, children, slide=(0, -60), from_scale=0.92, color=(0.12, 0.13, 0.19, 0.97)):
    """A rounded card that slides and grows into place each time its screen shows."""
    return {"name": name, "components": [
        at([0.5, 0.5], pos, size),
        image(color, "roundedBox", 26, outline=([1, 1, 1, 0.12], 2), raycast=False),
        {"type": "MOKADO.ScreenTransition", "offset": list(slide), "fromScale": from_scale, "duration": 0.28}],
        "children": children}


# --- Health ---------------------------------------------------------------------------------------

class BarLook:
    """A health bar's box (size, drop from the top, corner, backing) and how its fill sits in it."""

    def __init__(self, size, drop, corner, backing, outline, fill_corner, fill_inset, fill_size, blood):
        self.size, self.drop, self.corner, self.backing, self.outline = size, drop, corner, backing, outline
        self.fill_corner, self.fill_inset, self.fill_size, self.blood = fill_corner, fill_inset, fill_size, blood


# The bout scenes' bars: a fill inset in its box, emptying towards the screen's edge.
BOUT_BAR = BarLook([470, 34], -22, 10, [0.08, 0.08, 0.1, 0.75], None, 7, 8, None, False)
# The boxing game's bars: outlined, a fill of its own size that the blood panel drains.
MATCH_BAR = BarLook([480, 38], -24, 12, [0.06, 0.06, 0.09, 0.8], ([1, 1, 1, 0.3], 2), 9, None, [470, 28], True)


def health_bar(left, look):
    """The bar "LeftBar" or "RightBar" at the top corner of its side; returns (bar, its "Fill")."""
    a = [0, 1] if left else [1, 1]
    x = 28 if left else -28
    if look.fill_size is None:
        fill_rt_ = fill_rt(inset=(-look.fill_inset, -look.fill_inset))
        origin = "left" if left else "right"
    else:
        side = [0, 0.5] if left else [1, 0.5]
        fill_rt_ = rt(side, side, [side[0], 0.5], [5 if left else -5, 0], look.fill_size)
        origin = None
    fill = {"name": "Fill", "components": [
        fill_rt_, image(HP_LEFT if left else HP_RIGHT, "roundedBox", look.fill_corner, "glossy", raycast=False,
                        fill_origin=origin)]}
    if look.blood:
        fill["components"].append({"type": "MOKADO.BloodPanel"})
    bar = {"name": ("Left" if left else "Right") + "Bar", "components": [
        rt(a, a, a, [x, look.drop], look.size),
        image(look.backing, "roundedBox", look.corner, outline=look.outline, raycast=False)],
        "children": [fill]}
    return bar, fill


def side_label(name, left, drop=-60, size=24):
    """A line of text under a health bar, flush with its outer edge."""
    a = [0, 1] if left else [1, 1]
    return {"name": name, "components": [rt(a, a, a, [28 if left else -28, drop], [470, 34]),
                                         text("", size, align="middleLeft" if left else "middleRight", bold=True)]}



def bout_hud(result_y):
    """A bout scene's two health bars, the labels under them and the hidden "Result" line `result_y`
    above the centre: returns (the objects in drawing order, the parts a bout driver references)."""
    left_bar, left_fill = health_bar(True, BOUT_BAR)
    right_bar, right_fill = health_bar(False, BOUT_BAR)
    left_label, right_label = side_label("LeftLabel", True), side_label("RightLabel", False)
    result = {"name": "Result", "active": False, "components": [at([0.5, 0.5], [0, result_y], [900, 90]),
                                                                text("", 64, GOLD, bold=True)]}
    parts = {"leftLabel": Ref(left_label), "rightLabel": Ref(right_label), "leftBar": Ref(left_fill),
             "rightBar": Ref(right_fill), "resultLabel": Ref(result)}
    return [left_bar, left_label, right_bar, right_label, result], parts


# --- The fight pads -------------------------------------------------------------------------------

# For each move: the keys that press its pad and the hint under it.
KEYS_RIGHT = {"moveLeft": (["LeftArrow"], "\u2190"), "moveRight": (["RightArrow"], "\u2192"), "Up": (["UpArrow"], "\u2191"),
              "Down": (["DownArrow"], "\u2193"), "Punch": (["Z"], "Z"), "Kick": (["X"], "X"), "Knee": (["C"], "C")}
KEYS_RIGHT_VS = {"moveLeft": (["LeftArrow"], "\u2190"), "moveRight": (["RightArrow"], "\u2192"), "Up": (["UpArrow"], "\u2191"),
                 "Down": (["DownArrow"], "\u2193"), "Punch": (["Comma", "Keypad1"], ", or 1"), "Kick": (["Period", "Keypad2"], ". or 2"),
                 "Knee": (["Slash", "Keypad3"], "/ or 3")}
KEYS_LEFT = {"moveLeft": (["A"], "A"), "moveRight": (["D"], "D"), "Up": (["W"], "W"), "Down": (["S"], "S"),
             "Punch": (["F"], "F"), "Kick": (["G"], "G"), "Knee": (["H"], "H")}


# Where each pad of a full-width set goes when a window wider than the picture has room for it in the
# letterbox bars: the movement pads in a column in the left bar, the strikes in the right one (heights
# in canvas units from the bottom). They dock together, once the room takes half the widest of them.
DOCKED = {"Jump": ("left", 600), "HopLeft": ("left", 440), "HopRight": ("left", 280), "Crouch": ("left", 120),
          "Punch": ("right", 500), "Kick": ("right", 330), "Knee": ("right", 160)}


def dock(rect, side, y, min_room):
    """Docks a RectTransform in the room beside the picture on `side`, at height `y` there."""
    rect.update({"dock": side, "dockMinRoom": min_room, "dockedY": y})
    return rect


def pad_set(prefix, side, controls, keys, pad_index, big):
    """Seven fight pads pressing `controls`: a movement cross and three strikes, in the bottom band of
    the screen ('full' width, or one player's 'left' or 'right' half); a full-width set docks in the
    bars beside the picture when the window has room there (DOCKED). Returns them by name without
    `prefix`, in the order they are drawn."""
    s = 112 if big else 88
    gap = s * 0.98
    if side == 'full':
        mx, sx = 175, 1280 - 190
    elif side == 'left':
        mx, sx = 135, 470
    else:
        mx, sx = 640 + 170, 1280 - 135
    my = 150 if big else 118
    min_room = round(s * 1.02 / 2, 2)
    pads = {}

    def pad(name, glyph, pos, size, color, method, pad_button, label_size):
        pads[name] = button(prefix + name, glyph, pos, [size, size], color, FIGHT_PAD, on_press=[bind(controls, method)],
                            keys=keys[method][0], pads=[pad_button] if pad_index is not None else (),
                            gamepad=pad_index, anchor=(0, 0), label_size=label_size, hint=keys[method][1])
        if side == 'full':
            dock(pads[name]["components"][0], *DOCKED[name], min_room)

    for n, glyph, dx, dy, m, padb in (("HopLeft", "\u25c0", -gap, 0, "moveLeft", "DpadLeft"),
                                      ("HopRight", "\u25b6", gap, 0, "moveRight", "DpadRight"),
                                      ("Jump", "\u25b2", 0, gap * 0.86, "Up", "North"),
                                      ("Crouch", "\u25bc", 0, -gap * 0.86, "Down", "DpadDown")):
        pad(n, glyph, [mx + dx, my + dy], s * 0.9, MOVE, m, padb, 30 if big else 26)
    # Punch on top where the thumb rests, kick and knee below it.
    for n, glyph, fx, fy, color, padb in (("Punch", "PUNCH", 0, 0.62, PUNCH, "South"),
                                          ("Kick", "KICK", 0.56, -0.42, KICK, "East"),
                                          ("Knee", "KNEE", -0.56, -0.42, KNEE, "West")):
        pad(n, glyph, [sx + fx * gap * 1.6, my + fy * gap * 1.25], s * 1.02, color, n, padb, 22 if big else 18)
    return pads
