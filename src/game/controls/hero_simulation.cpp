/*
 * Routes the messages registered in the constructor to the Hero last given to attackedHero. The
 * fighter is held by handle and looked up again for each command, so a new round only has to bind
 * a new one. Hops and jumps go through mover, which may spend the press on standing up, while
 * strikes go straight to the fighter.
 */
#include "game/controls/hero_simulation.h"

#include "engine/core/game_object.h"
#include "game/fighter/hero.h"

namespace MOKADO {

HeroSimulation::HeroSimulation() {
    registerMessage("moveLeft", [this](const engine::MessageArg&) { moveLeft(); });
    registerMessage("moveRight", [this](const engine::MessageArg&) { moveRight(); });
    registerMessage("Up", [this](const engine::MessageArg&) { Up(); });
    registerMessage("Down", [this](const engine::MessageArg&) { Down(); });
    registerMessage("Punch", [this](const engine::MessageArg&) { Punch(); });
    registerMessage("Kick", [this](const engine::MessageArg&) { Kick(); });
    registerMessage("Knee", [this](const engine::MessageArg&) { Knee(); });
}

void HeroSimulation::describe(engine::ComponentTypeBuilder<HeroSimulation>& t) {
    t.field("hopEndsCrouch", &HeroSimulation::hopEndsCrouch);
}

// A null object, or one without a Hero, unbinds the current fighter.
void HeroSimulation::attackedHero(engine::GameObject* go) {
    stickman = go;
    hero = go ? go->getComponent<Hero>() : nullptr;
}

Hero* HeroSimulation::controlled() const {
    return hero.get();
}

Hero* HeroSimulation::mover() {
    Hero* h = hero.get();
    // The press is used up by standing: null is returned, so the caller does not hop as well and a
    // second press is needed.
    if (h && hopEndsCrouch && h->heroState == DOWN) {
        h->switchState(IDLE);
        return nullptr;
    }
    return h;
}

void HeroSimulation::moveLeft() {
    if (Hero* h = mover()) h->moveLeft();
}
void HeroSimulation::moveRight() {
    if (Hero* h = mover()) h->moveRight();
}
void HeroSimulation::Up() {
    if (Hero* h = mover()) h->Up();
}
void HeroSimulation::Down() {
    if (Hero* h = hero.get(); h && h->heroState == IDLE) h->switchState(DOWN);
}
void HeroSimulation::Punch() {
    if (Hero* h = hero.get()) h->Punch();
}
void HeroSimulation::Kick() {
    if (Hero* h = hero.get()) h->Kick();
}
void HeroSimulation::Knee() {
    if (Hero* h = hero.get()) h->Knee();
}

} // namespace MOKADO
