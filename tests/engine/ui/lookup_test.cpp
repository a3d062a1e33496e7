/*
 * Checks finding UI objects by name or path and turning them into a screen point that a script can
 * press. uiObjectCentre() gives pixels that go straight into the input system, so a scripted press
 * runs through the same dispatch as a real one. What can't be seen or lies outside a canvas isn't
 * found.
 */
#include "ui_fixture.h"

#include "engine/ui/ui_lookup.h"

namespace ui_test {

TEST_F(UITest, ScriptedPressFindsTheObjectByNameAndClicksItThroughTheInput) {
    GameObject* canvas = makeCanvas("UI");
    GameObject* panel = makeRect("MainMenuPanel", canvas, {640, 360}, {1280, 720});
    Button* play = makeButton("PlayButton", panel, {400, 200});
    std::vector<std::string> clicks;
    recordClicks(play, clicks);

    EXPECT_EQ(uiObjectCentre(runtime, "PlayButton"), std::optional<Vector2>(screen({400, 200})));
    EXPECT_EQ(uiObjectCentre(runtime, "/UI/MainMenuPanel/PlayButton"),
              std::optional<Vector2>(screen({400, 200})));
    EXPECT_EQ(findUIObject(runtime, "UI/MainMenuPanel"), panel);

    // Dereferenced without a check, as the comparisons above have just shown that the name is
    // found.
    const Vector2 at = *uiObjectCentre(runtime, "PlayButton");
    input.pointerDown(InputSystem::MousePointerId, at);
    input.pointerUp(InputSystem::MousePointerId, at);
    frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"PlayButton"});

    EXPECT_EQ(uiObjectCentre(runtime, "Nothing"), std::nullopt);
    EXPECT_EQ(uiObjectCentre(runtime, "MainMenuPanel/PlayButton"), std::nullopt) << "paths start at a root";
    panel->setActive(false);
    EXPECT_EQ(uiObjectCentre(runtime, "PlayButton"), std::nullopt);
    panel->setActive(true);
    // Disabling the Canvas component hides the button from the lookup even though its object stays
    // active.
    canvas->getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(uiObjectCentre(runtime, "PlayButton"), std::nullopt);

    GameObject* loose = runtime.createGameObject("PlayButton"); // not in any canvas
    loose->addComponent<RectTransform>();
    // The canvas is still disabled, so neither button of this name qualifies: one is hidden, the
    // other has no canvas.
    EXPECT_EQ(findUIObject(runtime, "PlayButton"), nullptr);
}

} // namespace ui_test
