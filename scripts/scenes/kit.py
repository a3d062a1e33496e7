"""Pieces that the scene scripts share: UI rectangles and texts, the fight buttons, health bars, the
ring's colliders and the objects every fight scene holds (camera, game driver, audio, skin stores)."""
# Twelve skin colours that read well against the ring.
COLORS = [[0.86,0.16,0.16,1],[0.13,0.38,0.85,1],[0.12,0.62,0.3,1],[0.96,0.6,0.1,1],[0.55,0.25,0.78,1],[0.1,0.66,0.72,1],[0.92,0.85,0.2,1],[0.93,0.38,0.62,1],[0.45,0.28,0.17,1],[0.15,0.15,0.18,1],[0.92,0.92,0.94,1],[0.5,0.75,0.2,1]]

def rt(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}

def text(s, size, color=(1, 1, 1, 1), align="middleCenter", bold=False):
    return {"type": "Text", "text": s, "fontSize": size, "color": list(color), "alignment": align, "bold": bold,
            "raycastTarget": False}

def fill_rt():
    return rt([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])

def fight_button(name, anchor, pos, size, color, label, key_hint, target, method, keys, pad=None, label_size=26):
    comps = [rt(anchor, anchor, [0.5, 0.5], pos, [size, size]),
             {"type": "Image", "shape": "circle", "color": color, "material": "glossy",
              "outlineColor": [1, 1, 1, 0.35], "outlineWidth": 3},
             {"type": "MOKADO.FightButton", "pressedColor": [0.7, 0.7, 0.7, 1],
              "onPress": [{"target": target, "method": method}]}]
    for k in keys:
        comps.append({"type": "ButtonHotkey", "key": k})
    if pad:
        comps.append({"type": "ButtonHotkey", "gamepadButton": pad[0], "gamepad": pad[1]})
    children = [{"name": "Label", "components": [rt([0, 0], [1, 1], [0.5, 0.5], [0, 6], [0, 0]),
                                                   text(label, label_size, bold=True)]}]
    if key_hint:
        children.append({"name": "Key", "components": [rt([0.5, 0], [0.5, 0], [0.5, 0], [0, 10], [size, 24]),
                                                         text(key_hint, 16, (1, 1, 1, 0.7))]})
    return {"name": name, "components": comps, "children": children}

MOVE = [0.18, 0.38, 0.8, 0.8]
STRIKE = [0.95, 0.35, 0.25, 0.85]

def pad_set(prefix, side, target, keys, pad_index, big):
    """Seven buttons: a movement cross and three strikes, in the bottom band of the screen."""
    s = 112 if big else 88
    gap = s * 0.98
    if side == 'full':
        mx, sx = 175, 1280 - 190
    elif side == 'left':
        mx, sx = 135, 470
    else:
        mx, sx = 640 + 170, 1280 - 135
    my = 150 if big else 118
    out = []
    a = [0, 0]
    names = [("HopLeft", "\u25c0", -gap, 0, "moveLeft", MOVE, "DpadLeft"),
             ("HopRight", "\u25b6", gap, 0, "moveRight", MOVE, "DpadRight"),
             ("Jump", "\u25b2", 0, gap * 0.86, "Up", MOVE, "North"),
             ("Crouch", "\u25bc", 0, -gap * 0.86, "Down", MOVE, "DpadDown")]
    for n, glyph, dx, dy, m, col, padb in names:
        out.append(fight_button(prefix + n, a, [mx + dx, my + dy], s * 0.9, col, glyph, keys[m][1], target, m,
                                keys[m][0], (padb, pad_index) if pad_index is not None else None, 30 if big else 26))
    # Punch on top where the thumb rests, kick and knee below it.
    strikes = [("Punch", "PUNCH", 0, 0.62, "Punch", [0.9, 0.25, 0.2, 0.85], "South"),
               ("Kick", "KICK", 0.56, -0.42, "Kick", [0.95, 0.55, 0.12, 0.85], "East"),
               ("Knee", "KNEE", -0.56, -0.42, "Knee", [0.55, 0.3, 0.85, 0.85], "West")]
    for n, label, fx, fy, m, col, padb in strikes:
        out.append(fight_button(prefix + n, a, [sx + fx * gap * 1.6, my + fy * gap * 1.25], s * 1.02, col, label,
                                keys[m][1], target, m, keys[m][0],
                                (padb, pad_index) if pad_index is not None else None, 22 if big else 18))
    return out

