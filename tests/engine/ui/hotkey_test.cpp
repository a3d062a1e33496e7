/*
 * Checks that a ButtonHotkey turns a key, a gamepad button or a stick into a press of the widget
 * it sits on. Such a press takes the same path as a finger: it has a pointer id of its own, can be
 * blocked by what lies on top, and ends in down, up and click events. The tests feed raw input,
 * run a frame to dispatch it, then look at isPressed(), the recorded clicks and the event log.
 */
#include "ui_fixture.h"

#include "engine/ui/button_hotkey.h"

namespace ui_test {

// Punch answers to Space and logs its pointer events, while Block starts without a hotkey, so a
// test can bind it as it needs.
class HotkeyTest : public UITest {
protected:
    GameObject* canvas = makeCanvas();
    Button* punch = makeButton("PunchButton", canvas, {200, 200});
    Button* block = makeButton("BlockButton", canvas, {1080, 200});
    std::vector<std::string> clicks;
    std::vector<std::string> events;

    HotkeyTest() {
        recordClicks(punch, clicks);
        recordClicks(block, clicks);
        punch->gameObject()->addComponent<EventLog>()->log = &events;
        hotkey(punch, KeyCode::Space);
    }

    // Takes any component, since only its object matters, and returns the hotkey so that a caller
    // can add a gamepad button or tie it to one pad.
    ButtonHotkey* hotkey(Component* widget, KeyCode key) {
        auto* h = widget->gameObject()->addComponent<ButtonHotkey>();
        h->key = key;
        return h;
    }
};

TEST_F(HotkeyTest, TapOfTheKeyPressesTheButtonThroughThePointerPath) {
    // The key goes down and up before a single frame runs; a tap that short must still give the
    // whole press.
    input.keyDown(KeyCode::Space);
    input.keyUp(KeyCode::Space);
    frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"PunchButton"});
    const std::string id = std::to_string(UISystem::HotkeyPointerIdBase);
    EXPECT_EQ(events, (std::vector<std::string>{"PunchButton:down#" + id, "PunchButton:up#" + id,
                                                "PunchButton:click#" + id}));
    // The hotkey moves the selection as a tap would.
    EXPECT_EQ(selected(), punch->gameObject());
}

TEST_F(HotkeyTest, HoldingTheKeyHoldsThePress) {
    input.keyDown(KeyCode::Space);
    frame();
    // No new input arrives in these frames, so the press must last by itself, neither repeating
    // nor ending.
    runFrames(3);
    EXPECT_TRUE(punch->isPressed());
    EXPECT_TRUE(clicks.empty());
    input.keyUp(KeyCode::Space);
    frame();
    EXPECT_FALSE(punch->isPressed());
    EXPECT_EQ(clicks, std::vector<std::string>{"PunchButton"});
}

TEST_F(HotkeyTest, HotkeysAndFingersPressTogetherWithTheirOwnPointers) {
    hotkey(block, KeyCode::B)->gamepadButton = GamepadButton::South;
    input.keyDown(KeyCode::Space);
    input.gamepadButton(2, GamepadButton::South, true);
    // Block is now held by two pointers, the hotkey's and finger 0, and Punch by a third.
    input.pointerDown(0, centreOf(block));
    frame();
    EXPECT_TRUE(punch->isPressed());
    EXPECT_TRUE(block->isPressed());
    input.gamepadButton(2, GamepadButton::South, false);
    frame();
    // Each pointer clicks on its own release. The pad's release clicks Block once, but the button
    // stays pressed until the finger has left it too.
    EXPECT_EQ(clicks, std::vector<std::string>{"BlockButton"});
    EXPECT_TRUE(block->isPressed()) << "the finger still holds it";
    input.pointerUp(0, centreOf(block));
    input.keyUp(KeyCode::Space);
    frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"BlockButton", "BlockButton", "PunchButton"}));
}

