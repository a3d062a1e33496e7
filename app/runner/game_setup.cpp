/*
 * Prepares a runtime in a fixed order: component types are registered first, then the game's data
 * is loaded from the given folder.
 */
#include "runner/game_setup.h"

#include "engine/core/runtime.h"
#include "game/setup.h"
#include "legacy/legacy_components.h"
#include "template/template_components.h"

#include <system_error>

namespace runner {

void registerGameComponents(engine::Runtime& runtime) {
    MOKADO::registerRuntimeComponents(runtime);
    Vostrel::registerLegacyComponents(runtime.registry());
    TEMPLATE::registerTemplateComponents(runtime.registry());
}

std::filesystem::path findAssets(const std::filesystem::path& requested) {
    if (!requested.empty()) return requested;
    // Where /proc is absent, read_symlink sets ec instead of throwing, and the search falls
    // through to the source tree's path.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path beside = exe.parent_path() / "assets";
        // A folder without project.json is passed over.
        if (std::filesystem::is_regular_file(beside / "project.json", ec)) return beside;
    }
    return MOKADO_SOURCE_ASSETS;
}

void setUpGame(engine::Runtime& runtime, const std::filesystem::path& assets) {
    registerGameComponents(runtime);
    MOKADO::loadGameData(runtime, assets);
}

} // namespace runner
