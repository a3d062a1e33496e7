#include "game/match/game.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "framework/core/zyn_log.h"
#include "framework/core/zyn_resources.h"
#include "framework/core/zyn_singleton.h"
#include "game/fighter/hero.h"
#include "game/match/profile.h"
#include "game/menus/enemy_item.h"

namespace MOKADO {

void Game::describe(engine::ComponentTypeBuilder<Game>& t) {
    t.field("_debug", &Game::_debug).field("selectedEnemy", &Game::selectedEnemy);
}

void Game::awake() {
    if (!registerSingleton(inst, this)) return;
    subscribeSceneLoaded();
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

} // namespace MOKADO
