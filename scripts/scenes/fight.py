"""The scenes that go straight to a fight (scenes/fight.json and versus.json): the ring, the arenas
around it and their crowd (arena.py), the fight pads laid out for thumbs in landscape with their keys
and gamepad buttons, the health bars, the skin stores and the bout driver."""
from arena import arena_and_crowd
from kit import Ref, common, ring_colliders
from ui import (KEY_HINT, KEYS_LEFT, KEYS_RIGHT, KEYS_RIGHT_VS, WHITE, at, bout_hud, fill_rt, image, pad_set, text,
                tint)

KEYS_FIGHT = ("\u2190/\u2192 hop   \u2191 jump   \u2193 crouch   Z punch   X kick   C knee   Esc pause   "
              "(gamepad: D-pad, A B X Y)")
KEYS_VERSUS = ("Left: A/D hop  W jump  S crouch  F punch  G kick  H knee    Right: \u2190/\u2192 hop  \u2191 jump  "
               "\u2193 crouch  , . / (or 1 2 3) punch kick knee    Esc pause")


def scene(versus):
    objects = []
    controls = {"name": "Controls", "components": [{"type": "MOKADO.HeroSimulation"}]}
    # The opponent is chosen through a card, as on the main menu; an empty id is the first one.
    selected = None if versus else {"name": "SelectedEnemy", "components": [{"type": "EnemyItem"}]}
    common(objects, game=None if versus else {"selectedEnemy": Ref(selected)})
    ring_colliders(objects)
    arena_and_crowd(objects)
    objects.append(controls)
    if selected:
        objects.append(selected)
    controls2 = None
    if versus:
        controls2 = {"name": "Controls2", "components": [{"type": "MOKADO.HeroSimulation"}]}
        objects.append(controls2)
    ui_children, hud = bout_hud(120)
    if versus:
        ui_children += pad_set("P2", 'left', controls2, KEYS_LEFT, 1, False).values()
        ui_children += pad_set("P1", 'right', controls, KEYS_RIGHT_VS, 0, False).values()
    else:
        ui_children += pad_set("", 'full', controls, KEYS_RIGHT, 0, True).values()
    # The keys on a dark plate, readable over any arena's backdrop.
    ui_children.append({"name": "HintPlate", "components": [
        at([0.5, 1], [0, -92], [1250 if versus else 880, 32], [0.5, 1]),
        image([0.05, 0.05, 0.08, 0.6], "roundedBox", 10, raycast=False), dict(KEY_HINT)],
        "children": [{"name": "Hint", "components": [fill_rt(), text(KEYS_VERSUS if versus else KEYS_FIGHT, 17,
                                                                      tint(WHITE, 0.85)), dict(KEY_HINT)]}]})
    objects.append({"name": "UI", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}, fill_rt(),
                                                 {"type": "MOKADO.UI", "heroControlPanel": Ref(controls)}],
                    "children": ui_children})
    bout = {"type": "MOKADO.Bout", "rightTemplate": "HERO", "leftTemplate": "VERSUS" if versus else "ENEMY",
            "rightPosition": [1.5, 0], "leftPosition": [-1.5, 0], "rightControls": Ref(controls),
            **{key: hud[key] for key in ("rightLabel", "leftLabel", "rightBar", "leftBar", "resultLabel")}}
    if versus:
        bout["leftControls"] = Ref(controls2)
        # Two players on one device: neither is "You".
        bout["rightName"] = "Player 1"
        bout["leftName"] = "Player 2"
    objects.append({"name": "Bout", "components": [bout]})
    return {"objects": objects}


def files():
    """The files this module writes, by path in the repository."""
    return {"assets/scenes/fight.json": scene(False), "assets/scenes/versus.json": scene(True)}
