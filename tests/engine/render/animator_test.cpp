/*
 * Runs controllers written as inline JSON on a small object tree and checks states, transforms,
 * sent events and warnings after a known number of frames. The fixture builds the tree and a
 * recorder that answers events. Each test attaches an Animator, sets parameters, advances time and
 * then looks. Frame counts are worked out at 60 frames a second, and where a boundary matters the
 * checks stay a few frames to either side of it. Events are read back from the fixture's log,
 * which they share with lifecycle callbacks, so those are filtered out first.
 */
#include "render_fixture.h"

#include "engine/render/animator.h"

#include <functional>

namespace render_test {

namespace {

/// A boxer with an arm and a glove, and a recorder on the boxer that logs the events it is sent.
class AnimatorTest : public RenderTest {
protected:
    // The object names matter: tracks find their targets by path from the boxer, as in
    // "arm/glove". An event whose name is not in the list below has no component to answer it and
    // ends in a warning.
    AnimatorTest() {
        boxer = runtime.createGameObject("Boxer");
        arm = runtime.createGameObject("arm", boxer->transform());
        glove = runtime.createGameObject("glove", arm->transform());
        recorder = boxer->addComponent<test_support::RecordingComponent>(log);
        for (const char* name : {"begin", "hit", "end", "tick", "done", "second", "say"})
            recorder->answer(name);
    }

    // Adds a new Animator on each call, so calling it twice leaves two on the boxer. A fault in
    // the JSON throws from parse and fails the test at once.
    Animator* animate(const std::string& controllerJson) {
        auto* animator = boxer->addComponent<Animator>();
        animator->setController(std::make_shared<const AnimatorController>(
            AnimatorController::parse(nlohmann::json::parse(controllerJson), "test.json")));
        return animator;
    }
    /// The log entries of the boxer's recorder that are events (not lifecycle callbacks).
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const std::string& entry : log) {
            // Keeps what follows the first colon. An entry without one stays whole, because npos +
            // 1 wraps to 0.
            const std::string what = entry.substr(entry.find(':') + 1);
            bool lifecycle = false;
            // An entry counts as an event when it matches none of the callback names, so an event
            // named like a lifecycle callback would be dropped here.
            for (std::size_t i = 0; i < test_support::CallbackCount; ++i)
                lifecycle =
                    lifecycle || what == test_support::callbackName(static_cast<test_support::Callback>(i));
            if (!lifecycle) out.push_back(what);
        }
        return out;
    }
    // Matches the whole entry, argument included: "hit(2.5)" is counted, plain "hit" is not the
    // same event.
    long count(const std::string& event) const {
        const auto e = events();
        return std::count(e.begin(), e.end(), event);
    }

    GameObject* boxer = nullptr;
    GameObject* arm = nullptr;
    GameObject* glove = nullptr;
    test_support::RecordingComponent* recorder = nullptr;
};

