"""The `simple` scene (scenes/simple.json) and the animator its two fighters play
(animators/simple_boxer.json). Each fighter is one rigid body that walks by its
velocity; the clips pose its limbs and their events push it and open the window in which a glove hurts.
The left fighter is the player's (buttons, arrows + Z/X/C/V, gamepad), the right one moves at random.
Edit here and write the assets again (scripts/assets)."""
from kit import Ref, audio
from ui import (GUARD, KICK, KNEE, MOVE, PUNCH, SIMPLE_PAD, at, bind, bout_hud, button, fill_rt, text, tint,
                WHITE)

# Pad values as the fighter reads them: moves and actions share them.
NONE, UP, DOWN, LEFT, RIGHT = 0, 1, 2, 3, 4
# Actions: UP an uppercut, DOWN a guard, LEFT a jab, RIGHT a rabbit punch.
STRIKES = {LEFT: "punch", UP: "cut", RIGHT: "rabbit"}

# --- the animator ------------------------------------------------------------------------------------
HIPS, TORSO = "rig/pose/hips", "rig/pose/hips/torso"
POSE = "rig/pose"  # turns inside the mirrored rig, so that a fall goes backwards for either fighter
ARM_F, FORE_F = TORSO + "/shoulder/armFront", TORSO + "/shoulder/armFront/forearmFront"
ARM_B, FORE_B = TORSO + "/shoulder/armBack", TORSO + "/shoulder/armBack/forearmBack"
LEG_F, SHIN_F = HIPS + "/legFront", HIPS + "/legFront/shinFront"
LEG_B, SHIN_B = HIPS + "/legBack", HIPS + "/legBack/shinBack"
# Angles in degrees, counter-clockwise, of a limb that hangs straight down at 0: 90 points forward.
GUARD_F = (40, 100)  # upper arm, forearm: the lead glove before the chin
GUARD_B = (25, 120)  # the rear glove by the cheek


def rot(path, *keys):
    return {"path": path, "property": "rotation", "keys": [list(k) for k in keys]}


def pos(path, *keys):
    return {"path": path, "property": "position", "keys": [list(k) for k in keys]}


def stance(t_end, legs=True, front=GUARD_F, back=GUARD_B, lean=4):
    """Tracks that hold the guard for a whole clip: legs apart, both gloves up."""
    out = [rot(TORSO, (0, lean)), rot(ARM_F, (0, front[0])), rot(FORE_F, (0, front[1])),
           rot(ARM_B, (0, back[0])), rot(FORE_B, (0, back[1])), pos(HIPS, (0, 0, 0.86)), rot(POSE, (0, 0)), pos(POSE, (0, 0, 0))]
    if legs:
        out += [rot(LEG_F, (0, 16)), rot(SHIN_F, (0, -10)), rot(LEG_B, (0, -14)), rot(SHIN_B, (0, -6))]
    return out


def replace(tracks, *new):
    paths = {(t["path"], t["property"]) for t in new}
    return [t for t in tracks if (t["path"], t["property"]) not in paths] + list(new)


def strike_clip(name, arm, fore, wind, hit, lunge_at=0.06, hurt=(0.08, 0.26), duration=0.4):
    """A strike: wind up, reach the target pose, hold, come back to the guard; the glove hurts in `hurt`."""
    guard = GUARD_F if arm == ARM_F else GUARD_B
    d = duration
    tracks = replace(stance(d),
                     rot(arm, (0, guard[0]), (0.06, wind[0]), (0.14, hit[0]), (0.24, hit[0]), (d, guard[0])),
                     rot(fore, (0, guard[1]), (0.06, wind[1]), (0.14, hit[1]), (0.24, hit[1]), (d, guard[1])),
                     rot(TORSO, (0, 4), (0.14, 14), (0.24, 14), (d, 4)))
    return {"name": name, "duration": d, "tracks": tracks,
            "events": [{"time": lunge_at, "function": "actionForce"},
                       {"time": hurt[0], "function": "onDamp"},
                       {"time": hurt[1], "function": "looseDamp"}]}


