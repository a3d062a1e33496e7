// Call-by-name messages (sendMessage) and delayed invokes (invoke, invokeRepeating, cancelInvoke).
#include "common/recording_component.h"
#include "common/runtime_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/message.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::MessageArg;
using engine::Time;
using test_support::Callback;
using test_support::CallLog;
using test_support::entriesNamed;
using test_support::RecordingComponent;
using test_support::RuntimeTest;

// --- sendMessage ---------------------------------------------------------------------------------

class SendMessage : public RuntimeTest {
protected:
    // One object with three recorders: r1 and r3 answer "hit", r2 answers only "other".
    void SetUp() override {
        target = runtime.createGameObject("target");
        r1 = target->addComponent<RecordingComponent>(log, "r1");
        r2 = target->addComponent<RecordingComponent>(log, "r2");
        r3 = target->addComponent<RecordingComponent>(log, "r3");
        // r3 gets its answer before r1 on purpose. Calls in order of registration would then
        // differ from calls in component order, and the test below can tell them apart.
        r3->answer("hit");
        r1->answer("hit");
        r2->answer("other");
        // Drops the awake and onEnable entries from the setup, so the tests can compare the whole
        // log with what the messages added.
        log.clear();
    }
    GameObject* target = nullptr;
    RecordingComponent* r1 = nullptr;
    RecordingComponent* r2 = nullptr;
    RecordingComponent* r3 = nullptr;
};

TEST_F(SendMessage, CallsEveryAnsweringComponentInOrderAndCountsThem) {
    EXPECT_EQ(target->sendMessage("hit"), 2);
    EXPECT_EQ(log, (CallLog{"r1:hit", "r3:hit"})); // component order, not registration order
    EXPECT_EQ(target->sendMessage("other"), 1);
    // A name that nobody answers is no error. It gives a count of 0 and adds nothing to the log.
    EXPECT_EQ(target->sendMessage("nobody"), 0);
    EXPECT_EQ(log, (CallLog{"r1:hit", "r3:hit", "r2:other"}));
}

// The last field is what the recorder adds after the message's name: 7 is logged as "(7)", so the
// full entry is "r1:hit(7)".
struct ArgCase {
    const char* name;
    MessageArg arg;
    const char* logged;
};
void PrintTo(const ArgCase& c, std::ostream* os) {
    *os << c.name;
}

class SendMessageArg : public SendMessage, public ::testing::WithParamInterface<ArgCase> {};

TEST_P(SendMessageArg, PassesTheArgumentThrough) {
    EXPECT_EQ(target->sendMessage("hit", GetParam().arg), 2);
    const std::string expected = std::string("hit") + GetParam().logged;
    EXPECT_EQ(log, (CallLog{"r1:" + expected, "r3:" + expected}));
}

INSTANTIATE_TEST_SUITE_P(Args, SendMessageArg,
                         ::testing::Values(ArgCase{"None", MessageArg{}, ""},
                                           ArgCase{"Int", MessageArg{7}, "(7)"},
                                           ArgCase{"Float", MessageArg{2.5f}, "(2.5)"},
                                           ArgCase{"Bool", MessageArg{true}, "(true)"},
                                           ArgCase{"String", MessageArg{std::string("jab")}, "(jab)"}),
                         [](const ::testing::TestParamInfo<ArgCase>& info) { return info.param.name; });

TEST_F(SendMessage, ObjectArgumentArrivesAsThePointer) {
    engine::Object* seen = nullptr;
    // std::get throws if the argument holds another type, so this also checks that the pointer
    // arrives as an Object* and not as some other alternative.
    r1->registerMessage("grab", [&](const MessageArg& arg) { seen = std::get<engine::Object*>(arg); });
    // The cast makes the argument's type exactly the one the handler asks for. One component has
    // "grab", hence the count of 1.
    EXPECT_EQ(target->sendMessage("grab", MessageArg{static_cast<engine::Object*>(target)}), 1);
    EXPECT_EQ(seen, target);
}

TEST_F(SendMessage, IsSynchronous) {
    int calls = 0;
    r2->registerMessage("count", [&](const MessageArg& arg) { calls += engine::messageInt(arg); });
    target->sendMessage("count", 3);
    // No frame runs between the send and this check, so the handler must have finished before
    // sendMessage returned.
    EXPECT_EQ(calls, 3);
}

