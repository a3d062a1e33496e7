// The fighter's footwork: keeps the trunk from sliding while it stands and upright through a hop.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "game/fighter/hero_state.h"

#include <vector>

namespace engine {
class Rigidbody2D;
}

namespace MOKADO {

class Hero;

/// Sits on a fighter's root beside its Hero. Outside the balancer (which the fighter switches off for
/// hops, hurts and death) it gives the figure what a boxer's legs do: in `plantedStates`, while the
/// fighter is grounded, a horizontal drag on the trunk (planted feet take a punch's recoil instead of
/// sliding); in `uprightStates` a damped spring toward upright, so that a hop tumbles but lands on its
/// feet; a lift that helps a fallen fighter up; and a spring that keeps the two fighters from passing
/// each other. Continuous forces, every physics step.
class Stance : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<Stance>& t);

    engine::Handle<engine::Rigidbody2D> trunk;
    std::vector<HeroState> plantedStates;
    float plantedDrag = 0.0f; // N per (unit/s) of trunk speed
    std::vector<HeroState> uprightStates;
    float uprightForce = 0.0f;   // N·m per radian
    float uprightDamping = 0.0f; // N·m per radian per second
    /// Linear drag of these bodies in uprightStates (their own drag otherwise): tucked legs fold up
    /// instead of throwing the figure into the air.
    std::vector<engine::Handle<engine::Rigidbody2D>> tuckBodies;
    float tuckDrag = 0.0f;
    /// Getting up: in `riseStates`, on the ground with the trunk tilted more than `riseTilt` degrees,
    /// the trunk is lifted with up to `riseForce` (full from 45 degrees past the tilt), so that the
    /// balancer can turn a fallen fighter back onto its feet.
    std::vector<HeroState> riseStates;
    float riseTilt = 30.0f;
    float riseForce = 0.0f; // N
    /// The fighter keeps to its own side of the other: when its trunk comes closer than `sideGap`
    /// to the other's, or past it, a spring of `sideStiffness` N per unit pushes it back. A fighter
    /// strikes one way only, so one that leapt over the other could never hit it again.
    float sideGap = 0.0f;
    float sideStiffness = 0.0f;
    /// A fighter standing on the other (on its shoulders, on its shins) and the one under it are
    /// pushed apart with this force, each toward its own side: the one on top slides off, or the one
    /// below steps out from under it when the ropes hold the other. Balanced up there, neither
    /// fighter's strikes reach the other and the bout would never end.
    float perchPush = 0.0f; // N
    /// Landing: for `settleSeconds` after a hop or jump ends, in `plantedStates`, the trunk gets a
    /// horizontal drag of `settleDrag`, on the ground or off it. The legs that unfold from the tuck
    /// bounce the figure, and each bounce carried it back toward the other fighter: a hop away
    /// ended closer than it started.
    float settleSeconds = 0.0f;
    float settleDrag = 0.0f; // N per (unit/s) of trunk speed

protected:
    void awake() override;
    void fixedUpdate() override;

private:
    void keepToOwnSide(const Hero& hero, const Hero& other, engine::Rigidbody2D& body);

    engine::Handle<Hero> hero_;
    std::vector<float> ownDrag_; // the drag of each tuck body as the template set it
    bool tucked_ = false;
    float settleLeft_ = 0.0f; // seconds left of the landing's drag
};

} // namespace MOKADO
