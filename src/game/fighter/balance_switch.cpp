/*
 * Handles two messages: one flips the balancer object's active flag and rewrites the label from
 * it, the other sets the time scale of the whole runtime.
 */
#include "game/fighter/balance_switch.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"

#include <variant>

namespace MOKADO {

BalanceSwitch::BalanceSwitch() {
    registerMessage("toggleBalance", [this](const engine::MessageArg&) { toggleBalance(); });
    registerMessage("slowMotion", [this](const engine::MessageArg& arg) {
        // A message that carries no bool counts as off and restores normal speed.
        const bool* on = std::get_if<bool>(&arg);
        slowMotion(on && *on);
    });
}

void BalanceSwitch::describe(engine::ComponentTypeBuilder<BalanceSwitch>& t) {
    t.field("balancer", &BalanceSwitch::balancer).field("label", &BalanceSwitch::label);
}

void BalanceSwitch::toggleBalance() {
    if (engine::GameObject* b = balancer.get()) b->setActive(!b->activeSelf());
    showState();
}

void BalanceSwitch::slowMotion(bool on) {
    runtime().setTimeScale(on ? SlowTimeScale : 1.0f);
}

void BalanceSwitch::showState() {
    engine::GameObject* b = balancer.get();
    // With no balancer the label reads OFF.
    if (engine::Text* text = label.get())
        text->setText(b && b->activeSelf() ? "Balance: ON" : "Balance: OFF");
}

} // namespace MOKADO
