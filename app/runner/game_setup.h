// Puts a runtime in the state the game expects: settings, component types registered, data folder, project.
#pragma once

#include <filesystem>

namespace engine {
class Runtime;
}

namespace runner {

/// Registers every component type that scene files may name.
void registerGameComponents(engine::Runtime& runtime);

/// The data folder: `requested` when given, else assets/ beside the executable, else the source tree's.
std::filesystem::path findAssets(const std::filesystem::path& requested);

/// Reads assets/settings.json into the ad network (ad ids, store ids; without the file the network runs
/// with no ids, and says so), registers components, reads assets/project.json (layers, scene list,
/// physics settings).
/// Throws engine::LoadError or std::runtime_error with a message for the user.
void setUpGame(engine::Runtime& runtime, const std::filesystem::path& assets);

/// setUpGame() for a runtime whose component types are registered already (given a copy of another
/// runtime's registry): the settings and the project only.
void loadGameData(engine::Runtime& runtime, const std::filesystem::path& assets);

} // namespace runner
