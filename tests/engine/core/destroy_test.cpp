// destroy (end of frame) and destroyImmediate (at once), and handles that read empty from the call on.
#include "common/recording_component.h"
#include "common/runtime_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Handle;
using engine::Transform;
using test_support::Callback;
using test_support::CallLog;
using test_support::entriesOf;
using test_support::RecordingComponent;
using test_support::RecordingSystem;
using test_support::RuntimeTest;

// --- destroy during each phase --------------------------------------------------------------------

struct DestroyCase {
    Callback phase;     // the destroyer's callback that calls destroy
    bool targetIsLater; // target made after the destroyer (not yet run in that phase) or before it
    bool destroyObject; // destroy the object, or only its recording component
};
// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter when a case
// fails, in place of a dump of its bytes.
void PrintTo(const DestroyCase& c, std::ostream* os) {
    *os << test_support::callbackName(c.phase) << (c.targetIsLater ? " later " : " earlier ")
        << (c.destroyObject ? "object" : "component");
}

class DestroyDuringPhase : public RuntimeTest, public ::testing::WithParamInterface<DestroyCase> {};

// The first frame starts everyone, the second makes the destroy call from the chosen phase, and
// the third shows what is left. A marker in the log splits the second frame into before and after
// the call.
TEST_P(DestroyDuringPhase, TakesEffectAtFrameEndAndStopsCallbacksAtOnce) {
    const DestroyCase& c = GetParam();
    // Its draw entry is the point in the log that the teardown has to come after.
    runtime.addSystem(std::make_unique<RecordingSystem>(log, "system"));
    GameObject* target = nullptr;
    GameObject* destroyer = nullptr;
    // Callbacks within a phase follow creation order, so this choice decides whether the target
    // has already had its turn when destroy is called.
    if (c.targetIsLater) {
        destroyer = makeRecorded("destroyer");
        target = makeRecorded("target");
    } else {
        target = makeRecorded("target");
        destroyer = makeRecorded("destroyer");
    }
    GameObject* bystander = makeRecorded("bystander");
    makeRecorded("targetChild", target); // goes with its parent when the object is destroyed
    RecordingComponent* targetRecorder = recorder(target);
    // Both handles are taken while the target is alive, so the hook below sees existing handles
    // turn empty rather than handles that were made empty.
    const Handle<GameObject> objectHandle = target;
    const Handle<RecordingComponent> componentHandle = targetRecorder;
    runtime.frame(0.02f); // everything started

    bool done = false;
    recorder(destroyer)->on(c.phase, [&](RecordingComponent&) {
        // The hook stays installed for the third frame, when the destroyed target has been freed,
        // so it must not use the pointers again.
        if (done) return;
        done = true;
        if (c.destroyObject)
            runtime.destroy(target);
        else
            runtime.destroy(targetRecorder);
        // Pushed after destroy returns. A teardown run inside the call would land before the
        // marker and be missing from the entries checked later.
        log.push_back("-- destroyed");
        // Handles empty at once; the raw pointers stay usable until the frame ends.
        EXPECT_FALSE(componentHandle);
        // Only destroying the object empties its handle; destroying just the component leaves the
        // owner reachable.
        EXPECT_EQ(objectHandle.get() == nullptr, c.destroyObject);
        EXPECT_EQ(target->name(), "target");
        EXPECT_EQ(targetRecorder->label(), "target");
        EXPECT_TRUE(targetRecorder->isDestroyed());
        EXPECT_EQ(target->getComponent<RecordingComponent>(), nullptr);
        EXPECT_FALSE(targetRecorder->isActiveAndEnabled());
    });
    // Drops creation and the first frame, so the log holds the second frame alone.
    log.clear();
    runtime.frame(0.02f);

    // Must stop the test on failure: with no marker in the log, find returns end() and marker + 1
    // would step past it.
    ASSERT_TRUE(done);
    const auto marker = std::find(log.begin(), log.end(), "-- destroyed");
    const CallLog after(marker + 1, log.end());
    // After the call the target gets nothing until its teardown, which comes after drawing.
    EXPECT_EQ(entriesOf(after, "target"), (CallLog{"onDisable", "onDestroy"}));
    if (c.destroyObject) {
        EXPECT_EQ(entriesOf(after, "targetChild"), (CallLog{"onDisable", "onDestroy"}));
        // Five entries are one draw plus two teardown calls for each of two objects, with the
        // parent torn down before its child.
        const CallLog tail(log.end() - 5, log.end());
        EXPECT_EQ(tail, (CallLog{"system:draw", "target:onDisable", "target:onDestroy",
                                 "targetChild:onDisable", "targetChild:onDestroy"}));
    } else {
        // The child's owner lives on, so the child keeps running. It was made last, so even a
        // destroy called from lateUpdate comes before the child's own lateUpdate.
        EXPECT_EQ(entriesOf(after, "targetChild").back(), "lateUpdate");
        const CallLog tail(log.end() - 3, log.end());
        EXPECT_EQ(tail, (CallLog{"system:draw", "target:onDisable", "target:onDestroy"}));
    }
    // Everyone else carries on.
    EXPECT_EQ(recorder(bystander)->count(Callback::LateUpdate), 2);

    log.clear();
    runtime.frame(0.02f);
    EXPECT_TRUE(entriesOf(log, "target").empty());
    if (!c.destroyObject) {
        // Reading through the raw pointer is valid here only because this branch destroyed the
        // component and not the object.
        EXPECT_FALSE(target->isDestroyed()); // the object itself goes on, without the component
        EXPECT_EQ(target->components().size(), 1u);
    }
}

