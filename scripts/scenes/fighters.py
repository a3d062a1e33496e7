"""The fighters' templates (templates/HERO.json, ENEMY.json, VERSUS.json) and tuning assets
(data/*_config.json), from the figure's measurements and the tuning table below.

The figure is built in its guard pose, so every limb motor holds angle 0 and every hinge limit is
relative to that pose; ENEMY and VERSUS are HERO mirrored (scale x -1) on the other fighter layer.
Change the values here and write the assets again (scripts/assets) rather than editing the JSON by
hand: positions of the limbs follow from the angles and lengths."""
import math

from kit import Ref

# Every tuning value of the figure, in one place: the forces of the default HeroConfig give readable
# moves at the 0.02 s physics step with these masses, drags and torques.
TUNING = {
    # The whole figure
    "massScale": 1.25,
    "gravityScale": 1.0,
    "linearDrag": 0.4,
    "angularDrag": 1.0,
    "maxSpeed": 55,
    # Lengths of the limbs' bones
    "armUp": 0.46, "armLo": 0.42, "thigh": 0.6, "shin": 0.58,
    # Masses and drags of the parts (a drag of None is the figure's linearDrag)
    "trunkMass": 5.0, "headMass": 1.0, "upperArmMass": 0.6, "foreMass": 0.9, "foreDrag": 4,
    "gloveMass": 0.8, "gloveDrag": 4, "thighMass": 1.4, "shinMass": 1.0, "shinDrag": None,
    "footMass": 0.5, "footDrag": None, "footFriction": 1.2,
    # The guard pose and the crouch, in degrees
    "pose": {"lShoulder": -55, "lElbow": -95, "rShoulder": -30, "rElbow": -110,
             "lHip": -14, "lKnee": 20, "rHip": 12, "rKnee": 6},
    "crouch": {"lHip": -55, "lKnee": 95, "rHip": -30, "rKnee": 95, "lAnkle": -40, "rAnkle": -65},
    # Strikes: the states in which each striking part hurts, the push it gives, where the knee aims
    "gloveStates": ["PUNCH", "LOST_PUNCH"],
    "footStates": ["KICK", "LOST_KICK"],
    "kneeStates": ["START_KNEE", "KNEE", "LOST_KNEE"],
    "forceOpponent": 100,
    "kneeTargetX": -0.85, "kneeTargetY": -0.45,
    "damp": {"head": 0, "kick": 8, "knee": 10, "punch": 5},
    # Motors and the balancer
    "motorGain": 8, "torqueScale": 4.0, "hipTorque": 120, "kneeTorque": 150,
    "balForce": 1500, "balDamp": 120, "balMaxTorque": 250,
    # The stance
    "groundRadius": 0.22,
    "plantedStates": ["IDLE", "PUNCH", "LOST_PUNCH", "KICK", "LOST_KICK", "DOWN"],
    "plantedDrag": 80,
    "uprightForce": 600, "uprightDamping": 60,
    "tuckDrag": 40,
    "sideGap": 0.5, "sideStiffness": 1500, "riseForce": 120,
    "settleSeconds": 0.8, "settleDrag": 480, "perchPush": 640,
}
K = TUNING

G = K["gravityScale"]
MS = K["massScale"]
T = K["torqueScale"] * MS
INK = [0.13, 0.14, 0.17, 1]
ARM_UP, ARM_LO, TH, SH = K["armUp"], K["armLo"], K["thigh"], K["shin"]
TRUNK_W, TRUNK_H = 0.36, 0.92
LIMB_W = 0.13
GLOVE_R = 0.12
HEAD_R = 0.21
POSE = K["pose"]
CROUCH = K["crouch"]


def r4(v):
    return round(v, 4)


