// The template game's driver: the pattern a new game on the framework starts from.
#pragma once

#include "engine/core/object.h"
#include "framework/core/zyn_game.h"

namespace TEMPLATE {

/// Registers itself as the one driver, hears the scene-loaded event, and turns the framework's log and
/// the ad test mode on for the whole program; its hooks only log, which shows where a game's code goes.
class Game : public ZYNGame {
public:
    static inline engine::Handle<Game> inst;

protected:
    void awake() override;
    void ZYNStart() override;
    void ZYNUpdate() override;
    void ZYNFixedUpdate() override;
};

} // namespace TEMPLATE