def health(prefix, left, label_path_name):
    x_anchor = [0, 1] if left else [1, 1]
    pivot = [0, 1] if left else [1, 1]
    x = 28 if left else -28
    return [
        {"name": prefix + "Bar", "components": [rt(x_anchor, x_anchor, pivot, [x, -22], [470, 34]),
                                                 {"type": "Image", "shape": "roundedBox", "cornerRadius": 10,
                                                  "color": [0.08, 0.08, 0.1, 0.75], "raycastTarget": False}],
         "children": [{"name": "Fill", "components": [rt([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-8, -8]),
                                                       {"type": "Image", "shape": "roundedBox", "cornerRadius": 7,
                                                        "color": [0.95, 0.2, 0.18, 1] if left else [0.25, 0.8, 0.3, 1],
                                                        "material": "glossy", "raycastTarget": False,
                                                        "fillOrigin": "left" if left else "right"}]}]},
        {"name": label_path_name, "components": [rt(x_anchor, x_anchor, pivot, [x, -60], [470, 34]),
                                                  text("", 24, align="middleLeft" if left else "middleRight", bold=True)]},
    ]

def arena(objects):
    """The ring's floor, walls and ceiling; what surrounds it is drawn by each arena (scenes/arena.py)."""
    objects += [
        {"name": "Floor", "tag": "GROUND_TG", "layer": "Ground", "position": [0, -0.5], "components": [
            {"type": "BoxCollider2D", "size": [40, 1], "friction": 0.9},
            {"type": "SpriteRenderer", "shape": "box", "size": [40, 1], "color": [0.32, 0.22, 0.16, 1], "sortingOrder": -10}],
         "children": [{"name": "Canvas mat", "position": [0, 0.44], "components": [
             {"type": "SpriteRenderer", "shape": "box", "size": [10.6, 0.14], "color": [0.86, 0.84, 0.78, 1], "material": "glossy", "sortingOrder": -9}]}]},
        {"name": "WallL", "layer": "Wall", "position": [-6.1, 5], "components": [{"type": "BoxCollider2D", "size": [2, 14], "friction": 0.2}]},
        {"name": "WallR", "layer": "Wall", "position": [6.1, 5], "components": [{"type": "BoxCollider2D", "size": [2, 14], "friction": 0.2}]},
        {"name": "Ceiling", "layer": "Wall", "position": [0, 11], "components": [{"type": "BoxCollider2D", "size": [14, 2], "friction": 0.2}]},
        {"name": "TubeLCol", "position": [-4.7, 1]},
    ]

def common(objects):
    objects += [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.3], "components": [
            {"type": "Camera", "orthographicSize": 3.15, "backgroundColor": [0.14, 0.16, 0.22, 1]},
            # In a fight: both fighters in view, the floor above the fight buttons and the heads below
            # the bars, within the scenery that every arena draws (scenes/arena.py, ARENA_*).
            {"type": "MOKADO.FightCamera", "floorY": 0, "floorLine": 0.58, "topLine": 0.19, "minSize": 3.5,
             "maxSize": 4.2, "arenaMin": [-10, -5], "arenaMax": [10, 7]}]},
        {"name": "Game", "components": [{"type": "MOKADO.Game"}]},
        {"name": "Audio", "components": [{"type": "ZYNAudio", "clickCkip": "click", "music": "Audio/Music",
                                          "musics": ["music_1"], "sfx": "Audio/Sfx"}],
         "children": [{"name": "Music", "components": [{"type": "AudioSource", "loop": True, "volume": 0.35, "playOnAwake": False}]},
                      {"name": "Sfx", "components": [{"type": "AudioSource", "playOnAwake": False}]}]},
        {"name": "Stores", "components": [
            {"type": "MOKADO.ColorStore", "colors": COLORS},
            {"type": "MOKADO.MaterialStore", "materials": ["flat", "glossy", "outlined"], "heroMaterials": ["glossy", "flat", "outlined"]},
            {"type": "MOKADO.AvatarStore", "avatars": [None] + ["avatars/" + n for n in
                ["cap", "headband", "mask", "hair", "crown", "helmet", "bandana", "mohawk", "tophat"]]},
            {"type": "MOKADO.WeaponStore", "weapons": [None] + ["weapons/" + n for n in
                ["spike", "bat", "sword", "hammer", "fish", "pan"]]}]},
    ]

KEYS_RIGHT = {"moveLeft": (["LeftArrow"], "\u2190"), "moveRight": (["RightArrow"], "\u2192"), "Up": (["UpArrow"], "\u2191"),
              "Down": (["DownArrow"], "\u2193"), "Punch": (["Z"], "Z"), "Kick": (["X"], "X"), "Knee": (["C"], "C")}
KEYS_RIGHT_VS = {"moveLeft": (["LeftArrow"], "\u2190"), "moveRight": (["RightArrow"], "\u2192"), "Up": (["UpArrow"], "\u2191"),
                 "Down": (["DownArrow"], "\u2193"), "Punch": (["Comma", "Keypad1"], ", or 1"), "Kick": (["Period", "Keypad2"], ". or 2"),
                 "Knee": (["Slash", "Keypad3"], "/ or 3")}
KEYS_LEFT = {"moveLeft": (["A"], "A"), "moveRight": (["D"], "D"), "Up": (["W"], "W"), "Down": (["S"], "S"),
             "Punch": (["F"], "F"), "Kick": (["G"], "G"), "Knee": (["H"], "H")}
