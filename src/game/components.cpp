/*
 * Enters the game's component classes in the engine's registry, each under a fixed string name.
 * The string is given separately from the C++ type, so renaming a class leaves its registered name
 * as it was, and changing a string affects whatever refers to the component by that name. Most
 * names carry the "MOKADO." prefix; the few plain ones share one space with the other games of the
 * program. Two entries also add field descriptions here, because this is a place that includes the
 * headers of both sides.
 */
#include "game/components.h"

#include "ads/ads.h"
#include "engine/core/component_registry.h"
#include "game/autoplay/autopilot.h"
#include "game/autoplay/bout_report.h"
#include "game/controls/ai_control.h"
#include "game/controls/fight_button.h"
#include "game/controls/hero_simulation.h"
#include "game/controls/pad_button.h"
#include "game/controls/pad_panels.h"
#include "game/controls/player_control.h"
#include "game/controls/pointer_listener.h"
#include "game/fighter/balance_switch.h"
#include "game/fighter/balancer.h"
#include "game/fighter/glove.h"
#include "game/fighter/hero.h"
#include "game/fighter/limb_motor.h"
#include "game/fighter/player.h"
#include "game/fighter/player_glove.h"
#include "game/fighter/skin_stores.h"
#include "game/fighter/stance.h"
#include "game/match/blood_panel.h"
#include "game/match/bout.h"
#include "game/match/caption_panels.h"
#include "game/match/champion_panel.h"
#include "game/match/fan.h"
#include "game/match/fan_manager.h"
#include "game/match/fight_camera.h"
#include "game/match/fight_hints.h"
#include "game/match/game.h"
#include "game/match/game_state.h"
#include "game/match/impact_effects.h"
#include "game/match/in_game_pnl.h"
#include "game/match/ko_moment.h"
#include "game/match/pause_panel.h"
#include "game/match/round_panels.h"
#include "game/match/screen_transition.h"
#include "game/match/simple_bout.h"
#include "game/match/stage.h"
#include "game/match/ui.h"
#include "game/match/world.h"
#include "game/menus/enemy_scroll_rect.h"
#include "game/menus/main_menu_pnl.h"
#include "game/menus/menu_choices.h"
#include "game/menus/panel_mokado.h"
#include "game/menus/result_panels.h"
#include "game/menus/scene_panel.h"
#include "game/menus/skin_panel.h"
#include "game/opponent/enemy_item.h"
#include "game/opponent/stick_ai.h"

