/*
 * Makes one object the place where the rest of the game finds its panels, and forwards two store
 * requests. describe() ties the panel references to field names, awake() publishes the object as
 * UI::inst, and the messages "rateGame" and "moreGame" lead to the methods that open the store
 * pages. Code that reads UI::inst before the first awake() finds an empty handle.
 */
#include "game/match/ui.h"

#include "ads/store_links.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "framework/core/zyn_singleton.h"
#include "game/controls/hero_simulation.h"
#include "game/controls/pad_panels.h"
#include "game/match/blood_panel.h"
#include "game/match/caption_panels.h"
#include "game/match/in_game_pnl.h"
#include "game/match/pause_panel.h"
#include "game/match/round_panels.h"

namespace MOKADO {

UI::UI() {
    registerMessage("rateGame", [this](const engine::MessageArg&) { rateGame(); });
    registerMessage("moreGame", [this](const engine::MessageArg&) { moreGame(); });
}

void UI::describe(engine::ComponentTypeBuilder<UI>& t) {
    describeCommon(t);
    t.field("actionPanel", &UI::actionPanel)
        .field("blood_left", &UI::blood_left)
        .field("blood_right", &UI::blood_right)
        .field("heroControlPanel", &UI::heroControlPanel)
        .field("ingamePanel", &UI::ingamePanel)
        .field("movePanel", &UI::movePanel)
        .field("roundFinishPanel", &UI::roundFinishPanel)
        .field("roundIntroPanel", &UI::roundIntroPanel)
        .field("captionPanel", &UI::captionPanel)
        .field("pausePanel", &UI::pausePanel);
}

void UI::awake() {
    registerSingleton(inst, this);
}

bool UI::hasScreen(const std::string& screenName) const {
    // Entries whose object is gone are passed over, and an empty list gives false.
    for (const auto& screen : screenLst)
        if (const engine::GameObject* go = screen.get(); go && go->name() == screenName) return true;
    return false;
}

void UI::rateGame() {
    openGameStorePage(runtime());
}

void UI::moreGame() {
    openDeveloperStorePage(runtime());
}

} // namespace MOKADO
