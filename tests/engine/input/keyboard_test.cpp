/*
 * Reports keys, gamepad buttons and lost focus to the input system, runs frames, and checks what
 * can be read afterwards. Reports collect between frames and the next frame makes them readable.
 * Down and up flags last for that one frame, while the held state stays until a release is
 * reported.
 */
#include "input_fixture.h"

namespace input_test {

// The key is up again by the time the frame runs, so getKey() is false, but both edges are kept. A
// tap shorter than a frame is therefore not lost.
TEST_F(InputTest, KeyPressedAndReleasedBetweenFramesReadsAsDownAndUpForOneFrame) {
    input.keyDown(KeyCode::Space);
    input.keyUp(KeyCode::Space);
    frame();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::getKey(KeyCode::Space));

    frame(); // nothing reported: the one-frame flags are gone
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::getKeyUp(KeyCode::Space));
}

TEST_F(InputTest, HeldKeyIsDownOnceAndRepeatsAreIgnored) {
    input.newFrame();
    input.keyDown(KeyCode::W);
    frame();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::getKey(KeyCode::W));
    EXPECT_TRUE(Input::anyKeyDown());

    input.newFrame();
    input.keyDown(KeyCode::W); // key repeat from the platform
    frame();
    EXPECT_FALSE(Input::getKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::getKey(KeyCode::W));

    // No reports arrive in these frames: a held key stays held without repeats from the platform.
    frames(3);
    EXPECT_TRUE(Input::getKey(KeyCode::W));
    EXPECT_FALSE(Input::getKeyUp(KeyCode::W));

    input.newFrame();
    input.keyUp(KeyCode::W);
    frame();
    EXPECT_TRUE(Input::getKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::getKey(KeyCode::W));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, ReportsAfterAFrameStartTheNextFrameWithoutNewFrame) {
    input.keyDown(KeyCode::A);
    frame();
    input.keyDown(KeyCode::D); // no newFrame: A's down must not be seen a second time
    frame();
    EXPECT_FALSE(Input::getKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::getKeyDown(KeyCode::D));
    EXPECT_TRUE(Input::getKey(KeyCode::A));
}

// A forced release still raises getKeyUp(), so code waiting for the key to come up gets its
// signal. keyReleaseCanceled() is what tells it from a real release.
TEST_F(InputTest, ReleaseAllKeysEndsEveryHeldKeyAsCanceled) {
    input.keyDown(KeyCode::LeftShift);
    input.keyDown(KeyCode::Z);
    frame();
    input.releaseAllKeys();
    frame();
    for (KeyCode k : {KeyCode::LeftShift, KeyCode::Z}) {
        EXPECT_FALSE(input.getKey(k));
        EXPECT_TRUE(input.getKeyUp(k));
        EXPECT_TRUE(input.keyReleaseCanceled(k));
    }
    input.keyDown(KeyCode::Q);
    input.keyUp(KeyCode::Q);
    frame();
    EXPECT_FALSE(input.keyReleaseCanceled(KeyCode::Q)); // released by the player
}

TEST_F(InputTest, KeysOutsideTheEnumAreNeverPressed) {
    // Neither a number beyond the enum nor None counts as a key, so reporting them leaves even
    // anyKey() false.
    const auto bogus = static_cast<KeyCode>(5000);
    input.keyDown(bogus);
    input.keyDown(KeyCode::None);
    frame();
    EXPECT_FALSE(input.getKey(bogus));
    EXPECT_FALSE(input.getKeyDown(KeyCode::None));
    EXPECT_FALSE(input.anyKey());
}

// The pad index defaults to 0, which is why a press on pad 1 does not show in the one-argument
// call. AnyGamepad covers all pads, and an index with no pad reads false.
TEST_F(InputTest, GamepadButtonsArePerPadAndAnyPadSeesThemAll) {
    input.gamepadButton(1, GamepadButton::South, true);
    input.gamepadButton(7, GamepadButton::South, true); // no such pad
    frame();
    EXPECT_FALSE(Input::getButton(GamepadButton::South)); // pad 0
    EXPECT_TRUE(Input::getButton(GamepadButton::South, 1));
    EXPECT_TRUE(Input::getButtonDown(GamepadButton::South, 1));
    EXPECT_TRUE(input.getButton(GamepadButton::South, InputSystem::AnyGamepad));
    EXPECT_FALSE(input.getButton(GamepadButton::South, 7));

    input.gamepadButton(1, GamepadButton::South, false);
    frame();
    EXPECT_TRUE(Input::getButtonUp(GamepadButton::South, 1));
    EXPECT_FALSE(Input::getButton(GamepadButton::South, 1));
}

} // namespace input_test

namespace input_test {

TEST_F(InputTest, LostFocusReadsForTheFrameItWasReportedIn) {
    // A frame without a report comes first, to show that the flag is not set from the start.
    frame();
    EXPECT_FALSE(input.focusLostThisFrame());
    input.loseFocus(); // between frames, as the platform reports it
    frame();
    EXPECT_TRUE(input.focusLostThisFrame());
    frame(); // nothing reported since
    EXPECT_FALSE(input.focusLostThisFrame());
}

} // namespace input_test
