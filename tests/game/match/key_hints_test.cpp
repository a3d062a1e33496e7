// The keys' names on the boxing game's screens follow what the player last used: a finger hides them,
// a key brings them back.
#include "boxing_scene.h"

#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using match_test::BoxingScene;

bool drawn(BoxingScene& s, const std::string& text) {
    const std::vector<std::string>& texts = s.rt.system<engine::RenderSystem>().buildFrame().texts;
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

void finger(BoxingScene& s, const std::string& on) {
    const std::optional<engine::Vector2> at = engine::uiObjectCentre(s.rt, on);
    ASSERT_TRUE(at) << on;
    auto& input = s.rt.system<engine::InputSystem>();
    input.newFrame();
    input.pointerDown(3, *at);
    input.pointerUp(3, *at);
    s.frames(1);
}

void key(BoxingScene& s, engine::KeyCode k) {
    auto& input = s.rt.system<engine::InputSystem>();
    input.newFrame();
    input.keyDown(k);
    s.rt.frame(match_test::Frame);
    input.newFrame();
    input.keyUp(k);
    s.rt.frame(match_test::Frame);
}

const std::string MenuKeys = "Swipe or drag to choose     Enter: play     S: skin     A: arena";

const std::string MenuFingers = "Swipe or drag to choose";

TEST(KeyHints, AFingerHidesTheKeysNamesAndAKeyBringsThemBack) {
    BoxingScene s;
    EXPECT_TRUE(drawn(s, MenuKeys)) << "a desktop starts with its keyboard";
    EXPECT_FALSE(drawn(s, MenuFingers));
    finger(s, "Title"); // a tap on nothing that answers
    EXPECT_FALSE(drawn(s, MenuKeys));
    EXPECT_TRUE(drawn(s, MenuFingers)) << "a touch screen reads the fingers' line in its place";
    EXPECT_TRUE(drawn(s, "PLAY")) << "only the keys' names go";
    key(s, engine::KeyCode::F1);
    EXPECT_TRUE(drawn(s, MenuKeys));
    EXPECT_FALSE(drawn(s, MenuFingers));

    // A screen a finger opens shows no key from its first frame: the fight's legend and the letters
    // under the pads, while the pads' own labels stay.
    s.fight();
    EXPECT_FALSE(drawn(s, "Z"));
    EXPECT_FALSE(drawn(s, "\u2190/\u2192 hop   \u2191 jump   \u2193 crouch   Z punch   X kick   C knee   V "
                          "weapon   Esc pause"));
    EXPECT_TRUE(drawn(s, "PUNCH"));
    // The pad pressed by its key names its key again; and so does a gamepad.
    key(s, engine::KeyCode::Z);
    EXPECT_TRUE(drawn(s, "Z"));
    finger(s, "Kick");
    EXPECT_FALSE(drawn(s, "Z"));
    auto& input = s.rt.system<engine::InputSystem>();
    input.newFrame();
    input.gamepadButton(0, engine::GamepadButton::South, true);
    s.rt.frame(match_test::Frame);
    EXPECT_TRUE(drawn(s, "Z"));
}

} // namespace
