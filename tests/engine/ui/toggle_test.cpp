/*
 * Taps and sets a toggle that starts on, with a checkmark as its graphic, and compares its state,
 * the checkmark's visibility and the recorded change events. A tap goes through the input system
 * and one frame, while the setters act at once.
 */
#include "ui_fixture.h"

#include "engine/ui/toggle.h"

namespace ui_test {

class ToggleTest : public UITest {
protected:
    GameObject* canvas = makeCanvas();
    // The checkmark is created as a child of this object, so the declaration order of these
    // members matters.
    Toggle* music = makeImage("MusicToggle", canvas, {640, 360}, {120, 60})->addComponent<Toggle>();
    GameObject* check = makeImage("Checkmark", music->gameObject(), {60, 30}, {40, 40});
    std::vector<bool> changes;

    ToggleTest() {
        music->graphic = check;
        // Starts on without an event, so the first tap switches it off and `changes` begins empty.
        music->setIsOnWithoutNotify(true);
        music->onValueChanged.addListener([this](bool on) { changes.push_back(on); });
    }
};

TEST_F(ToggleTest, ClickFlipsTheStateShowsTheGraphicAndNotifies) {
    tap(centreOf(music));
    EXPECT_FALSE(music->isOn());
    EXPECT_FALSE(check->activeSelf());
    tap(centreOf(music)); // the hidden checkmark no longer catches the press; the toggle does
    EXPECT_TRUE(music->isOn());
    EXPECT_TRUE(check->activeSelf());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(selected(), music->gameObject());
}

TEST_F(ToggleTest, SettingWithoutNotifyChangesTheStateQuietly) {
    music->setIsOnWithoutNotify(false);
    EXPECT_FALSE(music->isOn());
    EXPECT_FALSE(check->activeSelf());
    // The quiet setter has already stored false, so this call finds nothing to change.
    music->setIsOn(false); // no change, no event
    EXPECT_TRUE(changes.empty());
    music->setIsOn(true);
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_TRUE(check->activeSelf());
}

TEST_F(ToggleTest, NotInteractableIgnoresClicks) {
    music->interactable = false;
    tap(centreOf(music));
    EXPECT_TRUE(music->isOn());
    EXPECT_TRUE(changes.empty());
}

} // namespace ui_test
