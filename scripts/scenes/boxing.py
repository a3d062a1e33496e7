"""The boxing game's scene (scenes/boxing.json): the main menu, the caption, round intro, fight, pause
and result screens over the ring, the fight pads, health bars, the game driver and the ad controller."""
from ads import ads
from arena import ARENAS, arena_and_crowd
from kit import Ref, common, ring_colliders
from knock_out import KnockOut
from menus import carousel, scene_panel, skin_panel
from ui import (FINGER, GOLD, KEY_HINT, KEYS_RIGHT, MATCH_BAR, MENU, PRIMARY, QUIET, SECOND, SOFT, WEAPON, WHITE, at, bind, button,
                card, fill_rt, finger_hint, finish_panel, health_bar, image, key_hint, label, label_of, pad_set, panel, rt,
                shade, switch, text, tint)

BACK_PADS = ("East", "Back")
MAIN_PADS = ("South", "Start")
# The camera frames the ring from above the floor; the match puts it back there each round, and after
# a best-of-three match it glides along the ring to the opponent and back.
CAMERA_HOME = [0, 1.3, -10]
# The menu's corner rows sit below the ad banner (50 dp: 100 of the canvas's 720).
TOP_ROW, SECOND_ROW = -152, -252


def press(target):
    """A click that goes to `target`'s panel (which plays the click sound)."""
    return [bind(target, "onclickEvent")]


def menu_button(name, s, pos, size, target, color=PRIMARY, keys=(), pads=(), anchor=(0.5, 0.5), label_size=34,
                on_click=None):
    """A screen's button; its press goes to `target` unless `on_click` says otherwise."""
    return button(name, s, pos, size, color, MENU, on_click=press(target) if on_click is None else on_click,
                  keys=keys, pads=pads, anchor=anchor, label_size=label_size)


def main_menu(ui, audio):
    p = panel("MainMenuPanel")
    strip = carousel(height=340, y=10)
    play = menu_button("PlayButton", "PLAY", [0, -250], [330, 100], p, PRIMARY, ["Return"], MAIN_PADS, label_size=50)
    skin = menu_button("SkinButton", "SKIN", [-340, -250], [230, FINGER], p, SECOND, ["S"], label_size=34)
    arena = menu_button("SceneButton", "ARENA", [340, -250], [230, FINGER], p, SECOND, ["A"], label_size=34)
    sound = switch("SoundButton", "SOUND", [-110, TOP_ROW], p)
    music = switch("MusicButton", "MUSIC", [-300, TOP_ROW], p)
    clicked = [bind(audio, "onclick")]
    return finish_panel(p, {"type": "MOKADO.MainMenuPnl", "enemyScrollRect": Ref(strip), "playButton": Ref(play),
                            "musicTog": Ref(music), "soundTog": Ref(sound), "skinButton": Ref(skin),
                            "sceneButton": Ref(arena)}, [
        shade(0.45),
        label("Title", "BOXING", 60, [0, -136], [420, 64], GOLD, True, anchor=(0.5, 1)),
        strip, play, skin, arena,
        menu_button("RateButton", "RATE", [100, TOP_ROW], [160, FINGER], p, QUIET, anchor=(0, 1), label_size=26,
                    on_click=[bind(ui, "rateGame")] + clicked),
        menu_button("MoreButton", "MORE GAMES", [300, TOP_ROW], [220, FINGER], p, QUIET, anchor=(0, 1), label_size=26,
                    on_click=[bind(ui, "moreGame")] + clicked),
        sound, music,
        key_hint("Swipe or drag to choose     Enter: play     S: skin     A: arena", [0, 22]),
        finger_hint("Swipe or drag to choose", [0, 22]),
        menu_choices(strip),
    ])


