// The arena picker: a button shows its arena at once, clamped to the arenas there are, and the profile
// keeps it.
#include "menus_fixture.h"

#include "engine/core/transform.h"
#include "game/match/ui.h"
#include "game/match/world.h"
#include "game/menus/panel_mokado.h"
#include "game/menus/scene_panel.h"

namespace menus_test {

namespace {

using MOKADO::ScenePanel;

// World lists four stages, so the highest arena index is 3. InGamePanel, MenuPanel and Small are
// there for the last test, which walks between them.
constexpr const char* Screens = R"([
  {"name": "World", "components": [{"type": "MOKADO.World", "stages": ["Arenas/A0", "Arenas/A1", "Arenas/A2", "Arenas/A3"]}]},
  {"name": "Arenas", "children": [{"name": "A0"}, {"name": "A1"}, {"name": "A2"}, {"name": "A3"}]},
  {"name": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                                {"type": "MOKADO.UI", "curScreen": "UI/MainMenuPanel",
                                 "screenLst": ["UI/MainMenuPanel", "UI/ScenePanel", "UI/InGamePanel", "UI/MenuPanel", "UI/Small"]}],
   "children": [
     {"name": "MainMenuPanel", "components": [{"type": "RectTransform"}, {"type": "MOKADO.Panel_MOKADO"}]},
     {"name": "InGamePanel", "components": [{"type": "RectTransform"}, {"type": "MOKADO.Panel_MOKADO"}]},
     {"name": "MenuPanel", "components": [{"type": "RectTransform"}, {"type": "MOKADO.Panel_MOKADO"}]},
     {"name": "Small", "components": [{"type": "RectTransform"}, {"type": "MOKADO.Panel_MOKADO"}]},
     {"name": "ScenePanel", "components": [{"type": "RectTransform"}, {"type": "MOKADO.ScenePanel"}]}]}])";

// Builds the scene above and leaves each test standing on ScenePanel. The pointers are borrowed
// from the scene and are not owned here.
class ScenePanelTest : public MenusTest {
protected:
    ScenePanelTest() {
        build(Screens);
        panelObject = rt.find("UI/ScenePanel");
        panel = panelObject->getComponent<ScenePanel>();
        // Kept in stage order, so the number shown() returns can be compared directly with the
        // profile's stageIdx.
        for (int i = 0; i < 4; ++i)
            arenas[i] = rt.find("Arenas/A" + std::to_string(i));
        frames(1);
        ui = MOKADO::UI::inst.get();
        ui->changeScreen("ScenePanel");
        frames(1);
    }
    // The object is new and carries nothing but its name, so the panel can decide only by that
    // name. The scene itself holds no such buttons.
    void press(const std::string& name) { panel->onclickEvent(rt.createGameObject(name), false); }
    // Gives the index of the one active arena, -1 when none is active and -2 when several are.
    // With A0 and A2 active, which goes from -1 to 0 and then to -2, and a further active arena
    // keeps it at -2, so a switch that forgets to hide the old arena fails the comparison.
    int shown() const {
        int which = -1;
        for (int i = 0; i < 4; ++i)
            if (arenas[i]->activeSelf()) which = which == -1 ? i : -2;
        return which;
    }
    // An empty name stands for no current screen, so a check fails with a readable message instead
    // of following a null pointer.
    std::string screen() const { return ui->curScreen ? ui->curScreen->name() : ""; }

    engine::GameObject* panelObject = nullptr;
    ScenePanel* panel = nullptr;
    engine::GameObject* arenas[4] = {};
    MOKADO::UI* ui = nullptr;
};

TEST_F(ScenePanelTest, AButtonShowsItsArenaClampedAndTheProfileKeepsIt) {
    struct Case {
        const char* button;
        int arena;
    };
    // Scene_7 lies past the last arena and comes down to 3; Scene_-2 lies below the first and
    // comes up to 0. The last case must leave arena 3 showing, because the checks after the loop
    // count on it.
    for (const Case c : {Case{"Scene_2", 2}, Case{"Scene_7", 3}, Case{"Scene_0", 0}, Case{"Scene_-2", 0},
                         Case{"Scene_3", 3}}) {
        SCOPED_TRACE(c.button);
        press(c.button);
        EXPECT_EQ(shown(), c.arena);
        EXPECT_EQ(game->profile()->stageIdx, c.arena);
        EXPECT_EQ(screen(), "ScenePanel"); // the picker stays open
    }
    // A button with no number shows nothing new.
    press("Scene_");
    press("Scene_x1");
    EXPECT_EQ(shown(), 3);
    // What the file holds is what the next start reads.
    MOKADO::Profile::profile.reset();
    // The reset dropped the profile in memory, so this 3 has to come from what the presses saved.
    EXPECT_EQ(MOKADO::Profile::getProfile().stageIdx, 3);
}

TEST_F(ScenePanelTest, AnyOtherButtonGoesBackToTheMenuAndLeavesTheArena) {
    press("Scene_1");
    press("CloseBtn");
    EXPECT_EQ(screen(), "MainMenuPanel");
    EXPECT_EQ(shown(), 1);
    // CloseBtn has already gone back to the menu, so the picker must be opened again, or the next
    // screen check would hold without the press doing anything.
    ui->changeScreen("ScenePanel");
    // The prefix is matched by case: scene_2 counts as any other button, closes the picker and
    // leaves arena 1 as it was.
    press("scene_2");
    EXPECT_EQ(screen(), "MainMenuPanel");
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(game->profile()->stageIdx, 1);
}

TEST_F(ScenePanelTest, TheSmallPanelsButtonsChangeTheScreenByTheirNames) {
    auto* small =
        rt.find("UI")->transform()->find("Small")->gameObject()->getComponent<MOKADO::Panel_MOKADO>();
    ui->changeScreen("Small");
    struct Case {
        const char* button;
        const char* screen;
    };
    // The rows follow on from each other. RESUME_BUTTON stays on Small, REMATCH_BUTTON moves on to
    // InGamePanel, HOME_BUTTON moves from there to MenuPanel, and home_button starts and ends on
    // MenuPanel.
    for (const Case c : {Case{"RESUME_BUTTON", "Small"}, Case{"REMATCH_BUTTON", "InGamePanel"},
                         Case{"HOME_BUTTON", "MenuPanel"}, Case{"home_button", "MenuPanel"}}) {
        SCOPED_TRACE(c.button);
        small->onclickEvent(rt.createGameObject(c.button), false);
        EXPECT_EQ(screen(), c.screen);
    }
}

} // namespace

} // namespace menus_test