namespace MOKADO {

// The registry belongs to the caller and is only filled here. A new component of the game needs
// its header above and one add() line below, with a name that no other entry uses.
void registerComponents(engine::ComponentRegistry& registry) {
    // These three have no prefix, so their names must stay unique across the games that share the
    // registry.
    registry.add<Balancer>("Balancer");
    registry.add<LimbMotor>("LimbMotor");
    registry.add<BalanceSwitch>("BalanceSwitch");
    // Qualified names where another game of the program has a class of the same name.
    registry.add<Hero>("MOKADO.Hero");
    registry.add<Glove>("MOKADO.Glove");
    registry.add<Head>("MOKADO.Head");
    registry.add<AvatarStore>("MOKADO.AvatarStore");
    registry.add<ColorStore>("MOKADO.ColorStore");
    registry.add<MaterialStore>("MOKADO.MaterialStore");
    registry.add<WeaponStore>("MOKADO.WeaponStore");
    registry.add<Skin>("MOKADO.Skin");
    registry.add<Stance>("MOKADO.Stance");
    // The class behind Game::inst, through which Autopilot and BoutReport find the two fighters of
    // the current bout.
    registry.add<Game>("MOKADO.Game");
    // The UI reaches two screens of the menus, which live in a folder above the match's: their
    // references are described here, where both are known.
    registry.add<UI>("MOKADO.UI")
        .field("gameOverPanel", &UI::gameOverPanel)
        .field("MainMenuPnl", &UI::MainMenuPnl);
    // The controller keeps the game's match state without knowing its names: they are described here.
    registry.add<Ads>("MOKADO.Ads").field("closeAdState", &Ads::closeAdState);
    // BoutReport holds a handle to this type and calls startBout() on it when a bout runs out of
    // time.
    registry.add<Bout>("MOKADO.Bout");
    registry.add<World>("MOKADO.World");
    registry.add<Stage>("MOKADO.Stage");
    // The leading :: picks the class of the global namespace, since this function stands inside
    // MOKADO; the registered names are plain to match.
    registry.add<::Fan>("Fan");
    registry.add<::FanManager>("FanManager");
    // Autopilot's described "controls" field is a handle to this type, and its presses go through
    // it.
    registry.add<HeroSimulation>("MOKADO.HeroSimulation");
    registry.add<PointerListener>("MOKADO.PointerListener");
    registry.add<MovePanel>("MOKADO.MovePanel");
    registry.add<ActionPanel>("MOKADO.ActionPanel");
    registry.add<FightButton>("MOKADO.FightButton");
    registry.add<StickAI>("MOKADO.StickAI");
    // Registered without the prefix although the entries around it have one; the name has to be
    // used exactly so.
    registry.add<EnemyItem>("EnemyItem");
    registry.add<EnemyScrollRect>("MOKADO.EnemyScrollRect");
    registry.add<SkinPanel>("MOKADO.SkinPanel");
    registry.add<ScenePanel>("MOKADO.ScenePanel");
    // The class name itself ends in the game's name, so the full string holds it twice.
    registry.add<Panel_MOKADO>("MOKADO.Panel_MOKADO");
    // Its describe() offers "skill" and "controls" as fields; Autopilot::attach() sets the same
    // two in code when it makes one at run time.
    registry.add<Autopilot>("MOKADO.Autopilot");
    // Its describe() adds no fields, so write, boutLimit and bout have to be set by code after the
    // component is made.
    registry.add<BoutReport>("MOKADO.BoutReport");
    registry.add<InGamePnl>("MOKADO.InGamePnl");
    registry.add<BloodPanel>("MOKADO.BloodPanel");
    registry.add<PausePanel>("MOKADO.PausePanel");
    registry.add<RoundIntroPanel>("MOKADO.RoundIntroPanel");
    registry.add<RoundFinishPanel>("MOKADO.RoundFinishPanel");
    registry.add<WinMatchPanel>("MOKADO.WinMatchPanel");
    // The spelling "Loose" is part of the registered name, so correcting it in the class alone
    // would not change the string.
    registry.add<LooseMatchPanel>("MOKADO.LooseMatchPanel");
    registry.add<GameOverPanel>("MOKADO.GameOverPanel");
    registry.add<CaptionPanel>("MOKADO.CaptionPanel");
    registry.add<PostBattlePanel>("MOKADO.PostBattlePanel");
    registry.add<MainMenuPnl>("MOKADO.MainMenuPnl");
    registry.add<ScreenTransition>("MOKADO.ScreenTransition");
    registry.add<MenuChoices>("MOKADO.MenuChoices");
    registry.add<FightHints>("MOKADO.FightHints");
    registry.add<ChampionPanel>("MOKADO.ChampionPanel");
    registry.add<ImpactEffects>("MOKADO.ImpactEffects");
    registry.add<KoMoment>("MOKADO.KoMoment");
    registry.add<KnockOutPanel>("MOKADO.KnockOutPanel");
    registry.add<FightCamera>("MOKADO.FightCamera");
    // The older animation-driven fighter and the bout around it.
    registry.add<Player>("MOKADO.Player");
    registry.add<PlayerGlove>("MOKADO.PlayerGlove");
    registry.add<AIControl>("MOKADO.AIControl");
    registry.add<PlayerControl>("MOKADO.PlayerControl");
    registry.add<PadButton>("MOKADO.PadButton");
    // A type of its own beside Bout: BoutReport's handle takes a Bout, and the two are registered
    // under different names.
    registry.add<SimpleBout>("MOKADO.SimpleBout");
}

} // namespace MOKADO
