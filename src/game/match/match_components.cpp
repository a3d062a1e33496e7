/*
 * Ties the component classes of the match's screens, its camera and the main menu to text names in
 * the registry it is given.
 */
#include "game/match/match_components.h"

#include "engine/core/component_registry.h"
#include "game/match/blood_panel.h"
#include "game/match/caption_panels.h"
#include "game/match/feel_components.h"
#include "game/match/fight_camera.h"
#include "game/match/in_game_pnl.h"
#include "game/match/pause_panel.h"
#include "game/match/result_panels.h"
#include "game/match/round_panels.h"
#include "game/match/screen_transition.h"
#include "game/menus/main_menu_pnl.h"

namespace MOKADO {

// The names are written out apart from the classes, so renaming a class leaves its registered name
// alone, while editing a string changes the name the registry knows it by.
void registerMatchComponents(engine::ComponentRegistry& registry) {
    registry.add<InGamePnl>("MOKADO.InGamePnl");
    registry.add<BloodPanel>("MOKADO.BloodPanel");
    registry.add<PausePanel>("MOKADO.PausePanel");
    registry.add<RoundIntroPanel>("MOKADO.RoundIntroPanel");
    registry.add<RoundFinishPanel>("MOKADO.RoundFinishPanel");
    registry.add<WinMatchPanel>("MOKADO.WinMatchPanel");
    registry.add<LooseMatchPanel>("MOKADO.LooseMatchPanel");
    registry.add<GameOverPanel>("MOKADO.GameOverPanel");
    registry.add<CaptionPanel>("MOKADO.CaptionPanel");
    registry.add<PostBattlePanel>("MOKADO.PostBattlePanel");
    registry.add<MainMenuPnl>("MOKADO.MainMenuPnl");
    registry.add<ScreenTransition>("MOKADO.ScreenTransition");
    // Adds a further group to the same registry through its own function.
    registerFeelComponents(registry);
    registry.add<FightCamera>("MOKADO.FightCamera");
}

} // namespace MOKADO