/// Two states, "a" to "b" when one condition on one parameter holds.
std::string twoStates(const std::string& parameter, const std::string& condition) {
    return R"({ "parameters": [ )" + parameter + R"( ],
      "states": [ { "name": "a" }, { "name": "b" } ],
      "transitions": [ { "from": "a", "to": "b", "conditions": [ )" +
           condition + " ] } ] }";
}

// One condition and whether it should fire. An empty function leaves the parameter at its default,
// which tests the unset side.
struct ConditionCase {
    const char* name;
    const char* parameter;
    const char* condition;
    std::function<void(Animator&)> set; // what the game does before the frame
    bool fires;
};

// WithParamInterface and not TestWithParam, because the latter would bring in a second
// ::testing::Test base beside the fixture's.
class AnimatorConditions : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

} // namespace

TEST_P(AnimatorConditions, TransitionFiresExactlyWhenItsConditionHolds) {
    const ConditionCase& c = GetParam();
    Animator* animator = animate(twoStates(c.parameter, c.condition));
    // A frame with the defaults first, so the change made next happens to an animator that is
    // already running.
    runFrames(1);
    if (c.set) c.set(*animator);
    runFrames(1);
    EXPECT_EQ(animator->isInState("b"), c.fires);
    // The front of the log is read only when the check fails, that is when the log is not empty.
    EXPECT_TRUE(engineLog.empty()) << engineLog.front();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AnimatorConditions,
    ::testing::Values(
        ConditionCase{"boolTrue", R"({ "name": "g", "type": "bool" })", R"({ "parameter": "g", "is": true })",
                      [](Animator& a) { a.setBool("g", true); }, true},
        ConditionCase{"boolTrueUnset", R"({ "name": "g", "type": "bool" })", R"({ "parameter": "g" })",
                      nullptr, false},
        ConditionCase{"boolFalse", R"({ "name": "g", "type": "bool", "default": true })",
                      R"({ "parameter": "g", "is": false })", [](Animator& a) { a.setBool("g", false); },
                      true},
        ConditionCase{"boolFalseStillTrue", R"({ "name": "g", "type": "bool", "default": true })",
                      R"({ "parameter": "g", "is": false })", nullptr, false},
        ConditionCase{"intEquals", R"({ "name": "n", "type": "int" })",
                      R"({ "parameter": "n", "equals": 2 })", [](Animator& a) { a.setInteger("n", 2); },
                      true},
        ConditionCase{"intEqualsOther", R"({ "name": "n", "type": "int" })",
                      R"({ "parameter": "n", "equals": 2 })", [](Animator& a) { a.setInteger("n", 3); },
                      false},
        ConditionCase{"intNotEquals", R"({ "name": "n", "type": "int" })",
                      R"({ "parameter": "n", "notEquals": 0 })", [](Animator& a) { a.setInteger("n", -1); },
                      true},
        ConditionCase{"intNotEqualsSame", R"({ "name": "n", "type": "int" })",
                      R"({ "parameter": "n", "notEquals": 0 })", nullptr, false},
        ConditionCase{"intGreater", R"({ "name": "n", "type": "int" })",
                      R"({ "parameter": "n", "greater": 1 })", [](Animator& a) { a.setInteger("n", 2); },
                      true},
        ConditionCase{"intGreaterEqual", R"({ "name": "n", "type": "int" })",
                      R"({ "parameter": "n", "greater": 1 })", [](Animator& a) { a.setInteger("n", 1); },
                      false},
        ConditionCase{"intLess", R"({ "name": "n", "type": "int", "default": 5 })",
                      R"({ "parameter": "n", "less": 0 })", [](Animator& a) { a.setInteger("n", -3); }, true},
        ConditionCase{"floatGreater", R"({ "name": "f", "type": "float" })",
                      R"({ "parameter": "f", "greater": 0.5 })", [](Animator& a) { a.setFloat("f", 0.51f); },
                      true},
        ConditionCase{"floatGreaterEqual", R"({ "name": "f", "type": "float" })",
                      R"({ "parameter": "f", "greater": 0.5 })", [](Animator& a) { a.setFloat("f", 0.5f); },
                      false},
        ConditionCase{"floatLess", R"({ "name": "f", "type": "float", "default": 1 })",
                      R"({ "parameter": "f", "less": 0.1 })", [](Animator& a) { a.setFloat("f", 0.0f); },
                      true},
        ConditionCase{"trigger", R"({ "name": "t", "type": "trigger" })", R"({ "parameter": "t" })",
                      [](Animator& a) { a.setTrigger("t"); }, true},
        ConditionCase{"triggerUnset", R"({ "name": "t", "type": "trigger" })", R"({ "parameter": "t" })",
                      nullptr, false},
        ConditionCase{"triggerReset", R"({ "name": "t", "type": "trigger" })", R"({ "parameter": "t" })",
                      [](Animator& a) {
                          a.setTrigger("t");
                          // Both calls come before the next frame, so the animator never evaluates
                          // the condition with the trigger set.
                          a.resetTrigger("t");
                      },
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, AllConditionsOfATransitionMustHold) {
    Animator* a =
        animate(R"({ "parameters": [ { "name": "g", "type": "bool" }, { "name": "n", "type": "int" } ],
      "states": [ { "name": "a" }, { "name": "b" } ],
      "transitions": [ { "from": "a", "to": "b",
                         "conditions": [ { "parameter": "g" }, { "parameter": "n", "greater": 0 } ] } ] })");
    // n is still 0, so only the first of the two conditions holds in the next frame.
    a->setBool("g", true);
    runFrames(1);
    EXPECT_TRUE(a->isInState("a"));
    a->setInteger("n", 1);
    runFrames(1);
    EXPECT_TRUE(a->isInState("b"));
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItFires) {
    Animator* a = animate(R"({ "parameters": [ { "name": "punch", "type": "trigger" } ],
      "clips": [ { "name": "jab", "duration": 0.1 } ],
      "states": [ { "name": "idle" }, { "name": "jab", "clip": "jab" } ],
      "transitions": [ { "from": "idle", "to": "jab", "conditions": [ { "parameter": "punch" } ] },
                       { "from": "jab", "to": "idle", "exitTime": 1 } ] })");
    a->setTrigger("punch");
    runFrames(1);
    EXPECT_TRUE(a->isInState("jab"));
    // getBool also reads triggers, and false here means the transition used it up.
    EXPECT_FALSE(a->getBool("punch"));
    // The jab lasts 0.1 s, so it is over well within these frames. A trigger still set would send
    // idle straight back to jab.
    runFrames(12); // 0.2 s: the jab ends and idle does not start it again
    EXPECT_TRUE(a->isInState("idle"));
    runFrames(12);
    EXPECT_TRUE(a->isInState("idle"));
}

TEST_F(AnimatorTest, ATriggerNoTransitionTestsStaysSetUntilOneDoes) {
    Animator* a = animate(
        R"({ "parameters": [ { "name": "go", "type": "trigger" }, { "name": "punch", "type": "trigger" } ],
      "states": [ { "name": "a" }, { "name": "b" }, { "name": "c" } ],
      "transitions": [ { "from": "a", "to": "b", "conditions": [ { "parameter": "go" } ] },
                       { "from": "b", "to": "c", "conditions": [ { "parameter": "punch" } ] } ] })");
    a->setTrigger("punch");
    // Punch is tested only by the transition out of "b", so while "a" is current nothing consumes
    // it, however many frames pass.
    runFrames(3);
    EXPECT_TRUE(a->isInState("a"));
    EXPECT_TRUE(a->getBool("punch"));
    a->setTrigger("go");
    runFrames(1);
    // Punch is already set and b's condition holds, but that transition has to wait for the next
    // frame.
    EXPECT_TRUE(a->isInState("b")); // one transition a frame
    runFrames(1);
    EXPECT_TRUE(a->isInState("c"));
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndRestartOnlyWhenAllowed) {
    const std::string controller =
        R"({ "parameters": [ { "name": "hit", "type": "trigger" }, { "name": "walk", "type": "bool" } ],
      "clips": [ { "name": "loop", "duration": 1, "loop": true } ],
      "states": [ { "name": "idle", "clip": "loop" }, { "name": "walk", "clip": "loop" }, { "name": "hurt", "clip": "loop" } ],
      "transitions": [ { "from": "idle", "to": "walk", "conditions": [ { "parameter": "walk" } ] },
                       { "from": "any", "to": "hurt", "conditions": [ { "parameter": "hit" } ] SELF } ] })";
    // SELF is a marker that must be replaced to get valid JSON. The work is done on a copy,
    // because replace changes its string and the text is needed again for the second animator.
    Animator* a = animate(std::string(controller).replace(controller.find("SELF"), 4, ""));
    a->setBool("walk", true);
    a->setTrigger("hit");
    // Both transitions can fire in this frame. The one from "any" wins although it is listed last.
    runFrames(1);
    EXPECT_TRUE(a->isInState("hurt")); // from any state, tried before idle's own
    runFrames(30);
    const float before = a->normalizedTime();
    a->setTrigger("hit");
    runFrames(1);
    EXPECT_TRUE(a->isInState("hurt"));
    EXPECT_GT(a->normalizedTime(), before); // not restarted
    // The trigger was set again while "hurt" was current. Its transition was not taken, so it
    // stays set for later.
    EXPECT_TRUE(a->getBool("hit"));         // and so not consumed

    // A second Animator on the same boxer, with its own parameters and state; the first one stays
    // attached.
    Animator* b = animate(
        std::string(controller).replace(controller.find("SELF"), 4, R"(, "canTransitionToSelf": true)"));
    b->setTrigger("hit");
    runFrames(30);
    // Half a second of a 1 s clip, less the frame in which the state was entered, is a little
    // under 0.5. A restart afterwards must drop it near 0.
    EXPECT_GT(b->normalizedTime(), 0.4f);
    b->setTrigger("hit");
    runFrames(1);
    EXPECT_LT(b->normalizedTime(), 0.1f);
    EXPECT_FALSE(b->getBool("hit"));
}

