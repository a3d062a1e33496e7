#include "framework/core/zyn_game.h"

#include "engine/core/runtime.h"

ZYNGame::~ZYNGame() = default;

void ZYNGame::SceneLoadNotify(int /*scene*/, int /*mode*/) {
    isSceenLoaded = true;
}

void ZYNGame::loadScene() {
    isSceenLoaded = false;
    runtime().loadScene(0);
}

void ZYNGame::subscribeSceneLoaded() {
    if (subscription_ != 0) return;
    subscription_ = runtime().subscribeSceneLoaded([this](int scene) { SceneLoadNotify(scene, 0); });
}

void ZYNGame::update() {
    if (isSceenLoaded) ZYNUpdate();
}

void ZYNGame::fixedUpdate() {
    if (isSceenLoaded) ZYNFixedUpdate();
}

void ZYNGame::onDestroy() {
    // A destroyed duplicate's handler would only set the same flag; dropping it keeps the engine
    // from calling into freed memory.
    if (subscription_ != 0) runtime().unsubscribeSceneLoaded(subscription_);
    subscription_ = 0;
}
