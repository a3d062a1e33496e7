// loadScene: what goes, what stays (dontDestroyOnLoad, templates), the order of building, the
// scene-loaded event and the first starts, and loads asked during a frame.
#include "common/recording_component.h"
#include "common/runtime_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Handle;
using test_support::Callback;
using test_support::CallLog;
using test_support::entriesOf;
using test_support::RecordingComponent;
using test_support::RuntimeTest;

// The scene builder, the event listener and the recorders all append to the fixture's one log, so
// comparing that log checks their order relative to each other.
class Scenes : public RuntimeTest {
protected:
    void SetUp() override {
        runtime.setScenes({"menu", "fight"}, [this](engine::Runtime& rt, const std::string& name) {
            log.push_back("build:" + name);
            // The scenes differ in shape: menu is a single root, while fight is a parent with a
            // child, which shows the waking order inside a tree and gives the path ring/boxer.
            if (name == "menu") {
                rt.createGameObject("menu")->addComponent<RecordingComponent>(log);
            } else {
                GameObject* ring = rt.createGameObject("ring");
                ring->addComponent<RecordingComponent>(log);
                rt.createGameObject("boxer", ring->transform())->addComponent<RecordingComponent>(log);
            }
        });
        // The token is kept for the test that unsubscribes this listener.
        token = runtime.subscribeSceneLoaded(
            [this](int index) { log.push_back("loaded:" + std::to_string(index)); });
    }
    int token = 0;
};

TEST_F(Scenes, BuildsAwakesRaisesTheEventThenStarts) {
    runtime.loadScene(0);
    EXPECT_EQ(runtime.activeSceneIndex(), 0);
    // Asked outside a frame, the load is finished when loadScene returns: awake and onEnable have
    // run and the event was raised. Start has to wait for the next frame.
    EXPECT_EQ(log, (CallLog{"build:menu", "menu:awake", "menu:onEnable", "loaded:0"}));
    log.clear();
    runtime.frame(0.02f);
    EXPECT_EQ(log, (CallLog{"menu:start", "menu:fixedUpdate", "menu:update", "menu:lateUpdate"}));
}

TEST_F(Scenes, NewObjectsHaveAwokenButNotStartedWhenTheEventIsRaised) {
    // The -1 means the listener never got that far. ASSERT_NE inside the lambda leaves just the
    // lambda, and the untouched -1 then fails the checks after the load.
    int awoken = -1, started = -1;
    runtime.subscribeSceneLoaded([&](int) {
        GameObject* boxer = runtime.find("ring/boxer");
        ASSERT_NE(boxer, nullptr);
        awoken = recorder(boxer)->count(Callback::Awake);
        started = recorder(boxer)->count(Callback::Start);
    });
    runtime.loadScene("fight");
    EXPECT_EQ(awoken, 1);
    EXPECT_EQ(started, 0);
}

TEST_F(Scenes, ReplacesTheSceneAndKeepsWhatSurvivesLoads) {
    GameObject* music = makeRecorded("music");
    GameObject* musicChild = makeRecorded("track", music);
    runtime.dontDestroyOnLoad(musicChild); // marks the whole tree from its root
    GameObject* prefab = runtime.createAsset("prefab");
    runtime.loadScene(0);
    // Lets music and track get their start before the second load, so that a repeated start would
    // show as a count of 2 below.
    runFrames(3);
    GameObject* menu = runtime.find("menu");
    ASSERT_NE(menu, nullptr);
    // The handle turns empty when the object is destroyed, whereas the raw pointer would dangle
    // after the load.
    const Handle<GameObject> menuHandle = menu;
    music->setTag("Music");
    music->transform()->setLocalPosition({4, 5});
    log.clear();

    runtime.loadScene(1);
    // The old scene is fully torn down before the builder runs, so new objects never share the
    // scene with old ones. The survivors are missing from this list because a load sends them no
    // callbacks.
    EXPECT_EQ(log, (CallLog{"menu:onDisable", "menu:onDestroy", "build:fight", "ring:awake", "ring:onEnable",
                            "boxer:awake", "boxer:onEnable", "loaded:1"}));
    EXPECT_FALSE(menuHandle);
    EXPECT_EQ(runtime.find("menu"), nullptr);
    EXPECT_EQ(runtime.activeSceneIndex(), 1);

    // Survivors keep their state and their place, and do not start again.
    EXPECT_EQ(runtime.find("music"), music);
    EXPECT_EQ(runtime.find("music/track"), musicChild);
    EXPECT_EQ(music->tag(), "Music");
    EXPECT_FLOAT_EQ(music->transform()->position().x, 4.0f);
    EXPECT_FALSE(prefab->isDestroyed());
    log.clear();
    runFrames(1, 0.02f);
    EXPECT_EQ(entriesOf(log, "music"), (CallLog{"fixedUpdate", "update", "lateUpdate"}));
    // ring was built by the load and still owes its start, in contrast to the survivors checked
    // around it.
    EXPECT_EQ(entriesOf(log, "ring").front(), "start");
    for (GameObject* survivor : {music, musicChild}) {
        EXPECT_EQ(recorder(survivor)->count(Callback::Awake), 1);
        EXPECT_EQ(recorder(survivor)->count(Callback::Start), 1);
        EXPECT_EQ(recorder(survivor)->count(Callback::OnDestroy), 0);
    }
}