def animator():
    idle = {"name": "P1_IDLE", "duration": 1.2, "loop": True,
            "tracks": replace(stance(1.2),
                              pos(HIPS, (0, 0, 0.86), (0.6, 0, 0.83), (1.2, 0, 0.86)),
                              rot(ARM_F, (0, 40), (0.6, 46), (1.2, 40)),
                              rot(ARM_B, (0, 25), (0.6, 30), (1.2, 25)))}
    move = {"name": "P1_MOVE", "duration": 0.5, "loop": True,
            "tracks": replace(stance(0.5),
                              rot(LEG_F, (0, 30), (0.25, -22), (0.5, 30)),
                              rot(SHIN_F, (0, -8), (0.12, -40), (0.25, -6), (0.5, -8)),
                              rot(LEG_B, (0, -22), (0.25, 30), (0.5, -22)),
                              rot(SHIN_B, (0, -6), (0.37, -40), (0.5, -6)),
                              pos(HIPS, (0, 0, 0.86), (0.12, 0, 0.82), (0.25, 0, 0.86), (0.37, 0, 0.82), (0.5, 0, 0.86)))}
    jump = {"name": "P1_JUMP", "duration": 0.9,
            "tracks": replace(stance(0.9),
                              rot(LEG_F, (0, 16), (0.1, 30), (0.35, 70), (0.7, 40), (0.9, 16)),
                              rot(SHIN_F, (0, -10), (0.1, -30), (0.35, -110), (0.7, -50), (0.9, -10)),
                              rot(LEG_B, (0, -14), (0.1, 10), (0.35, 40), (0.7, 10), (0.9, -14)),
                              rot(SHIN_B, (0, -6), (0.1, -30), (0.35, -100), (0.7, -40), (0.9, -6)),
                              rot(ARM_F, (0, 40), (0.3, 70), (0.9, 40)), rot(ARM_B, (0, 25), (0.3, 60), (0.9, 25))),
            "events": [{"time": 0.03, "function": "jumpForce"}]}
    duck = {"name": "P1_DUCK", "duration": 0.4, "loop": True,
            "tracks": replace(stance(0.4, lean=22),
                              pos(HIPS, (0, 0, 0.86), (0.12, 0, 0.62)),
                              rot(LEG_F, (0, 16), (0.12, 62)), rot(SHIN_F, (0, -10), (0.12, -100)),
                              rot(LEG_B, (0, -14), (0.12, 30)), rot(SHIN_B, (0, -6), (0.12, -90)))}
    guard = {"name": "P1_GUARD", "duration": 0.5, "loop": True,
             "tracks": replace(stance(0.5, lean=-4), rot(ARM_F, (0, 40), (0.1, 62)), rot(FORE_F, (0, 100), (0.1, 112)),
                               rot(ARM_B, (0, 25), (0.1, 55)), rot(FORE_B, (0, 120), (0.1, 125)))}
    ko = {"name": "P1_KO", "duration": 0.8,
          "tracks": replace(stance(0.8), rot(POSE, (0, 0), (0.5, 84), (0.8, 80)), pos(POSE, (0, 0, 0), (0.5, 0, 0.1)),
                            rot(ARM_F, (0, 40), (0.5, 150)), rot(FORE_F, (0, 100), (0.5, 10)),
                            rot(ARM_B, (0, 25), (0.5, 170)), rot(FORE_B, (0, 120), (0.5, 20)),
                            rot(LEG_F, (0, 16), (0.5, 24)), rot(LEG_B, (0, -14), (0.5, 6)))}
    clips = [idle, move, jump, duck, guard, ko,
             # A straight lead to the head, an uppercut from below with the rear hand, a chop from above.
             strike_clip("P1_PUNCH", ARM_F, FORE_F, wind=(30, 120), hit=(97, 0)),
             strike_clip("P1_CUT", ARM_B, FORE_B, wind=(10, 120), hit=(112, 48), duration=0.45),
             strike_clip("P1_RABBIT", ARM_B, FORE_B, wind=(160, 20), hit=(86, 8), duration=0.45)]
    states = [{"name": n, "clip": c} for n, c in
              (("idle", "P1_IDLE"), ("move", "P1_MOVE"), ("jump", "P1_JUMP"), ("duck", "P1_DUCK"),
               ("guard", "P1_GUARD"), ("punch", "P1_PUNCH"), ("cut", "P1_CUT"), ("rabbit", "P1_RABBIT"),
               ("ko", "P1_KO"))]

    def when(param, op, value):
        return {"parameter": param, op: value}

    tr = []
    # Actions come before moves; a strike plays to its end and goes again while its action is held.
    for frm in ("idle", "move", "duck"):
        for value, state in STRIKES.items():
            tr.append({"from": frm, "to": state, "conditions": [when("p_action", "equals", value)]})
        tr.append({"from": frm, "to": "guard", "conditions": [when("p_action", "equals", DOWN)]})
    for state in STRIKES.values():
        tr.append({"from": state, "to": "idle", "exitTime": 1})
    tr.append({"from": "guard", "to": "idle", "conditions": [when("p_action", "notEquals", DOWN)]})
    for frm in ("idle", "duck"):
        tr += [{"from": frm, "to": "move", "conditions": [when("p_move", "equals", LEFT)]},
               {"from": frm, "to": "move", "conditions": [when("p_move", "equals", RIGHT)]}]
    for frm in ("idle", "move"):
        tr.append({"from": frm, "to": "jump", "conditions": [when("p_move", "equals", UP)]})
    tr.append({"from": "idle", "to": "duck", "conditions": [when("p_move", "equals", DOWN)]})
    tr.append({"from": "move", "to": "duck", "conditions": [when("p_move", "equals", DOWN)]})
    tr.append({"from": "move", "to": "idle", "conditions": [when("p_move", "notEquals", LEFT),
                                                            when("p_move", "notEquals", RIGHT)]})
    tr.append({"from": "duck", "to": "idle", "conditions": [when("p_move", "notEquals", DOWN)]})
    # The jump's clip lasts about as long as the flight, so that a held UP jumps again only after landing.
    tr.append({"from": "jump", "to": "idle", "exitTime": 1})
    return {"parameters": [{"name": "p_move", "type": "int", "default": 0},
                           {"name": "p_action", "type": "int", "default": 0}],
            "clips": clips, "states": states, "entry": "idle", "transitions": tr}


