// Drives a simple fighter with random moves and actions on three timers.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "framework/core/zyn_count.h"

namespace MOKADO {

class Player;

/// Every T_MOVE seconds a random move (a DPad value 0 to 4), every T_ACTION seconds a random action and
/// every T_SLEEP seconds the action cleared. The timers count only frames in which the fighter is
/// ready, so a finished or paused bout does not bank commands for later.
class AIControl : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<AIControl>& t);

    engine::Handle<Player> bot;
    /// Kept for scenes that name the opponent; the random driver does not look at it.
    engine::Handle<Player> enemy;
    float T_MOVE = 1.0f;
    float T_ACTION = 1.0f;
    float T_SLEEP = 1.0f;
    ZYNCount tAction{1.0f};
    ZYNCount tMove{1.0f};
    ZYNCount tSleep{1.0f};

protected:
    void update() override;
};

} // namespace MOKADO
