// The first-fight hints: one at a time beside its fight button, until the player has used that move.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "game/fighter/hero_state.h"

#include <array>
#include <optional>

namespace engine {
class GameObject;
}

namespace MOKADO {

/// The moves a hint teaches, in the order the hints come.
enum class HintedMove { Hop, Punch, Kick, Knee, Crouch };
inline constexpr std::size_t HintedMoveCount = 5;

/// The move a fighter in `state` is making, if it is one the hints teach.
std::optional<HintedMove> hintedMoveOf(HeroState state);

/// Sits in the fight screen with one object per move (their names hold "Hint"). While the fight runs it shows
/// the first hint whose move the player has not made yet and hides the rest; the fight never waits for them.
/// They are a new player's only: once a first match ends with them on, the settings say so and no later fight
/// shows any.
class FightHints : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<FightHints>& t);

    engine::Handle<engine::GameObject> hopHint;
    engine::Handle<engine::GameObject> punchHint;
    engine::Handle<engine::GameObject> kickHint;
    engine::Handle<engine::GameObject> kneeHint;
    engine::Handle<engine::GameObject> crouchHint;

    /// The hint on screen now, if any.
    std::optional<HintedMove> shown() const { return shown_; }

protected:
    /// Looks at the player's state before the fighters' physics step too: a move may start and end
    /// within the frames' fixed steps.
    void fixedUpdate() override { noteMove(); }
    void lateUpdate() override;

private:
    void noteMove();
    void show(std::optional<HintedMove> move);
    std::array<bool, HintedMoveCount> used_{};
    std::optional<HintedMove> shown_;
    bool teaching_ = false; // a match with the hints on is under way
};

} // namespace MOKADO
