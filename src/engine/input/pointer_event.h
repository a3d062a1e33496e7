// What the input layer records of mice and fingers: raw pointer events and the per-frame touch view.
#pragma once

#include "engine/core/vector.h"

namespace engine {

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

/// One thing a pointer did, in screen pixels of the game viewport (origin top-left, y down).
struct PointerEvent {
    enum class Type { Down, Move, Up, Cancel } type = Type::Move;
    int pointerId = 0;
    Vector2 position{};

    bool operator==(const PointerEvent&) const = default;
};

/// A finger as game code sees it during one frame.
struct Touch {
    int fingerId = 0;
    Vector2 position{};
    /// Movement since the previous frame, in pixels.
    Vector2 deltaPosition{};
    PointerPhase phase = PointerPhase::Canceled;
};

} // namespace engine
