#include "framework/core/zyn_panel.h"

#include "engine/core/game_object.h"
#include "framework/core/zyn_game.h"

void ZYNPanel::visible() {
    gameObject()->setActive(true);
    init();
}

void ZYNPanel::invisible() {
    destroy();
    gameObject()->setActive(false);
}

void ZYNPanel::onclickEvent(engine::GameObject* go, bool /*sfx*/) {
    performAction(go);
}

void ZYNPanel::update() {
    if (ZYNGame::isSceenLoaded) ZYNUPdate();
}