# --- the fighters ------------------------------------------------------------------------------------
SKIN = [0.95, 0.93, 0.9, 1]


def limb(name, at, length, width, color, order, children=(), angle=0):
    """A bone hanging from its joint, drawn as a capsule along it."""
    return {"name": name, "position": at, "rotation": angle, "children": [
        {"name": name + "Shape", "position": [0, -length / 2], "components": [
            {"type": "SpriteRenderer", "shape": "capsule", "size": [width, length + width * 0.6], "color": color,
             "material": "flat", "sortingOrder": order}]}] + list(children)}


def glove(name, color, order):
    return {"name": name, "position": [0, -0.3], "components": [
        {"type": "SpriteRenderer", "shape": "circle", "size": [0.24, 0.24], "color": color, "material": "glossy",
         "sortingOrder": order},
        {"type": "CircleCollider2D", "radius": 0.11, "isTrigger": True},
        {"type": "MOKADO.PlayerGlove"}]}


def fighter(name, x, face, layer, glove_color, trunk_color):
    dark = [c * 0.62 for c in trunk_color[:3]] + [1]
    back_glove = [c * 0.7 for c in glove_color[:3]] + [1]
    # Rear limbs behind the trunk, lead limbs in front of it.
    arm_b = limb("armBack", [0, 0], 0.3, 0.09, dark, 2, [limb("forearmBack", [0, -0.3], 0.3, 0.08, dark, 2,
                                                                  [glove("gloveBack", back_glove, 3)])])
    arm_f = limb("armFront", [0, 0], 0.3, 0.095, trunk_color, 8, [limb("forearmFront", [0, -0.3], 0.3, 0.085, trunk_color, 8,
                                                                         [glove("glove", glove_color, 9)])])
    leg = lambda n, c, o: limb("leg" + n, [0, 0], 0.43, 0.11, c, o, [
        limb("shin" + n, [0, -0.43], 0.42, 0.1, c, o, [
            {"name": "foot" + n, "position": [0, -0.42], "components": [
                {"type": "SpriteRenderer", "shape": "roundedBox", "size": [0.2, 0.07], "cornerRadius": 0.03,
                 "offset": [0.05, 0], "color": c, "sortingOrder": o}]}])])
    torso = {"name": "torso", "children": [
        {"name": "torsoShape", "position": [0, 0.3], "components": [
            {"type": "SpriteRenderer", "shape": "capsule", "size": [0.14, 0.68], "color": trunk_color,
             "material": "flat", "sortingOrder": 5}]},
        {"name": "headShape", "position": [0, 0.77], "components": [
            {"type": "SpriteRenderer", "shape": "circle", "size": [0.4, 0.4], "color": SKIN, "material": "glossy",
             "outlineColor": trunk_color, "outlineWidth": 0.03, "sortingOrder": 6}]},
        {"name": "shoulder", "position": [0, 0.56], "children": [arm_b, arm_f]}]}
    rig = {"name": "rig", "scale": [face, 1], "children": [{"name": "pose", "children": [
        {"name": "hips", "position": [0, 0.86], "children": [leg("Back", dark, 1), torso, leg("Front", trunk_color, 7)]}]}]}
    ground_check = {"name": "groundCheck", "position": [0, 0]}
    return {"name": name, "active": False, "layer": layer, "position": [x, 0], "components": [
        {"type": "Rigidbody2D", "mass": 1, "freezeRotation": True, "linearDrag": 0.2},
        {"type": "Animator", "controller": "simple_boxer"},
        {"type": "MOKADO.Player", "p_state": "P_READY", "faceRight": face, "dSpeed": 2.2, "jumpSpeed": 220,
         "ACTION_FORCE": 110, "groundCheck": Ref(ground_check), "groundRadius": 0.12,
         "whatIsGround": ["Ground"], "punchClip": "punch"}],
        "children": [
            {"name": "body", "layer": layer, "position": [0, 0.71], "components": [
                {"type": "BoxCollider2D", "size": [0.44, 1.42], "friction": 0.8}]},
            {"name": "head", "layer": layer, "position": [0, 1.63], "components": [
                {"type": "CircleCollider2D", "radius": 0.2, "friction": 0.3}]},
            ground_check,
            rig]}


