// The mark of a component that fights a fighter on its own: the fighter it sits beside is the opponent's.
#pragma once

namespace MOKADO {

/// Derived by the fighting AI (which lives in a folder above this one), so that a Hero knows whether
/// it is the player's fighter without knowing the AI.
class FightingAI {
public:
    virtual ~FightingAI() = default;
};

} // namespace MOKADO
