"""The arenas around the ring and their crowd: World with one child per arena (each with its Stage
and background colour), the FanManager, and the fans standing on their own stands behind the ring.

At home the camera shows x from -5.6 to 5.6 and y from -1.85 to 4.45; in a fight it pans and zooms out,
so every arena's scenery reaches x = +-ARENA_W / 2 and y from -5 up to the wall or sky. The ring's floor
is at y = 0 and its ropes reach y = 2.3. Fans stand on two static stands (layer "Stands") and are on the layer "Fan",
which project.json keeps apart from the fighters, the ring and each other."""
from kit import Ref


def spr(name, pos, shape, size, color, order, rot=0, material="flat", **kw):
    c = {"type": "SpriteRenderer", "shape": shape, "size": list(size), "color": list(color), "sortingOrder": order,
         "material": material}
    c.update(kw)
    o = {"name": name, "position": list(pos), "components": [c]}
    if rot:
        o["rotation"] = rot
    return o

def poly(name, pos, points, color, order, material="flat"):
    return {"name": name, "position": list(pos), "components": [
        {"type": "SpriteRenderer", "shape": "polygon", "points": [list(p) for p in points], "color": list(color),
         "sortingOrder": order, "material": material}]}

# The width every arena's scenery covers: the fight camera's view stays inside it.
ARENA_W = 20

# Heights of the two stands' tops: the front row stands lower, the back row behind and above it.
FRONT_TOP, BACK_TOP = 1.3, 1.85
FRONT_X = [-4.75, -3.45, -2.2, -0.85, 0.5, 1.85, 3.15, 4.5]
BACK_X = [-5.2, -3.95, -2.8, -1.55, -0.2, 1.15, 2.5, 3.8, 5.05]
# Sorting orders: arena background far behind, the back row, the front row, then the ring (-10 and up).
BACK_FAN, FRONT_FAN = -24, -18

def ring(rope, post_l, post_r):
    """The ropes and corner posts, coloured per arena (the ring's colliders are not here)."""
    out = []
    for n, y in (("ropeTop", 2.3), ("ropeMid", 1.6), ("ropeLow", 0.9)):
        out.append(spr(n, [0, y], "box", [10.4, 0.06], rope, -6, material="glossy"))
    out.append(spr("postL", [-5.15, 1.4], "roundedBox", [0.2, 2.8], post_l, -5, material="glossy", cornerRadius=0.06))
    out.append(spr("postR", [5.15, 1.4], "roundedBox", [0.2, 2.8], post_r, -5, material="glossy", cornerRadius=0.06))
    return out

def stands(front, back, edge):
    """What the two rows stand on, as drawn in this arena; the colliders are in the crowd."""
    return [spr("standBack", [0, BACK_TOP - 0.5], "box", [ARENA_W, 1.0], back, BACK_FAN - 2),
            spr("standBackEdge", [0, BACK_TOP - 0.03], "box", [ARENA_W, 0.06], edge, BACK_FAN - 2),
            spr("standFront", [0, FRONT_TOP - 0.6], "box", [ARENA_W, 1.2], front, FRONT_FAN - 2),
            spr("standFrontEdge", [0, FRONT_TOP - 0.03], "box", [ARENA_W, 0.06], edge, FRONT_FAN - 2)]

def ground(color, line):
    """The floor of the hall around the ring's base, seen below it."""
    return [spr("ground", [0, -3.0], "box", [ARENA_W, 4.0], color, -11),
            spr("groundLine", [0, -1.02], "box", [ARENA_W, 0.04], line, -11)]

