/*
 * Converts a line between UTF-8 and UTF-16 so that it can be revealed one unit at a time. toUtf16
 * walks the bytes with decode and writes one or two units per code point; typedPrefix takes such
 * units back to UTF-8 through appendUtf8, up to a cut. Malformed input does not stop either
 * direction: a broken byte sequence or an unpaired surrogate becomes U+FFFD, while the first half
 * of a pair at the cut is held back. No state is kept between calls.
 */
#include "game/match/typed_line.h"

namespace MOKADO {

namespace {

constexpr char32_t Replacement = 0xFFFD;

/// The code point starting at `s[i]`; moves `i` past it.
char32_t decode(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    // Needs `i < s.size()`, as the lead byte is read unchecked; the loop in toUtf16 guarantees it.
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        // A stray continuation byte or an impossible lead still moves `i` by one, so the caller's
        // loop always ends.
        ++i;
        return Replacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const std::size_t at = i + static_cast<std::size_t>(k);
        if (at >= s.size() || (byte(at) & 0xC0) != 0x80) {
            i = at; // cut short: the lead and the continuations before the break are one character
            return Replacement;
        }
        const unsigned char c = byte(at);
        // Each continuation adds six bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t Least[] = {0, 0x80, 0x800, 0x10000};
    i += static_cast<std::size_t>(extra) + 1;
    // Rejects overlong forms, surrogates and values past the last code point: C0 80 gives 0, below
    // the 0x80 that two bytes must reach. `i` is already past the whole sequence, so it yields a
    // single U+FFFD.
    if (cp < Least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Replacement;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::u16string toUtf16(std::string_view line) {
    std::u16string out;
    // Enough for any line: no sequence yields more units than it has bytes.
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        const char32_t cp = decode(line, i);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // U+1F600 leaves v = 0xF600, which splits into D83D and DE00.
            const char32_t v = cp - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        }
    }
    return out;
}

std::string typedPrefix(const std::u16string& line, std::size_t count) {
    if (count > line.size()) count = line.size();
    std::string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t u = line[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 >= count) break; // half a character so far
            const char16_t low = line[i + 1];
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // A surrogate that reaches this line has no partner and cannot be written as UTF-8.
        appendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? Replacement : static_cast<char32_t>(u));
    }
    return out;
}

} // namespace MOKADO
