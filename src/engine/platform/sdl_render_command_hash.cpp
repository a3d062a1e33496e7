/*
 * Boils a draw command down to 64 bits by feeding its fields, and then the text or points it
 * refers to, through one running state. Each word is mixed into what came before, so the order of
 * the calls in drawCommandHash is part of the result. Parts of varying length put their length in
 * first, and optional parts follow a flag or kind already hashed.
 */
#include "engine/platform/sdl_render_command_hash.h"

#include <bit>
#include <cstring>

namespace engine {

namespace {

/// Word by word: multiply-xorshift per word, a 64-bit finaliser at the end.
class Hasher {
public:
    void word(std::uint32_t w) {
        h_ = (h_ ^ w) * 0x9E3779B97F4A7C15ull;
        // The multiply carries differences only towards the high bits; this shift brings them back
        // down, where the next word is xored in.
        h_ ^= h_ >> 29;
    }
    // __builtin_bit_cast, not std::bit_cast: the web build's libc++ lacks the latter.
    void number(float v) { word(__builtin_bit_cast(std::uint32_t, v)); }
    void colour(const Color& c) {
        number(c.r);
        number(c.g);
        number(c.b);
        number(c.a);
    }
    // The size goes in first because the tail is padded with zeros: "ab" and "ab" plus a zero byte
    // would otherwise hash alike. Six bytes give one whole word and a tail of two bytes; eight
    // give two words and a zero tail.
    void bytes(const char* data, std::size_t size) {
        word(static_cast<std::uint32_t>(size));
        std::size_t i = 0;
        for (; i + 4 <= size; i += 4) {
            std::uint32_t w;
            std::memcpy(&w, data + i, 4);
            word(w);
        }
        std::uint32_t tail = 0;
        std::memcpy(&tail, data + i, size - i);
        word(tail);
    }
    std::uint64_t result() const {
        std::uint64_t z = h_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t h_ = 0x6A09E667F3BCC909ull;
};

} // namespace

std::uint64_t drawCommandHash(const DrawCommand& c, const DrawList& list) {
    Hasher h;
    // One byte per enum, which keeps them apart only while each value is below 256.
    h.word(static_cast<std::uint32_t>(c.kind) | static_cast<std::uint32_t>(c.material) << 8 |
           static_cast<std::uint32_t>(c.align) << 16 | static_cast<std::uint32_t>(c.valign) << 24);
    h.word(static_cast<std::uint32_t>(c.blendToEndColor) | static_cast<std::uint32_t>(c.bold) << 1 |
           static_cast<std::uint32_t>(c.clipped) << 2);
    for (float v : {c.transform.a, c.transform.b, c.transform.c, c.transform.d, c.transform.tx,
                    c.transform.ty, c.size.x, c.size.y, c.cornerRadius, c.lineWidth, c.endLineWidth,
                    c.outlineWidth, c.fontSize, c.rectX, c.rectY, c.rectW, c.rectH})
        h.number(v);
    h.colour(c.color);
    h.colour(c.outlineColor);
    h.colour(c.endColor);
    // An unclipped command may hold leftover clip values; they must not make it look changed.
    if (c.clipped) {
        for (float v : {c.clipX, c.clipY, c.clipW, c.clipH})
            h.number(v);
    }
    if (c.kind == ShapeKind::Text) {
        if (c.textIndex < list.texts.size()) {
            const std::string& text = list.texts[c.textIndex];
            h.bytes(text.data(), text.size());
        } else {
            h.word(0xFFFFFFFFu); // no such text
        }
    } else if (c.pointCount > 0) {
        h.word(c.pointCount);
        // Points beyond the pool make the shape draw nothing; hash what is there.
        const std::size_t first = std::min<std::size_t>(c.firstPoint, list.points.size());
        // With 10 points in the pool, a first point of 8 and a count of 4, this hashes points 8
        // and 9.
        const std::size_t last = std::min<std::size_t>(first + c.pointCount, list.points.size());
        h.word(static_cast<std::uint32_t>(last - first));
        for (std::size_t i = first; i < last; ++i) {
            h.number(list.points[i].x);
            h.number(list.points[i].y);
        }
    }
    return h.result();
}

} // namespace engine
