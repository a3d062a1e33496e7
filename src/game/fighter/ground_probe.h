// The fighter's ground test: whether a foot or a thigh is within reach of the ground, in one query.
#pragma once

#include "engine/core/layer_mask.h"
#include "engine/core/vector.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace MOKADO {

class Hero;

/// A fighter feels the ground from four points, each with a circle of its `groundRadius`: the right
/// foot, the left foot, the right thigh and the left thigh (a missing part is left out). Asking
/// Physics2D::overlapCircle at each point in turn walks the tree up to four times; the probe walks it
/// once for all four, with the same answer.
struct GroundProbe {
    struct Points {
        std::array<engine::Vector2, 4> at{};
        std::size_t count = 0;
    };
    static Points points(const Hero& hero);
    /// Whether a collider on a layer of `mask` touches any of the fighter's circles.
    static bool touches(const Hero& hero, engine::LayerMask mask);

    /// Answers kept for the rest of a physics step: the fighter asks about its two ground masks up to
    /// three times a step, and between steps nothing in the world moves.
    struct Memo {
        std::uint64_t step = 0, structure = 0;
        Points points;
        float radius = 0.0f;
        struct Answer {
            engine::LayerMask mask;
            bool touches = false;
        };
        std::array<Answer, 2> answers{};
        std::size_t count = 0;
    };
    /// As touches(hero, mask), asking the world only once a step for each mask, while the world's step,
    /// the scene's structure and the fighter's points stay the same.
    static bool touches(const Hero& hero, engine::LayerMask mask, Memo& memo);
};

} // namespace MOKADO