TEST_F(SendMessage, DisabledDestroyedAndInactiveDoNotAnswer) {
    r1->setEnabled(false);
    EXPECT_EQ(target->sendMessage("hit"), 1);
    r1->setEnabled(true);
    EXPECT_EQ(target->sendMessage("hit"), 2);

    // The next send comes with no frame in between, so the component must stop answering at the
    // destroy call itself.
    runtime.destroy(r3);
    EXPECT_EQ(target->sendMessage("hit"), 1) << "a destroyed component is no longer live";

    target->setActive(false);
    EXPECT_EQ(target->sendMessage("hit"), 0);
    target->setActive(true);
    EXPECT_EQ(target->sendMessage("hit"), 1);

    // The pointer is used once more below. No frame has run since the destroy, and the object must
    // refuse messages in that state.
    runtime.destroy(target);
    EXPECT_EQ(target->sendMessage("hit"), 0);
    // Filtering by name leaves out the enable and disable callbacks. The five entries are r3 alone
    // while r1 was off, then r1 and r3, then r1 after r3 was destroyed, and r1 again after the
    // object came back.
    EXPECT_EQ(entriesNamed(log, "hit"), (CallLog{"r3:hit", "r1:hit", "r3:hit", "r1:hit", "r1:hit"}));
}

TEST_F(SendMessage, ReachesOnlyTheObjectNotItsChildrenOrParent) {
    GameObject* child = runtime.createGameObject("child", target->transform());
    child->addComponent<RecordingComponent>(log, "c")->answer("hit");
    log.clear();
    EXPECT_EQ(target->sendMessage("hit"), 2);
    EXPECT_EQ(child->sendMessage("hit"), 1);
    EXPECT_EQ(log, (CallLog{"r1:hit", "r3:hit", "c:hit"}));
}

TEST_F(SendMessage, HandlerThatDisablesALaterComponentStopsItAnswering) {
    // r1 comes before r3, so r3 is switched off while the same message is still being delivered.
    // Whether a component may answer is thus decided at its turn, and r3 is not counted.
    r1->answer("hit", [&](RecordingComponent&) { r3->setEnabled(false); });
    EXPECT_EQ(target->sendMessage("hit"), 1);
}

TEST(MessageArg, ConvertsNumbersAndReadsOthersAsZero) {
    EXPECT_FLOAT_EQ(engine::messageFloat(MessageArg{3}), 3.0f);
    EXPECT_FLOAT_EQ(engine::messageFloat(MessageArg{1.5f}), 1.5f);
    EXPECT_FLOAT_EQ(engine::messageFloat(MessageArg{std::string("x")}), 0.0f);
    EXPECT_FLOAT_EQ(engine::messageFloat(MessageArg{}), 0.0f);
    // The fraction is cut off, not rounded, so 2.9 gives 2.
    EXPECT_EQ(engine::messageInt(MessageArg{2.9f}), 2);
    EXPECT_EQ(engine::messageInt(MessageArg{-4}), -4);
    // A bool does not count as a number here, although C++ itself would turn true into 1.
    EXPECT_EQ(engine::messageInt(MessageArg{true}), 0);
}

// --- Delayed invokes ------------------------------------------------------------------------------

class Invoke : public RuntimeTest {
protected:
    void SetUp() override {
        a = makeRecorded("a");
        r = recorder(a);
        // Noting the frame number of each run lets one comparison show both when an invoke ran and
        // how often.
        r->answer("ping", [this](RecordingComponent&) { pingFrames.push_back(Time::frameCount()); });
    }
    GameObject* a = nullptr;
    RecordingComponent* r = nullptr;
    std::vector<long> pingFrames;
};

struct DelayCase {
    const char* name;
    float frameDt;
    float delay;
    long expectedFrame;
};
void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.name;
}

class InvokeDelay : public Invoke, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(InvokeDelay, RunsInTheFirstFrameWhoseTimeReachedTheDueTime) {
    // Scheduled before the first frame, at time 0, so the due time equals the delay. With frames
    // of 0.1 s, a delay of 0.25 is first reached at 0.3, in frame 3.
    r->invoke("ping", GetParam().delay);
    // Five more frames than needed, to show that a plain invoke does not run again.
    runFrames(static_cast<int>(GetParam().expectedFrame) + 5, GetParam().frameDt);
    EXPECT_EQ(pingFrames, (std::vector<long>{GetParam().expectedFrame}));
}

// A delay right on a frame boundary must not slip to the next frame through rounding: 0.3 at 0.1 s
// a frame stays in frame 3. At sixty frames a second 0.51 s is 30.6 frames, so it runs in frame
// 31.
INSTANTIATE_TEST_SUITE_P(Cases, InvokeDelay,
                         ::testing::Values(DelayCase{"ZeroDelayRunsInTheNextFrame", 0.1f, 0.0f, 1},
                                           DelayCase{"NegativeDelayActsAsZero", 0.1f, -1.0f, 1},
                                           DelayCase{"ShorterThanAFrame", 0.1f, 0.05f, 1},
                                           DelayCase{"BetweenFrames", 0.1f, 0.25f, 3},
                                           DelayCase{"OnAFrameBoundary", 0.1f, 0.3f, 3},
                                           DelayCase{"HalfSecondAtSixtyHertz", 1.0f / 60.0f, 0.5f, 30},
                                           DelayCase{"JustPastABoundaryAtSixtyHertz", 1.0f / 60.0f, 0.51f,
                                                     31}),
                         [](const ::testing::TestParamInfo<DelayCase>& info) { return info.param.name; });

