// Feeds arbitrary bytes to the scene loader as a scene file: it must report, never crash or leak objects.
#include "engine/assets/asset_database.h"
#include "engine/assets/load_error.h"
#include "engine/core/runtime.h"
#include "runner/game_setup.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path fuzzRoot() {
    static const std::filesystem::path root = [] {
        auto dir = std::filesystem::temp_directory_path() / ("mokado-scene-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "project.json")
            << R"({"layers": {"8": "Ground", "9": "Player"}, "scenes": ["input"]})";
        return dir;
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path root = fuzzRoot();
    std::ofstream(root / "scenes" / "input.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::Runtime rt;
    rt.setLogSink(nullptr);
    runner::registerGameComponents(rt);
    auto& db = rt.system<engine::AssetDatabase>();
    db.setRoot(root);
    db.loadProject();
    try {
        db.buildScene("input");
    } catch (const engine::LoadError&) {
        // A broken file must leave nothing of itself behind.
        if (!rt.sceneObjects().empty()) std::abort();
        return 0;
    }
    for (int frame = 0; frame < 3; ++frame)
        rt.frame(1.0f / 60.0f);
    return 0;
}
