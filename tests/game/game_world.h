// The world every game test starts from: a fresh run of the game in a folder of its own and a runtime.
#pragma once

#include "common/file_bytes.h"

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "game/match/game_run.h"
#include "game/setup.h"

#include <string>
#include <utility>

namespace game_test {

/// The run begins before the runtime is made and ends after it is gone, so that what the runtime's
/// objects save on their way out lands in this test's folder, and the next test reads nothing of it.
struct GameWorld {
    static constexpr float Frame = 1.0f / 60.0f;

    /// A run in a fresh folder named after `prefix`; `setup`'s folder is ignored.
    explicit GameWorld(const std::string& prefix, MOKADO::RunSetup setup = {})
        : run(inFreshFolder(prefix, std::move(setup))) {}

    /// The runtime as the game sets it up, on the shipped project.
    void setUpGame() { MOKADO::setUpRuntime(rt, MOKADO_TEST_ASSETS); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            rt.system<engine::InputSystem>().newFrame();
            rt.frame(Frame);
        }
    }

    MOKADO::GameRun run;
    engine::Runtime rt;

private:
    static MOKADO::RunSetup inFreshFolder(const std::string& prefix, MOKADO::RunSetup setup) {
        setup.dataDir = test_files::freshTestFolder(prefix);
        return setup;
    }
};

} // namespace game_test