def gym():
    out = [spr("wall", [0, 3.75], "box", [ARENA_W, 6.5], [0.47, 0.27, 0.21, 1], -40),
           spr("wainscot", [0, 0.35], "box", [ARENA_W, 0.9], [0.3, 0.2, 0.15, 1], -39)]
    for i in range(11):
        y = 0.95 + i * 0.33
        out.append(spr(f"mortar{i}", [0, y], "box", [ARENA_W, 0.025], [0.36, 0.2, 0.16, 1], -39))
    for i, x in enumerate((-3.6, 0, 3.6)):
        out.append(spr(f"window{i}", [x, 3.75], "roundedBox", [1.5, 1.0], [0.98, 0.88, 0.6, 1], -38, cornerRadius=0.08))
        out.append(spr(f"windowBar{i}", [x, 3.75], "box", [0.05, 1.0], [0.3, 0.2, 0.15, 1], -37))
        out.append(spr(f"windowSill{i}", [x, 3.22], "box", [1.65, 0.08], [0.3, 0.2, 0.15, 1], -37))
        out.append(poly(f"lightBeam{i}", [x, 2.2], [[-0.7, 1.05], [0.7, 1.05], [1.4, -2.3], [-1.4, -2.3]],
                        [1, 0.93, 0.7, 0.08], -36))
    for i, (x, c) in enumerate(((-1.8, [0.85, 0.15, 0.15, 1]), (1.8, [0.15, 0.3, 0.8, 1]))):
        out.append(spr(f"banner{i}", [x, 3.55], "box", [1.2, 0.7], c, -37))
        out.append(spr(f"bannerStar{i}", [x, 3.55], "circle", [0.34, 0.34], [0.97, 0.85, 0.3, 1], -36))
        out.append(poly(f"bannerTail{i}", [x, 3.2], [[-0.6, 0], [0.6, 0], [0, -0.25]], c, -37))
    out.append(spr("clock", [5.0, 3.05], "circle", [0.5, 0.5], [0.95, 0.95, 0.9, 1], -37, outlineColor=[0.2, 0.2, 0.2, 1]))
    out.append(spr("clockHand", [5.0, 3.13], "box", [0.03, 0.18], [0.15, 0.15, 0.15, 1], -36))
    out += stands([0.55, 0.36, 0.2, 1], [0.47, 0.3, 0.17, 1], [0.72, 0.52, 0.3, 1])
    out += ground([0.62, 0.45, 0.28, 1], [0.45, 0.3, 0.18, 1])
    out += ring([0.93, 0.93, 0.95, 1], [0.8, 0.15, 0.15, 1], [0.15, 0.3, 0.8, 1])
    return "Gym", [0.16, 0.12, 0.11, 1], out

def street():
    out = []
    for i, (x, y) in enumerate(((-4.8, 4.1), (-3.1, 3.7), (-0.9, 4.2), (0.9, 3.9), (2.7, 4.3), (-2.2, 4.35), (1.8, 3.6))):
        out.append(spr(f"star{i}", [x, y], "circle", [0.05, 0.05], [1, 1, 0.9, 0.85], -40))
    out.append(spr("moonGlow", [4.2, 3.7], "circle", [1.4, 1.4], [0.9, 0.9, 1, 0.08], -40))
    out.append(spr("moon", [4.2, 3.7], "circle", [0.7, 0.7], [0.95, 0.95, 0.85, 1], -39))
    out.append(spr("moonShade", [4.38, 3.8], "circle", [0.62, 0.62], [0.05, 0.06, 0.15, 1], -38))
    blocks = [(-5.4, 1.6, 3.2), (-4.1, 1.3, 2.4), (-2.9, 1.5, 3.6), (-1.4, 1.2, 2.0), (-0.2, 1.6, 3.0),
              (1.3, 1.4, 2.6), (2.7, 1.3, 3.4), (4.0, 1.5, 2.2), (5.4, 1.2, 3.0)]
    for i, (x, w, h) in enumerate(blocks):
        out.append(spr(f"building{i}", [x, h / 2], "box", [w, h], [0.1, 0.1, 0.2, 1], -37))
        for r in range(int((h - 1.2) / 0.45)):
            for c in range(int(w / 0.4)):
                # A fixed pattern of lit windows, so every run looks the same.
                if (i * 7 + r * 3 + c * 5) % 4 == 0:
                    out.append(spr(f"win{i}_{r}_{c}", [x - w / 2 + 0.25 + c * 0.4, h - 0.35 - r * 0.45], "box",
                                   [0.16, 0.2], [1, 0.82, 0.4, 1], -36))
    out.append(spr("lampPole", [-5.0, 1.6], "box", [0.08, 3.2], [0.2, 0.2, 0.24, 1], -35))
    out.append(spr("lampArm", [-4.75, 3.15], "box", [0.55, 0.06], [0.2, 0.2, 0.24, 1], -35))
    out.append(spr("lampHead", [-4.5, 3.07], "roundedBox", [0.3, 0.12], [0.95, 0.88, 0.6, 1], -34, cornerRadius=0.05))
    out.append(poly("lampLight", [-4.5, 3.0], [[-0.12, 0], [0.12, 0], [1.3, -3.0], [-1.3, -3.0]], [1, 0.9, 0.55, 0.1], -33))
    # A chain fence behind the crowd: posts and a mesh of thin diagonals.
    for i in range(13):
        x = -6 + i
        out.append(spr(f"fencePost{i}", [x, 2.1], "box", [0.05, 1.6], [0.55, 0.58, 0.62, 1], -30))
    # The mesh as four zigzags rather than a sprite per wire: an arena not shown still costs each of its
    # components a little every frame.
    lo, hi, run = 1.3, 2.9, 0.92
    for k, (start, up) in enumerate(((-6.5, True), (-6.5, False), (-6.5 + run / 2, True), (-6.5 + run / 2, False))):
        pts = [[round(start + j * run, 3), hi if (j % 2 == 0) != up else lo] for j in range(16)]
        out.append({"name": f"mesh{k}", "components": [
            {"type": "LineRenderer", "positions": pts, "startWidth": 0.015, "endWidth": 0.015,
             "startColor": [0.55, 0.58, 0.62, 0.55], "endColor": [0.55, 0.58, 0.62, 0.55],
             "useWorldSpace": False, "sortingOrder": -30}]})
    out.append(spr("fenceTop", [0, 2.9], "box", [ARENA_W, 0.05], [0.6, 0.62, 0.66, 1], -30))
    out.append(spr("graffiti", [-2.3, 1.0], "roundedBox", [1.6, 0.45], [0.95, 0.3, 0.6, 1], BACK_FAN - 1, cornerRadius=0.2))
    out.append(spr("graffiti2", [2.6, 0.95], "roundedBox", [1.2, 0.38], [0.2, 0.85, 0.7, 1], BACK_FAN - 1, cornerRadius=0.19))
    out += stands([0.3, 0.3, 0.33, 1], [0.22, 0.22, 0.26, 1], [0.5, 0.5, 0.55, 1])
    out += ground([0.16, 0.16, 0.19, 1], [0.95, 0.8, 0.2, 1])
    out += ring([0.98, 0.8, 0.15, 1], [0.12, 0.12, 0.14, 1], [0.12, 0.12, 0.14, 1])
    return "Street", [0.05, 0.06, 0.15, 1], out