// Three phases, two creation orders and two kinds of target give 3 * 2 * 2 = 12 cases.
std::vector<DestroyCase> destroyCases() {
    std::vector<DestroyCase> out;
    for (Callback phase : {Callback::FixedUpdate, Callback::Update, Callback::LateUpdate})
        for (bool later : {true, false})
            for (bool object : {true, false})
                out.push_back({phase, later, object});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, DestroyDuringPhase, ::testing::ValuesIn(destroyCases()),
                         [](const ::testing::TestParamInfo<DestroyCase>& info) {
                             // GoogleTest needs test names that are unique and free of spaces, so
                             // the text from PrintTo can't serve here. The three parts together
                             // tell the twelve cases apart, with endings such as _LaterObject.
                             std::string name(test_support::callbackName(info.param.phase));
                             name += info.param.targetIsLater ? "_Later" : "_Earlier";
                             name += info.param.destroyObject ? "Object" : "Component";
                             return name;
                         });

class Destroy : public RuntimeTest {};

TEST_F(Destroy, OutsideAFrameWaitsForTheNextFrameEnd) {
    GameObject* a = makeRecorded("a");
    runtime.frame(0.02f);
    log.clear();
    runtime.destroy(a);
    EXPECT_TRUE(a->isDestroyed());
    EXPECT_TRUE(log.empty());
    // Lookup by name already skips the object, although its teardown has not run yet.
    EXPECT_EQ(runtime.find("a"), nullptr);
    runtime.frame(0.02f);
    // The object gets no update in its last frame: from the destroy call on, teardown is all that
    // it receives.
    EXPECT_EQ(log, (CallLog{"a:onDisable", "a:onDestroy"}));
    EXPECT_TRUE(runtime.sceneObjects().empty());
}

TEST_F(Destroy, TwiceIsHarmless) {
    GameObject* a = makeRecorded("a");
    GameObject* b = makeRecorded("b");
    runtime.destroy(a);
    runtime.destroy(a);
    runtime.destroy(b);
    // The earlier destroy has already queued b, so the frame end must cope with a queued object
    // that is gone. From here on the test reads only the log for b and never its pointer.
    runtime.destroyImmediate(b); // queued, then at once: torn down once (b is freed now)
    runtime.destroy(nullptr);
    runtime.destroyImmediate(nullptr);
    runFrames(2);
    // There is no "start" in either list, because both objects were destroyed before their first
    // frame.
    EXPECT_EQ(entriesOf(log, "a"), (CallLog{"awake", "onEnable", "onDisable", "onDestroy"}));
    EXPECT_EQ(entriesOf(log, "b"), (CallLog{"awake", "onEnable", "onDisable", "onDestroy"}));
    EXPECT_TRUE(runtime.sceneObjects().empty());
}

TEST_F(Destroy, ComponentThenItsObjectTearsDownOnce) {
    GameObject* a = makeRecorded("a");
    // The recorder is now pending by itself and, after the next call, also as part of its object.
    // It must still get onDisable and onDestroy once.
    runtime.destroy(recorder(a));
    runtime.destroy(a);
    runtime.frame(0.02f);
    EXPECT_EQ(entriesOf(log, "a"), (CallLog{"awake", "onEnable", "onDisable", "onDestroy"}));
}

