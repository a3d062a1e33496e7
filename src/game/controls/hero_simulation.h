// The control surface the fight buttons call: each command goes to the fighter of the current round.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace MOKADO {

class Hero;

/// Answers the messages "moveLeft", "moveRight", "Up", "Down", "Punch", "Kick" and "Knee", which the
/// scene's buttons are bound to. Before the first fighter is bound, or once it is destroyed, every
/// command does nothing. The fighter decides what it admits; the match state is not looked at here.
class HeroSimulation : public engine::Component {
public:
    HeroSimulation();
    static void describe(engine::ComponentTypeBuilder<HeroSimulation>& t);

    void attackedHero(engine::GameObject* stickman);

    /// A hop or jump press gets a crouching fighter up. Set where both fighters are players: a
    /// crouch ends only with a hit, and two crouching players could never finish their bout.
    bool hopEndsCrouch = false;

    void moveLeft();
    void moveRight();
    void Up();
    /// Crouches an IDLE fighter, grounded or not.
    void Down();
    void Punch();
    void Kick();
    void Knee();

    Hero* controlled() const;

private:
    /// The fighter, unless hopEndsCrouch got it up from a crouch instead.
    Hero* mover();

    engine::Handle<Hero> hero;
    engine::Handle<engine::GameObject> stickman;
};

} // namespace MOKADO