def beach():
    out = [spr("sunGlow", [-3.9, 3.75], "circle", [1.6, 1.6], [1, 0.95, 0.6, 0.25], -40),
           spr("sun", [-3.9, 3.75], "circle", [0.9, 0.9], [1, 0.9, 0.35, 1], -39)]
    for i, (x, y, s) in enumerate(((1.0, 3.9, 1.0), (3.6, 3.5, 0.8), (-1.6, 4.2, 0.7))):
        for j, (dx, dy, r) in enumerate(((0, 0, 0.5), (0.4, 0.1, 0.6), (0.85, 0, 0.45), (0.4, -0.12, 0.5))):
            out.append(spr(f"cloud{i}_{j}", [x + dx * s, y + dy * s], "circle", [r * s * 1.6, r * s],
                           [1, 1, 1, 0.95], -38))
    out.append(spr("sea", [0, 1.75], "box", [ARENA_W, 2.3], [0.1, 0.5, 0.72, 1], -37))
    out.append(spr("seaFar", [0, 2.84], "box", [ARENA_W, 0.12], [0.35, 0.7, 0.85, 1], -36))
    for i in range(6):
        out.append(spr(f"wave{i}", [-5 + i * 2.0 + (i % 2) * 0.4, 2.4 - (i % 3) * 0.25], "capsule", [0.7, 0.05],
                       [0.85, 0.95, 1, 0.8], -36))
    out.append(spr("sail", [2.8, 3.15], "polygon", [1, 1], [0.98, 0.98, 0.95, 1], -35,
                   points=[[0, 0.45], [0, -0.1], [0.3, -0.1]]))
    out.append(spr("boat", [2.9, 3.0], "capsule", [0.5, 0.08], [0.8, 0.25, 0.2, 1], -35))
    for side, x in (("L", -5.0), ("R", 5.1)):
        lean = 8 if side == "L" else -8
        for k in range(5):
            out.append(spr(f"palm{side}{k}", [x + (k * 0.06 if side == "L" else -k * 0.06), 0.4 + k * 0.62], "roundedBox",
                           [0.22, 0.66], [0.55, 0.38, 0.2, 1], -28, rot=lean, cornerRadius=0.08))
        top = [x + (0.3 if side == "L" else -0.3), 3.4]
        for k, a in enumerate((20, 60, 110, 150, -20, 200)):
            out.append(spr(f"leaf{side}{k}", top, "capsule", [1.3, 0.2], [0.15, 0.55, 0.25, 1], -27, rot=a,
                           offset=[0.6, 0]))
        out.append(spr(f"coconut{side}", [top[0], top[1] - 0.1], "circle", [0.2, 0.2], [0.4, 0.25, 0.1, 1], -26))
    out.append(spr("umbrellaPole", [3.7, 1.95], "box", [0.05, 1.3], [0.9, 0.9, 0.9, 1], BACK_FAN - 3))
    out.append(poly("umbrella", [3.7, 2.55], [[-0.75, 0], [0, 0.35], [0.75, 0]], [0.95, 0.3, 0.3, 1], BACK_FAN - 3))
    out.append(poly("umbrellaStripe", [3.7, 2.55], [[-0.25, 0], [0, 0.35], [0.25, 0]], [1, 1, 1, 1], BACK_FAN - 3))
    out += stands([0.93, 0.82, 0.58, 1], [0.85, 0.72, 0.48, 1], [0.98, 0.9, 0.7, 1])
    out += ground([0.95, 0.85, 0.6, 1], [0.85, 0.74, 0.5, 1])
    out += ring([1, 1, 1, 1], [0.1, 0.6, 0.8, 1], [0.98, 0.55, 0.2, 1])
    return "Beach", [0.55, 0.8, 0.96, 1], out

