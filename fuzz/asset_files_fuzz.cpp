// Feeds arbitrary bytes to the asset loader as a scene file, a template file, a project file and the
// settings file: each must be reported as a LoadError (or run), never crash, and a broken file must
// leave nothing behind. The four are one file under four names, so the loaders' shared cache of parsed
// files parses each input once, as the game does a text it reads twice.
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
    fs::path input;    // the input; the names below are hard links to it
    fs::path content;  // scenes/input.json and templates/input.json
    fs::path project;  // project.json
    fs::path settings; // the ad settings file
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
        const fs::path input = base / "input.json";
        std::ofstream(input).put('{');
        for (const fs::path& link :
             {base / "content" / "scenes" / "input.json", base / "content" / "templates" / "input.json",
              base / "project" / "project.json", base / "settings.json"})
            fs::create_hard_link(input, link);
        return FuzzRoots{input, base / "content", base / "project", base / "settings.json"};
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

/// Short silent clips under the built-in names: the files' clip fields resolve as in the game, without
/// synthesising the music. Clips are never changed once made, so every runtime shares these.
const std::vector<engine::AudioClipPtr>& silentClips() {
    static const std::vector<engine::AudioClipPtr> clips = [] {
        std::vector<engine::AudioClipPtr> made;
        for (std::string_view name : engine::builtInClipNames())
            made.push_back(engine::makeAudioClip(std::string(name), 1000, 1, std::vector<std::int16_t>(100)));
        return made;
    }();
    return clips;
}

/// The content root's layer names, read from its project file once: the inputs are built directly
/// (never through loadScene), so the layers are all a runtime needs of that file.
const engine::LayerTable& contentLayers() {
    static const engine::LayerTable layers = [] {
        engine::Runtime prototype;
        prototype.setLogSink(nullptr);
        auto& db = prototype.system<engine::AssetDatabase>();
        db.setRoot(roots().content);
        db.loadProject();
        return prototype.layers();
    }();
    return layers;
}

/// A runtime with the game's components and the content root's layers.
struct ContentRuntime {
    ContentRuntime() : db(rt.system<engine::AssetDatabase>()) {
        rt.setLogSink(nullptr);
        rt.addSystem(std::make_unique<engine::AudioSystem>(rt, silentClips()));
        rt.registry() = gameRegistry();
        rt.layers() = contentLayers();
        db.setRoot(roots().content);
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

void trySettings() {
    try {
        static_cast<void>(engine::readAdSettings(roots().settings));
    } catch (const engine::LoadError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write(roots().input, data, size); // rewritten in place: the links see it
    tryScene();
    tryTemplate();
    tryProject();
    trySettings();
    return 0;
}
