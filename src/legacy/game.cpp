#include "legacy/game.h"

#include "ads/zyn_ads.h"
#include "framework/core/zyn_log.h"
#include "framework/core/zyn_singleton.h"

namespace Vostrel {

void Game::awake() {
    // A duplicate still runs every step: its object goes at the end of the frame, and the switches it
    // sets are the same program-wide ones the first instance set.
    registerSingleton(inst, this);
    subscribeSceneLoaded();
    ZYNLog::enable();
    ZYNAds::enableTest();
}

} // namespace Vostrel
