// Soak runs: many autoplayed runs of a scene in one process, each checked for runaway bodies, for
// getting stuck and, across runs, for a heap that keeps growing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <random>
#include <string>

namespace engine {
class Runtime;
class InputSystem;
} // namespace engine

namespace soak {

/// How one scene is played by itself. A scenario with an end (a bout) says so through `finished`;
/// one without runs for `seconds` of game time. Either way, a run still going at `stuckSeconds`
/// of game time is stuck.
struct Scenario {
    std::string scene;
    float seconds = 30.0f;
    float stuckSeconds = 180.0f;
    /// Input for one frame, before it runs; `random` is the run's own generator.
    std::function<void(engine::Runtime&, engine::InputSystem&, long frame, std::mt19937& random)> play;
    /// True once the run has come to its end; empty for scenarios that run for `seconds`.
    std::function<bool(engine::Runtime&)> finished;
};

/// The scenarios by name: "sandbox", "platformer", "template", "versus", "simple", "fight" (one autoplayed
/// bout against the fighting AI, to its knock-out) and "boxing" (one match of the whole game, from the
/// main menu to its result screen). A scene with its own autopilot joins
/// by adding an entry here.
const std::map<std::string, Scenario>& scenarios();

struct RunResult {
    bool ok = true;
    std::string failure; // why not
    long frames = 0;
    std::size_t errors = 0; // errors the engine logged (a hook that threw)
};

/// One run in a fresh runtime: loads the scenario's scene with `seed` and plays it to its end.
RunResult runOnce(const Scenario& scenario, const std::filesystem::path& assets, std::uint32_t seed,
                  std::ostream& log);

/// Bytes the process's heap holds now (the sanitizer's count under ASan, else malloc's).
std::size_t heapInUse();

} // namespace soak
