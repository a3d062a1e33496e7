// The shipped fight scene with its arenas and crowd, started from a profile with a chosen arena.
#pragma once

#include "../game_world.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "game/match/bout.h"
#include "game/match/fan.h"
#include "game/match/fan_manager.h"
#include "game/match/profile.h"
#include "game/match/stage.h"
#include "game/match/world.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace arena_test {

constexpr float Frame = 1.0f / 60.0f;

struct ArenaScene : game_test::GameWorld {
    /// The profile holds `stageIdx` when the scene's objects are made, as a saved profile would.
    explicit ArenaScene(int stageIdx = 0, const char* scene = "fight") : GameWorld("arena_") {
        setUpGame();
        MOKADO::Profile::getProfile().stageIdx = stageIdx;
        rt.loadScene(scene);
        frames(1);
        world = MOKADO::World::inst.get();
        fans = FanManager::inst.get();
        bout = rt.find("Bout")->getComponent<MOKADO::Bout>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.frame(Frame);
    }
    engine::Color background() const {
        return rt.find("Main Camera")->getComponent<engine::Camera>()->backgroundColor;
    }
    engine::Color camColorOf(int arena) const {
        return world->stages.at(static_cast<std::size_t>(arena))->getComponent<MOKADO::Stage>()->camColor;
    }
    /// Which arenas are shown, in order.
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (const auto& s : world->stages)
            out.push_back(s->activeSelf());
        return out;
    }
    std::vector<Fan*> crowd() const {
        std::vector<Fan*> out;
        for (engine::GameObject* go : rt.findGameObjectsWithTag(Fan::TAG))
            out.push_back(go->getComponent<Fan>());
        return out;
    }
    /// Seeds the shared generator with the first seed whose draws, replayed on a copy, satisfy `wanted`.
    void seedSoThat(const std::function<bool(engine::RandomGenerator&)>& wanted) {
        for (std::uint32_t seed = 1; seed < 100000; ++seed) {
            engine::RandomGenerator probe(seed);
            if (wanted(probe)) {
                rt.random().seed(seed);
                return;
            }
        }
        FAIL() << "no seed gives the draws asked for";
    }
    MOKADO::World* world = nullptr;
    FanManager* fans = nullptr;
    MOKADO::Bout* bout = nullptr;
};

inline bool sameColor(engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace arena_test