// Exit times are fractions of the clip and not seconds: 1 is 0.5 s for the jab, and 0.5 is half a
// second for the 1 s idle.
TEST_F(AnimatorTest, ExitTimeWaitsForTheStatesNormalisedTime) {
    Animator* a = animate(R"({ "parameters": [ { "name": "ok", "type": "bool", "default": true } ],
      "clips": [ { "name": "jab", "duration": 0.5 }, { "name": "idle", "duration": 1, "loop": true } ],
      "states": [ { "name": "jab", "clip": "jab" }, { "name": "idle", "clip": "idle" }, { "name": "guard" } ],
      "transitions": [ { "from": "jab", "to": "idle", "exitTime": 1 },
                       { "from": "idle", "to": "guard", "exitTime": 0.5, "conditions": [ { "parameter": "ok" } ] } ] })");
    runFrames(27); // 0.45 s
    EXPECT_TRUE(a->isInState("jab"));
    // 27 frames are 0.45 s, and 0.45 / 0.5 = 0.9 of the clip.
    EXPECT_NEAR(a->normalizedTime(), 0.9f, 0.01f);
    runFrames(4);
    EXPECT_TRUE(a->isInState("idle"));
    EXPECT_EQ(a->currentClipName(), "idle");
    // Idle's time starts from 0 when it is entered, so it is now just short of its exit time. Its
    // condition has been true from the start, which shows that the exit time alone is holding it
    // back.
    runFrames(27);
    EXPECT_TRUE(a->isInState("idle"));
    runFrames(4);
    EXPECT_TRUE(a->isInState("guard"));
    EXPECT_EQ(a->currentClipName(), ""); // a state may play no clip
}