TEST_F(Invoke, RunsAfterUpdateAndBeforeLateUpdate) {
    GameObject* b = makeRecorded("b");
    r->invoke("ping", 0.0f);
    log.clear();
    runtime.frame(0.01f);
    // Invokes have a pass of their own between the phases. a:ping waits for b:update as well, not
    // just for the update of its own component. At 0.01 s no fixed step is due.
    EXPECT_EQ(log, (CallLog{"a:start", "b:start", "a:update", "b:update", "a:ping", "a:lateUpdate",
                            "b:lateUpdate"}));
    (void)b;
}

TEST_F(Invoke, ScheduledInUpdateCountsFromThatFramesTime) {
    bool scheduled = false;
    r->on(Callback::Update, [&](RecordingComponent& self) {
        // Waiting for frame 2 makes the start of the count visible. Counted from 0 and not from
        // the current 0.2, a delay of 0.15 would already be due, and both pings would fall in
        // frame 2.
        if (Time::frameCount() == 2 && !scheduled) {
            scheduled = true;
            self.invoke("ping", 0.0f);  // due now: runs after this update, the same frame
            self.invoke("ping", 0.15f); // due at 0.35: frame 4
        }
    });
    runFrames(6, 0.1f);
    EXPECT_EQ(pingFrames, (std::vector<long>{2, 4}));
}

TEST_F(Invoke, ScheduledInFixedUpdateCountsFromTheFixedStepsTime) {
    // Frames of 0.1 s hold five fixed steps. In the first (game time 0.02) a 0.09 s delay is due at
    // 0.11, after the first frame ends (0.1): it runs in frame 2.
    bool scheduled = false;
    float timeAtCall = 0.0f;
    r->on(Callback::FixedUpdate, [&](RecordingComponent& self) {
        if (scheduled) return;
        scheduled = true;
        // Inside a fixed step the clock shows the step's time, not the 0.1 at which the frame
        // ends. Counted from 0, the delay of 0.09 would be due within the first frame.
        timeAtCall = Time::time();
        self.invoke("ping", 0.09f);
    });
    runFrames(3, 0.1f);
    EXPECT_NEAR(timeAtCall, 0.02f, 1e-6f);
    EXPECT_EQ(pingFrames, (std::vector<long>{2}));
}

TEST_F(Invoke, SameDueTimeRunsInSchedulingOrderEarlierDueFirst) {
    r->answer("first");
    r->answer("second");
    r->answer("third");
    // The one due last is scheduled first, so running in plain scheduling order would put it in
    // front.
    r->invoke("third", 0.15f);
    r->invoke("first", 0.05f);
    r->invoke("second", 0.05f);
    log.clear();
    // One frame of 0.2 s passes both due times, so the order within a single pass is what gets
    // tested.
    runFrames(1, 0.2f);
    CallLog calls;
    for (const std::string& e : log)
        if (e == "a:first" || e == "a:second" || e == "a:third") calls.push_back(e);
    EXPECT_EQ(calls, (CallLog{"a:first", "a:second", "a:third"}));
}

TEST_F(Invoke, RepeatingKeepsItsScheduleWithoutDrift) {
    // Due at 0.055 k; frames of 1/60 s reach the k-th due time in frame ceil(3.3 k).
    r->invokeRepeating("ping", 0.055f, 0.055f);
    runFrames(32);
    // The multiples 3.3, 6.6, 9.9, 13.2 and so on round up to 4, 7, 10, 14. If each repeat counted
    // from the frame in which the last one ran, the gaps would be 4 throughout, giving 4, 8, 12.
    EXPECT_EQ(pingFrames, (std::vector<long>{4, 7, 10, 14, 17, 20, 24, 27, 30}));
    EXPECT_TRUE(r->isInvoking("ping"));
}

TEST_F(Invoke, RepeatingRunsAtMostOncePerFrame) {
    // Each frame of 0.2 s spans four intervals of 0.05 s. The repeats that were missed are not
    // made up for in the same frame.
    r->invokeRepeating("ping", 0.0f, 0.05f);
    runFrames(3, 0.2f);
    EXPECT_EQ(pingFrames, (std::vector<long>{1, 2, 3}));
}

