// The menus' objects built from inline scene JSON on the real game set-up, with a small catalogue.
#pragma once

#include "../game_world.h"

#include "engine/assets/object_builder.h"
#include "engine/assets/source_map.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "game/match/game.h"
#include "game/match/profile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace menus_test {

// The frame length for tests that move real pointers, in seconds.
constexpr float Frame = 1.0f / 60.0f;

/// Five opponents "a" to "e" with knee 10, punch 5, kick 7; "c" wears colour 99.
inline std::string fiveOpponents() {
    nlohmann::json list = nlohmann::json::array();
    const char* ids[] = {"a", "b", "c", "d", "e"};
    // 99 lies beyond the three colours the fixture's store holds, which exercises the fall back to
    // the last colour.
    const int colors[] = {0, 1, 99, 2, 1};
    for (int i = 0; i < 5; ++i) {
        // Parsed afresh on each turn, so no record shares state with another. The hp given here is
        // only a placeholder, replaced below by 80, 90 and so on up to 120.
        nlohmann::json r = nlohmann::json::parse(R"({"hp": 80, "tick": 0.5,
            "action": {"idlePercent": 10, "kickPercent": 20, "kneePercent": 30, "movePercent": 40, "punchPercent": 50},
            "damp": {"head": 3, "kick": 7, "knee": 10, "punch": 5},
            "defense": {"count": 0, "max": 4, "min": 2, "percent": 30, "rand": 0, "type": "run"},
            "tank": {"count": 0, "max": 6, "min": 3, "percent": 70, "rand": 0, "type": "press"},
            "avatarIdx": 0, "weaponIdx": 0, "materialIdx": 0})");
        r["id"] = ids[i];
        r["name"] = std::string("Boxer ") + ids[i];
        r["hp"] = 80 + 10 * i;
        r["colorIdx"] = colors[i];
        list.push_back(r);
    }
    // Returned as text because the catalogue is handed over unparsed, which also lets a test pass
    // a broken one.
    return list.dump();
}

/// The game driver, the colour store (red, green, blue) and the audio singleton, plus `objects`.
class MenusTest : public ::testing::Test, public game_test::GameWorld {
protected:
    explicit MenusTest(const std::string& catalogue = fiveOpponents())
        : GameWorld("menus_", {{}, {}, MOKADO::RunSetup::Catalogue{catalogue, "menus_catalogue.json"}}) {
        setUpGame();
        // The carousel is 1280 wide, and the drag tests press at 640, 360 as the middle, so both
        // depend on this size.
        rt.system<engine::RenderSystem>().setViewportSize(1280, 720);
        // Neither audio source plays on its own when the scene starts.
        build(R"([
          {"name": "Game", "components": [{"type": "MOKADO.Game"}]},
          {"name": "Stores", "components": [{"type": "MOKADO.ColorStore", "colors": [[1,0,0,1],[0,1,0,1],[0,0,1,1]]}]},
          {"name": "Audio", "components": [{"type": "ZYNAudio", "clickCkip": "click", "music": "Audio/Music",
                                            "musics": ["music_1"], "sfx": "Audio/Sfx"}],
           "children": [{"name": "Music", "components": [{"type": "AudioSource", "playOnAwake": false}]},
                        {"name": "Sfx", "components": [{"type": "AudioSource", "playOnAwake": false}]}]}])");
        game = rt.find("Game")->getComponent<MOKADO::Game>();
    }
    // Adds to the running scene, so a test can call it again for its own objects beside the ones
    // made in the constructor.
    void build(const std::string& objects) {
        engine::buildSceneObjects(rt, nlohmann::json::parse(objects), "/objects",
                                  engine::SourceMap("menus_test.json", ""));
    }
    /// How often `clip` was played since the start.
    int plays(const std::string& clip) {
        const auto& record = rt.system<engine::AudioSystem>().record();
        return static_cast<int>(std::count_if(record.begin(), record.end(), [&](const engine::AudioEvent& e) {
            return e.kind == engine::AudioEventKind::Play && e.clip == clip;
        }));
    }

    MOKADO::Game* game = nullptr;
};

} // namespace menus_test