def rot(v, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [v[0] * c - v[1] * s, v[0] * s + v[1] * c]


def rb(mass, drag=None):
    return {"type": "Rigidbody2D", "mass": r4(mass * MS), "gravityScale": G,
            "linearDrag": K["linearDrag"] if drag is None else drag, "angularDrag": K["angularDrag"],
            "maxSpeed": K["maxSpeed"]}


def hinge(parent, anchor, lo, hi, rest):
    return {"type": "HingeJoint2D", "connectedBody": Ref(parent), "anchor": [r4(anchor[0]), r4(anchor[1])],
            "useLimits": True, "limits": {"min": r4(lo - rest), "max": r4(hi - rest)}}


def capsule_sprite(w, h, order):
    return {"type": "SpriteRenderer", "shape": "capsule", "size": [w, h], "color": INK, "material": "flat", "sortingOrder": order}


def glove_part(clip, states):
    return {"type": "MOKADO.Glove", "attackClip": clip, "applyStateLst": states, "FORCE_OPPONENT": K["forceOpponent"]}


def child(parent, node):
    parent.setdefault("children", []).append(node)
    return node


def seg(parent, name, tag, joint_in_parent, angle, length, comps):
    """A limb segment hanging from a joint at `joint_in_parent` (parent's local frame), turned `angle`
    degrees from the parent; its own origin is its centre, the joint at its local (0, length/2)."""
    c = rot([0, -length / 2], angle)
    return child(parent, {"name": name, "tag": tag, "layer": "Player",
                          "position": [r4(joint_in_parent[0] + c[0]), r4(joint_in_parent[1] + c[1])], "rotation": angle,
                          "components": comps})


def arm(body, s, order):
    """The upper arm, forearm and glove of side `s`; the left glove strikes."""
    sh, el = POSE[s + "Shoulder"], POSE[s + "Elbow"]
    top = seg(body, f"{s}HangTop", "HANG_TG", [0, TRUNK_H / 2 - 0.1], sh, ARM_UP, [
        rb(K["upperArmMass"]),
        {"type": "CapsuleCollider2D", "size": [LIMB_W, ARM_UP], "friction": 0.4},
        hinge(body, [0, ARM_UP / 2], -178, 70, sh),
        capsule_sprite(LIMB_W * 0.85, ARM_UP, order)])
    mid = seg(top, f"{s}HangMid", "HANG_TG", [0, -ARM_UP / 2], el, ARM_LO, [
        rb(K["foreMass"], K["foreDrag"]),
        {"type": "CapsuleCollider2D", "size": [LIMB_W, ARM_LO], "friction": 0.4},
        hinge(top, [0, ARM_LO / 2], -165, 0, el),
        capsule_sprite(LIMB_W * 0.8, ARM_LO, order)])
    glove_comps = [rb(K["gloveMass"], K["gloveDrag"]),
                   {"type": "CircleCollider2D", "radius": GLOVE_R, "friction": 0.4},
                   hinge(mid, [0, 0.03], -30, 30, 0),
                   {"type": "SpriteRenderer", "shape": "circle", "size": [2 * GLOVE_R + 0.03, 2 * GLOVE_R + 0.03],
                    "color": INK, "material": "glossy", "sortingOrder": order + 2}]
    if s == 'l':
        glove_comps.append(glove_part("punch", K["gloveStates"]))
    glove = seg(mid, f"{s}Glove", "GLOVE_TG" if s == 'l' else "HANG_TG", [0, -ARM_LO / 2 + 0.03], 0, 0.06, glove_comps)
    return {"top": top, "mid": mid, "glove": glove}


def leg(body, s, order):
    """The thigh, shin and foot of side `s`, the foot flat on the floor; the left foot kicks and its
    knee strikes."""
    hip, knee = POSE[s + "Hip"], POSE[s + "Knee"]
    ankle = -(hip + knee)
    striking = s == 'l'
    top = seg(body, f"{s}LegTop", "LEG_TG", [0, -TRUNK_H / 2 + 0.05], hip, TH, [
        rb(K["thighMass"]),
        {"type": "CapsuleCollider2D", "size": [LIMB_W + 0.02, TH], "friction": 0.4},
        hinge(body, [0, TH / 2], -130, 40, hip),
        capsule_sprite(LIMB_W * 0.95, TH, order)])
    shin = seg(top, f"{s}KneeBone", "LEG_TG", [0, -TH / 2], knee, SH, [
        rb(K["shinMass"], K["shinDrag"]),
        {"type": "CapsuleCollider2D", "size": [LIMB_W + 0.01, SH], "friction": 0.4},
        hinge(top, [0, SH / 2], 0, 150, knee),
        capsule_sprite(LIMB_W * 0.85, SH, order)])
    foot_comps = [rb(K["footMass"], K["footDrag"]),
                  {"type": "BoxCollider2D", "size": [0.32, 0.09], "friction": K["footFriction"]},
                  hinge(shin, [0.07, 0.0], -40, 40, 0),
                  {"type": "SpriteRenderer", "shape": "roundedBox", "size": [0.32, 0.09], "cornerRadius": 0.04,
                   "color": INK, "material": "flat", "sortingOrder": order}]
    if striking:
        foot_comps.append(glove_part("kick", K["footStates"]))
    ankle_pt = [0, -SH / 2]
    fc = rot([-0.07, -0.03], ankle)
    foot = child(shin, {"name": f"{s}Foot", "tag": "FOOT_TG" if striking else "LEG_TG", "layer": "Player",
                        "position": [r4(ankle_pt[0] + fc[0]), r4(ankle_pt[1] + fc[1])], "rotation": r4(ankle),
                        "components": foot_comps})
    if striking:
        child(shin, {"name": "knee", "tag": "KNEE_TG", "layer": "Player", "position": [0, r4(SH / 2 - 0.03)], "components": [
            {"type": "CircleCollider2D", "radius": 0.09, "friction": 0.4}, glove_part("knee", K["kneeStates"])]})
    return {"top": top, "shin": shin, "foot": foot, "ankle": ankle}


def foot_drop(s):
    hip, knee = POSE[s + "Hip"], POSE[s + "Knee"]
    return TH * math.cos(math.radians(hip)) + SH * math.cos(math.radians(hip + knee)) + 0.03 + 0.045


def motor(part, torque, crouch=None):
    m = {"type": "LimbMotor", "joint": Ref(part), "targetAngle": 0, "gain": K["motorGain"], "maxTorque": torque}
    if crouch is not None:
        m["crouchAngle"] = crouch
    return m


def crouch_angle(joint, rest):
    return CROUCH[joint] - rest if joint in CROUCH else None


def hero_template():
    """HERO: the player's fighter."""
    root = {"name": "HERO", "layer": "Player"}
    trunk_y = TRUNK_H / 2 - 0.05 + max(foot_drop('l'), foot_drop('r'))
    body = {"name": "body", "tag": "BODY_TG", "layer": "Player", "position": [0, r4(trunk_y)], "components": [
        rb(K["trunkMass"]),
        {"type": "CapsuleCollider2D", "size": [TRUNK_W, TRUNK_H], "friction": 0.4},
        capsule_sprite(TRUNK_W * 0.72, TRUNK_H, 11)]}
    head = child(body, {"name": "head", "tag": "HEAD_TG", "layer": "Player",
                        "position": [0, r4(TRUNK_H / 2 + HEAD_R + 0.03)], "components": [
        rb(K["headMass"]),
        {"type": "CircleCollider2D", "radius": HEAD_R, "friction": 0.4},
        hinge(body, [0, -HEAD_R - 0.03], -35, 35, 0),
        {"type": "SpriteRenderer", "shape": "circle", "size": [2 * HEAD_R, 2 * HEAD_R], "color": INK, "material": "flat", "sortingOrder": 12},
        {"type": "MOKADO.Head", "hero": Ref(root), "applyStateLst": ["HURT", "ACROBATIC_LEFT", "ACROBATIC_RIGHT"]}]})
    r_arm = arm(body, 'r', 4)
    r_leg = leg(body, 'r', 5)
    l_leg = leg(body, 'l', 14)
    l_arm = arm(body, 'l', 16)
    punch = child(body, {"name": "punchTarget", "position": [-1.2, r4(TRUNK_H / 2 - 0.1)]})
    kick = child(body, {"name": "kickTarget", "position": [-1.3, -0.1]})
    knee = child(body, {"name": "kneeTarget", "position": [K["kneeTargetX"], K["kneeTargetY"]]})

    balancer = {"name": "balancer", "components": [
        {"type": "Balancer", "rigidbody": Ref(body), "targetRotation": 0, "force": K["balForce"] * MS,
         "damping": K["balDamp"] * MS, "maxTorque": K["balMaxTorque"] * MS},
        motor(head, 20 * T)] + [m for a in (l_arm, r_arm) for m in (
            motor(a["top"], 30 * T), motor(a["mid"], 20 * T), motor(a["glove"], 5 * T))]}
    leg_motors = []
    for s, lg in (("l", l_leg), ("r", r_leg)):
        leg_motors += [motor(lg["top"], K["hipTorque"] * T, crouch_angle(s + "Hip", POSE[s + "Hip"])),
                       motor(lg["shin"], K["kneeTorque"] * T, crouch_angle(s + "Knee", POSE[s + "Knee"])),
                       motor(lg["foot"], 40 * T, crouch_angle(s + "Ankle", lg["ankle"]))]
    for m in leg_motors:
        m["limpWhenHurt"] = True
    legs = {"name": "legs", "components": leg_motors}

    hero = {"type": "MOKADO.Hero", "name": "You", "heroConfig": "hero_config", "hp": 100,
            "balancer": Ref(balancer), "groundRadius": K["groundRadius"], "lHangTop": Ref(l_arm["top"]),
            "bodyRbd": Ref(body), "headRbd": Ref(head), "lHangMidBoneRbd": Ref(l_arm["mid"]),
            "lGloveRbd": Ref(l_arm["glove"]), "lKneeBoneRbd": Ref(l_leg["shin"]),
            "rKneeBoneRbd": Ref(r_leg["shin"]), "lFootBoneRbd": Ref(l_leg["foot"]),
            "lLegTopRbd": Ref(l_leg["top"]), "damp": K["damp"],
            "headSpr": Ref(head), "bodySpr": Ref(body), "topLeftHandSpr": Ref(l_arm["top"]),
            "bottomLeftHandSpr": Ref(l_arm["mid"]), "leftGloveHandSpr": Ref(l_arm["glove"]),
            "topRightHandSpr": Ref(r_arm["top"]), "bottomRightHandSpr": Ref(r_arm["mid"]),
            "rightGloveHandSpr": Ref(r_arm["glove"]), "topLeftLegSpr": Ref(l_leg["top"]),
            "bottomLeftLegSpr": Ref(l_leg["shin"]), "leftFootSpr": Ref(l_leg["foot"]),
            "topRightLegSpr": Ref(r_leg["top"]), "bottomRightLegSpr": Ref(r_leg["shin"]),
            "rightFootSpr": Ref(r_leg["foot"]), "lFoot": Ref(l_leg["foot"]),
            "rLegTop": Ref(r_leg["top"]), "rFoot": Ref(r_leg["foot"]),
            "punchTransform": Ref(punch), "kickTransform": Ref(kick), "kneeTransform": Ref(knee),
            "whatIsGround": ["Ground"], "whatIsGround_2": ["Enemy"], "direction": 1}
    stance = {"type": "MOKADO.Stance", "trunk": Ref(body),
              "plantedStates": K["plantedStates"],
              "plantedDrag": K["plantedDrag"] * MS,
              "uprightStates": ["START_LEFT_ACROBATIC", "ACROBATIC_LEFT", "START_RIGHT_ACROBATIC", "ACROBATIC_RIGHT", "UP"],
              "uprightForce": K["uprightForce"] * MS, "uprightDamping": K["uprightDamping"] * MS,
              "tuckBodies": [Ref(l_leg["shin"]), Ref(l_leg["foot"]), Ref(r_leg["shin"])],
              "tuckDrag": K["tuckDrag"],
              "riseStates": ["IDLE", "DOWN"], "riseTilt": 30,
              "sideGap": K["sideGap"], "sideStiffness": K["sideStiffness"] * MS, "riseForce": K["riseForce"] * MS,
              "settleSeconds": K["settleSeconds"], "settleDrag": K["settleDrag"] * MS,
              "perchPush": K["perchPush"] * MS}
    root["components"] = [hero, stance]
    root["children"] = [body, balancer, legs]
    return {"object": root}


def relayer(o, layer):
    out = {"name": o["name"]}
    if "layer" in o:
        out["layer"] = layer
    kids = [relayer(c, layer) for c in o.get("children", [])]
    if kids:
        out["children"] = kids
    return out


def other_side(hero, name, layer, ground2, fighter_name, ai=False):
    """A fighter facing the other way on `layer`, extending HERO."""
    ext = relayer(hero["object"], layer)
    ext["name"] = name
    ext["scale"] = [-1, 1]
    ext["components"] = [{"type": "MOKADO.Hero", "name": fighter_name, "heroConfig": name.lower() + "_config",
                          "direction": -1, "whatIsGround_2": ground2}]
    if ai:
        # The computer opponent: dressed from the chosen catalogue record when it is made.
        ext["components"].append({"type": "MOKADO.StickAI"})
    return {"extends": "HERO", "object": ext}


def config(colorIdx, avatarIdx=0, weaponIdx=0):
    return {"type": "HeroConfig", "kickPower": 4000, "punchPower": 2000, "kneePower": 2000, "upValue": 4000,
            "acrobaticDelayT": 0.3, "jumpLKnee": [0, 5000], "jumpRKnee": [0, 5000],
            "jumpBodyPower": 4500, "jumpHeadPower": 3000, "colorIdx": colorIdx, "avatarIdx": avatarIdx, "weaponIdx": weaponIdx,
            "materialIdx": 0}


def files():
    """The files this module writes, by path in the repository."""
    hero = hero_template()
    return {
        "assets/templates/HERO.json": hero,
        "assets/templates/ENEMY.json": other_side(hero, "ENEMY", "Enemy", ["Player"], "Sparring partner", ai=True),
        "assets/templates/VERSUS.json": other_side(hero, "VERSUS", "Enemy", ["Player"], "Player 2"),
        "assets/data/hero_config.json": config(0),
        "assets/data/enemy_config.json": config(1, 6),
        "assets/data/versus_config.json": config(2, 2),
    }