def menu_choices(strip):
    """The lasting choices beside sound and music (the level, rumble) and the notice of a new opponent."""
    c = {"name": "Choices"}
    level = menu_button("DifficultyButton", "NORMAL", [100, SECOND_ROW], [160, FINGER], c, QUIET, ["L"], anchor=(0, 1),
                        label_size=26)
    rumble = switch("RumbleButton", "RUMBLE", [-110, SECOND_ROW], c)
    notice = label("NewOpponent", "", 34, [0, -182], [900, 44], GOLD, True)
    c["components"] = [fill_rt(), {"type": "MOKADO.MenuChoices", "difficultyLabel": Ref(label_of(level)),
                                   "rumbleTog": Ref(rumble), "newOpponent": Ref(notice), "enemyScrollRect": Ref(strip)}]
    c["children"] = [level, rumble, notice]
    return c


# The first-fight hints: the pad each points at, where its card sits from that pad, and its line.
HINTS = [("HopHint", "HopRight", (250, 0), "Tap \u25c0 or \u25b6 to hop in and out"),
         ("PunchHint", "Punch", (-280, 0), "PUNCH: a quick straight hit"),
         ("KickHint", "Kick", (-470, 0), "KICK \u25b6 reaches the farthest"),
         ("KneeHint", "Knee", (-270, 0), "KNEE: strong up close"),
         ("CrouchHint", "Crouch", (270, 0), "\u2193 keeps you low until you are hit")]


def fight_hints(pads):
    """One hint per move, shown one at a time by MOKADO.FightHints: a gold ring round its pad and a card
    beside it. Nothing in them takes a press, so the pad under the ring still answers."""
    out = []
    for name, target, (dx, dy), line in HINTS:
        pad_rt = pads[target]["components"][0]
        x, y = pad_rt["anchoredPosition"]
        ring = pad_rt["sizeDelta"][0] + 22
        ring_rt = at([0, 0], [x, y], [ring, ring])
        # Round its pad wherever the pad docks.
        ring_rt.update({k: pad_rt[k] for k in ("dock", "dockMinRoom", "dockedY") if k in pad_rt})
        out.append({"name": name, "active": False, "components": [ring_rt], "children": [
            {"name": "Ring", "components": [fill_rt(), image(tint(GOLD, 0.35), "roundedBox", ring / 2,
                                                             outline=(tint(GOLD, 0.95), 5), raycast=False)]},
            {"name": "Card", "components": [
                at([0.5, 0.5], [dx, dy], [400, 62]),
                image([0.1, 0.11, 0.16, 0.92], "roundedBox", 18, outline=(tint(GOLD, 0.8), 3), raycast=False)],
             "children": [label("Line", line, 24, [0, 0], [380, 56], WHITE, True)]}]})
    return out


def fight_hints_driver(hints):
    """Outside the screens, so that it sees the first match end while the fight screen is hidden."""
    comp = {"type": "MOKADO.FightHints"}
    for field, hint in zip(("hopHint", "punchHint", "kickHint", "kneeHint", "crouchHint"), hints):
        comp[field] = Ref(hint)
    return {"name": "MoveCoach", "components": [fill_rt(), comp]}


def result(name, component, heading, heading_color, line, buttons):
    """A result screen: a card with its heading, a line and the `buttons(panel)`; `component(line)` is
    the screen's panel component."""
    p = panel(name)
    line_ = label("Line", line, 36, [0, 45], [680, 50], SOFT, True)
    return finish_panel(p, component(line_), [
        shade(0.55),
        card("Card", [0, 10], [720, 470], [label("Heading", heading, 96, [0, 130], [680, 110], heading_color, True),
                                           line_] + buttons(p)),
    ])


def champion():
    return result("ChampionPanel", lambda line: {"type": "MOKADO.ChampionPanel"}, "CHAMPION", GOLD,
                  "You have beaten every opponent!", lambda p: [
        menu_button("ContinueButton", "CONTINUE", [0, -110], [340, 104], p, PRIMARY, ["Return", "Escape"],
                    MAIN_PADS + BACK_PADS, label_size=40),
        key_hint("Enter: continue", [0, 40])])