# --- the scene ---------------------------------------------------------------------------------------

def buttons(controls):
    """The pads: walk, jump and duck on the left; the strikes and the guard on the right. Each holds
    its value on `controls` while pressed."""
    s, gap = 100, 98
    mx, my = 175, 150

    def pad(name, glyph, hint, pos, size, color, method, value, key, pad_button, label_size):
        return button(name, glyph, pos, [size, size], color, SIMPLE_PAD, on_press=[bind(controls, method, arg=value)],
                      on_release=[bind(controls, method, arg=NONE)], keys=[key], pads=[pad_button], gamepad=0,
                      anchor=(0, 0), label_size=label_size, hint=hint)

    out = [pad(n, g, h, [mx + dx, my + dy], s * 0.9, MOVE, "onMoveEvent", v, k, p, 30)
           for n, g, h, dx, dy, v, k, p in (
               ("Left", "\u25c0", "\u2190", -gap, 0, LEFT, "LeftArrow", "DpadLeft"),
               ("Right", "\u25b6", "\u2192", gap, 0, RIGHT, "RightArrow", "DpadRight"),
               ("Jump", "\u25b2", "\u2191", 0, gap * 0.86, UP, "UpArrow", "DpadUp"),
               ("Duck", "\u25bc", "\u2193", 0, -gap * 0.86, DOWN, "DownArrow", "DpadDown"))]
    sx = 1280 - 200
    out += [pad(n, g, h, [sx + dx, my + dy], s, c, "onActionEvent", v, k, p, 20)
            for n, g, h, dx, dy, v, k, p, c in (
                ("Jab", "JAB", "Z", -150, 60, LEFT, "Z", "South", PUNCH),
                ("Uppercut", "UPPER", "X", 0, 100, UP, "X", "East", KICK),
                ("Rabbit", "RABBIT", "C", 110, -10, RIGHT, "C", "West", KNEE),
                ("Guard", "GUARD", "V", -40, -70, DOWN, "V", "North", GUARD))]
    return out


