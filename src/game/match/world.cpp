/*
 * Shows one arena at a time and has it colour the camera. awake() settles which object is the
 * singleton and subscribes it to scene loads, start() shows the arena of the profile, and
 * chooseStage() records the index in shown_ that the scene-load callback reads later.
 */
#include "game/match/world.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "framework/core/zyn_singleton.h"
#include "game/match/game.h"
#include "game/match/profile.h"

namespace MOKADO {

void World::describe(engine::ComponentTypeBuilder<World>& t) {
    t.field("stages", &World::stages);
}

void World::awake() {
    duplicate_ = !registerSingleton(inst, this);
    if (duplicate_) return;
    sceneLoadedToken_ = runtime().subscribeSceneLoaded([this](int) {
        if (shown_ < 0) return;
        if (shown_ >= static_cast<int>(stages.size())) return;
        if (engine::GameObject* stage = stages[static_cast<std::size_t>(shown_)].get())
            stage->sendMessage("renderColor");
    });
}

void World::onDestroy() {
    // The callback captures this, so it must not outlive the object; a duplicate never subscribed
    // and still has token 0.
    if (sceneLoadedToken_ != 0) runtime().unsubscribeSceneLoaded(sceneLoadedToken_);
}

void World::start() {
    if (duplicate_) return;
    const Game* game = Game::inst.get();
    chooseStage(game && game->profile() ? game->profile()->stageIdx : 0);
}

void World::invisibaleAll() {
    for (const engine::Handle<engine::GameObject>& stage : stages)
        if (engine::GameObject* go = stage.get()) go->setActive(false);
}

void World::chooseStage(int idx) {
    invisibaleAll();
    if (stages.empty()) return;
    // Of 3 arenas, 7 or -1 becomes 0.
    if (idx < 0 || idx >= static_cast<int>(stages.size())) idx = 0;
    shown_ = idx;
    engine::GameObject* stage = stages[static_cast<std::size_t>(idx)].get();
    if (!stage) return;
    stage->setActive(true);
    stage->sendMessage("renderColor");
}

void World::randomStage() {
    chooseStage(runtime().random().range(0, static_cast<int>(stages.size())));
}

} // namespace MOKADO