def caption():
    p = panel("CaptionPanel")
    line = label("Line", "", 38, [0, 0], [960, 140], WHITE, True, align="middleLeft")
    return finish_panel(p, {"type": "MOKADO.CaptionPanel", "capTxt": Ref(line), "typeClip": "tick"}, [
        shade(0.35),
        menu_button("SkipButton", "", [0, 0], [1280, 720], p, [0, 0, 0, 0.01], ["Return", "Escape"], MAIN_PADS + BACK_PADS),
        card("Speech", [0, -200], [1040, 170], [line], slide=(0, -80)),
        key_hint("Tap to skip", [0, 40], keys=False),
    ])


def round_intro():
    clip = {"name": "intro", "duration": 2.0,
            "tracks": [{"path": "Banner", "property": "scale",
                        "keys": [[0, 0.2, 0.2], [0.25, 1.12, 1.12], [0.4, 1, 1], [1.5, 1, 1], [1.75, 0.9, 0.9]]},
                       {"path": "Fight", "property": "scale",
                        "keys": [[0, 0.01, 0.01], [1.3, 0.01, 0.01], [1.55, 1.35, 1.35], [1.75, 1, 1]]}],
            "events": [{"time": 2.0, "function": "GetReady"}]}
    controller = {"parameters": [], "clips": [clip], "states": [{"name": "show", "clip": "intro"}], "entry": "show"}
    name = label("Name", "", 84, [0, -18], [840, 110], GOLD, True)
    return finish_panel(panel("RoundIntroPanel"), [
        {"type": "MOKADO.RoundIntroPanel", "readyClip": "bell", "roundTxt": Ref(name)},
        {"type": "Animator", "controller": controller}], [
        shade(0.3),
        {"name": "Banner", "components": [
            at([0.5, 0.5], [0, 70], [880, 240]),
            image([0.1, 0.11, 0.16, 0.92], "roundedBox", 30, outline=(tint(GOLD, 0.5), 3), raycast=False)],
         "children": [label("Heading", "YOUR OPPONENT", 28, [0, 72], [800, 40], SOFT, True), name]},
        # The text's own scale is not animated: its box is.
        {"name": "Fight", "components": [at([0.5, 0.5], [0, -150], [800, 130])],
         "children": [label("Label", "FIGHT!", 110, [0, 0], [800, 130], (1, 0.4, 0.2, 1), True)]},
    ])


def round_finish():
    """Shown by a best-of-three scene between rounds: the result, then the next round or the match's end."""
    clip = {"name": "result", "duration": 3.0,
            "tracks": [{"path": "Result", "property": "scale", "keys": [[0, 0.3, 0.3], [0.3, 1.08, 1.08], [0.45, 1, 1]]}],
            "events": [{"time": 1.5, "function": "FinishShow"}, {"time": 3.0, "function": "nextRound"}]}
    controller = {"parameters": [], "clips": [clip], "states": [{"name": "show", "clip": "result"}], "entry": "show"}
    round_ = label("Round", "", 40, [0, 70], [700, 50], SOFT, True)
    message = label("Message", "", 76, [0, -20], [720, 100], GOLD, True)
    return finish_panel(panel("RoundFinishPanel", active=False), [
        {"type": "MOKADO.RoundFinishPanel", "readyClip": "bell", "roundTxt": Ref(round_), "winMsg": Ref(message)},
        {"type": "Animator", "controller": controller}], [
        shade(0.45),
        {"name": "Result", "components": [
            at([0.5, 0.5], [0, 40], [760, 260]),
            image([0.1, 0.11, 0.16, 0.92], "roundedBox", 30, raycast=False)],
         "children": [round_, message]},
    ])


