// Feeds arbitrary bytes to the asset loader as a scene file, a template file, a project file and the
// settings file: each must be reported as a LoadError (or run), never crash, and a broken file must
// leave nothing behind.
#include "engine/ads/ad_settings.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/load_error.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_library.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/setup.h"
#include "runner/game_setup.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct FuzzRoots {
    fs::path content; // scenes/input.json and templates/input.json take the input
    fs::path project; // project.json takes the input
};

const FuzzRoots& roots() {
    static const FuzzRoots r = [] {
        const fs::path base = fs::temp_directory_path() / ("mokado-asset-fuzz-" + std::to_string(getpid()));
        fs::create_directories(base / "content" / "scenes");
        fs::create_directories(base / "content" / "templates");
        fs::create_directories(base / "project");
        std::ofstream(base / "content" / "project.json")
            << R"({"layers": {"8": "Ground", "9": "Player"}, "scenes": ["input"]})";
        std::atexit([] {
            fs::remove_all(fs::temp_directory_path() / ("mokado-asset-fuzz-" + std::to_string(getpid())));
        });
        return FuzzRoots{base / "content", base / "project"};
    }();
    return r;
}

void write(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

/// The game's component types, registered once for the process and shared by every runtime: made anew
/// for each of an input's three runtimes they cost far more than reading the input (thousands of
/// field readers built and freed, and libFuzzer's bookkeeping of all that coverage on every run).
const engine::ComponentRegistry& gameRegistry() {
    static const engine::ComponentRegistry registry = [] {
        engine::Runtime prototype;
        prototype.setLogSink(nullptr);
        runner::registerGameComponents(prototype);
        return prototype.registry();
    }();
    return registry;
}

/// A runtime with the game's components and the content root's project loaded.
struct ContentRuntime {
    ContentRuntime() : db(rt.system<engine::AssetDatabase>()) {
        rt.setLogSink(nullptr);
        // Short silent clips under the built-in names: the files' clip fields resolve as in the game,
        // without synthesising the music on every input.
        std::vector<engine::AudioClipPtr> clips;
        for (std::string_view name : engine::builtInClipNames())
            clips.push_back(
                engine::makeAudioClip(std::string(name), 1000, 1, std::vector<std::int16_t>(100)));
        rt.addSystem(std::make_unique<engine::AudioSystem>(rt, std::move(clips)));
        rt.registry() = gameRegistry();
        db.setRoot(roots().content);
        db.loadProject();
    }
    void run() {
        try {
            for (int frame = 0; frame < 3; ++frame)
                rt.frame(1.0f / 60.0f);
        } catch (const engine::DataError&) {
            // Broken data a component met while running (a data asset it names): the run stops here.
        }
    }
    engine::Runtime rt;
    engine::AssetDatabase& db;
};

void tryScene() {
    ContentRuntime c;
    try {
        c.db.buildScene("input");
    } catch (const engine::LoadError&) {
        if (!c.rt.sceneObjects().empty()) std::abort(); // nothing half-built may stay
        return;
    }
    c.run();
}

void tryTemplate() {
    ContentRuntime c;
    const engine::GameObject* original = nullptr;
    try {
        original = c.db.loadTemplate("input");
    } catch (const engine::LoadError&) {
        if (!c.rt.sceneObjects().empty()) std::abort();
        return;
    }
    c.rt.instantiate(*original);
    c.run();
}

void tryProject() {
    engine::Runtime rt;
    rt.setLogSink(nullptr);
    rt.registry() = gameRegistry();
    try {
        MOKADO::loadGameData(rt, roots().project);
    } catch (const engine::LoadError&) {
    } catch (const std::runtime_error&) {
        // physics settings report their faults this way
    }
}

void trySettings(const std::uint8_t* data, std::size_t size) {
    try {
        static_cast<void>(
            engine::parseAdSettings(std::string(reinterpret_cast<const char*>(data), size), "settings.json"));
    } catch (const engine::LoadError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write(roots().content / "scenes" / "input.json", data, size);
    write(roots().content / "templates" / "input.json", data, size);
    write(roots().project / "project.json", data, size);
    tryScene();
    tryTemplate();
    tryProject();
    trySettings(data, size);
    return 0;
}
