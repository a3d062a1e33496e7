// What the fighting AI asks of whoever runs the fight, beside what every fighter asks of the ring.
#pragma once

#include "game/opponent/difficulty.h"

#include <optional>
#include <string>

namespace MOKADO {

/// Implemented by the ring's host (see RingHost) when it chooses opponents from the catalogue.
class AIHost {
public:
    virtual ~AIHost() = default;
    /// The catalogue id of the opponent the player chose; none when nobody chose.
    virtual std::optional<std::string> chosenOpponent() const = 0;
    /// The level this run plays at.
    virtual Difficulty difficulty() const = 0;
};

} // namespace MOKADO