class InGame:
    """The fight screen and the pieces of it that other objects point at."""

    def __init__(self, controls):
        p = panel("InGamePanel")
        self.left_bar, self.left_fill = health_bar(True, MATCH_BAR)
        self.right_bar, self.right_fill = health_bar(False, MATCH_BAR)
        opponent = label("OpponentName", "", 30, [28 + 240, -84], [480, 40], WHITE, True, anchor=(0, 1), align="middleLeft")
        round_ = label("Round", "", 34, [0, -40], [300, 44], GOLD, True, anchor=(0.5, 1))
        weapon = menu_button("PickWeaponButton", "WEAPON", [150, -108], [170, FINGER], p, WEAPON, ["V"], ("RightShoulder",),
                             anchor=(0.5, 1), label_size=26)
        pads = pad_set("", 'full', controls, KEYS_RIGHT, 0, True)
        self.docked_pad = pads["Punch"]
        self.hints = fight_hints(pads)
        # Copied for each blow by MOKADO.ImpactEffects, placed over the struck point.
        self.damage_number = {"name": "DamageNumber", "active": False, "components": [
            at([0, 0], [0, 0], [160, 60]), text("", 46, (1, 0.92, 0.45, 1), bold=True)]}
        self.panel = finish_panel(p, {"type": "MOKADO.InGamePnl", "roundTxt": Ref(round_), "botTxt": Ref(opponent),
                                      "pickWeaponButton": Ref(weapon)}, [
            # Keeps the bars and labels readable over the brightest arena.
            {"name": "TopShade", "components": [rt_top_band(170), image([0.03, 0.04, 0.08, 0.5], raycast=False)]},
            self.left_bar, self.right_bar, opponent,
            label("PlayerName", "You", 30, [-28 - 240, -84], [480, 40], WHITE, True, anchor=(1, 1), align="middleRight"),
            round_,
            menu_button("PauseButton", "II", [0, -108], [FINGER, FINGER], p, QUIET, ["Escape", "P"], ("Back", "Start"),
                        anchor=(0.5, 1), label_size=30),
            # Beside the pause button, in the top row: the fight camera keeps the heads below it.
            weapon,
        ] + list(pads.values()) + self.hints + [
            self.damage_number,
            {"name": "KeyLegend", "components": [
                at([0.5, 1], [0, -156], [1200, 26], [0.5, 1]),
                text("\u2190/\u2192 hop   \u2191 jump   \u2193 crouch   Z punch   X kick   C knee   V weapon   Esc pause",
                     18, tint(WHITE, 0.8)), dict(KEY_HINT)]}])


def rt_top_band(height):
    """A band across the top of the screen, `height` tall."""
    return rt([0, 1], [1, 1], [0.5, 1], [0, 0], [0, height])


def pause():
    p = panel("PausePanel")
    return finish_panel(p, {"type": "MOKADO.PausePanel"}, [
        shade(0.62),
        card("Card", [0, 0], [560, 420], [
            label("Heading", "PAUSED", 76, [0, 120], [500, 90], GOLD, True),
            menu_button("ResumeButton", "RESUME", [0, 0], [340, 100], p, PRIMARY, ["Return", "Escape"],
                        MAIN_PADS + BACK_PADS, label_size=42),
            menu_button("HomeButton", "HOME", [0, -120], [340, FINGER], p, QUIET, label_size=34)]),
        key_hint("Enter or Esc: resume", [0, 40]),
    ])


def win():
    return result("WinMatchPanel", lambda line: {"type": "MOKADO.WinMatchPanel"}, "K.O.!", GOLD, "You win", lambda p: [
        menu_button("NextButton", "NEXT", [150, -110], [300, 104], p, PRIMARY, ["Return"], MAIN_PADS, label_size=44),
        menu_button("HomeButton", "HOME", [-170, -110], [240, 90], p, QUIET, ["Escape"], BACK_PADS, label_size=34),
        key_hint("Enter: next opponent    Esc: home", [0, 40])])


