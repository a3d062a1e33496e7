// A component that throws from an engine-called hook is reported and the rest of the game goes on;
// broken game data (a DataError) ends the frame by throwing it on.
#include "common/recording_component.h"
#include "common/runtime_fixture.h"

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using test_support::Callback;
using test_support::RecordingComponent;
using test_support::RuntimeTest;

class CallbackExceptions : public RuntimeTest {};

// Each round builds one pair of objects: faulty throws from the hook under test and next, made
// after it, shows whether the rest still runs.
TEST_F(CallbackExceptions, EveryHookThatThrowsIsLoggedAndTheOthersStillRun) {
    const Callback hooks[] = {Callback::Awake,  Callback::OnEnable,   Callback::Start,
                              Callback::Update, Callback::LateUpdate, Callback::FixedUpdate};
    for (const Callback hook : hooks) {
        // The log is shared by all rounds, so it is emptied for front() below to be this hook's
        // own report.
        engineLog.clear();
        engine::GameObject* faulty = runtime.createGameObject("faulty");
        faulty->setActive(false); // so that awake and onEnable run under the test's hook
        faulty->addComponent<RecordingComponent>(log)->on(
            hook, [](RecordingComponent&) { throw std::runtime_error("out of cheese"); });
        engine::GameObject* next = makeRecorded("next");
        faulty->setActive(true);
        // At 0.02 s a frame runs one fixed step, so two frames reach start, fixedUpdate, update
        // and lateUpdate alike.
        runFrames(2, 0.02f);

        EXPECT_EQ(recorder(next)->count(Callback::Update), 2) << static_cast<int>(hook);
        // An assertion that stops the test, because front() on an empty log is undefined.
        ASSERT_FALSE(engineLog.empty()) << static_cast<int>(hook);
        EXPECT_NE(engineLog.front().find("\"faulty\" threw in"), std::string::npos) << engineLog.front();
        EXPECT_NE(engineLog.front().find("out of cheese"), std::string::npos) << engineLog.front();
        // Both go at once, or this round's thrower would still run, and log, in the next one.
        runtime.destroyImmediate(faulty);
        runtime.destroyImmediate(next);
    }
}

TEST_F(CallbackExceptions, AThrowingInvokeIsLoggedAndLaterInvokesStillRun) {
    auto* r = recorder(makeRecorded("timer"));
    r->answer("explode", [](RecordingComponent&) { throw std::logic_error("boom"); });
    int ticks = 0;
    r->answer("tick", [&](RecordingComponent&) { ++ticks; });
    // Both are due in the same frame and the throwing one is asked for first, so a tick shows that
    // the error did not cut the round of invokes short.
    r->invoke("explode", 0.0f);
    r->invoke("tick", 0.0f);
    runFrames(1);
    EXPECT_EQ(ticks, 1);
    ASSERT_EQ(engineLog.size(), 1u);
    EXPECT_NE(engineLog[0].find("invoke of \"explode\": boom"), std::string::npos) << engineLog[0];
}

TEST_F(CallbackExceptions, BrokenDataEndsTheFrameAndIsThrownOnOnce) {
    const Callback hooks[] = {Callback::Awake, Callback::Start, Callback::Update, Callback::FixedUpdate};
    for (const Callback hook : hooks) {
        SCOPED_TRACE(static_cast<int>(hook));
        engineLog.clear();
        engine::GameObject* faulty = runtime.createGameObject("faulty");
        faulty->setActive(false);
        int thrown = 0;
        // The first throw carries the real message and a later one says "again", so the text
        // caught below tells which of them the frame threw on.
        faulty->addComponent<RecordingComponent>(log)->on(hook, [&thrown](RecordingComponent&) {
            ++thrown;
            throw engine::DataError(thrown == 1 ? "data/hero.json: /kick: expected a number" : "again");
        });
        engine::GameObject* next = makeRecorded("next");
        // For Awake the hook throws in here, outside the try block. The error has to be kept until
        // the frame below throws it on.
        faulty->setActive(true);
        try {
            runtime.frame(0.02f);
            ADD_FAILURE() << "the frame went on as if nothing were wrong";
        } catch (const engine::DataError& e) {
            EXPECT_STREQ(e.what(), "data/hero.json: /kick: expected a number");
        }
        EXPECT_EQ(recorder(next)->count(Callback::Update), 1) << "the frame itself was finished";
        // The message is only built when the check fails, so front() is not called on an empty
        // log.
        EXPECT_TRUE(engineLog.empty()) << "whoever runs the frames reports it: " << engineLog.front();
        runtime.destroyImmediate(faulty);
        runtime.destroyImmediate(next);
        // The faulty object is gone by now, so an error here could only be the old one, kept after
        // it was thrown.
        EXPECT_NO_THROW(runtime.frame(0.02f)) << "thrown once";
    }
}

} // namespace