// An empty path is the animator's own object, and "arm/glove" goes down the tree. Between two keys
// the value moves in proportion to time.
TEST_F(AnimatorTest, KeyframesInterpolateLinearlyOnTheTransformsTheyName) {
    Animator* a = animate(R"({ "clips": [ { "name": "swing", "duration": 1, "loop": true, "tracks": [
        { "path": "arm", "property": "rotation", "keys": [[0, 0], [0.5, 90], [1, 0]] },
        { "path": "", "property": "position", "keys": [[0, 0, 0], [1, 2, 4]] },
        { "path": "arm/glove", "property": "scale", "keys": [[0.5, 1, 1], [1, 3, 2]] } ] } ],
      "states": [ { "name": "swing", "clip": "swing" } ] })");
    boxer->transform()->setLocalPosition({0, 0, 7});
    runFrames(15); // 0.25 s
    // At 0.25 s the rotation is halfway from 0 to 90, and the position a quarter of the way from
    // (0, 0) to (2, 4), which is (0.5, 1).
    EXPECT_NEAR(arm->transform()->localAngle(), 45.0f, 0.1f);
    EXPECT_NEAR(boxer->transform()->localPosition().x, 0.5f, 0.01f);
    EXPECT_NEAR(boxer->transform()->localPosition().y, 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(boxer->transform()->localPosition().z, 7.0f); // z is not animated
    EXPECT_NEAR(glove->transform()->localScale().x, 1.0f, 1e-4f); // held before the first key
    // At 0.75 s the rotation is halfway back from 90 to 0, so 45 again. The scale is halfway from
    // (1, 1) to (3, 2), which is (2, 1.5).
    runFrames(30);                                                // 0.75 s
    EXPECT_NEAR(arm->transform()->localAngle(), 45.0f, 0.1f);
    EXPECT_NEAR(glove->transform()->localScale().x, 2.0f, 0.01f);
    EXPECT_NEAR(glove->transform()->localScale().y, 1.5f, 0.01f);
    runFrames(30); // 1.25 s: the loop started over
    EXPECT_NEAR(arm->transform()->localAngle(), 45.0f, 0.1f);
    EXPECT_NEAR(boxer->transform()->localPosition().x, 0.5f, 0.01f);
    // Normalised time goes on counting through loops and does not wrap; the pose uses what is left
    // after whole passes, 0.25 here.
    EXPECT_NEAR(a->normalizedTime(), 1.25f, 0.01f);
}

