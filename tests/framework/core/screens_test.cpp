// The screen manager's set-up and screen changes, and the panels' hooks and gate.
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "framework/core/zyn_game.h"
#include "framework/core/zyn_panel.h"
#include "framework/core/zyn_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Panels are created by the runtime without constructor arguments, so they reach the running
// test's log through this pointer.
std::vector<std::string>* g_log = nullptr;

// Writes each hook call to the shared log as "name:hook", which lets tests compare the exact order
// across several panels. Actions are counted instead, with the last object kept.
class LoggingPanel : public ZYNPanel {
public:
    engine::GameObject* lastAction = nullptr;
    int actions = 0;

protected:
    void ZYNUPdate() override { note("update"); }
    void performAction(engine::GameObject* go) override {
        lastAction = go;
        ++actions;
    }
    void init() override { note("init"); }
    void destroy() override { note("destroy"); }
    void onEnable() override { note("on"); }
    void onDisable() override { note("off"); }

private:
    void note(const char* what) { g_log->push_back(gameObject()->name() + ":" + what); }
};

class TestUI : public ZYNUI {
public:
    int inits = 0, updates = 0;

protected:
    void ZYNInit() override {
        ++inits;
        g_log->push_back("ui:init");
    }
    void ZYNUPdate() override { ++updates; }
};

// Three screens, of which only the first is active, and a manager that knows them all. No frame
// has run yet, so each test decides when the set-up happens.
class ScreensTest : public ::testing::Test {
protected:
    ScreensTest() {
        // Must come before the first panel is made, as an active panel logs "on" as soon as it is
        // added.
        g_log = &log;
        ZYNGame::isSceenLoaded = true;
        for (const char* name : {"MainMenuPanel", "InGamePanel", "PausePanel"}) {
            engine::GameObject* screen = rt.createGameObject(name);
            // Done before the panel is added, so the hidden ones are not enabled and log nothing
            // at creation.
            screen->setActive(screens.empty()); // as in a scene: only the first screen starts shown
            screens.push_back(screen->addComponent<LoggingPanel>());
        }
        engine::GameObject* manager = rt.createGameObject("UI");
        rt.beginBatch();
        ui = manager->addComponent<TestUI>();
        for (LoggingPanel* p : screens)
            ui->screenLst.emplace_back(p->gameObject());
        // The screen list and the current screen are both filled in before the batch ends, ready
        // for the manager's set-up on the first frame.
        ui->curScreen = screens[0]->gameObject();
        rt.endBatch();
    }
    ~ScreensTest() override { ZYNGame::isSceenLoaded = false; }

    std::vector<std::string> log; // outlives the runtime, whose teardown still logs
    engine::Runtime rt;
    std::vector<LoggingPanel*> screens;
    TestUI* ui = nullptr;
};

TEST_F(ScreensTest, SetUpHidesEveryScreenThenShowsTheCurrentOneThenInits) {
    // Drops the "on" that the first panel logged when it was created.
    log.clear();
    rt.frame(0.02f);
    EXPECT_FALSE(screens[1]->gameObject()->activeSelf());
    EXPECT_FALSE(screens[2]->gameObject()->activeSelf());
    EXPECT_TRUE(screens[0]->gameObject()->activeSelf());
    // The menu's own first frame comes first (it was made first), then the manager hides every screen,
    // shows the current one (init again) and runs its own init.
    const std::vector<std::string> expected = {
        "MainMenuPanel:init", "MainMenuPanel:off", "MainMenuPanel:on",
        "MainMenuPanel:init", "ui:init",           "MainMenuPanel:update"};
    // The other two panels are absent because hiding an inactive object disables nothing. Hiding
    // during set-up does not call destroy either, unlike a screen change.
    EXPECT_EQ(log, expected);
}

TEST_F(ScreensTest, ChangeScreenHidesThenShowsAndRemembersThePrevious) {
    rt.frame(0.02f);
    log.clear();
    // The order matters to panels: destroy runs while the old screen is still active, and init
    // runs once the new one is.
    ui->changeScreen("InGamePanel");
    EXPECT_EQ(log, (std::vector<std::string>{"MainMenuPanel:destroy", "MainMenuPanel:off", "InGamePanel:on",
                                             "InGamePanel:init"}));
    EXPECT_EQ(ui->prevScreen.get(), screens[0]->gameObject());
    EXPECT_EQ(ui->curScreen.get(), screens[1]->gameObject());

    log.clear();
    rt.frame(0.02f); // a first showing runs init twice: at once, and on the panel's first frame
    EXPECT_EQ(log, (std::vector<std::string>{"InGamePanel:init", "InGamePanel:update"}));

    log.clear();
    ui->changeScreen("InGamePanel"); // to the screen already shown: all the steps still run
    EXPECT_EQ(log, (std::vector<std::string>{"InGamePanel:destroy", "InGamePanel:off", "InGamePanel:on",
                                             "InGamePanel:init"}));
}

TEST_F(ScreensTest, UnknownScreenRaisesAndTheShownScreenStays) {
    rt.frame(0.02f);
    try {
        // Differs from an existing screen only in case, so the lookup is case-sensitive.
        ui->changeScreen("mainmenupanel");
        FAIL() << "expected an error";
    } catch (const engine::MissingComponentException& e) {
        EXPECT_STREQ(e.what(), "No Screen name:mainmenupanel");
    }
    // The name is looked up before anything is hidden; otherwise a wrong name would leave no
    // screen shown.
    EXPECT_TRUE(screens[0]->gameObject()->activeSelf());
    EXPECT_EQ(ui->curScreen.get(), screens[0]->gameObject());
    EXPECT_EQ(ui->prevScreen.get(), ui->curScreen.get());
}

// Both objects are in the list, the fixture's at index 1 and the twin at the end. The search
// doesn't stop at the first match, so the later entry wins.
TEST_F(ScreensTest, GetScreenKeepsTheLastOfTwoWithTheSameName) {
    engine::GameObject* twin = rt.createGameObject("InGamePanel");
    twin->addComponent<LoggingPanel>();
    ui->screenLst.emplace_back(twin);
    EXPECT_EQ(ui->getScreen("InGamePanel"), twin);
}

TEST_F(ScreensTest, PanelsAndManagerWaitForTheGate) {
    rt.frame(0.02f);
    ZYNGame::isSceenLoaded = false;
    log.clear();
    // Taken after the set-up frame, so that only updates made behind the closed gate would change
    // it.
    const int uiUpdates = ui->updates;
    rt.frame(0.02f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ui->updates, uiUpdates);
    ZYNGame::isSceenLoaded = true;
    rt.frame(0.02f);
    // Reopening the gate resumes updates without running init again.
    EXPECT_EQ(log, (std::vector<std::string>{"MainMenuPanel:update"}));
}

TEST_F(ScreensTest, ClickWithoutSoundStillReachesTheAction) {
    engine::GameObject* button = rt.createGameObject("PlayButton");
    screens[0]->onclickEvent(button, false);
    // The null is handed on unchanged and still counts as an action. This runtime has no ZYNAudio,
    // so reaching the panel must not depend on one.
    screens[0]->onclickEvent(nullptr);
    EXPECT_EQ(screens[0]->actions, 2);
    EXPECT_EQ(screens[0]->lastAction, nullptr);
}

} // namespace
