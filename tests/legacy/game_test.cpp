// The prototype's driver: a self-registering singleton that turns on the log and the ads' test mode.
#include "ads/zyn_ads.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "framework/core/zyn_game.h"
#include "framework/core/zyn_log.h"
#include "legacy/game.h"

#include <gtest/gtest.h>

namespace {

// The driver's instance and the log, ad and scene-loaded switches are static and outlive a
// runtime. They are cleared before and after each test, so one test's driver cannot make the next
// one's look like a copy.
class PrototypeDriverTest : public ::testing::Test {
protected:
    PrototypeDriverTest() { resetSwitches(); }
    ~PrototypeDriverTest() override { resetSwitches(); }
    static void resetSwitches() {
        Vostrel::Game::inst.reset();
        ZYNLog::disable();
        ZYNAds::isTest = false;
        ZYNGame::isSceenLoaded = false;
    }

    engine::GameObject* driver(const char* name) {
        engine::GameObject* go = rt.createGameObject(name);
        go->addComponent<Vostrel::Game>();
        return go;
    }

    engine::Runtime rt;
};

TEST_F(PrototypeDriverTest, CreationRegistersItAndSwitchesOnTheLogAndTestAds) {
    engine::GameObject* go = driver("Game");
    EXPECT_EQ(Vostrel::Game::inst.get(), go->getComponent<Vostrel::Game>());
    EXPECT_TRUE(ZYNLog::enableFlg);
    EXPECT_TRUE(ZYNAds::isTest);
}

TEST_F(PrototypeDriverTest, ACopyDestroysItsObjectAndTheFirstSurvivesSceneLoads) {
    // The loaded scene creates nothing but Prop, so a Game object found after the load can only be
    // the one that survived.
    rt.setScenes({"level"}, [](engine::Runtime& r, const std::string&) { r.createGameObject("Prop"); });
    engine::GameObject* first = driver("Game");
    driver("Game copy");
    // The copy's object is looked for after a frame, which gives a destruction put off to the
    // frame's end time to happen.
    rt.frame(0.02f);
    EXPECT_EQ(rt.find("Game copy"), nullptr);

    rt.loadScene(0);
    EXPECT_EQ(rt.find("Game"), first);
    EXPECT_EQ(Vostrel::Game::inst.get(), first->getComponent<Vostrel::Game>());
    EXPECT_TRUE(ZYNGame::sceneLoaded()) << "the driver heard the scene-loaded event";
}

} // namespace