TEST_F(AnimatorTest, AClipThatDoesNotLoopHoldsItsLastPose) {
    animate(R"({ "clips": [ { "name": "jab", "duration": 0.5, "tracks": [
        { "path": "arm", "property": "rotation", "keys": [[0, 0], [0.5, 90]] } ] } ],
      "states": [ { "name": "jab", "clip": "jab" } ] })");
    // One second, twice the clip's length: the arm stays at the last key and does not go back to
    // the first.
    runFrames(60);
    EXPECT_NEAR(arm->transform()->localAngle(), 90.0f, 1e-3f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassAndOnEveryLoop) {
    animate(R"({ "clips": [ { "name": "c", "duration": 1, "loop": true, "events": [
        { "time": 0, "function": "begin" }, { "time": 0.5, "function": "hit", "argument": 2.5 },
        { "time": 1, "function": "end" } ] } ],
      "states": [ { "name": "s", "clip": "c" } ] })");
    // 0.33 s: an event at time 0 fires as the state starts, and the one at 0.5 is still ahead.
    runFrames(20);
    EXPECT_EQ(events(), (std::vector<std::string>{"begin"}));
    runFrames(50); // 1.17 s
    // The end of one pass and the start of the next fall at the same moment, and "end" must come
    // before "begin".
    EXPECT_EQ(events(), (std::vector<std::string>{"begin", "hit(2.5)", "end", "begin"}));
    runFrames(30); // 1.67 s
    EXPECT_EQ(count("hit(2.5)"), 2);
    // The second pass has reached its hit at 1.5 s but not its end at 2 s.
    EXPECT_EQ(count("end"), 1);
}

TEST_F(AnimatorTest, AFrameThatSpansSeveralPassesFiresEachPassesEvents) {
    Animator* a = animate(R"({ "clips": [
        { "name": "fast", "duration": 0.1, "loop": true, "events": [ { "time": 0.05, "function": "tick" } ] },
        { "name": "once", "duration": 0.1, "events": [ { "time": 0.1, "function": "done" } ] } ],
      "states": [ { "name": "fast", "clip": "fast" }, { "name": "once", "clip": "once" } ] })");
    // One frame covers three passes of 0.1 s, with ticks at 0.05, 0.15 and 0.25. Looking only at
    // the frame's final clip time would lose two of them.
    runtime.frame(0.3f);
    EXPECT_EQ(count("tick"), 3);
    a->play("once");
    runtime.frame(0.3f);
    // The clip was over after the frame before. Its event sits exactly on the end and must not
    // fire again while the clip is held there.
    runtime.frame(0.3f);
    EXPECT_EQ(count("done"), 1); // at the very end of a clip that does not loop: once
}

