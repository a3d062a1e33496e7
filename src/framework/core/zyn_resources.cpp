#include "framework/core/zyn_resources.h"

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

engine::GameObject* ZYNResources::loadGameObjectByNme(std::string_view name) {
    // Resources::load has already thrown when there is no runtime, so current() is set here.
    const engine::GameObject* original = engine::Resources::load(name);
    return engine::Runtime::current()->instantiate(*original);
}
