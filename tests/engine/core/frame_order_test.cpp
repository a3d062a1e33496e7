// The frame: fixed steps (component fixedUpdate, then systems), update, due invokes, late update, draw,
// end-of-frame destruction; creation order within a phase; the fixed-step clock; Time::deltaTime.
#include "common/recording_component.h"
#include "common/runtime_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Runtime;
using engine::Time;
using test_support::Callback;
using test_support::CallLog;
using test_support::entriesNamed;
using test_support::RecordingComponent;
using test_support::RecordingSystem;
using test_support::RuntimeTest;

class FrameOrder : public RuntimeTest {
protected:
    // The runtime takes ownership and hands back the base type. The cast is right because the
    // object was made as a RecordingSystem in the same expression. Systems write to the same log
    // as components, which puts both in one sequence.
    RecordingSystem& addRecordingSystem(const std::string& label) {
        return static_cast<RecordingSystem&>(
            runtime.addSystem(std::make_unique<RecordingSystem>(log, label)));
    }
};

TEST_F(FrameOrder, PhasesRunInContractOrder) {
    GameObject* a = makeRecorded("a");
    GameObject* b = makeRecorded("b");
    GameObject* c = makeRecorded("c");
    addRecordingSystem("physics");
    addRecordingSystem("render");
    // With no delay the invoke is due in the first frame, where it must come after all updates and
    // before any lateUpdate.
    recorder(a)->answer("ping");
    recorder(a)->invoke("ping", 0.0f);
    // c was made last, so its place in the update phase is still ahead when b destroys it. It
    // drops out of the phases at once, but onDisable and onDestroy wait until after draw.
    recorder(b)->on(Callback::Update, [&](RecordingComponent&) { runtime.destroy(c); });
    // Drops what making the objects logged, so that the list below starts with the frame.
    log.clear();

    runtime.frame(0.04f); // two fixed steps

    // clang-format off
    const CallLog expected{
        "a:start", "b:start", "c:start",
        "a:fixedUpdate", "b:fixedUpdate", "c:fixedUpdate", "physics:fixedStep", "render:fixedStep",
        "a:fixedUpdate", "b:fixedUpdate", "c:fixedUpdate", "physics:fixedStep", "render:fixedStep",
        "a:update", "b:update", // c was destroyed by b: no update, no lateUpdate
        "a:ping",
        "a:lateUpdate", "b:lateUpdate",
        "physics:draw", "render:draw",
        "c:onDisable", "c:onDestroy"};
    // clang-format on
    EXPECT_EQ(log, expected);
}

TEST_F(FrameOrder, ComponentsRunInCreationOrderAcrossObjects) {
    GameObject* a = runtime.createGameObject("a");
    a->addComponent<RecordingComponent>(log, "a1");
    GameObject* b = makeRecorded("b");
    // a2 joins the first object after b exists. Running object by object would put it before b;
    // running by component creation puts it after.
    a->addComponent<RecordingComponent>(log, "a2");
    GameObject* child = makeRecorded("child", b); // made after a2 though its parent came before
    (void)child;
    log.clear();
    // One fixed step long, so each component shows up exactly once in every list.
    runtime.frame(0.02f);
    EXPECT_EQ(entriesNamed(log, "fixedUpdate"),
              (CallLog{"a1:fixedUpdate", "b:fixedUpdate", "a2:fixedUpdate", "child:fixedUpdate"}));
    EXPECT_EQ(entriesNamed(log, "update"), (CallLog{"a1:update", "b:update", "a2:update", "child:update"}));
    EXPECT_EQ(entriesNamed(log, "lateUpdate"),
              (CallLog{"a1:lateUpdate", "b:lateUpdate", "a2:lateUpdate", "child:lateUpdate"}));

    // The order survives destruction (and the compaction after it) and new components go last.
    runtime.destroy(b);
    // b leaves at the end of this frame and takes its child along, which is why neither is in the
    // last list.
    runtime.frame(0.02f);
    makeRecorded("d");
    log.clear();
    runtime.frame(0.02f);
    EXPECT_EQ(entriesNamed(log, "update"), (CallLog{"a1:update", "a2:update", "d:update"}));
}

