/*
 * Pins down text measuring and wrapping as plain function calls with no font, where a letter is
 * half the font size wide, then checks that a Text component feeds the wrapped string into the
 * draw list.
 */
#include "ui_fixture.h"

#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"

namespace ui_test {

TEST(TextLayoutTest, HeadlessMeasureCountsCodePointsAndLines) {
    // Empty text has no width but still takes one line of height.
    EXPECT_EQ(measureText(nullptr, "", 20), (Vector2{0, 20}));
    EXPECT_EQ(measureText(nullptr, "abcd", 20), (Vector2{40, 20}));
    EXPECT_EQ(measureText(nullptr, "h\xC3\xA9llo", 10), (Vector2{25, 10})); // é is two bytes, one letter
    // The width is that of the longest line, 6 letters × 5; the trailing newline opens a third
    // line, so the height is 3 × 10.
    EXPECT_EQ(measureText(nullptr, "ab\nabcdef\n", 10), (Vector2{30, 30}));
}

TEST(TextLayoutTest, WrapBreaksBetweenWordsToFitTheWidth) {
    // Headless, each letter is 5 px at size 10.
    const struct {
        const char* text;
        float width;
        const char* wrapped;
    } cases[] = {
        {"aaa bbb ccc", 100, "aaa bbb ccc"},
        {"aaa bbb ccc", 40, "aaa bbb\nccc"},
        {"aaa bbb ccc", 35, "aaa bbb\nccc"}, // exactly fits
        {"aaa bbb ccc", 34, "aaa\nbbb\nccc"},
        {"unbreakable word", 20, "unbreakable\nword"},
        {"one two\nthree four", 40, "one two\nthree\nfour"},
        {"", 10, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapText(nullptr, c.text, 10, c.width), c.wrapped) << c.text << " in " << c.width;
}

TEST_F(UITest, LongTextWrapsToItsRectangleUnlessTold) {
    GameObject* canvas = makeCanvas();
    auto* label = makeRect("Tip", canvas, {640, 360}, {60, 100})->addComponent<Text>();
    label->fontSize = 10;
    label->setText("punch block dodge");
    const DrawList& list = render.buildFrame();
    // "punch block" is 11 letters × 5 = 55 units and fits in 60; adding " dodge" would make 85.
    EXPECT_EQ(list.texts.at(list.commands.at(0).textIndex), "punch block\ndodge");
    EXPECT_EQ(label->preferredSize(), (Vector2{55, 20}));

    label->wrap = false;
    const DrawList& unwrapped = render.buildFrame();
    EXPECT_EQ(unwrapped.texts.at(unwrapped.commands.at(0).textIndex), "punch block dodge");
}

} // namespace ui_test
