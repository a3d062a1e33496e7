/*
 * Checks the conversion between names and values for keys and gamepad buttons, in both directions
 * and for names or values that do not exist.
 */
#include "engine/input/gamepad_button.h"
#include "engine/input/key_code.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::KeyCode;

// Lookup ignores case but must match the whole name: "Spacebar" does not pass for "Space", nor
// "AA" for "A".
TEST(KeyCodeTest, NamesReadAsTheEnumeratorsAndUnknownNamesAreNone) {
    const struct {
        const char* name;
        KeyCode key;
    } cases[] = {
        {"Space", KeyCode::Space},
        {"A", KeyCode::A},
        {"LeftArrow", KeyCode::LeftArrow},
        {"F11", KeyCode::F11},
        {"F1", KeyCode::F1},
        {"Alpha0", KeyCode::Alpha0},
        {"RightControl", KeyCode::RightControl},
        {"space", KeyCode::Space},
        {"leftarrow", KeyCode::LeftArrow},
        {"None", KeyCode::None},
        {"", KeyCode::None},
        {"F13", KeyCode::None},
        {"Spacebar", KeyCode::None},
        {"AA", KeyCode::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::keyCodeFromName(c.name), c.key) << '"' << c.name << '"';
}

TEST(KeyCodeTest, EveryKeyNameReadsBackAsItsKey) {
    // Walks the enum by number, so it relies on the values running from 0 without gaps. A key
    // whose name is missing or shared reads back as another key and fails here.
    for (std::size_t i = 0; i < engine::KeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(engine::keyCodeFromName(engine::keyCodeName(key)), key) << engine::keyCodeName(key);
    }
    EXPECT_EQ(engine::keyCodeName(KeyCode::F12), "F12");
    EXPECT_EQ(engine::keyCodeName(static_cast<KeyCode>(999)), "None");
}

TEST(KeyCodeTest, GamepadButtonNames) {
    EXPECT_EQ(engine::gamepadButtonFromName("South"), engine::GamepadButton::South);
    EXPECT_EQ(engine::gamepadButtonFromName("dpadleft"), engine::GamepadButton::DpadLeft);
    // An unknown button name gives no value at all, unlike an unknown key name, which gives
    // KeyCode::None.
    EXPECT_EQ(engine::gamepadButtonFromName("Triangle"), std::nullopt);
    EXPECT_EQ(engine::gamepadButtonName(engine::GamepadButton::RightShoulder), "RightShoulder");
}

} // namespace
