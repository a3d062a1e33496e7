// Puts a runtime in the state the boxing game expects: component types registered, settings and project read.
#pragma once

#include <filesystem>

namespace engine {
class Runtime;
}

namespace MOKADO {

/// Registers every component type the game's scenes and templates name: the engine's, the framework's
/// and the game's own (registerComponents()).
void registerRuntimeComponents(engine::Runtime& runtime);

/// Reads `assets`/settings.json into the ad network (ad ids, store ids; without the file the network
/// runs with no ids, and says so) and `assets`/project.json (layers, scene list, physics settings), for
/// a runtime whose component types are registered already.
/// Throws engine::LoadError or std::runtime_error with a message for the user.
void loadGameData(engine::Runtime& runtime, const std::filesystem::path& assets);

/// registerRuntimeComponents(), then loadGameData().
void setUpRuntime(engine::Runtime& runtime, const std::filesystem::path& assets);

} // namespace MOKADO