TEST_F(Destroy, ImmediateRunsTeardownBeforeReturning) {
    GameObject* a = makeRecorded("a");
    GameObject* b = makeRecorded("b");
    RecordingComponent* second = b->addComponent<RecordingComponent>(log, "b2");
    const Handle<GameObject> ha = a;
    const Handle<RecordingComponent> hb2 = second;
    runtime.frame(0.02f);
    log.clear();

    runtime.destroyImmediate(a);
    EXPECT_EQ(log, (CallLog{"a:onDisable", "a:onDestroy"}));
    EXPECT_FALSE(ha);
    // The scene list loses the object during the call, with no frame needed.
    EXPECT_EQ(runtime.sceneObjects(), (std::vector<GameObject*>{b}));

    log.clear();
    runtime.destroyImmediate(second);
    // Only the destroyed component is torn down; the other recorder on b logs nothing.
    EXPECT_EQ(log, (CallLog{"b2:onDisable", "b2:onDestroy"}));
    EXPECT_FALSE(hb2);
    EXPECT_EQ(b->getComponents<RecordingComponent>().size(), 1u);

    log.clear();
    runtime.frame(0.02f);
    // One entry per phase shows that b's remaining recorder still runs and that nothing is left of
    // b2 or a.
    EXPECT_EQ(log, (CallLog{"b:fixedUpdate", "b:update", "b:lateUpdate"}));
}

TEST_F(Destroy, ImmediateDuringUpdateOfALaterObjectSkipsIt) {
    GameObject* a = makeRecorded("a");
    GameObject* b = makeRecorded("b");
    runtime.frame(0.02f);
    // This removes b while the update phase is under way and b's turn is still to come, so the
    // engine must not follow a pointer to the freed component. The hook would use b again in
    // another frame, so the test runs just one.
    recorder(a)->on(Callback::Update, [&](RecordingComponent&) { runtime.destroyImmediate(b); });
    log.clear();
    runtime.frame(0.02f);
    // b has its fixedUpdate, which came earlier, but no update. Its teardown sits inside the
    // update phase, straight after a:update, and does not wait for the frame end.
    EXPECT_EQ(log, (CallLog{"a:fixedUpdate", "b:fixedUpdate", "a:update", "b:onDisable", "b:onDestroy",
                            "a:lateUpdate"}));
}

TEST_F(Destroy, ObjectThatNeverWokeGetsNoCallbacks) {
    GameObject* a = runtime.createGameObject("a");
    // Deactivated before the component is added, so awake never runs. A component that never woke
    // is not owed onDisable or onDestroy either.
    a->setActive(false);
    a->addComponent<RecordingComponent>(log);
    runtime.destroy(a);
    runtime.frame(0.02f);
    EXPECT_TRUE(log.empty());
}

TEST_F(Destroy, InactiveObjectGetsOnDestroyButNoSecondOnDisable) {
    GameObject* a = makeRecorded("a");
    // Here the component woke first, so deactivating it gives onDisable at once. The later
    // teardown then adds onDestroy alone.
    a->setActive(false);
    runtime.destroy(a);
    runtime.frame(0.02f);
    EXPECT_EQ(entriesOf(log, "a"), (CallLog{"awake", "onEnable", "onDisable", "onDestroy"}));
}

TEST_F(Destroy, OnDestroyMayDestroyMoreWhichGoesTheSameFrame) {
    GameObject* a = makeRecorded("a");
    GameObject* b = makeRecorded("b");
    // This call arrives while the frame end is already working through destroyed objects, so that
    // work has to take in objects added along the way instead of a list fixed at its start.
    recorder(a)->on(Callback::OnDestroy, [&](RecordingComponent&) { runtime.destroy(b); });
    runtime.destroy(a);
    runtime.frame(0.02f);
    EXPECT_EQ(entriesOf(log, "b").back(), "onDestroy");
    EXPECT_TRUE(runtime.sceneObjects().empty());
}

// --- handles across a hierarchy --------------------------------------------------------------------

struct Tree {
    GameObject* root;
    GameObject* child;
    GameObject* grandchild;
    GameObject* sibling;
};

class HandlesInTree : public RuntimeTest, public ::testing::WithParamInterface<int> {
protected:
    // Builds root with two children, child and sibling, and puts grandchild under child. One
    // branch is two levels deep, so a destroy that reached only direct children would be noticed.
    Tree makeTree() {
        Tree t{};
        t.root = makeRecorded("root");
        t.child = makeRecorded("child", t.root);
        t.grandchild = makeRecorded("grandchild", t.child);
        t.sibling = makeRecorded("sibling", t.root);
        return t;
    }
};

