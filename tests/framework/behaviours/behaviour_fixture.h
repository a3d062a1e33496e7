// A runtime with the engine's and the framework's behaviour components registered, and small helpers.
#pragma once

#include "common/runtime_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "framework/behaviours/behaviour_components.h"
#include "framework/core/zyn_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

namespace behaviours_test {

class BehaviourTest : public test_support::RuntimeTest {
protected:
    BehaviourTest() {
        engine::registerPhysicsComponents(runtime.registry());
        engine::registerRenderComponents(runtime.registry());
        registerFrameworkBehaviourComponents(runtime.registry());
    }
    ~BehaviourTest() override { ZYNLog::disable(); }

    /// A new object `name` at `at` holding a new T.
    template <class T>
    T* make(const std::string& name, engine::Vector3 at = {}) {
        engine::GameObject* go = runtime.createGameObject(name);
        go->transform()->setPosition(at);
        return go->addComponent<T>();
    }

    /// How many lines of the engine log contain `text`.
    int logged(std::string_view text) const {
        return static_cast<int>(
            std::count_if(engineLog.begin(), engineLog.end(),
                          [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
};

/// Rows of the parameter tables print as their name in failure messages; a file's anonymous namespace
/// brings this in with `using behaviours_test::PrintTo;` so that GoogleTest finds it.
template <class Row>
requires requires(const Row& row) {
    { row.name } -> std::convertible_to<const char*>;
}
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

} // namespace behaviours_test
