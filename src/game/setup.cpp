/*
 * Prepares a runtime in two stages: component types go into its registry, then settings and the
 * project are read from the assets folder. setUpRuntime() runs both in that order, and each stage
 * can also be called alone.
 */
#include "game/setup.h"

#include "engine/ads/ad_network.h"
#include "engine/assets/asset_database.h"
#include "engine/audio/audio_components.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui_components.h"
#include "framework/behaviours/behaviour_components.h"
#include "framework/core/framework_components.h"
#include "game/components.h"

namespace MOKADO {

void registerRuntimeComponents(engine::Runtime& runtime) {
    engine::registerPhysicsComponents(runtime.registry());
    engine::registerRenderComponents(runtime.registry());
    engine::registerUIComponents(runtime.registry());
    engine::registerAudioComponents(runtime.registry());
    registerFrameworkCoreComponents(runtime.registry());
    registerFrameworkBehaviourComponents(runtime.registry());
    registerComponents(runtime.registry());
}

void loadGameData(engine::Runtime& runtime, const std::filesystem::path& assets) {
    runtime.system<engine::AdNetwork>().loadSettings(assets / engine::AdSettings::FileName);
    auto& db = runtime.system<engine::AssetDatabase>();
    // The root has to be set before loadProject(), and the project loaded before its settings are
    // read below.
    db.setRoot(assets);
    db.loadProject();
    const nlohmann::json& settings = db.projectSettings();
    // A project without a "physics" entry skips configure(), so the physics world keeps the
    // settings it already had.
    if (auto physics = settings.find("physics"); physics != settings.end())
        runtime.system<engine::PhysicsWorld>().configure(*physics, runtime.layers(),
                                                         (assets / "project.json").generic_string());
}

void setUpRuntime(engine::Runtime& runtime, const std::filesystem::path& assets) {
    registerRuntimeComponents(runtime);
    loadGameData(runtime, assets);
}

} // namespace MOKADO