TEST_F(FrameOrder, AComponentActivatedAgainRunsInItsCreationPlace) {
    GameObject* a = makeRecorded("a");
    GameObject* b = makeRecorded("b");
    makeRecorded("c");
    GameObject* late = makeRecorded("late"); // inactive from before the first frame
    late->setActive(false);
    runtime.frame(0.02f);
    b->setActive(false);
    log.clear();
    runtime.frame(0.02f);
    EXPECT_EQ(entriesNamed(log, "update"), (CallLog{"a:update", "c:update"}));

    // Switched on together, yet b returns between a and c: the place comes from when a component
    // was made, not from when it was activated.
    b->setActive(true);
    late->setActive(true);
    log.clear();
    runtime.frame(0.02f);
    EXPECT_EQ(entriesNamed(log, "fixedUpdate"),
              (CallLog{"a:fixedUpdate", "b:fixedUpdate", "c:fixedUpdate", "late:fixedUpdate"}));
    EXPECT_EQ(entriesNamed(log, "update"), (CallLog{"a:update", "b:update", "c:update", "late:update"}));

    // Activated by another's update: the phase under way still calls it when its place is ahead...
    b->setActive(false);
    // b is off when the frame begins and a's update switches it on just before the phase gets to
    // b's place, so it is not skipped.
    recorder(a)->on(Callback::Update, [&](RecordingComponent&) { b->setActive(true); });
    log.clear();
    runtime.frame(0.02f);
    EXPECT_EQ(entriesNamed(log, "update"), (CallLog{"a:update", "b:update", "c:update", "late:update"}));
    EXPECT_EQ(entriesNamed(log, "lateUpdate"),
              (CallLog{"a:lateUpdate", "b:lateUpdate", "c:lateUpdate", "late:lateUpdate"}));

    // ...and from the next phase when it is behind, once, even if switched off and on again meanwhile.
    recorder(a)->on(Callback::Update, [](RecordingComponent&) {});
    a->setActive(false);
    // late is the last in creation order, so the places of a and b have both gone by when this
    // runs. a gets no update in this frame but does get lateUpdate. b has had its update, and
    // going off and on must neither repeat it nor list b twice in lateUpdate.
    recorder(late)->on(Callback::Update, [&](RecordingComponent&) {
        a->setActive(true);
        b->setActive(false);
        b->setActive(true);
    });
    log.clear();
    runtime.frame(0.02f);
    EXPECT_EQ(entriesNamed(log, "update"), (CallLog{"b:update", "c:update", "late:update"}));
    EXPECT_EQ(entriesNamed(log, "lateUpdate"),
              (CallLog{"a:lateUpdate", "b:lateUpdate", "c:lateUpdate", "late:lateUpdate"}));
}

// --- Fixed-step clock -----------------------------------------------------------------------------

struct StepCase {
    // Also becomes part of the test's name, so it must be unique and hold nothing but letters,
    // digits and underscores.
    const char* name;
    float dt;
    int frames;
    // The total over all the frames, not the steps of one.
    int expectedSteps;
};
// GoogleTest finds this by its argument type and prints the case in words instead of as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name << " (" << c.frames << " frames of " << c.dt << " s)";
}

class FixedSteps : public RuntimeTest, public ::testing::WithParamInterface<StepCase> {};

// Systems and components must count the same fixed steps, while update and draw run once a frame
// even when no step is due.
TEST_P(FixedSteps, CountMatchesGameTimeOverFixedDelta) {
    auto& system = static_cast<RecordingSystem&>(runtime.addSystem(std::make_unique<RecordingSystem>(log)));
    GameObject* a = makeRecorded("a");
    runFrames(GetParam().frames, GetParam().dt);
    EXPECT_EQ(system.fixedSteps, GetParam().expectedSteps);
    EXPECT_EQ(recorder(a)->count(Callback::FixedUpdate), GetParam().expectedSteps);
    EXPECT_EQ(recorder(a)->count(Callback::Update), GetParam().frames);
    EXPECT_EQ(system.draws, GetParam().frames);
}

