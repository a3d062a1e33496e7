#include "ui_fixture.h"

namespace ui_test {

class ButtonTest : public UITest {
protected:
    GameObject* canvas = makeCanvas();
    Button* play = makeButton("PlayButton", canvas, {400, 360});
    Button* quit = makeButton("QuitButton", canvas, {880, 360});
    std::vector<std::string> clicks;

    ButtonTest() {
        recordClicks(play, clicks);
        recordClicks(quit, clicks);
    }
};

TEST_F(ButtonTest, TapClicksOnceAndTheClickReadsThePressedButtonAsSelected) {
    GameObject* selectedDuringClick = nullptr;
    play->onClick.addListener(
        [&] { selectedDuringClick = EventSystem::current()->currentSelectedGameObject(); });
    tap(centreOf(play));
    EXPECT_EQ(clicks, std::vector<std::string>{"PlayButton"});
    EXPECT_EQ(selectedDuringClick, play->gameObject());

    tap(centreOf(quit));
    EXPECT_EQ(selected(), quit->gameObject());
    tap(screen({640, 100})); // nothing there
    EXPECT_EQ(selected(), nullptr);
    EXPECT_EQ(clicks, (std::vector<std::string>{"PlayButton", "QuitButton"}));
}

TEST_F(ButtonTest, ClickNeedsTheReleaseOverTheSameButton) {
    down(centreOf(play));
    EXPECT_EQ(selected(), play->gameObject()); // selected at the press
    moveTo(centreOf(quit));
    up(centreOf(quit));
    down(centreOf(quit));
    up(screen({640, 100}));
    EXPECT_TRUE(clicks.empty());

    // Leaving and coming back before the release still clicks.
    down(centreOf(play));
    moveTo(screen({640, 100}));
    up(centreOf(play));
    EXPECT_EQ(clicks, std::vector<std::string>{"PlayButton"});
}

TEST_F(ButtonTest, DisabledButtonIgnoresPressesAndKeepsTheSelection) {
    tap(centreOf(play));
    quit->interactable = false;
    down(centreOf(quit));
    EXPECT_FALSE(quit->isPressed());
    up(centreOf(quit));
    EXPECT_EQ(clicks, std::vector<std::string>{"PlayButton"});
    EXPECT_EQ(selected(), play->gameObject());

    quit->press(); // code presses respect interactable too
    EXPECT_EQ(clicks.size(), 1u);
    quit->interactable = true;
    quit->press();
    EXPECT_EQ(clicks.back(), "QuitButton");
}

TEST_F(ButtonTest, StateTintsTheTargetGraphic) {
    Image* image = play->getComponent<Image>();
    image->color = {0.5f, 1.0f, 1.0f, 1.0f};
    play->pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    play->disabledColor = {1.0f, 1.0f, 1.0f, 0.25f};
    EXPECT_EQ(drawnBy(play->gameObject()).at(0).color, image->color);

    down(centreOf(play));
    EXPECT_EQ(drawnBy(play->gameObject()).at(0).color, (Color{0.25f, 0.5f, 0.5f, 1.0f}));
    up(centreOf(play));
    EXPECT_EQ(drawnBy(play->gameObject()).at(0).color, image->color);

    play->interactable = false;
    EXPECT_EQ(drawnBy(play->gameObject()).at(0).color, (Color{0.5f, 1.0f, 1.0f, 0.25f}));
    play->setEnabled(false); // a disabled widget no longer tints
    EXPECT_EQ(drawnBy(play->gameObject()).at(0).color, image->color);
}

TEST_F(ButtonTest, TwoFingersPressTwoButtonsEachOnItsOwn) {
    input.pointerDown(0, centreOf(play));
    input.pointerDown(1, centreOf(quit));
    frame();
    EXPECT_TRUE(play->isPressed());
    EXPECT_TRUE(quit->isPressed());

    up(centreOf(quit), 1);
    EXPECT_EQ(clicks, std::vector<std::string>{"QuitButton"});
    EXPECT_TRUE(play->isPressed());
    EXPECT_FALSE(quit->isPressed());

    input.pointerDown(1, centreOf(quit)); // finger 1 again, while finger 0 still holds Play
    input.pointerUp(0, centreOf(play));
    frame();
    up(screen({640, 100}), 1); // slides off before lifting
    EXPECT_EQ(clicks, (std::vector<std::string>{"QuitButton", "PlayButton"}));
}

TEST_F(ButtonTest, DestroyingThePanelInsideTheClickDoesNotDisturbTheDispatch) {
    GameObject* panel = makeRect("Panel", canvas, {640, 360}, {1280, 720});
    Button* inner = makeButton("Inner", panel, {640, 600});
    Button* other = makeButton("Other", panel, {640, 200});
    recordClicks(other, clicks);
    inner->onClick.addListener([&] { runtime.destroyImmediate(panel); });
    inner->onClick.addListener([&] { clicks.push_back("second listener"); }); // its owner is gone by now

    input.pointerDown(1, centreOf(other)); // another finger holds a button of the same panel
    frame();
    tap(centreOf(inner));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(selected(), nullptr); // the selected button went with its panel
    up(screen({640, 200}), 1);
    EXPECT_TRUE(clicks.empty());

    tap(centreOf(play)); // the event system carries on
    EXPECT_EQ(clicks, std::vector<std::string>{"PlayButton"});
}

TEST_F(ButtonTest, DestroyAtTheEndOfTheFrameStopsLaterEventsAtOnce) {
    std::vector<std::string> log;
    auto* pad = play->gameObject()->addComponent<EventLog>();
    pad->log = &log;
    play->onClick.addListener([&] { runtime.destroy(play->gameObject()); });
    tap(centreOf(play));
    // Pointer down, up and click in component order; the click listener destroys the object, and the
    // log, a later component of it, gets no click.
    EXPECT_EQ(log, (std::vector<std::string>{"PlayButton:down#0", "PlayButton:up#0"}));
    EXPECT_EQ(clicks, std::vector<std::string>{"PlayButton"});
    frame();
    EXPECT_EQ(runtime.find("PlayButton"), nullptr);
}

} // namespace ui_test