def arena(objects):
    objects += [
        {"name": "Backdrop", "children": [
            {"name": "wall", "position": [0, 3.2], "components": [{"type": "SpriteRenderer", "shape": "box", "size": [40, 7], "color": [0.2, 0.22, 0.3, 1], "sortingOrder": -30}]},
            {"name": "stripe", "position": [0, 1.3], "components": [{"type": "SpriteRenderer", "shape": "box", "size": [40, 0.12], "color": [0.2, 0.55, 0.75, 1], "sortingOrder": -25}]},
            {"name": "ropeTop", "position": [0, 2.2], "components": [{"type": "SpriteRenderer", "shape": "box", "size": [9.4, 0.06], "color": [0.9, 0.9, 0.92, 1], "material": "glossy", "sortingOrder": -6}]},
            {"name": "ropeLow", "position": [0, 1.2], "components": [{"type": "SpriteRenderer", "shape": "box", "size": [9.4, 0.06], "color": [0.9, 0.9, 0.92, 1], "material": "glossy", "sortingOrder": -6}]},
            {"name": "postL", "position": [-4.65, 1.3], "components": [{"type": "SpriteRenderer", "shape": "roundedBox", "size": [0.2, 2.6], "cornerRadius": 0.06, "color": [0.2, 0.5, 0.85, 1], "material": "glossy", "sortingOrder": -5}]},
            {"name": "postR", "position": [4.65, 1.3], "components": [{"type": "SpriteRenderer", "shape": "roundedBox", "size": [0.2, 2.6], "cornerRadius": 0.06, "color": [0.85, 0.2, 0.2, 1], "material": "glossy", "sortingOrder": -5}]},
        ]},
        {"name": "Floor", "layer": "Ground", "position": [0, -0.5], "components": [
            {"type": "BoxCollider2D", "size": [40, 1], "friction": 0.9},
            {"type": "SpriteRenderer", "shape": "box", "size": [40, 1], "color": [0.3, 0.24, 0.18, 1], "sortingOrder": -10}],
         "children": [{"name": "mat", "position": [0, 0.44], "components": [
             {"type": "SpriteRenderer", "shape": "box", "size": [9.6, 0.14], "color": [0.84, 0.86, 0.8, 1], "material": "glossy", "sortingOrder": -9}]}]},
        {"name": "WallL", "layer": "Wall", "position": [-5.6, 5], "components": [{"type": "BoxCollider2D", "size": [2, 14], "friction": 0.2}]},
        {"name": "WallR", "layer": "Wall", "position": [5.6, 5], "components": [{"type": "BoxCollider2D", "size": [2, 14], "friction": 0.2}]},
        {"name": "Ceiling", "layer": "Wall", "position": [0, 11], "components": [{"type": "BoxCollider2D", "size": [14, 2], "friction": 0.2}]},
    ]


def scene():
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.3], "components": [
            {"type": "Camera", "orthographicSize": 2.9, "backgroundColor": [0.12, 0.14, 0.2, 1]}]},
        {"name": "Game", "components": [{"type": "MOKADO.Game"}]},
        audio(["music_2"], volume=0.3),
    ]
    arena(objects)
    # Separate layers, so that neither fighter's parts take the other for ground or for itself.
    you = fighter("You", -1.4, 1, "Player", [0.9, 0.2, 0.18, 1], [0.15, 0.3, 0.7, 1])
    rival = fighter("Rival", 1.4, -1, "Enemy", [0.95, 0.75, 0.15, 1], [0.55, 0.15, 0.2, 1])
    controls = {"name": "Controls", "components": [{"type": "MOKADO.PlayerControl"}]}
    brain = {"name": "Brain", "components": [{"type": "MOKADO.AIControl", "T_MOVE": 0.6, "T_ACTION": 0.45, "T_SLEEP": 2.0}]}
    objects += [you, rival, controls, brain]
    ui, hud = bout_hud(150)
    ui.append({"name": "Hint", "components": [at([0.5, 1], [0, -96], [1200, 26], [0.5, 1]), text(
        "\u2190/\u2192 walk   \u2191 jump   \u2193 duck   Z jab   X uppercut   C rabbit punch   V guard   (gamepad: D-pad, A B X Y)",
        17, tint(WHITE, 0.75))]})
    ui += buttons(controls)
    objects.append({"name": "UI", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}, fill_rt()],
                    "children": ui})
    objects.append({"name": "Bout", "components": [{"type": "MOKADO.SimpleBout", "leftFighter": Ref(you),
                                                    "rightFighter": Ref(rival), "playerControl": Ref(controls),
                                                    "ai": Ref(brain), **hud}]})
    return {"objects": objects}


def files():
    """The files this module writes, by path in the repository."""
    return {"assets/animators/simple_boxer.json": animator(), "assets/scenes/simple.json": scene()}
