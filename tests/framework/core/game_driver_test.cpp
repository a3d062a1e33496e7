// The driver's gate, the self-registering singletons and their survival across scene loads.
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "framework/core/zyn_game.h"
#include "framework/core/zyn_singleton.h"

#include <gtest/gtest.h>

namespace {

// A driver that counts how often each hook runs. Its counts also serve as identity: a fresh copy
// would start again from zero.
class TestGame : public ZYNGame {
public:
    static inline engine::Handle<TestGame> inst;
    int starts = 0, updates = 0, fixedUpdates = 0;

protected:
    // Registering makes the first instance the singleton, while a later one destroys its own
    // object. The scene-loaded subscription is what opens the gate after a load.
    void awake() override {
        registerSingleton(inst, this);
        subscribeSceneLoaded();
    }
    void ZYNStart() override { ++starts; }
    void ZYNUpdate() override { ++updates; }
    void ZYNFixedUpdate() override { ++fixedUpdates; }
};

class GameDriverTest : public ::testing::Test {
protected:
    GameDriverTest() {
        // The gate is static and shared by the whole process, so it is closed before each test and
        // again afterwards.
        ZYNGame::isSceenLoaded = false;
        // Each load builds a new Driver as well as a new Prop, so every load after the first
        // driver exists also creates a copy that must give way.
        rt.setScenes({"main", "other"}, [](engine::Runtime& r, const std::string&) {
            r.createGameObject("Driver")->addComponent<TestGame>();
            r.createGameObject("Prop");
        });
    }
    ~GameDriverTest() override { ZYNGame::isSceenLoaded = false; }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.frame(0.02f);
    }

    engine::Runtime rt;
};

TEST_F(GameDriverTest, HooksWaitForTheGateButStartDoesNot) {
    // Made by hand and not by a scene load, so the gate stays closed while it starts.
    rt.createGameObject("Driver")->addComponent<TestGame>();
    frames(3);
    TestGame* game = TestGame::inst.get();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->starts, 1);
    EXPECT_EQ(game->updates, 0);
    EXPECT_EQ(game->fixedUpdates, 0);

    rt.loadScene(1); // any scene opens the gate
    EXPECT_TRUE(ZYNGame::sceneLoaded());
    frames(2);
    // The three frames before the load are not made up for: only the two after it count. Each 0.02
    // s frame brings one update and one fixed update.
    EXPECT_EQ(game->updates, 2);
    EXPECT_EQ(game->fixedUpdates, 2);
}

TEST_F(GameDriverTest, ReloadKeepsTheFirstDriverAndItsStateAndDropsTheCopy) {
    rt.loadScene(0);
    frames(2);
    TestGame* first = TestGame::inst.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->updates, 2);

    first->loadScene(); // asked from outside a frame: happens at once
    EXPECT_EQ(TestGame::inst.get(), first);
    frames(1); // the reloaded scene's copy destroys itself at the end of its first frame
    // The old Prop went with its scene and the new Driver destroyed itself, which leaves two of
    // the four objects made.
    EXPECT_EQ(rt.findGameObjectsWithTag("Untagged").size(), 2u) << "Driver (the first one) and the new Prop";
    int drivers = 0;
    for (engine::GameObject* go : rt.sceneObjects())
        drivers += go->name() == "Driver";
    EXPECT_EQ(drivers, 1);
    // Two updates before the reload plus one after it.
    EXPECT_EQ(first->updates, 3) << "the surviving driver keeps counting";
    EXPECT_TRUE(ZYNGame::sceneLoaded());
}

TEST_F(GameDriverTest, LoadSceneClosesTheGateUntilTheSceneIsThere) {
    rt.loadScene(0);
    TestGame* game = TestGame::inst.get();
    // Makes sure the gate is open beforehand, so that the closed gate seen by the builder is the
    // doing of loadScene.
    ZYNGame::isSceenLoaded = true;
    rt.setScenes({"main"}, [](engine::Runtime&, const std::string&) {
        // The gate is closed while the scene is being built.
        EXPECT_FALSE(ZYNGame::sceneLoaded());
    });
    game->loadScene();
    EXPECT_TRUE(ZYNGame::sceneLoaded());
}

TEST_F(GameDriverTest, LaterCopiesOfASingletonDestroyTheirOwnObject) {
    engine::GameObject* first = rt.createGameObject("First");
    first->addComponent<TestGame>();
    engine::GameObject* second = rt.createGameObject("Second");
    second->addComponent<TestGame>();
    // The second object has already destroyed itself while awaking, so this handle is made from an
    // object marked as destroyed and tests false from the start.
    engine::Handle<engine::GameObject> secondHandle = second;
    EXPECT_EQ(TestGame::inst.get(), first->getComponent<TestGame>());
    EXPECT_FALSE(secondHandle) << "destroyed at once from the handle's view";
    // This load also builds a Driver of its own, yet the first object stays.
    rt.loadScene(1);
    EXPECT_NE(rt.find("First"), nullptr) << "singletons survive scene loads";
}

} // namespace
