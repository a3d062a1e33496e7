// Puts a runtime in the state the program's scenes expect: the boxing game's set-up and the other games'
// types.
#pragma once

#include <filesystem>

namespace engine {
class Runtime;
}

namespace runner {

/// Registers every component type that scene files may name: the boxing game's runtime
/// (MOKADO::registerRuntimeComponents()), the platformer's and the template game's.
void registerGameComponents(engine::Runtime& runtime);

/// The data folder: `requested` when given, else assets/ beside the executable, else the source tree's.
std::filesystem::path findAssets(const std::filesystem::path& requested);

/// registerGameComponents(), then MOKADO::loadGameData().
/// Throws engine::LoadError or std::runtime_error with a message for the user.
void setUpGame(engine::Runtime& runtime, const std::filesystem::path& assets);

} // namespace runner