TEST_F(HotkeyTest, FocusLossOrADisabledHotkeyCancelsWithoutAClick) {
    input.keyDown(KeyCode::Space);
    frame();
    // Unlike keyUp(), this drops the key without a proper release, so the press is cancelled and
    // no click follows.
    input.releaseAllKeys();
    frame();
    EXPECT_FALSE(punch->isPressed());
    EXPECT_TRUE(clicks.empty());

    input.keyDown(KeyCode::Space);
    frame();
    // The key is still down here. Disabling the hotkey ends the press, and the keyUp() further on
    // finds nothing left to click.
    punch->getComponent<ButtonHotkey>()->setEnabled(false);
    frame();
    EXPECT_FALSE(punch->isPressed());
    input.keyUp(KeyCode::Space);
    frame();
    EXPECT_TRUE(clicks.empty());
    // A cancelled press still sends the up event, so a listener isn't left thinking it is held.
    // The log records clicks too, so an up at its end means no click came after it.
    EXPECT_EQ(events.back(), "PunchButton:up#" + std::to_string(UISystem::HotkeyPointerIdBase));
}

TEST_F(HotkeyTest, WhatCoversTheButtonTakesTheHotkeyLikeAFinger) {
    // Made after the buttons, so this sibling lies over them and its Image takes the press. The
    // empty event log shows that Punch doesn't even get the down.
    makeImage("Popup", canvas, {640, 360}, {1280, 720}); // covers everything
    input.keyDown(KeyCode::Space);
    input.keyUp(KeyCode::Space);
    frame();
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(HotkeyTest, PadAreasWithoutAButtonGetDownAndUp) {
    // Has no Button; its Image makes it a target for the press, and the EventLog receives what
    // arrives.
    GameObject* pad = makeImage("LeftPad", canvas, {640, 600}, {300, 100});
    pad->addComponent<EventLog>()->log = &events;
    pad->addComponent<ButtonHotkey>()->key = KeyCode::LeftArrow;
    input.keyDown(KeyCode::LeftArrow);
    frame();
    input.keyUp(KeyCode::LeftArrow);
    frame();
    const std::string id = std::to_string(UISystem::HotkeyPointerIdBase - 1); // the second hotkey's pointer
    // The click event is sent as well, for it goes to the pressed object's listeners whether or
    // not one of them is a Button.
    EXPECT_EQ(events,
              (std::vector<std::string>{"LeftPad:down#" + id, "LeftPad:up#" + id, "LeftPad:click#" + id}));
}

} // namespace ui_test

namespace ui_test {

TEST_F(HotkeyTest, APadHotkeyHearsItsOwnPadAndItsLeftStickOnly) {
    // Without a key, only the gamepad can press Block in this test.
    ButtonHotkey* pad = hotkey(block, KeyCode::None);
    pad->gamepadButton = GamepadButton::DpadLeft;
    pad->gamepad = 1;
    struct Step {
        int padIndex;
        bool button;  // the D-pad button, else the stick
        float value;  // the stick's x
        bool pressed; // the block button is held afterwards
    };
    // The stick counts as the D-pad button for its direction, so -0.9 on x presses DpadLeft while
    // 0.9 and the slight -0.3 don't. The same input on pad 0 must do nothing, as the hotkey is
    // tied to pad 1.
    const Step steps[] = {
        {0, true, 0.0f, false},   // the first pad's D-pad is another player's
        {1, true, 0.0f, true},    // its own pad's
        {1, false, -0.3f, false}, // a stick barely pushed is no press
        {1, false, -0.9f, true},  // pushed past halfway the D-pad's way
        {1, false, 0.9f, false},  // the other way
        {0, false, -0.9f, false}, // the other pad's stick
    };
    for (const Step& s : steps) {
        if (s.button) {
            input.gamepadButton(s.padIndex, GamepadButton::DpadLeft, true);
            frame();
            EXPECT_EQ(block->isPressed(), s.pressed) << "button of pad " << s.padIndex;
            input.newFrame();
            input.gamepadButton(s.padIndex, GamepadButton::DpadLeft, false);
        } else {
            input.gamepadAxis(s.padIndex, 0, s.value);
            frame();
            EXPECT_EQ(block->isPressed(), s.pressed) << "stick of pad " << s.padIndex << " at " << s.value;
            input.newFrame();
            input.gamepadAxis(s.padIndex, 0, 0.0f);
        }
        frame();
        input.newFrame();
        // Every step has to end released, or the next one would start with a press it didn't make.
        EXPECT_FALSE(block->isPressed());
    }
    // Two steps press the button, one by the D-pad and one by the stick. Letting the stick return
    // to 0 is therefore a real release that clicks, not a cancel.
    EXPECT_EQ(clicks, (std::vector<std::string>{"BlockButton", "BlockButton"}));
}

} // namespace ui_test
