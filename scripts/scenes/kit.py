"""The scene kit: references to built objects (`Ref`) written as paths once the tree is whole, the
JSON every generated file is written as, and the objects every fight scene holds (camera, game driver,
audio, skin stores, the ring's colliders). The UI pieces are in ui.py."""
import json


class Ref:
    """A reference to an object of the tree being built: the object itself, written as its path (from
    the scene's top or the template's root) when the file is written."""
    __slots__ = ("node",)

    def __init__(self, node):
        self.node = node


def _paths(data):
    """The path of every object of a scene ({"objects": [...]}) or template ({"object": root}), by id,
    and the first object found at each path (the loader takes the first of same-named siblings). Other
    files (data assets, animators) hold no objects."""
    by_id, first = {}, {}

    def walk(node, path):
        if id(node) in by_id:
            raise ValueError(f"the object at {path!r} is also at {by_id[id(node)]!r}: build a copy instead")
        by_id[id(node)] = path
        first.setdefault(path, id(node))
        for child in node.get("children", []):
            walk(child, f"{path}/{child['name']}" if path else child["name"])

    if "objects" in data:
        for o in data["objects"]:
            walk(o, o["name"])
    elif "object" in data:
        walk(data["object"], "")
    return by_id, first


def resolve(data):
    """A copy of `data` with every `Ref` replaced by its object's path. A reference to an object that
    is not in the tree, or that a same-named sibling before it hides, is an error."""
    by_id, first = _paths(data)

    def sub(v):
        if isinstance(v, Ref):
            path = by_id.get(id(v.node))
            if path is None:
                raise ValueError(f"a reference to {v.node.get('name')!r}, which is not in the tree")
            if first[path] != id(v.node):
                raise ValueError(f"a reference to {path!r}, which an earlier sibling of that name hides")
            return path
        if isinstance(v, dict):
            return {k: sub(x) for k, x in v.items()}
        if isinstance(v, (list, tuple)):
            return [sub(x) for x in v]
        return v

    return sub(data)


def dumps(data):
    """The text of a generated file: references resolved, one space of indent, a final newline."""
    return json.dumps(resolve(data), indent=1) + "\n"


# --- What every fight scene holds -----------------------------------------------------------------

# Twelve skin colours that read well against the ring.
COLORS = [[0.86,0.16,0.16,1],[0.13,0.38,0.85,1],[0.12,0.62,0.3,1],[0.96,0.6,0.1,1],[0.55,0.25,0.78,1],[0.1,0.66,0.72,1],[0.92,0.85,0.2,1],[0.93,0.38,0.62,1],[0.45,0.28,0.17,1],[0.15,0.15,0.18,1],[0.92,0.92,0.94,1],[0.5,0.75,0.2,1]]


class Common:
    """The objects `common` made, to point at."""

    def __init__(self, camera, game, audio, stores):
        self.camera, self.game, self.audio, self.stores = camera, game, audio, stores


def audio(musics, volume=0.35):
    """The object "Audio": the game's music (one of `musics`) and its sound effects."""
    music = {"name": "Music", "components": [{"type": "AudioSource", "loop": True, "volume": volume, "playOnAwake": False}]}
    sfx = {"name": "Sfx", "components": [{"type": "AudioSource", "playOnAwake": False}]}
    return {"name": "Audio", "components": [{"type": "ZYNAudio", "clickCkip": "click", "music": Ref(music),
                                             "musics": list(musics), "sfx": Ref(sfx)}],
            "children": [music, sfx]}


def common(objects, musics=("music_1",), camera_position=(0, 1.3), camera_follow=None, game=None):
    """Appends the camera, the game driver, the audio and the skin stores. `camera_follow` adds a
    follower to the camera; `game` holds fields of MOKADO.Game (references as `Ref`)."""
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": list(camera_position), "components": [
        {"type": "Camera", "orthographicSize": 3.15, "backgroundColor": [0.14, 0.16, 0.22, 1]},
        # In a fight: both fighters in view, the floor above the fight buttons (lower when they lie
        # beside the picture) and the heads below the bars, within the scenery that every arena draws
        # (scenes/arena.py, ARENA_*).
        {"type": "MOKADO.FightCamera", "floorY": 0, "floorLine": 0.58, "topLine": 0.19, "minSize": 3.5,
         "maxSize": 4.2, "arenaMin": [-10, -5], "arenaMax": [10, 7], "dockedFloorLine": 0.72}]}
    if camera_follow is not None:
        camera["components"].append(camera_follow)
    game_node = {"name": "Game", "components": [dict({"type": "MOKADO.Game"}, **(game or {}))]}
    audio_ = audio(musics)
    stores = {"name": "Stores", "components": [
        {"type": "MOKADO.ColorStore", "colors": COLORS},
        {"type": "MOKADO.MaterialStore", "materials": ["flat", "glossy", "outlined"], "heroMaterials": ["glossy", "flat", "outlined"]},
        {"type": "MOKADO.AvatarStore", "avatars": [None] + ["avatars/" + n for n in
            ["cap", "headband", "mask", "hair", "crown", "helmet", "bandana", "mohawk", "tophat"]]},
        {"type": "MOKADO.WeaponStore", "weapons": [None] + ["weapons/" + n for n in
            ["spike", "bat", "sword", "hammer", "fish", "pan"]]}]}
    objects += [camera, game_node, audio_, stores]
    return Common(camera, game_node, audio_, stores)


def ring_colliders(objects):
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