def rooftop():
    bands = [(4.0, [0.34, 0.2, 0.45, 1]), (3.4, [0.62, 0.3, 0.5, 1]), (2.8, [0.9, 0.45, 0.45, 1]),
             (2.2, [0.98, 0.62, 0.4, 1]), (1.6, [1, 0.78, 0.45, 1])]
    out = [spr(f"sky{i}", [0, y], "box", [ARENA_W, 0.62], c, -40) for i, (y, c) in enumerate(bands)]
    out.append(spr("sunGlow", [1.2, 2.9], "circle", [2.0, 2.0], [1, 0.85, 0.5, 0.25], -39))
    out.append(spr("sun", [1.2, 2.9], "circle", [1.2, 1.2], [1, 0.9, 0.55, 1], -39))
    towers = [(-5.2, 0.9, 2.3), (-4.2, 0.7, 1.7), (-3.3, 1.0, 2.8), (-2.1, 0.6, 1.5), (-1.2, 0.9, 2.1),
              (0.2, 0.7, 1.2), (1.6, 0.8, 1.4), (2.6, 1.0, 2.5), (3.6, 0.7, 1.9), (4.6, 0.9, 2.7), (5.5, 0.6, 1.6)]
    for i, (x, w, h) in enumerate(towers):
        out.append(spr(f"skyline{i}", [x, 0.8 + h / 2], "box", [w, h], [0.3, 0.17, 0.32, 1], -37))
    out.append(spr("spire", [-3.3, 4.0], "box", [0.05, 0.8], [0.3, 0.17, 0.32, 1], -37))
    out.append(spr("spireLight", [-3.3, 4.42], "circle", [0.09, 0.09], [1, 0.2, 0.2, 1], -36))
    # A water tower on the next roof.
    tx = 4.6
    for i, dx in enumerate((-0.35, 0.35)):
        out.append(spr(f"towerLeg{i}", [tx + dx, 2.55], "box", [0.06, 1.0], [0.25, 0.14, 0.2, 1], -32))
    out.append(spr("tank", [tx, 3.4], "roundedBox", [1.0, 0.8], [0.55, 0.3, 0.25, 1], -31, cornerRadius=0.05))
    out.append(poly("tankRoof", [tx, 3.8], [[-0.58, 0], [0, 0.38], [0.58, 0]], [0.4, 0.2, 0.2, 1], -31))
    for i in range(3):
        out.append(spr(f"tankBand{i}", [tx, 3.15 + i * 0.25], "box", [1.0, 0.03], [0.35, 0.18, 0.17, 1], -30))
    out.append(spr("antenna", [-4.6, 2.9], "box", [0.04, 1.4], [0.2, 0.12, 0.18, 1], -32))
    out.append(spr("antennaBar", [-4.6, 3.4], "box", [0.5, 0.03], [0.2, 0.12, 0.18, 1], -32))
    # The railing along the roof's edge behind the crowd.
    out.append(spr("rail", [0, 2.6], "box", [ARENA_W, 0.06], [0.22, 0.2, 0.25, 1], BACK_FAN - 3))
    out.append(spr("railMid", [0, 2.25], "box", [ARENA_W, 0.04], [0.22, 0.2, 0.25, 1], BACK_FAN - 3))
    for i in range(15):
        out.append(spr(f"railPost{i}", [-7 + i, 2.2], "box", [0.05, 0.8], [0.22, 0.2, 0.25, 1], BACK_FAN - 3))
    out += stands([0.45, 0.42, 0.45, 1], [0.38, 0.35, 0.4, 1], [0.6, 0.57, 0.6, 1])
    out += ground([0.3, 0.28, 0.3, 1], [0.5, 0.48, 0.5, 1])
    out += ring([0.98, 0.55, 0.2, 1], [0.95, 0.95, 0.95, 1], [0.95, 0.95, 0.95, 1])
    return "Rooftop", [0.25, 0.15, 0.38, 1], out

