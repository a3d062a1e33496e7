#include "runner/game_setup.h"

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
#include "game/fighter/fighter_components.h"
#include "legacy/legacy_components.h"
#include "template/template_components.h"

#include <system_error>

namespace runner {

void registerGameComponents(engine::Runtime& runtime) {
    engine::registerPhysicsComponents(runtime.registry());
    engine::registerRenderComponents(runtime.registry());
    engine::registerUIComponents(runtime.registry());
    engine::registerAudioComponents(runtime.registry());
    registerFrameworkCoreComponents(runtime.registry());
    registerFrameworkBehaviourComponents(runtime.registry());
    Vostrel::registerLegacyComponents(runtime.registry());
    TEMPLATE::registerTemplateComponents(runtime.registry());
    MOKADO::registerFighterComponents(runtime.registry());
}

std::filesystem::path findAssets(const std::filesystem::path& requested) {
    if (!requested.empty()) return requested;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path beside = exe.parent_path() / "assets";
        if (std::filesystem::is_regular_file(beside / "project.json", ec)) return beside;
    }
    return MOKADO_SOURCE_ASSETS;
}

void setUpGame(engine::Runtime& runtime, const std::filesystem::path& assets) {
    registerGameComponents(runtime);
    loadGameData(runtime, assets);
}

void loadGameData(engine::Runtime& runtime, const std::filesystem::path& assets) {
    runtime.system<engine::AdNetwork>().loadSettings(assets / engine::AdSettings::FileName);
    auto& db = runtime.system<engine::AssetDatabase>();
    db.setRoot(assets);
    db.loadProject();
    const nlohmann::json& settings = db.projectSettings();
    if (auto physics = settings.find("physics"); physics != settings.end())
        runtime.system<engine::PhysicsWorld>().configure(*physics, runtime.layers(),
                                                         (assets / "project.json").generic_string());
}

} // namespace runner
