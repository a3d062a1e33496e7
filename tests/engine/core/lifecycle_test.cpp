// Creation and activation: awake, onEnable, start, onDisable, for objects made alone, in batches, by
// instantiate, inactive, under inactive parents, and for components disabled and enabled.
#include "common/recording_component.h"
#include "common/runtime_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

using engine::GameObject;
using test_support::Callback;
using test_support::CallLog;
using test_support::entriesOf;
using test_support::RecordingComponent;
using test_support::RuntimeHarness;
using test_support::RuntimeTest;

// Frames of exactly one fixed step each keep the expected logs short and exact.
constexpr float OneStep = 0.02f;

void frame(RuntimeHarness& h) {
    h.runtime.frame(OneStep);
}
// Markers go into the same log as the callbacks, so their place in the expected list shows what
// ran before and after each step of a script. The leading dashes keep them apart from
// "name:callback" entries.
void mark(RuntimeHarness& h, const std::string& what) {
    h.log.push_back("-- " + what);
}

// One scripted scenario. The name also becomes part of the test's name, so it must be unique and
// made of characters GoogleTest accepts there, letters and digits in these cases.
struct LifecycleCase {
    std::string name;
    std::function<void(RuntimeHarness&)> script;
    CallLog expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LifecycleCase. It shows the case by name, as the script inside has no printable value.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

// The whole log is compared at once, so a surplus or misplaced callback fails a case just as a
// missing one does. The harness is local, so no case sees objects or entries of another.
TEST_P(Lifecycle, CallsCallbacksInContractOrder) {
    RuntimeHarness h;
    GetParam().script(h);
    EXPECT_EQ(h.log, GetParam().expected);
}

const LifecycleCase lifecycleCases[] = {
    {"ActiveObjectOutsideBatchAwakesAtOnce",
     [](RuntimeHarness& h) {
         // Outside a batch, awake and onEnable run inside this call, which puts them before "--
         // made". Start is held back until the frame.
         h.makeRecorded("a");
         mark(h, "made");
         frame(h);
         mark(h, "frame 1");
         frame(h);
     },
     {"a:awake", "a:onEnable", "-- made", "a:start", "a:fixedUpdate", "a:update", "a:lateUpdate",
      "-- frame 1", "a:fixedUpdate", "a:update", "a:lateUpdate"}},

    {"StartComesBeforeFirstUpdateWhenNoFixedStepRuns",
     [](RuntimeHarness& h) {
         h.makeRecorded("a");
         // 0.005 s is a quarter of the 0.02 s step, so no fixedUpdate is due. Start must still
         // come before update, which shows that it does not depend on a fixed step.
         h.runtime.frame(0.005f);
     },
     {"a:awake", "a:onEnable", "a:start", "a:update", "a:lateUpdate"}},

    {"DeactivatedThenReactivatedAwakesOnceEnablesTwice",
     [](RuntimeHarness& h) {
         GameObject* a = h.makeRecorded("a");
         frame(h);
         mark(h, "deactivate");
         // onDisable is logged inside this call. The frame that follows adds nothing, so the
         // expected list goes straight on to the "-- reactivate" marker.
         a->setActive(false);
         frame(h);
         mark(h, "reactivate");
         // Awake and start happen once in a component's life, so coming back gives onEnable alone
         // before the usual frame callbacks.
         a->setActive(true);
         frame(h);
     },
     {"a:awake", "a:onEnable", "a:start", "a:fixedUpdate", "a:update", "a:lateUpdate", "-- deactivate",
      "a:onDisable", "-- reactivate", "a:onEnable", "a:fixedUpdate", "a:update", "a:lateUpdate"}},

    {"SetActiveToCurrentValueCallsNothing",
     [](RuntimeHarness& h) {
         GameObject* a = h.makeRecorded("a");
         mark(h, "again");
         // The object is active already, so this is a no-op. Of the two calls below, the first
         // logs onDisable and the second changes nothing.
         a->setActive(true);
         a->setActive(false);
         a->setActive(false);
     },
     {"a:awake", "a:onEnable", "-- again", "a:onDisable"}},

    {"InactiveObjectGetsNothingUntilActivated",
     [](RuntimeHarness& h) {
         GameObject* a = h.runtime.createGameObject("a");
         // The object must be off before the component is added. Added to an active object outside
         // a batch, the recorder would awake at once and the case would test nothing.
         a->setActive(false);
         a->addComponent<RecordingComponent>(h.log);
         frame(h);
         frame(h);
         mark(h, "activate");
         a->setActive(true);
         frame(h);
     },
     {"-- activate", "a:awake", "a:onEnable", "a:start", "a:fixedUpdate", "a:update", "a:lateUpdate"}},

    {"ChildOfInactiveParentIsInactiveUntilParentActivates",
     [](RuntimeHarness& h) {
         GameObject* parent = h.runtime.createGameObject("parent");
         parent->setActive(false);
         // The child's own flag stays true while the parent holds it inactive. activeSelf and
         // activeInHierarchy therefore differ here, and the second decides whether awake may run.
         GameObject* child = h.makeRecorded("child", parent);
         EXPECT_TRUE(child->activeSelf());
         EXPECT_FALSE(child->activeInHierarchy());
         frame(h);
         mark(h, "activate parent");
         // The parent's switch reaches down to the child. Awake and onEnable run within this call,
         // and start waits for the next frame.
         parent->setActive(true);
         EXPECT_TRUE(child->activeInHierarchy());
         frame(h);
         mark(h, "deactivate parent");
         parent->setActive(false);
         EXPECT_FALSE(child->activeInHierarchy());
         frame(h);
     },
     {"-- activate parent", "child:awake", "child:onEnable", "child:start", "child:fixedUpdate",
      "child:update", "child:lateUpdate", "-- deactivate parent", "child:onDisable"}},

    {"InactiveChildStaysInactiveWhenParentActivates",
     [](RuntimeHarness& h) {
         GameObject* parent = h.makeRecorded("parent");
         GameObject* child = h.runtime.createGameObject("child", parent->transform());
         // The child is switched off by its own flag, so turning the parent on again must not wake
         // it. Its recorder is added afterwards and stays out of the log for the whole case.
         child->setActive(false);
         child->addComponent<RecordingComponent>(h.log);
         mark(h, "cycle parent");
         // The parent is turned off and on before any frame has run. Its pending start outlives
         // that: the frame below logs parent:start once, after the second onEnable.
         parent->setActive(false);
         parent->setActive(true);
         frame(h);
     },
     {"parent:awake", "parent:onEnable", "-- cycle parent", "parent:onDisable", "parent:onEnable",
      "parent:start", "parent:fixedUpdate", "parent:update", "parent:lateUpdate"}},

    {"DisabledComponentGetsNothingUntilEnabled",
     [](RuntimeHarness& h) {
         // The batch holds awake back long enough to disable the component. Without it,
         // makeRecorded would log awake and onEnable before setEnabled(false) could run.
         h.runtime.beginBatch();
         GameObject* a = h.makeRecorded("a");
         h.recorder(a)->setEnabled(false);
         h.runtime.endBatch();
         frame(h);
         mark(h, "enable");
         // A component that was disabled when its batch ended has not had awake yet, so the first
         // enable gives both awake and onEnable. The later enable gives onEnable alone.
         h.recorder(a)->setEnabled(true);
         frame(h);
         mark(h, "disable");
         h.recorder(a)->setEnabled(false);
         frame(h);
         mark(h, "enable again");
         h.recorder(a)->setEnabled(true);
         frame(h);
     },
     {"-- enable", "a:awake", "a:onEnable", "a:start", "a:fixedUpdate", "a:update", "a:lateUpdate",
      "-- disable", "a:onDisable", "-- enable again", "a:onEnable", "a:fixedUpdate", "a:update",
      "a:lateUpdate"}},

    {"DisabledBeforeStartStartsOnceWhenEnabled",
     [](RuntimeHarness& h) {
         GameObject* a = h.makeRecorded("a");
         // This falls between awake and start. Start is put off, not lost: it runs in the first
         // frame after the component is enabled, and the second of the two frames below shows that
         // it does not repeat.
         h.recorder(a)->setEnabled(false);
         frame(h);
         mark(h, "enable");
         h.recorder(a)->setEnabled(true);
         frame(h);
         frame(h);
     },
     {"a:awake", "a:onEnable", "a:onDisable", "-- enable", "a:onEnable", "a:start", "a:fixedUpdate",
      "a:update", "a:lateUpdate", "a:fixedUpdate", "a:update", "a:lateUpdate"}},

    {"DeactivatingOwnObjectInAwakeSkipsOnEnable",
     [](RuntimeHarness& h) {
         GameObject* a = h.runtime.createGameObject("a");
         // The component is built by hand because awake runs inside addComponent. A hook set on
         // the component after that call would come too late.
         auto recorder = std::make_unique<RecordingComponent>(h.log);
         // Switching the object off from within awake must stop the activation halfway, so that
         // neither onEnable nor a matching onDisable is logged.
         recorder->on(Callback::Awake, [](RecordingComponent& self) { self.gameObject()->setActive(false); });
         a->addComponent(std::move(recorder));
         EXPECT_FALSE(a->activeSelf());
         frame(h);
         mark(h, "activate");
         // With the hook emptied, a second awake would show up as an extra entry and not switch
         // the object off again. The expected log has no such entry, as the interrupted awake
         // counts as done.
         h.recorder(a)->on(Callback::Awake, {});
         a->setActive(true);
         frame(h);
     },
     {"a:awake", "-- activate", "a:onEnable", "a:start", "a:fixedUpdate", "a:update", "a:lateUpdate"}},

    {"BatchDefersAwakeToOutermostEndInCreationOrder",
     [](RuntimeHarness& h) {
         h.runtime.beginBatch();
         GameObject* a = h.makeRecorded("a");
         // Batches nest. The inner endBatch wakes nothing, which the "-- inner end" marker proves
         // by being the first entry, and the outer one then wakes a, b and c.
         h.runtime.beginBatch();
         h.makeRecorded("b", a);
         h.runtime.endBatch();
         mark(h, "inner end");
         h.makeRecorded("c");
         // Each object gets awake and then onEnable before the next object's turn. The order is
         // that of creation, although b is a child of a and c is a root.
         h.runtime.endBatch();
     },
     {"-- inner end", "a:awake", "a:onEnable", "b:awake", "b:onEnable", "c:awake", "c:onEnable"}},

    {"InactiveObjectInBatchStaysAsleep",
     [](RuntimeHarness& h) {
         h.runtime.beginBatch();
         h.makeRecorded("a");
         GameObject* b = h.makeRecorded("b");
         // The state at the end of the batch decides. b was active when it was made, but it is off
         // by the time endBatch looks, so only a wakes.
         b->setActive(false);
         h.runtime.endBatch();
     },
     {"a:awake", "a:onEnable"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Lifecycle, ::testing::ValuesIn(lifecycleCases),
                         [](const ::testing::TestParamInfo<LifecycleCase>& info) { return info.param.name; });

// --- Objects made while a frame runs --------------------------------------------------------------

enum class SpawnBy { Instantiate, CreateGameObject, AddComponent };

// RuntimeTest already brings the GoogleTest base class, so the parameter comes from
// WithParamInterface. TestWithParam would add a second copy of that base.
class SpawnDuringUpdate : public RuntimeTest, public ::testing::WithParamInterface<SpawnBy> {};

TEST_P(SpawnDuringUpdate, AwakesAtOnceSkipsThatUpdateAndStartsBeforeItsFirstUpdate) {
    runtime.registry().add<RecordingComponent>("Recording");
    // The three ways of spawning all log under the name "spawned", so the checks after the frames
    // are the same for each of them.
    GameObject* prefab = runtime.createAsset("spawned");
    prefab->addComponent<RecordingComponent>();
    // Used by the AddComponent case, which needs an object that already exists. It is made here so
    // that the callback itself creates nothing but the component.
    GameObject* host = runtime.createGameObject("host");

    GameObject* spawner = makeRecorded("spawner");
    makeRecorded("later"); // created before the spawn: still updates in the spawning phase
    bool spawned = false;
    recorder(spawner)->on(Callback::Update, [&](RecordingComponent&) {
        // Update runs again in the second frame. Without this guard a second spawn would add
        // another set of "spawned" entries and spoil the count of starts.
        if (spawned) return;
        spawned = true;
        switch (GetParam()) {
        case SpawnBy::Instantiate:
            runtime.instantiate(*prefab);
            break;
        case SpawnBy::CreateGameObject:
            runtime.createGameObject("spawned")->addComponent<RecordingComponent>(log);
            break;
        case SpawnBy::AddComponent:
            // The recorder is given its log name here, since the object it joins is called "host".
            host->addComponent<RecordingComponent>(log, "spawned");
            break;
        }
        // Marks the end of the spawning call, so the checks can tell callbacks that ran inside it
        // from those that ran later in the same frame.
        log.push_back("-- spawn returned");
    });
    runFrames(1, 0.01f); // no fixed step in the first frame
    log.push_back("-- frame 2");
    runFrames(1, 0.03f); // one fixed step in the second

    // Gives the index of an entry's first occurrence. An entry that is not in the log gives the
    // log's size, an index past all the real ones.
    const auto at = [&](const std::string& entry) {
        return std::find(log.begin(), log.end(), entry) - log.begin();
    };
    const auto frame2 = at("-- frame 2");
    // Awake and onEnable ran inside the spawning call, before it returned.
    EXPECT_EQ(at("spawned:awake"), at("spawner:update") + 1);
    // The exact offsets of 1, 2 and 3 leave no room for another entry. Nothing else may run
    // between the spawner's update and the return of the call.
    EXPECT_EQ(at("spawned:onEnable"), at("spawner:update") + 2);
    EXPECT_EQ(at("-- spawn returned"), at("spawner:update") + 3);
    // Not updated in the phase that made it; the component made before it still is.
    EXPECT_LT(at("later:update"), frame2);
    // The index is that of the first update, so a position after the marker means the new
    // component had none in the frame that made it.
    EXPECT_GT(at("spawned:update"), frame2);
    // Start once, before its first fixedUpdate and update.
    const CallLog own = entriesOf(log, "spawned");
    // entriesOf gives callback names without the object's name, so plain "start" is what to count.
    EXPECT_EQ(std::count(own.begin(), own.end(), "start"), 1);
    EXPECT_LT(at("spawned:start"), at("spawned:fixedUpdate"));
    EXPECT_LT(at("spawned:fixedUpdate"), at("spawned:update"));
    // Adding a component while the update phase runs must neither repeat nor skip the spawner: one
    // update for each of the two frames.
    EXPECT_EQ(recorder(spawner)->count(Callback::Update), 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, SpawnDuringUpdate,
                         ::testing::Values(SpawnBy::Instantiate, SpawnBy::CreateGameObject,
                                           SpawnBy::AddComponent),
                         [](const ::testing::TestParamInfo<SpawnBy>& info) -> std::string {
                             switch (info.param) {
                             case SpawnBy::Instantiate:
                                 return "Instantiate";
                             case SpawnBy::CreateGameObject:
                                 return "CreateGameObject";
                             case SpawnBy::AddComponent:
                                 return "AddComponent";
                             }
                             // Reached only by a value outside the three enumerators. It makes
                             // every path of the lambda return a string.
                             return "Unknown";
                         });

class Batches : public RuntimeTest {};

TEST_F(Batches, AwakeRunsAfterEveryObjectOfTheBatchExists) {
    // The point of a batch: awake can reach any object of the batch, made before or after it.
    GameObject* foundInAwake = nullptr;
    bool activeInAwake = false;
    runtime.beginBatch();
    GameObject* first = runtime.createGameObject("first");
    auto recorder = std::make_unique<RecordingComponent>(log);
    // The hook is set before the batch ends, and it runs inside endBatch. By then "last" has been
    // made, though its own awake comes after this one.
    recorder->on(Callback::Awake, [&](RecordingComponent&) {
        foundInAwake = GameObject::find("last");
        // The null test comes first, so a failed search leaves the flag false and the test fails
        // on its expectations, not on a null pointer.
        activeInAwake = foundInAwake && foundInAwake->activeInHierarchy();
    });
    first->addComponent(std::move(recorder));
    GameObject* last = makeRecorded("last");
    // Proves that the batch held everything back. Were an entry here already, the search in awake
    // could have run before "last" existed.
    EXPECT_TRUE(log.empty());
    runtime.endBatch();

    EXPECT_EQ(foundInAwake, last);
    EXPECT_TRUE(activeInAwake);
    EXPECT_EQ(log, (CallLog{"first:awake", "first:onEnable", "last:awake", "last:onEnable"}));
}

// Activation of an object follows from the flags at once, even in an open batch.
// isActiveAndEnabled on a component also waits for awake, so the same recorder gives false before
// endBatch and true after it.
TEST_F(Batches, ObjectsReportTheirActivationWhileTheBatchIsOpen) {
    runtime.beginBatch();
    GameObject* parent = runtime.createGameObject("parent");
    GameObject* child = makeRecorded("child", parent);
    GameObject* hidden = runtime.createGameObject("hidden", parent->transform());
    hidden->setActive(false);
    EXPECT_TRUE(parent->activeInHierarchy());
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_FALSE(hidden->activeInHierarchy());
    EXPECT_FALSE(recorder(child)->isActiveAndEnabled()); // not awake yet
    runtime.endBatch();
    EXPECT_TRUE(recorder(child)->isActiveAndEnabled());
}

TEST_F(Batches, StartRunsOncePerComponentAcrossManyFrames) {
    for (const char* name : {"a", "b", "c"})
        makeRecorded(name);
    // Thirty updates per component are expected whatever the frame length. The number of fixed
    // updates would depend on that length, so it is not checked.
    runFrames(30);
    for (const char* name : {"a", "b", "c"}) {
        const CallLog own = entriesOf(log, name);
        EXPECT_EQ(std::count(own.begin(), own.end(), "awake"), 1) << name;
        EXPECT_EQ(std::count(own.begin(), own.end(), "start"), 1) << name;
        EXPECT_EQ(std::count(own.begin(), own.end(), "update"), 30) << name;
    }
}

} // namespace
