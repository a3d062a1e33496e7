/*
 * Turns ring hits and a repeating countdown into one message sent to each tagged fan; the fan then
 * draws by itself whether to jump.
 */
#include "game/match/fan_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "framework/core/zyn_singleton.h"
#include "game/fighter/ring.h"
#include "game/match/fan.h"

#include <vector>

// Just the instance that registerSingleton accepts subscribes to hits, so a duplicate does not
// make the crowd wave twice per blow.
void FanManager::awake() {
    // The crowd cheers at every blow the fighters take.
    if (registerSingleton(inst, this))
        runtime().system<MOKADO::Ring>().onHit(*this, [this](const MOKADO::Hero&) { triggerWave(); });
}

void FanManager::update() {
    if (!randDelayAutoWave.expire()) return;
    triggerWave();
    const float next = static_cast<float>(runtime().random().range(2, 6));
    // A fresh count replaces the expired one, so the wait varies.
    randDelayAutoWave = ZYNCount(next);
}

void FanManager::triggerWave() {
    const std::vector<engine::GameObject*> fans = runtime().findGameObjectsWithTag(Fan::TAG);
    for (engine::GameObject* fan : fans)
        fan->sendMessage("Wave");
}

void FanManager::randColor() {
    const std::vector<engine::GameObject*> fans = runtime().findGameObjectsWithTag(Fan::TAG);
    for (engine::GameObject* fan : fans) {
        fan->sendMessage("RandColor");
        fan->sendMessage("RandAvatar");
    }
}
