/*
 * Drives one fighter with random pad values: update polls three separate timers and hands each
 * result to the Player's move or action handler.
 */
#include "game/controls/ai_control.h"

#include "engine/core/random.h"
#include "game/fighter/d_pad.h"
#include "game/fighter/player.h"

namespace MOKADO {

namespace {

DPad randomPad() {
    // The upper bound is exclusive: the call is range(0, 5), so RIGHT (4) can still come up.
    return static_cast<DPad>(
        engine::Random::range(static_cast<int>(DPad::NONE), static_cast<int>(DPad::RIGHT) + 1));
}

} // namespace

void AIControl::describe(engine::ComponentTypeBuilder<AIControl>& t) {
    t.field("bot", &AIControl::bot)
        .field("enemy", &AIControl::enemy)
        .field("T_MOVE", &AIControl::T_MOVE)
        .field("T_ACTION", &AIControl::T_ACTION)
        .field("T_SLEEP", &AIControl::T_SLEEP);
}

void AIControl::update() {
    Player* p = bot.get();
    if (!p || !p->isReady()) return;
    if (tMove.expire()) {
        tMove = ZYNCount(T_MOVE);
        p->onMoveEvent(randomPad());
    }
    if (tAction.expire()) {
        tAction = ZYNCount(T_ACTION);
        p->onActionEvent(randomPad());
    }
    // Checked after tAction, so when both run out in one frame NONE is the last action sent.
    if (tSleep.expire()) {
        tSleep = ZYNCount(T_SLEEP);
        p->onActionEvent(DPad::NONE);
    }
}

} // namespace MOKADO