TEST_P(HandlesInTree, DestroyingAnObjectEmptiesHandlesToItsSubtreeOnly) {
    const Tree t = makeTree();
    const std::vector<GameObject*> all{t.root, t.child, t.grandchild, t.sibling};
    // The parameter is an index into this list, so the list's order must agree with victimNames.
    GameObject* victim = all[static_cast<std::size_t>(GetParam())];

    std::vector<Handle<GameObject>> objects;
    std::vector<Handle<Component>> components;
    std::vector<Handle<Transform>> transforms;
    for (GameObject* go : all) {
        // The three vectors are filled in the order of all, so index i means the same object in
        // each of them.
        objects.emplace_back(go);
        components.emplace_back(recorder(go));
        transforms.emplace_back(go->transform());
    }
    runtime.destroy(victim);
    for (std::size_t i = 0; i < all.size(); ++i) {
        // isChildOf has to count a transform as a child of itself, since the victim's own handles
        // must be empty too. With Child as victim, child and grandchild are in the subtree, while
        // root and sibling are not.
        const bool inSubtree = all[i]->transform()->isChildOf(victim->transform());
        EXPECT_EQ(!objects[i], inSubtree) << all[i]->name();
        EXPECT_EQ(!components[i], inSubtree) << all[i]->name();
        EXPECT_EQ(!transforms[i], inSubtree) << all[i]->name();
    }
    // Worked out before the frame runs, because the frame end frees the destroyed objects and
    // their transforms can't be asked afterwards.
    std::vector<bool> inSubtree;
    for (GameObject* go : all)
        inSubtree.push_back(go->transform()->isChildOf(victim->transform()));
    log.clear();
    runtime.frame(0.02f);
    // Each destroyed object is torn down once at the frame end; the others run on.
    for (std::size_t i = 0; i < all.size(); ++i) {
        // A survivor's name is read through its handle; a destroyed object's handle is empty and
        // has nothing to call name() on.
        const std::string name = inSubtree[i] ? "" : objects[i]->name();
        EXPECT_EQ(!objects[i], inSubtree[i]);
        if (!inSubtree[i]) {
            // This is the survivors' first frame, hence "start". Their awake and onEnable were
            // logged at creation and cleared above.
            EXPECT_EQ(entriesOf(log, name), (CallLog{"start", "fixedUpdate", "update", "lateUpdate"}));
        }
    }
    const auto onDestroys =
        std::count_if(log.begin(), log.end(), [](const std::string& e) { return e.ends_with(":onDestroy"); });
    // Each object has one recorder, so the count equals the size of the subtree: 4 for root, 2 for
    // child, 1 for grandchild and 1 for sibling.
    EXPECT_EQ(onDestroys, std::count(inSubtree.begin(), inSubtree.end(), true));
}

// Indexed by the same 0 to 3 as the list of objects in the test, so both must change together.
constexpr const char* victimNames[] = {"Root", "Child", "Grandchild", "Sibling"};
INSTANTIATE_TEST_SUITE_P(Victims, HandlesInTree, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(victimNames[info.param]);
                         });

TEST_F(Destroy, HandlesCompareAndResetLikePointers) {
    GameObject* a = makeRecorded("a");
    Handle<GameObject> h = a;
    Handle<GameObject> same = a;
    Handle<GameObject> none;
    EXPECT_TRUE(h);
    EXPECT_TRUE(h == same);
    EXPECT_TRUE(h == a);
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
    EXPECT_EQ(h->name(), "a");
    // Resetting h leaves the object and the other handle alone, so the check after destroy still
    // has a live handle to watch.
    h.reset();
    EXPECT_FALSE(h);
    runtime.destroy(a);
    // Two empty handles are equal even though one of them once had a target and the other never
    // did.
    EXPECT_TRUE(same == none);
    const Handle<GameObject> late = a; // made from an already destroyed object
    EXPECT_FALSE(late);
}

TEST_F(Destroy, HandleOutlivesTheMemoryOfItsTarget) {
    GameObject* a = makeRecorded("a");
    const Handle<GameObject> h = a;
    const Handle<RecordingComponent> hc = recorder(a);
    runtime.destroy(a);
    // Frames beyond the first give the freed memory time to be reused; the handles must answer
    // without reading the old object.
    runFrames(3); // the object is freed at the first frame's end
    EXPECT_FALSE(h);
    EXPECT_FALSE(hc);
    EXPECT_EQ(h.get(), nullptr);
}

} // namespace