TEST_F(AnimatorTest, EventArgumentsKeepTheirKind) {
    animate(R"({ "clips": [ { "name": "c", "duration": 1, "events": [
        { "time": 0.1, "function": "say", "argument": "jab" }, { "time": 0.2, "function": "say", "argument": 3 },
        { "time": 0.3, "function": "say", "argument": true } ] } ],
      "states": [ { "name": "s", "clip": "c" } ] })");
    runtime.frame(0.3f);
    // Takes the clip to 0.4 s, past the last event, so the result does not hang on how a frame
    // ending right at 0.3 is rounded.
    runtime.frame(0.1f);
    EXPECT_EQ(events(), (std::vector<std::string>{"say(jab)", "say(3)", "say(true)"}));
}

TEST_F(AnimatorTest, AnEventThatChangesTheStateEndsThePass) {
    Animator* a = animate(R"({ "clips": [ { "name": "c", "duration": 1, "events": [
        { "time": 0.1, "function": "hit" }, { "time": 0.2, "function": "second" } ] } ],
      "states": [ { "name": "s", "clip": "c" }, { "name": "other" } ] })");
    // Replaces the plain answer given in the constructor with one that switches state while the
    // animator is still sending this frame's events.
    recorder->answer("hit", [a](test_support::RecordingComponent&) { a->play("other"); });
    runtime.frame(0.3f);
    EXPECT_TRUE(a->isInState("other"));
    // The frame reaches past both events, at 0.1 and 0.2. The second belongs to the state that was
    // just left, so it is not sent.
    EXPECT_EQ(events(), (std::vector<std::string>{"hit"}));
}

TEST_F(AnimatorTest, UnknownNamesAreIgnoredWithOneWarningEach) {
    Animator* a = animate(R"({ "parameters": [ { "name": "speed", "type": "float" } ],
      "clips": [ { "name": "c", "duration": 1, "tracks": [ { "path": "leg", "property": "rotation", "keys": [[0, 5]] } ],
                   "events": [ { "time": 0, "function": "nobodyListens" } ] } ],
      "states": [ { "name": "s", "clip": "c" } ] })");
    a->setFloat("sped", 1);
    a->setFloat("sped", 2);
    // Reading an unknown parameter gives 0, and the expected log below has no line for it.
    EXPECT_FLOAT_EQ(a->getFloat("sped"), 0.0f);
    a->setTrigger("speed"); // a float, not a trigger
    a->setTrigger("speed");
    a->play("nowhere");
    // The missing object is met on every frame the clip plays, so several frames are needed to
    // show that its warning comes once.
    runFrames(3);
    EXPECT_FLOAT_EQ(a->getFloat("speed"), 0.0f);
    // The whole log is compared, so order counts: first the warnings from the direct calls, then
    // those from running frames, where the unanswered event comes before the skipped track.
    EXPECT_EQ(
        engineLog,
        (std::vector<std::string>{
            "warning: Animator on \"Boxer\": setFloat(\"sped\") ignored: test.json has no parameter \"sped\"",
            "warning: Animator on \"Boxer\": setTrigger(\"speed\") ignored: the parameter is a float",
            "warning: Animator on \"Boxer\": play(\"nowhere\") ignored: test.json has no such state",
            "warning: Animator on \"Boxer\": no component answers \"nobodyListens\", an event of clip \"c\" "
            "in test.json",
            "warning: Animator on \"Boxer\": no object \"leg\" under it for clip \"c\" of test.json; that "
            "track is skipped"}));
}

TEST_F(AnimatorTest, WithoutAControllerNothingRunsAndNamesWarnOnce) {
    auto* a = boxer->addComponent<Animator>();
    runFrames(2);
    EXPECT_EQ(a->currentStateName(), "");
    EXPECT_EQ(a->currentClipName(), "");
    // The current state's name reads as empty, but that does not make the animator be in a state
    // called "".
    EXPECT_FALSE(a->isInState(""));
    a->setBool("guard", true);
    a->setBool("guard", true);
    // One line for the repeated setBool, and none from the frames or the getters before it.
    EXPECT_EQ(engineLog.size(), 1u);
}

} // namespace render_test
