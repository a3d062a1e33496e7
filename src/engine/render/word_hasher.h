// A fast 64-bit hash fed word by word, for keys of draw commands (caches of what was drawn before).
#pragma once

#include "engine/core/color.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

/// Multiply-xorshift per word, a 64-bit finaliser at the end. Not for anything outside input can
/// choose to collide: the caches it keys compare what they keep before they reuse it.
class WordHasher {
public:
    void word(std::uint32_t w) {
        h_ = (h_ ^ w) * 0x9E3779B97F4A7C15ull;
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

} // namespace engine
