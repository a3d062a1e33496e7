/*
 * Registers the driver and turns logging on in awake(), then writes a line from each hook, so the
 * log shows when each one runs.
 */
#include "template/game.h"

#include "ads/zyn_ads.h"
#include "framework/core/zyn_log.h"
#include "framework/core/zyn_singleton.h"

namespace TEMPLATE {

void Game::awake() {
    registerSingleton(inst, this);
    subscribeSceneLoaded();
    ZYNLog::enable();
    ZYNAds::enableTest();
}

void Game::ZYNStart() {
    ZYNLog::log("ZYNStart");
}

void Game::ZYNUpdate() {
    ZYNLog::log("ZYNUpdate");
}

void Game::ZYNFixedUpdate() {
    ZYNLog::log("ZYNFixUpdate");
}

} // namespace TEMPLATE
