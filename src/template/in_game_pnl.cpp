#include "template/in_game_pnl.h"

#include "engine/core/game_object.h"
#include "framework/core/zyn_audio.h"
#include "template/ui.h"

namespace TEMPLATE {

void InGamePnl::init() {
    // playMusic leaves a playing track alone, so the second init of the first showing is harmless.
    if (ZYNAudio* audio = ZYNAudio::inst.get()) audio->playMusic();
}

void InGamePnl::performAction(engine::GameObject* go) {
    if (!go) return;
    if (go->name() == "MenuButton") changeScreen(*this, "MainMenuPanel");
}

} // namespace TEMPLATE
