// A runtime for one test, with a call log, a captured engine log and helpers to make recorded objects.
//
//   class MyTest : public test_support::RuntimeTest {};
//   TEST_F(MyTest, Something) {
//       auto* a = makeRecorded("a");
//       runFrames(3);
//       EXPECT_EQ(entriesOf(log, "a"), (CallLog{"awake", "onEnable", "start", ...}));
//   }
#pragma once

#include "common/recording_component.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

struct RuntimeHarness {
    RuntimeHarness() {
        defaultCallLog() = &log;
        runtime.setLogSink([this](engine::LogLevel level, std::string_view message) {
            const char* prefix = level == engine::LogLevel::Error     ? "error: "
                                 : level == engine::LogLevel::Warning ? "warning: "
                                                                      : "";
            engineLog.push_back(prefix + std::string(message));
        });
    }
    ~RuntimeHarness() {
        // Actions may capture a test's locals, which are gone by now; the runtime's destructor still
        // runs onDisable and onDestroy.
        for (engine::GameObject* go : runtime.sceneObjects())
            for (const auto& c : go->components())
                if (auto* r = dynamic_cast<RecordingComponent*>(c.get())) r->clearActions();
        if (defaultCallLog() == &log) defaultCallLog() = nullptr;
    }
    RuntimeHarness(const RuntimeHarness&) = delete;
    RuntimeHarness& operator=(const RuntimeHarness&) = delete;

    static constexpr float Frame60 = 1.0f / 60.0f;

    /// An object with a RecordingComponent labelled with the object's name.
    engine::GameObject* makeRecorded(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = runtime.createGameObject(name, parent ? parent->transform() : nullptr);
        go->addComponent<RecordingComponent>(log);
        return go;
    }
    /// The first RecordingComponent of `go`.
    static RecordingComponent* recorder(const engine::GameObject* go) {
        return go->getComponent<RecordingComponent>();
    }

    void runFrames(int count, float dt = Frame60) {
        for (int i = 0; i < count; ++i)
            runtime.frame(dt);
    }

    CallLog log;                        // before runtime: the runtime's destructor still writes here
    std::vector<std::string> engineLog; // what the runtime logged, "warning: ..." / "error: ..."
    engine::Runtime runtime;
};

class RuntimeTest : public ::testing::Test, public RuntimeHarness {};

} // namespace test_support
