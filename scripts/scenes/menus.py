"""The menus' pieces of a scene, for a 1280 x 720 landscape canvas: the opponent carousel (to sit inside
the main menu panel), the skin picker "SkinPanel" and the arena picker "ScenePanel" (full-screen
panels, children of the canvas that holds MOKADO.UI).

    carousel()            the carousel object "EnemyScrollRect"; the main menu's MainMenuPnl names it
                          in its field "enemyScrollRect".
    skin_panel()          the screen "SkinPanel".
    scene_panel(arenas)   the screen "ScenePanel", one button "Scene_" + i per arena name.

Both pickers pop open and shut (an Animator on the screen: states "open" and "close", whose clip ends
with the event "onClosed"), and every button plays the click sound through the panel's onclickEvent.
Run this file with a folder to write preview scenes there (they are not in project.json):

    python3 scripts/scenes/menus.py build      # build/menus_preview_{main,skin,scene}.json
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import Ref, dumps  # noqa: E402
from ui import (CARD_BG, DONE, FINGER, KEY_HINT, EDGE, GOLD, PANEL_BG, PICKER, RESET, SWATCH, bind, button, fill_rt, image, rt,  # noqa: E402
                text, tint)

CARD_W, CARD_H = 260, 320       # item_width, item_height: the centre card is this big
FACE_W, FACE_H = CARD_W // 2, CARD_H // 2   # the face's own size, scaled up to 2 in the middle


def _picker_button(name, panel, anchor, pos, size, label, color, font=30, keys=()):
    """A button of a picker: its press goes to the picker's panel, naming itself."""
    return button(name, label, pos, size, color, PICKER, on_click=lambda me: [bind(panel, "onclickEvent", me)],
                  keys=keys, anchor=anchor, label_size=font)


def _motion(card_path):
    """Pops the panel's card open (0.25 s) and shut (0.18 s, then "onClosed")."""
    return {"type": "Animator", "controller": {
        "clips": [
            {"name": "open", "duration": 0.25, "tracks": [
                {"path": card_path, "property": "scale", "keys": [[0, 0.6, 0.6], [0.17, 1.05, 1.05], [0.25, 1, 1]]}]},
            {"name": "close", "duration": 0.18, "tracks": [
                {"path": card_path, "property": "scale", "keys": [[0, 1, 1], [0.06, 1.04, 1.04], [0.18, 0.6, 0.6]]}],
             "events": [{"time": 0.18, "function": "onClosed"}]}],
        "states": [{"name": "open", "clip": "open"}, {"name": "close", "clip": "close"}],
        "entry": "open"}}


# --- The carousel ---------------------------------------------------------------------------------

def _limb(name, pos, size):
    return {"name": name, "components": [rt([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], pos, size),
                                         {"type": "Image", "shape": "capsule", "color": [0.7, 0.72, 0.78, 1],
                                          "raycastTarget": False}]}


def _glove(name, pos):
    return {"name": name, "components": [rt([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], pos, [12, 12]),
                                         {"type": "Image", "shape": "circle", "color": [0.9, 0.2, 0.2, 1],
                                          "material": "glossy", "raycastTarget": False}]}


