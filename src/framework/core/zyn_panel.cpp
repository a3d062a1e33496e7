/*
 * Turns button clicks and engine frames into calls on a panel's own hooks. The message handler and
 * the shorter overloads all end in the two-argument onclickEvent(), so sound and action are
 * handled in one place.
 */
#include "framework/core/zyn_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "framework/core/zyn_audio.h"
#include "framework/core/zyn_game.h"

#include <variant>

ZYNPanel::ZYNPanel() {
    registerMessage("onclickEvent", [this](const engine::MessageArg& arg) {
        if (const bool* sfx = std::get_if<bool>(&arg)) {
            onclickEvent(*sfx);
        } else if (engine::Object* const* object = std::get_if<engine::Object*>(&arg)) {
            // A null object, or one that is not a GameObject, reaches performAction() as null.
            onclickEvent(dynamic_cast<engine::GameObject*>(*object));
        } else {
            onclickEvent();
        }
    });
}

void ZYNPanel::visible() {
    gameObject()->setActive(true);
    init();
}

void ZYNPanel::invisible() {
    destroy();
    gameObject()->setActive(false);
}

void ZYNPanel::onclickEvent(engine::GameObject* go, bool sfx) {
    if (sfx) {
        // With no audio singleton the click is silent, but performAction() still runs.
        if (ZYNAudio* audio = ZYNAudio::inst.get()) audio->play(audio->clickCkip);
    }
    performAction(go);
}

void ZYNPanel::onclickEvent(bool sfx) {
    engine::EventSystem* events = engine::EventSystem::current();
    onclickEvent(events ? events->currentSelectedGameObject() : nullptr, sfx);
}

void ZYNPanel::update() {
    if (ZYNGame::isSceenLoaded) ZYNUPdate();
}