// The steps are the summed frame times divided by 0.02, rounded down. Seven frames of 0.01 make
// 0.07 s, so 3 steps with 0.01 s left over. A frame of 1 s counts as a third of a second, which is
// 16.67 steps and so 16. Three clamped frames add up to 1 s and give 50, where dropping the
// remainder each time would give 48.
INSTANTIATE_TEST_SUITE_P(Cases, FixedSteps,
                         ::testing::Values(StepCase{"SixtyHertzSixFrames", 1.0f / 60.0f, 6, 5},
                                           StepCase{"SixtyHertzSixHundredFrames", 1.0f / 60.0f, 600, 500},
                                           StepCase{"ThirtyHertz", 1.0f / 30.0f, 90, 150},
                                           StepCase{"ExactlyFixedDelta", 0.02f, 50, 50},
                                           StepCase{"HalfFixedDelta", 0.01f, 7, 3},
                                           StepCase{"TwoAndAHalfPerFrame", 0.05f, 10, 25},
                                           StepCase{"ZeroDelta", 0.0f, 10, 0},
                                           StepCase{"NegativeDeltaCountsAsZero", -0.5f, 3, 0},
                                           StepCase{"LongFrameClampedToAThird", 1.0f, 1, 16},
                                           StepCase{"HugeFrameClampedToAThird", 100.0f, 1, 16},
                                           StepCase{"LongFramesCarryTheRemainder", 0.5f, 3, 50}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// Neither 1/60 nor 0.02 is exact in binary, so a clock that merely adds them up could come out a
// step short where the two should meet, as at frame 6.
TEST_F(FrameOrder, SixtyHertzNeverDriftsFromFiveStepsPerSixFrames) {
    auto& system = static_cast<RecordingSystem&>(runtime.addSystem(std::make_unique<RecordingSystem>(log)));
    for (int n = 1; n <= 600; ++n) {
        runtime.frame(1.0f / 60.0f);
        // Integer division gives the whole steps due: 0 after frame 1, 10 / 6 = 1 after frame 2, 5
        // after frame 6 and 500 after frame 600. The assertion stops at the first frame that is
        // off instead of reporting all that follow.
        ASSERT_EQ(system.fixedSteps, n * 5 / 6) << "after frame " << n;
    }
}

// --- Time::deltaTime ------------------------------------------------------------------------------

class DeltaTime : public RuntimeTest, public ::testing::WithParamInterface<float> {};

// Every phase notes the deltaTime it sees into a list of its own; after four frames the lists are
// compared with the fixed step or the clamped frame time.
TEST_P(DeltaTime, IsTheFixedStepInFixedStepsAndTheFrameTimeElsewhere) {
    const float dt = GetParam();
    const float frameTime = std::min(dt, Runtime::MaximumDeltaTime);
    std::vector<float> fixedUpdate, fixedStep, update, invoke, lateUpdate, draw;

    auto& system = static_cast<RecordingSystem&>(runtime.addSystem(std::make_unique<RecordingSystem>(log)));
    system.onFixedStep = [&] { fixedStep.push_back(Time::deltaTime()); };
    system.onDraw = [&] { draw.push_back(Time::deltaTime()); };
    RecordingComponent* r = recorder(makeRecorded("a"));
    r->on(Callback::FixedUpdate, [&](RecordingComponent&) { fixedUpdate.push_back(Time::deltaTime()); });
    r->on(Callback::Update, [&](RecordingComponent&) { update.push_back(Time::deltaTime()); });
    r->on(Callback::LateUpdate, [&](RecordingComponent&) { lateUpdate.push_back(Time::deltaTime()); });
    r->answer("tick", [&](RecordingComponent&) { invoke.push_back(Time::deltaTime()); });
    // The interval is far shorter than any of the frames, about 16 times over at 1/60 s, yet four
    // calls are expected from four frames: an overdue repeat runs once a frame and does not catch
    // up.
    r->invokeRepeating("tick", 0.0f, 0.001f);

    runFrames(4, dt);

    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), Runtime::DefaultFixedDeltaTime);
    EXPECT_FLOAT_EQ(system.lastFixedDt, Runtime::DefaultFixedDeltaTime);
    // Guards the loop below, which would pass on an empty list. Even the shortest frames give 3
    // steps in four frames, 0.067 s in all.
    EXPECT_FALSE(fixedUpdate.empty());
    for (float seen : fixedUpdate)
        EXPECT_FLOAT_EQ(seen, Runtime::DefaultFixedDeltaTime);
    for (float seen : fixedStep)
        EXPECT_FLOAT_EQ(seen, Runtime::DefaultFixedDeltaTime);
    EXPECT_EQ(fixedStep.size(), fixedUpdate.size());
    for (const auto* phase : {&update, &invoke, &lateUpdate, &draw}) {
        EXPECT_EQ(phase->size(), 4u);
        for (float seen : *phase)
            EXPECT_FLOAT_EQ(seen, frameTime);
    }
    // Outside the frame it keeps the last frame's time.
    EXPECT_FLOAT_EQ(Time::deltaTime(), frameTime);
    // The unscaled time is not clamped: for a frame of 2 s it stays 2 while deltaTime is a third
    // of a second.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), dt);
}

