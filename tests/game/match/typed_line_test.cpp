// Lines typed a UTF-16 unit at a time: what shows after each step, and malformed bytes.
#include "game/match/typed_line.h"

#include <gtest/gtest.h>

namespace {

using MOKADO::toUtf16;
using MOKADO::typedPrefix;

TEST(TypedLine, ACharacterBeyondTheBasicPlaneTakesTwoStepsAndShowsWhole) {
    const std::u16string line = toUtf16("a\xF0\x9F\x98\x80"
                                        "b\xC3\xA9"); // a, an emoji, b, e-acute
    ASSERT_EQ(line.size(), 5u);
    const char* shown[] = {"",
                           "a",
                           "a",
                           "a\xF0\x9F\x98\x80",
                           "a\xF0\x9F\x98\x80"
                           "b",
                           "a\xF0\x9F\x98\x80"
                           "b\xC3\xA9"};
    for (std::size_t n = 0; n <= line.size(); ++n)
        EXPECT_EQ(typedPrefix(line, n), shown[n]) << n << " units";
    EXPECT_EQ(typedPrefix(line, 99), shown[5]);
}

TEST(TypedLine, MalformedBytesTypeAsReplacementCharacters) {
    const struct {
        const char* bytes;
        std::size_t units;
    } cases[] = {
        {"\xFF"
         "x",
         2},                 // not a lead byte
        {"\xC3", 1},         // cut short
        {"\xF0\x9F\x98", 1}, // cut short after two continuations
        {"\xE2\x82"
         "x",
         2},                 // cut short before a plain character
        {"\xC0\xAF", 1},     // an overlong slash
        {"\xED\xA0\x80", 1}, // a surrogate written out in UTF-8
    };
    for (const auto& c : cases) {
        const std::u16string line = toUtf16(c.bytes);
        EXPECT_EQ(line.size(), c.units) << c.bytes;
        EXPECT_EQ(line[0], u'\uFFFD');
        EXPECT_EQ(typedPrefix(line, 1), "\xEF\xBF\xBD");
    }
}

} // namespace
