/*
 * Measure and wrap UTF-8 text. wrapText() asks measureText() about each candidate line, so
 * wrapping follows the renderer's widths when there is one and the fixed estimate otherwise.
 */
#include "engine/ui/text_layout.h"

#include "engine/render/renderer.h"

#include <algorithm>

namespace engine {

namespace {

// Counts the bytes that start a code point, so "é" in two bytes counts once.
std::size_t codePoints(std::string_view utf8) {
    // Continuation bytes (10xxxxxx) belong to the code point before them.
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

Vector2 measureText(const Renderer* renderer, std::string_view utf8, float fontSize) {
    if (renderer) return renderer->measureText(utf8, fontSize);
    std::size_t widest = 0, lines = 1;
    for (std::size_t start = 0;;) {
        const std::size_t end = utf8.find('\n', start);
        widest = std::max(widest,
                          codePoints(utf8.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) break;
        // A trailing line break counts as one more, empty line.
        ++lines;
        start = end + 1;
    }
    // "ab\ncde" at size 10 gives 3 × 0.5 × 10 = 15 wide and 2 × 10 = 20 high.
    return {static_cast<float>(widest) * EstimatedCharacterWidth * fontSize,
            static_cast<float>(lines) * fontSize};
}

std::string wrapText(const Renderer* renderer, std::string_view utf8, float fontSize, float maxWidth) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t start = 0;;) {
        const std::size_t end = utf8.find('\n', start);
        const std::string_view paragraph =
            utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::string line;
        // The bound includes size() so that an empty paragraph still takes one pass, with an empty
        // word.
        for (std::size_t w = 0; w <= paragraph.size();) {
            std::size_t space = paragraph.find(' ', w);
            if (space == std::string_view::npos) space = paragraph.size();
            const std::string_view word = paragraph.substr(w, space - w);
            std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            // A first word is taken without measuring, which keeps an overlong word whole. By the
            // estimate at size 10 and width 25, "aa bb cc" becomes "aa bb" (exactly 25, so it
            // fits) and "cc".
            if (!line.empty() && measureText(renderer, candidate, fontSize).x > maxWidth) {
                out += line;
                out += '\n';
                line = std::string(word);
            } else {
                line = std::move(candidate);
            }
            w = space + 1;
        }
        out += line;
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

} // namespace engine
