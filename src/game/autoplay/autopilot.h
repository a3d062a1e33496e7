// A stand-in player: drives the player's fighter through the same control surface as the fight buttons.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"

namespace engine {
class Runtime;
}

namespace MOKADO {

class Hero;
class HeroSimulation;

/// Plays like a fair human of a given `skill` (0 to 1): looks at the gap between the two trunks after a
/// reaction time, closes in, picks the strike that suits the range, backs off for a moment after a hit,
/// and now and then presses the wrong button or hesitates. A higher skill reacts sooner and errs less.
/// Every press goes through `controls`, as a finger's would, so the fighter admits or ignores it by
/// its own rules. Its draws come from the runtime's shared generator: a seed replays a run.
class Autopilot : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<Autopilot>& t);
    /// Seats an autopilot of `skill` on the fight controls of the scene's UI, on an object
    /// "Autopilot" of its own. None, and nothing made, when the scene has no UI.
    static Autopilot* attach(engine::Runtime& runtime, float skill);

    float skill = 0.5f;
    engine::Handle<HeroSimulation> controls;

    /// Seconds between seeing the fight and pressing, at this skill (before jitter).
    float reactionTime() const;
    /// The share of decisions that go wrong, at this skill.
    float mistakeRate() const;

protected:
    void update() override;

private:
    void decide(Hero& me, const Hero& other);

    float wait_ = 0.0f;    // until the next look at the fight
    int hitsSeen_ = 0;     // the fighter's hits taken when last looked at
    float backOff_ = 0.0f; // seconds left of keeping away after a hit
    const Hero* lastFighter_ = nullptr;
};

} // namespace MOKADO
