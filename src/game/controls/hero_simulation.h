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
    engine::Handle<Hero> hero;
    engine::Handle<engine::GameObject> stickman;
};

} // namespace MOKADO
