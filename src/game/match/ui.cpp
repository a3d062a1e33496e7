#include "game/match/ui.h"

#include "ads/store_links.h"
#include "engine/core/runtime.h"
#include "framework/core/zyn_singleton.h"
#include "game/controls/hero_simulation.h"
#include "game/controls/pad_panels.h"

namespace MOKADO {

UI::UI() {
    registerMessage("rateGame", [this](const engine::MessageArg&) { rateGame(); });
    registerMessage("moreGame", [this](const engine::MessageArg&) { moreGame(); });
}

void UI::describe(engine::ComponentTypeBuilder<UI>& t) {
    describeCommon(t);
    t.field("actionPanel", &UI::actionPanel)
        .field("heroControlPanel", &UI::heroControlPanel)
        .field("movePanel", &UI::movePanel);
}

void UI::awake() {
    registerSingleton(inst, this);
}

void UI::rateGame() {
    openGameStorePage(runtime());
}

void UI::moreGame() {
    openDeveloperStorePage(runtime());
}

} // namespace MOKADO