TEST_F(Invoke, CancelStopsOneNameOrAll) {
    // Pong stores its frame number negated, so one vector holds both names and their order.
    r->answer("pong", [this](RecordingComponent&) { pingFrames.push_back(-Time::frameCount()); });
    r->invokeRepeating("ping", 0.0f, 0.1f);
    r->invokeRepeating("pong", 0.0f, 0.1f);
    EXPECT_TRUE(r->isInvoking("ping"));
    EXPECT_TRUE(r->isInvoking(""));
    runFrames(1, 0.1f);
    r->cancelInvoke("ping");
    EXPECT_FALSE(r->isInvoking("ping"));
    EXPECT_TRUE(r->isInvoking("pong"));
    runFrames(1, 0.1f);
    r->cancelInvoke();
    EXPECT_FALSE(r->isInvoking("pong"));
    runFrames(3, 0.1f);
    // Frame 1 runs ping and then pong. Frame 2 runs pong alone, after ping was cancelled. The
    // three frames after cancelInvoke() add nothing.
    EXPECT_EQ(pingFrames, (std::vector<long>{1, -1, -2}));
}

TEST_F(Invoke, RepeatingThatCancelsItselfStops) {
    int runs = 0;
    r->answer("countdown", [&](RecordingComponent& self) {
        // The cancel comes from inside the very call it is meant to stop. It must prevent the next
        // repeat, or the ten frames would go on past three runs.
        if (++runs == 3) self.cancelInvoke("countdown");
    });
    r->invokeRepeating("countdown", 0.0f, 0.1f);
    runFrames(10, 0.1f);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(r->isInvoking("countdown"));
}

TEST_F(Invoke, CancelDuringThePassStopsAnotherInvokeDueInIt) {
    GameObject* b = makeRecorded("b");
    int bRuns = 0;
    recorder(b)->answer("late", [&](RecordingComponent&) { ++bRuns; });
    r->answer("cancelB", [&](RecordingComponent&) { recorder(b)->cancelInvoke("late"); });
    // Both invokes are due in frame 1, and this one is scheduled first, so it runs first. A pass
    // that had fixed its list of calls beforehand would still run "late".
    r->invoke("cancelB", 0.0f);
    recorder(b)->invoke("late", 0.0f);
    runFrames(2, 0.1f);
    EXPECT_EQ(bRuns, 0);
}

// A way to take the target out of action. The lambdas capture nothing, so a plain function pointer
// can hold them. restore must be false wherever the object or component is destroyed, because the
// test then uses the pointers again.
struct DropCase {
    const char* name;
    void (*drop)(engine::Runtime&, GameObject*, RecordingComponent*);
    bool restore; // re-enable before later frames: a dropped invoke stays dropped
};
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class InvokeDrop : public Invoke, public ::testing::WithParamInterface<DropCase> {};

TEST_P(InvokeDrop, TargetThatIsGoneAtTheDueTimeDropsIt) {
    // A single and a repeating invoke are both due at 0.25, so each kind is shown to be dropped.
    // The target goes at 0.1, well before that.
    r->invoke("ping", 0.25f);
    r->invokeRepeating("ping", 0.25f, 0.1f);
    runFrames(1, 0.1f);
    GetParam().drop(runtime, a, r);
    runFrames(3, 0.1f); // past the due time
    // One of the two setters below is a no-op, depending on which switch the case used. A repeat
    // that had merely been paused would show up in the five frames that follow.
    if (GetParam().restore) {
        a->setActive(true);
        r->setEnabled(true);
        runFrames(5, 0.1f);
    }
    EXPECT_TRUE(pingFrames.empty());
    // A vanished target is normal and gives no warning, unlike an unknown name. The streamed
    // front() is evaluated only on failure, when the log has an entry.
    EXPECT_TRUE(engineLog.empty()) << engineLog.front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvokeDrop,
    ::testing::Values(
        DropCase{"ComponentDestroyed",
                 [](engine::Runtime& rt, GameObject*, RecordingComponent* c) { rt.destroy(c); }, false},
        DropCase{"ObjectDestroyed",
                 [](engine::Runtime& rt, GameObject* go, RecordingComponent*) { rt.destroy(go); }, false},
        DropCase{"ObjectDestroyedImmediately",
                 [](engine::Runtime& rt, GameObject* go, RecordingComponent*) { rt.destroyImmediate(go); },
                 false},
        DropCase{"ComponentDisabled",
                 [](engine::Runtime&, GameObject*, RecordingComponent* c) { c->setEnabled(false); }, true},
        DropCase{"ObjectInactive",
                 [](engine::Runtime&, GameObject* go, RecordingComponent*) { go->setActive(false); }, true}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return info.param.name; });

TEST_F(Invoke, UnknownOperationLogsAWarning) {
    r->invoke("missing", 0.0f);
    runFrames(1);
    // ASSERT ends the test here on a wrong count, so the lines below do not index an empty log.
    // One missing operation gives exactly one message, and that message names it.
    ASSERT_EQ(engineLog.size(), 1u);
    EXPECT_NE(engineLog[0].find("warning: "), std::string::npos);
    EXPECT_NE(engineLog[0].find("missing"), std::string::npos);
}

} // namespace
