/*
 * Feeds keys, d-pad buttons and stick values into the input system, runs frames, and checks what
 * the static Input axis calls return. Reports go in first and a frame makes them readable, so each
 * read follows a frame. The raw axes are checked from a table whose rows are independent, while
 * the smoothed axis is checked as one running sequence in which each step starts from the value
 * the previous step left.
 */
#include "input_fixture.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace input_test {

namespace {

// The input state of one table row. A default-constructed value has nothing held and the stick
// centred, so each helper below sets just the parts its case needs.
struct Held {
    std::vector<KeyCode> keys;
    std::vector<GamepadButton> buttons;
    float stickX = 0.0f;
    float stickY = 0.0f;
};

Held keys(std::vector<KeyCode> k) {
    Held h;
    h.keys = std::move(k);
    return h;
}
Held dpad(GamepadButton b) {
    Held h;
    h.buttons = {b};
    return h;
}
Held stick(float x, float y, std::vector<KeyCode> k = {}) {
    Held h;
    h.keys = std::move(k);
    h.stickX = x;
    h.stickY = y;
    return h;
}

} // namespace

TEST_F(InputTest, RawAxesReadKeysDpadAndStick) {
    const struct {
        const char* what;
        Held held;
        float horizontal, vertical;
    } cases[] = {
        {"nothing", Held{}, 0, 0},
        {"D", keys({KeyCode::D}), 1, 0},
        {"RightArrow", keys({KeyCode::RightArrow}), 1, 0},
        {"A", keys({KeyCode::A}), -1, 0},
        {"A and D cancel", keys({KeyCode::A, KeyCode::D}), 0, 0},
        {"LeftArrow and A", keys({KeyCode::LeftArrow, KeyCode::A}), -1, 0},
        {"W", keys({KeyCode::W}), 0, 1},
        {"DownArrow", keys({KeyCode::DownArrow}), 0, -1},
        {"dpad right", dpad(GamepadButton::DpadRight), 1, 0},
        {"dpad down", dpad(GamepadButton::DpadDown), 0, -1},
        {"stick half right and up", stick(0.5f, 0.5f), 1, 1},
        {"stick in the dead zone", stick(0.1f, -0.15f), 0, 0},
        {"stick left", stick(-0.9f, 0), -1, 0},
        {"keys win over the stick", stick(0.8f, 0, {KeyCode::A}), -1, 0},
    };
    for (const auto& c : cases) {
        InputSystem& in = input;
        // The rows share one input system, so keys and d-pad buttons left by the previous row are
        // released first. The stick needs no reset because both its axes are written for each row.
        in.releaseAllKeys();
        for (GamepadButton b : {GamepadButton::DpadLeft, GamepadButton::DpadRight, GamepadButton::DpadUp,
                                GamepadButton::DpadDown})
            in.gamepadButton(0, b, false);
        for (KeyCode k : c.held.keys)
            in.keyDown(k);
        for (GamepadButton b : c.held.buttons)
            in.gamepadButton(0, b, true);
        in.gamepadAxis(0, 0, c.held.stickX);
        in.gamepadAxis(0, 1, c.held.stickY);
        frame();
        // Exact comparison works because raw values are whole: a stick at 0.5 reads as 1, and one
        // at 0.1 reads as 0.
        EXPECT_EQ(Input::getAxisRaw("Horizontal"), c.horizontal) << c.what;
        EXPECT_EQ(Input::getAxisRaw("Vertical"), c.vertical) << c.what;
    }
}

TEST_F(InputTest, SmoothedAxisMovesAtThreeUnitsPerSecondAndSnapsOnReversal) {
    // Each step holds the keys for `frames` frames of 1/60 s, then reads the axis.
    const struct {
        std::vector<KeyCode> keys;
        int frames;
        float expected;
    } steps[] = {
        {{KeyCode::D}, 1, 0.05f},  // 3/s × 1/60 s
        {{KeyCode::D}, 9, 0.5f},   //
        {{KeyCode::D}, 10, 1.0f},  // reaches the raw value
        {{KeyCode::D}, 5, 1.0f},   // and stays there
        {{}, 5, 0.75f},            // gravity falls back toward 0
        {{KeyCode::D}, 5, 1.0f},   // same direction: no snap
        {{KeyCode::A}, 1, -0.05f}, // reversal: snaps to 0 first
        {{KeyCode::A}, 39, -1.0f}, //
        {{}, 30, 0.0f},            // settles at rest
        {{KeyCode::A, KeyCode::D}, 5, 0.0f},
    };
    int step = 0;
    // Order matters, since the value carries over. After A snaps it to 0, one frame gives -0.05;
    // 39 more would give -2, but it stops at -1.
    for (const auto& s : steps) {
        input.releaseAllKeys();
        for (KeyCode k : s.keys)
            input.keyDown(k);
        frames(s.frames);
        EXPECT_NEAR(Input::getAxis("Horizontal"), s.expected, 1e-4f) << "step " << step;
        ++step;
    }
}

TEST_F(InputTest, SmoothedAxisTakesTheStickAtOnceWithTheDeadZoneRemoved) {
    input.gamepadAxis(0, 0, 0.595f);
    frame();
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.5f, 1e-4f); // (0.595 - 0.19) / (1 - 0.19)
    input.gamepadAxis(0, 0, 1.7f);                          // out of range: clamped
    frame();
    EXPECT_NEAR(Input::getAxis("Horizontal"), 1.0f, 1e-6f);
    // The stick left the axis at 1, so pressing A is a reversal: it restarts from 0 and moves one
    // frame's 0.05.
    input.gamepadAxis(0, 0, 0.0f);
    input.keyDown(KeyCode::A);
    frame();
    EXPECT_NEAR(Input::getAxis("Horizontal"), -0.05f, 1e-4f);
}

// Names are case-sensitive, so "horizontal" reads 0 even with D held. Its smoothed and raw reads
// share one warning, and "Jump" adds the second.
TEST_F(InputTest, UnknownAxisReadsZeroAndWarnsOncePerName) {
    input.keyDown(KeyCode::D);
    frame();
    EXPECT_EQ(Input::getAxis("horizontal"), 0.0f);
    EXPECT_EQ(Input::getAxisRaw("horizontal"), 0.0f);
    EXPECT_EQ(Input::getAxis("Jump"), 0.0f);
    ASSERT_EQ(engineLog.size(), 2u);
    EXPECT_NE(engineLog[0].find("warning: "), std::string::npos);
    EXPECT_NE(engineLog[0].find("\"horizontal\""), std::string::npos);
    EXPECT_NE(engineLog[1].find("\"Jump\""), std::string::npos);
}

} // namespace input_test