// 0.5 and 2 lie above the maximum and show the clamp; the other three pass unchanged.
INSTANTIATE_TEST_SUITE_P(FrameTimes, DeltaTime, ::testing::Values(1.0f / 60.0f, 0.05f, 0.02f, 0.5f, 2.0f));

TEST_F(FrameOrder, FrameCountAndTimeAdvanceWithFrames) {
    // Time is read through static calls, so this also shows that the count does not carry over
    // from a test run before.
    EXPECT_EQ(Time::frameCount(), 0);
    runFrames(10, 0.05f);
    EXPECT_EQ(Time::frameCount(), 10);
    // 10 frames of 0.05 s make 0.5 s; the tolerance allows for rounding in the sum.
    EXPECT_NEAR(Time::time(), 0.5f, 1e-5f);
    runtime.frame(3.0f); // clamped
    EXPECT_NEAR(Time::time(), 0.5f + Runtime::MaximumDeltaTime, 1e-5f);
}

// Systems whose hooks must come before others' (input, then the ads that take taps before the UI)
// say so by their order, whenever they are made.
class OrderedSystem : public engine::EngineSystem {
public:
    // The log is held by reference and must outlive the system.
    OrderedSystem(CallLog& log, std::string label, int order)
        : log_(log), label_(std::move(label)), order_(order) {}
    int order() const override { return order_; }
    // Logs before it calls the hook, so a system that the hook adds can only appear after this
    // one. The hook is optional, and calling an empty std::function would throw.
    void earlyUpdate() override {
        log_.push_back(label_ + ":earlyUpdate");
        if (onEarlyUpdate) onEarlyUpdate();
    }
    std::function<void()> onEarlyUpdate;

private:
    CallLog& log_;
    std::string label_;
    int order_;
};

TEST_F(FrameOrder, SystemsStepByTheirOrderThenCreationWhateverOrderTheyAreMadeIn) {
    const auto add = [&](const char* label, int order) -> OrderedSystem& {
        return static_cast<OrderedSystem&>(
            runtime.addSystem(std::make_unique<OrderedSystem>(log, label, order)));
    };
    // ui and late share order 0, so they step as they were made. ads and input are made later but
    // have lower orders, input the lowest of these, and go before both.
    OrderedSystem& ui = add("ui", 0);
    add("late", 0);
    add("ads", engine::EngineSystem::OverlayOrder);
    add("input", engine::EngineSystem::InputOrder);
    bool added = false;
    ui.onEarlyUpdate = [&] {
        // The hook runs in both frames but must add only one system, or the second frame would log
        // another "first".
        if (added) return;
        added = true;
        add("first", -1000); // made within the frame: stepped last this frame, in its place from the next
    };
    // A frame of no length runs no fixed step but still calls earlyUpdate once on each system.
    runtime.frame(0.0f);
    EXPECT_EQ(log, (CallLog{"input:earlyUpdate", "ads:earlyUpdate", "ui:earlyUpdate", "late:earlyUpdate",
                            "first:earlyUpdate"}));
    log.clear();
    // Now the new system is sorted in: -1000 puts it ahead even of input.
    runtime.frame(0.0f);
    EXPECT_EQ(log, (CallLog{"first:earlyUpdate", "input:earlyUpdate", "ads:earlyUpdate", "ui:earlyUpdate",
                            "late:earlyUpdate"}));
}

} // namespace