ARENAS = [gym, street, beach, rooftop]

INK = [0.13, 0.14, 0.17, 1]

def fan(name, x, floor_top, order, left_arm, shade):
    """A fan standing on `floor_top`: its body's collider rests there; head, arm and hat above."""
    body_h, body_w = 0.5, 0.3
    c = [0.55 * shade + 0.2, 0.55 * shade + 0.2, 0.6 * shade + 0.2, 1]
    side = -1 if left_arm else 1
    node = {"name": name, "tag": "FAN_TG", "layer": "Fan", "position": [x, floor_top + body_h / 2 + 0.01]}
    head = {"name": "Head", "layer": "Fan", "position": [0, body_h / 2 + 0.17], "scale": [0.66, 0.66],
            "components": [{"type": "SpriteRenderer", "shape": "circle", "size": [0.42, 0.42], "color": c,
                            "sortingOrder": order + 1, "material": "glossy"}]}
    node["components"] = [
        {"type": "Rigidbody2D", "mass": 1.2, "freezeRotation": True, "linearDrag": 0.2, "maxSpeed": 4.5},
        {"type": "BoxCollider2D", "size": [body_w, body_h], "friction": 0.6},
        {"type": "SpriteRenderer", "shape": "capsule", "size": [body_w + 0.06, body_h + 0.1], "color": c,
         "sortingOrder": order, "material": "glossy"},
        {"type": "Fan", "head": Ref(head), "body": Ref(node)},
    ]
    node["children"] = [
        head,
        {"name": "Hang", "layer": "Fan", "position": [side * (body_w / 2 - 0.02), body_h / 2 - 0.08],
         "rotation": side * 20,
         # The arm hangs from the shoulder: its sprite sits below the pivot rather than on a
         # child, one object fewer for every fan's move to carry along.
         "components": [{"type": "Animator", "enabled": False,
                         "controller": "fan_wave_left" if left_arm else "fan_wave"},
                        {"type": "SpriteRenderer", "shape": "capsule", "size": [0.075, 0.4], "offset": [0, -0.18],
                         "color": INK, "sortingOrder": order + 2, "material": "flat"}]},
    ]
    return node

def crowd():
    """The stands' colliders and the fans on them; fans are on their own layer, away from the fight.
    The front row jumps up past the back row's feet, so the back row stands on one step per fan, in the
    gaps between the front row's fans, rather than on a full-width stand."""
    children = [{"name": "StandFront", "layer": "Stands", "position": [0, FRONT_TOP - 0.25],
                 "components": [{"type": "BoxCollider2D", "size": [12, 0.5], "friction": 0.8}]},
                # Out of sight above the crowd: a fan pushed again at the top of each jump (a flurry
                # of hits) climbs higher every time; this keeps its head and hat in view.
                {"name": "CrowdCeiling", "layer": "Stands", "position": [0, 4.15],
                 "components": [{"type": "BoxCollider2D", "size": [12, 0.5], "friction": 0.1}]}]
    for i, x in enumerate(BACK_X):
        children.append({"name": f"Step_B{i}", "layer": "Stands", "position": [x, BACK_TOP - 0.1],
                         "components": [{"type": "BoxCollider2D", "size": [0.3, 0.2], "friction": 0.8}]})
    fans = []
    for i, x in enumerate(BACK_X):
        fans.append(fan(f"Fan_B{i}", x, BACK_TOP, BACK_FAN, i % 3 == 1, 0.75))
    for i, x in enumerate(FRONT_X):
        fans.append(fan(f"Fan_F{i}", x, FRONT_TOP, FRONT_FAN, i % 3 == 2, 1.0))
    return children, fans

def arena_and_crowd(objects):
    """Appends World (one child per arena, arena 0 shown), the FanManager and the crowd."""
    stages = []
    for i, make in enumerate(ARENAS):
        name, color, sprites = make()
        stages.append({"name": name, "active": i == 0,
                       "components": [{"type": "MOKADO.Stage", "camColor": color}], "children": sprites})
    objects.append({"name": "World", "components": [{"type": "MOKADO.World", "stages": [Ref(s) for s in stages]}],
                    "children": stages})
    objects.append({"name": "FanManager", "components": [{"type": "FanManager"}]})
    stands_, fans = crowd()
    objects.append({"name": "Crowd", "children": stands_})
    objects += fans
