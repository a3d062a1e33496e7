#include "engine/serialization/nrbf_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::nrbf::isValidUtf8;

TEST(NrbfUtf8, AcceptsWellFormedTextAtEveryEncodingBoundary) {
    const char* cases[] = {
        "",
        "plain ASCII",
        "\x7F",             // U+007F, last one-byte form
        "\xC2\x80",         // U+0080, first two-byte form
        "\xDF\xBF",         // U+07FF
        "\xE0\xA0\x80",     // U+0800, first three-byte form
        "\xED\x9F\xBF",     // U+D7FF, just below the surrogates
        "\xEE\x80\x80",     // U+E000, just above them
        "\xEF\xBF\xBF",     // U+FFFF
        "\xF0\x90\x80\x80", // U+10000, first four-byte form
        "\xF4\x8F\xBF\xBF", // U+10FFFF, the last code point
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(isValidUtf8(text));
    }
    EXPECT_TRUE(isValidUtf8(std::string("a\0b", 3)));
}

TEST(NrbfUtf8, RejectsMalformedText) {
    const char* cases[] = {
        "\x80",             // continuation byte with no lead
        "a\xBF",            // stray continuation after ASCII
        "\xC0\x80",         // overlong NUL
        "\xC1\xBF",         // overlong U+007F
        "\xE0\x9F\xBF",     // overlong U+07FF
        "\xF0\x8F\xBF\xBF", // overlong U+FFFF
        "\xED\xA0\x80",     // U+D800, a surrogate
        "\xED\xBF\xBF",     // U+DFFF
        "\xF4\x90\x80\x80", // U+110000, past the last code point
        "\xF8\x88\x80\x80\x80",
        "\xFE",
        "\xFF",
        "\xC3",             // lead byte cut off
        "\xE6\x8B",         // three-byte form cut off
        "\xF0\x9F\xA5",     // four-byte form cut off
        "\xC3\x41",         // lead followed by ASCII
        "\xE6\x8B\xC3\x84", // three-byte form interrupted by a new lead
    };
    for (const char* text : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        EXPECT_FALSE(isValidUtf8(text));
    }
}

} // namespace