TEST_F(Scenes, AskedDuringAFrameHappensAtThatFramesEnd) {
    runtime.loadScene(0);
    GameObject* menu = runtime.find("menu");
    bool asked = false;
    recorder(menu)->on(Callback::Update, [&](RecordingComponent&) {
        // Keeps the request to a single one however often this update runs.
        if (asked) return;
        asked = true;
        runtime.loadScene(1);
        log.push_back("-- asked");
        EXPECT_EQ(runtime.activeSceneIndex(), 0);
        EXPECT_EQ(runtime.find("ring"), nullptr);
    });
    GameObject* doomed = makeRecorded("doomed"); // destroyed this frame: goes before the load
    // The destroy is asked after the load, in lateUpdate, yet the expected log has doomed torn
    // down first: the frame's pending destroys go before its pending load.
    recorder(menu)->on(Callback::LateUpdate, [&](RecordingComponent&) { runtime.destroy(doomed); });
    log.clear();
    runtime.frame(0.02f);
    // doomed has no lateUpdate entry: menu's runs first and destroys it, and a destroyed object
    // gets no more updates that frame. The new scene wakes at the end of this frame, but its
    // starts belong to the next one.
    EXPECT_EQ(log, (CallLog{"menu:start", "doomed:start", "menu:fixedUpdate", "doomed:fixedUpdate",
                            "menu:update", "-- asked", "doomed:update", "menu:lateUpdate", "doomed:onDisable",
                            "doomed:onDestroy", "menu:onDisable", "menu:onDestroy", "build:fight",
                            "ring:awake", "ring:onEnable", "boxer:awake", "boxer:onEnable", "loaded:1"}));
    EXPECT_EQ(runtime.activeSceneIndex(), 1);
    log.clear();
    runtime.frame(0.02f);
    EXPECT_EQ(log, (CallLog{"ring:start", "boxer:start", "ring:fixedUpdate", "boxer:fixedUpdate",
                            "ring:update", "boxer:update", "ring:lateUpdate", "boxer:lateUpdate"}));
}

TEST_F(Scenes, ReloadingTheSameSceneMakesFreshObjects) {
    runtime.loadScene(0);
    runFrames(2);
    GameObject* first = runtime.find("menu");
    const Handle<GameObject> h = first;
    runtime.loadScene(0);
    // Checked through the handle, since a new object may be given the address of the old one and
    // comparing pointers would prove nothing.
    EXPECT_FALSE(h);
    GameObject* second = runtime.find("menu");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(recorder(second)->count(Callback::Start), 0);
    // One object in all: the old menu was removed and not left beside the new one.
    EXPECT_EQ(runtime.sceneObjects().size(), 1u);
}

TEST_F(Scenes, UnknownSceneLogsAnErrorAndChangesNothing) {
    runtime.loadScene(0);
    log.clear();
    runtime.loadScene(5);
    runtime.loadScene(-1);
    runtime.loadScene("nowhere");
    // An empty log rules out teardown, building and the event alike, so a bad request is rejected
    // before anything is touched.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(runtime.activeSceneIndex(), 0);
    // Engine messages go to their own list: one line for each of the three bad requests, an index
    // too high, one below zero and an unknown name.
    EXPECT_EQ(engineLog.size(), 3u);
    for (const std::string& line : engineLog)
        EXPECT_EQ(line.rfind("error: ", 0), 0u) << line;
}

TEST_F(Scenes, UnsubscribedListenerIsNotCalled) {
    runtime.unsubscribeSceneLoaded(token);
    runtime.loadScene(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "loaded:1"), 0);
}

TEST_F(Scenes, AwakeCanFindObjectsMadeLaterInTheSameScene) {
    GameObject* seen = nullptr;
    runtime.setScenes({"only"}, [&](engine::Runtime& rt, const std::string&) {
        // Built by hand so that the awake hook is in place before the component is added; a hook
        // set after addComponent could come too late.
        auto first = std::make_unique<RecordingComponent>(log);
        // Succeeds just because waking is put off until the builder has returned. If first woke
        // while being added, second would not exist yet and seen would stay null.
        first->on(Callback::Awake, [&](RecordingComponent&) { seen = GameObject::find("second"); });
        rt.createGameObject("first")->addComponent(std::move(first));
        rt.createGameObject("second");
    });
    runtime.loadScene(0);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->name(), "second");
}

} // namespace