def lose():
    return result("LooseMatchPanel", lambda line: {"type": "MOKADO.LooseMatchPanel"}, "K.O.", (1, 0.35, 0.3, 1),
                  "You lose", lambda p: [
        menu_button("ReplayButton", "REMATCH", [150, -110], [300, 104], p, PRIMARY, ["Return"], MAIN_PADS, label_size=40),
        menu_button("HomeButton", "HOME", [-170, -110], [240, 90], p, QUIET, ["Escape"], BACK_PADS, label_size=34),
        key_hint("Enter: rematch    Esc: home", [0, 40])])


def post_battle():
    line = label("Line", "", 38, [0, 0], [960, 120], WHITE, True, align="middleLeft")
    return finish_panel(panel("PostBattlePanel"), {"type": "MOKADO.PostBattlePanel", "capTxt": Ref(line),
                                                   "typeClip": "tick"}, [
        card("Speech", [0, -220], [1040, 150], [line], slide=(0, -80)),
    ])


def game_over():
    return result("GameOverPanel", lambda line: {"type": "MOKADO.GameOverPanel", "messageTxt": Ref(line)},
                  "GAME OVER", GOLD, "", lambda p: [
        menu_button("HomeButton", "HOME", [-230, -110], [200, 90], p, QUIET, ["Escape"], BACK_PADS, label_size=32),
        menu_button("ReplayButton", "REMATCH", [0, -110], [220, 90], p, SECOND, ["R", "Return"], (), label_size=32),
        menu_button("NextButton", "NEXT", [230, -110], [200, 90], p, PRIMARY, ["Return"], MAIN_PADS, label_size=36),
        key_hint("Enter: next (or rematch)    R: rematch    Esc: home", [0, 40])])


def scene():
    objects = []
    ui = {"name": "UI"}
    controls = {"name": "Controls", "components": [{"type": "MOKADO.HeroSimulation"}]}
    parts = common(objects, musics=["music_0", "music_1", "music_2"], camera_position=CAMERA_HOME,
                   camera_follow={"type": "ZYNFlower", "followY": False, "smoothTime": 0.35},
                   game={"cameraHome": CAMERA_HOME})
    objects += ads()
    ring_colliders(objects)
    arena_and_crowd(objects)
    fight = InGame(controls)
    # With the pads in the bars beside the picture, the fight may use the picture's bottom.
    parts.camera["components"][1]["dockedPad"] = Ref(fight.docked_pad)
    objects.append(controls)
    objects.append({"name": "Impact", "components": [{"type": "MOKADO.ImpactEffects",
                                                      "damageNumber": Ref(fight.damage_number)}]})
    knock_out = KnockOut()
    objects.append(knock_out.driver)
    menu = main_menu(ui, parts.audio)
    intro, caption_, pause_, finish, over = round_intro(), caption(), pause(), round_finish(), game_over()
    screens = [menu, skin_panel(), scene_panel([make()[0] for make in ARENAS]), caption_, intro, fight.panel,
               knock_out.panel, pause_, win(), lose(), post_battle(), over, champion()]
    ui["components"] = [
        {"type": "Canvas", "referenceResolution": [1280, 720]}, fill_rt(),
        {"type": "MOKADO.UI", "heroControlPanel": Ref(controls), "curScreen": Ref(menu),
         "screenLst": [Ref(s) for s in screens],
         "blood_left": Ref(fight.left_fill), "blood_right": Ref(fight.right_fill),
         "gameOverPanel": Ref(over), "ingamePanel": Ref(fight.panel), "MainMenuPnl": Ref(menu),
         "roundFinishPanel": Ref(finish), "roundIntroPanel": Ref(intro),
         "captionPanel": Ref(caption_), "pausePanel": Ref(pause_)}]
    ui["children"] = screens + [finish, fight_hints_driver(fight.hints)]
    objects.append(ui)
    return {"objects": objects}


def files():
    """The files this module writes, by path in the repository."""
    return {"assets/scenes/boxing.json": scene()}