def _card_template():
    """A card as the carousel copies it: "icon" (scaled) holds the face "icon" and the lock "question"."""
    face = {"name": "icon", "components": [fill_rt(),
                                            {"type": "Image", "shape": "roundedBox", "cornerRadius": 10, "color": CARD_BG,
                                             "outlineColor": tint(GOLD, 0.55), "outlineWidth": 2}],
            "children": [
                {"name": "NameTxt", "components": [rt([0, 1], [1, 1], [0.5, 1], [0, -6], [-8, 34]),
                                                   text("", 13, GOLD, bold=True)]},
                {"name": "body", "components": [rt([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -2], [18, 32]),
                                                {"type": "Image", "shape": "capsule", "color": [0.85, 0.86, 0.9, 1],
                                                 "raycastTarget": False}],
                 "children": [
                     {"name": "head", "components": [rt([0.5, 1], [0.5, 1], [0.5, 0], [0, 2], [22, 22]),
                                                     {"type": "Image", "shape": "circle", "color": [0.85, 0.86, 0.9, 1],
                                                      "material": "glossy", "raycastTarget": False}]},
                     _limb("lArm", [-13, 1], [7, 24]), _limb("rArm", [13, 1], [7, 24]),
                     _glove("lGlove", [-14, 11]), _glove("rGlove", [14, 11]),
                     _limb("lLeg", [-5, -23], [8, 22]), _limb("rLeg", [5, -23], [8, 22])]},
                {"name": "HPTxt", "components": [rt([0, 0], [1, 0], [0.5, 0], [0, 24], [-8, 18]),
                                                 text("", 11, [0.55, 0.95, 0.55, 1], bold=True)]},
                {"name": "DampTxt", "components": [rt([0, 0], [1, 0], [0.5, 0], [0, 6], [-8, 18]),
                                                   text("", 11, [1, 0.6, 0.45, 1], bold=True)]}]}
    lock = {"name": "question", "components": [fill_rt(),
                                                {"type": "Image", "shape": "roundedBox", "cornerRadius": 10,
                                                 "color": [0.1, 0.11, 0.15, 0.97], "outlineColor": EDGE, "outlineWidth": 2}],
            "children": [
                {"name": "Mark", "components": [rt([0, 0], [1, 1], [0.5, 0.5], [0, 10], [0, 0]),
                                                text("?", 72, [0.6, 0.62, 0.7, 1], bold=True)]},
                {"name": "Locked", "components": [rt([0, 0], [1, 0], [0.5, 0], [0, 8], [0, 18]),
                                                  text("LOCKED", 11, [0.6, 0.62, 0.7, 1], bold=True)]}]}
    scaled = {"name": "icon", "components": [rt([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [FACE_W, FACE_H])],
              "children": [face, lock]}
    return {"name": "CardTemplate", "active": False,
            "components": [rt([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [CARD_W, CARD_H]), {"type": "EnemyItem"}],
            "children": [scaled]}


def carousel(height=360, y=0):
    """The strip "EnemyScrollRect" across the whole width of its parent, `height` tall, centred `y`
    above its middle. A one-card viewport in the middle bounds the strip so that it rests on the first
    and last card."""
    viewport = {"name": "Viewport", "components": [rt([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [CARD_W, CARD_H])]}
    content = {"name": "Content", "components": [rt([0.5, 0.5], [0.5, 0.5], [0, 0.5], [-CARD_W // 2, 0], [CARD_W, CARD_H])]}
    item = _card_template()
    return {"name": "EnemyScrollRect",
            "components": [rt([0, 0.5], [1, 0.5], [0.5, 0.5], [0, y], [0, height]),
                           # Clear, but it takes the finger anywhere along the strip.
                           {"type": "Image", "color": [0, 0, 0, 0]},
                           {"type": "MOKADO.EnemyScrollRect", "content": Ref(content), "viewport": Ref(viewport),
                            "item": Ref(item), "horizontal": True, "vertical": False,
                            "movementType": "elastic", "elasticity": 0.1, "inertia": True, "decelerationRate": 0.135,
                            "item_width": CARD_W, "item_height": CARD_H, "selectedClip": "tick"}],
            "children": [
                {"name": "Spotlight", "components": [rt([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [CARD_W + 36, CARD_H + 36]),
                                                     {"type": "Image", "shape": "roundedBox", "cornerRadius": 22,
                                                      "color": tint(GOLD, 0.12), "outlineColor": tint(GOLD, 0.6),
                                                      "outlineWidth": 3, "raycastTarget": False}]},
                viewport, content, item]}


# --- The skin picker ------------------------------------------------------------------------------

def skin_panel():
    """The grid of swatches on the right; the preview fighter stands in the clear middle-left of the
    screen, where the arena shows through."""
    panel = {"name": "SkinPanel"}
    grid = {"name": "Grid", "components": [rt([0.5, 1], [0.5, 1], [0.5, 1], [0, -82], [460, 348]),
                                           {"type": "GridLayoutGroup", "cellSize": [100, 100], "spacing": [16, 16],
                                            "columns": 4}]}
    # A copy's reference to itself points at the copy: each swatch reports itself.
    swatch = button("Swatch", None, [0, 0], [100, 100], None, SWATCH, anchor=(0, 1), active=False,
                    on_click=lambda me: [bind(panel, "onclickEvent", me)])
    panel["components"] = [fill_rt(), {"type": "MOKADO.SkinPanel", "colorBtn": Ref(swatch), "gridColors": Ref(grid)},
                           _motion("Card")]
    panel["children"] = [
            # Below the banner that shows at the top while not fighting.
            {"name": "Header", "components": [rt([0, 1], [0, 1], [0, 1], [24, -112], [620, 124]),
                                              image(PANEL_BG, "roundedBox", 22, outline=(EDGE, 2), raycast=False)],
             "children": [
                 {"name": "Title", "components": [rt([0, 1], [1, 1], [0, 1], [24, -10], [-24, 64]),
                                                  text("YOUR FIGHTER", 46, GOLD, align="middleLeft", bold=True)]},
                 {"name": "Tip", "components": [rt([0, 1], [1, 1], [0, 1], [26, -72], [-26, 34]),
                                                 text("Tap a colour to paint your boxer", 24, [1, 1, 1, 0.85],
                                                      align="middleLeft")]}]},
            {"name": "Card", "components": [rt([1, 0.5], [1, 0.5], [1, 0.5], [-36, -40], [520, 580]),
                                            image(PANEL_BG, "roundedBox", 26, outline=(EDGE, 2))],
             "children": [
                 {"name": "Heading", "components": [rt([0, 1], [1, 1], [0.5, 1], [0, -18], [0, 50]),
                                                    text("SKIN COLOUR", 32, bold=True)]},
                 grid,
                 swatch,
                 _picker_button("ResetBtn", panel, [0.5, 0], [-115, 66], [210, FINGER], "RESET", RESET, keys=["R"]),
                 _picker_button("CloseBtn", panel, [0.5, 0], [115, 66], [210, FINGER], "DONE", DONE,
                                keys=["Escape", "Return"])]}]
    return panel


# --- The arena picker -----------------------------------------------------------------------------

ARENA_LOOKS = {"Gym": [0.55, 0.36, 0.22, 1], "Street": [0.2, 0.24, 0.5, 1], "Beach": [0.86, 0.58, 0.2, 1],
               "Rooftop": [0.5, 0.3, 0.65, 1]}


def scene_panel(arenas):
    """A band of arena buttons along the bottom; the chosen arena shows at once above it."""
    panel = {"name": "ScenePanel"}
    n = len(arenas)
    w, gap = 250, 24
    x0 = -(n - 1) * (w + gap) / 2
    buttons = []
    for i, name in enumerate(arenas):
        b = _picker_button("Scene_%d" % i, panel, [0.5, 0.5], [x0 + i * (w + gap), -30], [w, 150], name.upper(),
                           ARENA_LOOKS.get(name, [0.4, 0.4, 0.5, 1]), font=32, keys=["Alpha%d" % (i + 1)])
        b["children"].append({"name": "Number", "components": [rt([0, 1], [0, 1], [0, 1], [12, -8], [40, 30]),
                                                              text(str(i + 1), 22, [1, 1, 1, 0.75], align="upperLeft",
                                                                   bold=True), dict(KEY_HINT)]})
        buttons.append(b)
    panel["components"] = [fill_rt(), {"type": "MOKADO.ScenePanel"}, _motion("Card")]
    panel["children"] = [
                {"name": "Card", "components": [rt([0, 0], [1, 0], [0.5, 0], [0, 24], [-48, 300]),
                                                image(PANEL_BG, "roundedBox", 26, outline=(EDGE, 2))],
                 "children": [
                     {"name": "Heading", "components": [rt([0, 1], [1, 1], [0.5, 1], [0, -14], [0, 50]),
                                                        text("CHOOSE THE ARENA", 34, GOLD, bold=True)]},
                     _picker_button("CloseBtn", panel, [1, 1], [-90, -54], [150, FINGER], "DONE", DONE, font=28,
                                    keys=["Escape", "Return"])] + buttons}]
    return panel


# --- Preview scenes -------------------------------------------------------------------------------

def preview(first_screen):
    """A scene with the stores, the arenas, a stand-in main menu holding the carousel and both pickers,
    opening on the `first_screen`-th of them."""
    from kit import common, ring_colliders
    from arena import arena_and_crowd, ARENAS
    objects = []
    common(objects)
    ring_colliders(objects)
    arena_and_crowd(objects)
    names = [make()[0] for make in ARENAS]
    menu = {"name": "MainMenuPanel", "components": [fill_rt(), {"type": "MOKADO.Panel_MOKADO"}],
            "children": [
                {"name": "Backdrop", "components": [fill_rt(), image([0.05, 0.06, 0.1, 0.55], raycast=False)]},
                {"name": "Title", "components": [rt([0.5, 1], [0.5, 1], [0.5, 1], [0, -24], [900, 70]),
                                                 text("CHOOSE YOUR OPPONENT", 44, GOLD, bold=True)]},
                carousel(y=10)]}
    screens = [menu, skin_panel(), scene_panel(names)]
    shown = screens[first_screen]
    objects.append({"name": "UI", "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720]}, fill_rt(),
        {"type": "MOKADO.UI", "curScreen": Ref(shown), "screenLst": [Ref(s) for s in screens]}],
        "children": screens})
    return {"objects": objects}


def previews():
    """The preview scenes, by file name: the main menu's stand-in, the skin picker, the arena picker."""
    return {"menus_preview_%s.json" % key: preview(i) for i, key in enumerate(("main", "skin", "scene"))}


def main(argv):
    out = argv[1] if len(argv) > 1 else "build"
    os.makedirs(out, exist_ok=True)
    for name, data in previews().items():
        with open(os.path.join(out, name), "w") as f:
            f.write(dumps(data))


if __name__ == "__main__":
    main(sys.argv)
