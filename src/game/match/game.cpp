#include "game/match/game.h"

#include "ads/ads.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "framework/core/zyn_log.h"
#include "framework/core/zyn_resources.h"
#include "framework/core/zyn_singleton.h"
#include "game/fighter/hero.h"
#include "game/match/profile.h"
#include "game/match/ui.h"
#include "game/menus/enemy_item.h"

namespace MOKADO {

void Game::describe(engine::ComponentTypeBuilder<Game>& t) {
    t.field("_debug", &Game::_debug).field("selectedEnemy", &Game::selectedEnemy);
}

void Game::awake() {
    if (!registerSingleton(inst, this)) return;
    subscribeSceneLoaded();
    Ads::bindMatch(this);
    profile = &Profile::getProfile();
}

void Game::ZYNStart() {
    ZYNLog::log("ZYNStart");
    engine::GameObject* blood = ZYNResources::loadGameObjectByNme("BloodEffect");
    runtime().dontDestroyOnLoad(blood);
    bloodParticle = blood->getComponent<engine::ParticleSystem>();
}

void Game::playBloodParticle(engine::Vector3 pos) {
    engine::ParticleSystem* blood = bloodParticle.get();
    if (!blood) return;
    blood->transform()->setPosition(pos);
    blood->play();
}

void Game::resumeAfterAd(GameState closeAdState) {
    switch (closeAdState) {
    case GS_INGAME:
        g_state = GS_INGAME;
        break;
    case GS_MATCH_INIT:
        g_state = GS_MATCH_INIT;
        if (UI* ui = UI::inst.get()) ui->changeScreen("CaptionPanel");
        break;
    default:
        break;
    }
}

} // namespace MOKADO
