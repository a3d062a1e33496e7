/*
 * Tells whether a fighter's legs touch anything on the given layers, by testing circles of
 * groundRadius around up to four leg parts. Both forms of touches take their centres from points
 * and ask the physics world; the one with a Memo keeps its answers there, so repeated questions
 * within one physics step need no new query.
 */
#include "game/fighter/ground_probe.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/fighter/hero.h"
#include "game/fighter/part_transform.h"

#include <span>

namespace MOKADO {

GroundProbe::Points GroundProbe::points(const Hero& hero) {
    Points out;
    const engine::Transform* parts[] = {transformOf(hero.rFoot), transformOf(hero.lFoot),
                                        transformOf(hero.rLegTop), transformOf(hero.lLegTopRbd)};
    // Missing parts are skipped and the rest packed from the front, so the first count entries are
    // valid.
    for (const engine::Transform* t : parts)
        if (t) {
            const engine::Vector3 p = t->position();
            out.at[out.count++] = {p.x, p.y};
        }
    return out;
}

bool GroundProbe::touches(const Hero& hero, engine::LayerMask mask) {
    const Points p = points(hero);
    if (p.count == 0) return false;
    engine::PhysicsWorld& world = hero.runtime().system<engine::PhysicsWorld>();
    return world.anyOverlappingCircles(std::span(p.at.data(), p.count), hero.groundRadius, mask);
}

bool GroundProbe::touches(const Hero& hero, engine::LayerMask mask, Memo& memo) {
    const Points p = points(hero);
    if (p.count == 0) return false;
    engine::Runtime& rt = hero.runtime();
    engine::PhysicsWorld& world = rt.system<engine::PhysicsWorld>();
    // All of these must match for kept answers to hold. The points are compared too, since a part
    // can be moved between steps.
    bool same = memo.step == world.stepCount() && memo.structure == rt.structureVersion() &&
                memo.radius == hero.groundRadius && memo.points.count == p.count;
    for (std::size_t i = 0; same && i < p.count; ++i)
        same = memo.points.at[i] == p.at[i];
    if (!same) {
        memo.step = world.stepCount();
        memo.structure = rt.structureVersion();
        memo.points = p;
        memo.radius = hero.groundRadius;
        memo.count = 0;
    }
    // A hit does not reorder the answers, so their age is that of their query, not of their last
    // use.
    for (std::size_t i = 0; i < memo.count; ++i)
        if (memo.answers[i].mask == mask) return memo.answers[i].touches;
    const bool touching =
        world.anyOverlappingCircles(std::span(p.at.data(), p.count), hero.groundRadius, mask);
    // Two masks are asked about; a third pushes out the older answer.
    if (memo.count == memo.answers.size()) {
        // With masks A and B kept and C asked, B moves to slot 0 and C is written to slot 1.
        memo.answers[0] = memo.answers[1];
        memo.count = 1;
    }
    memo.answers[memo.count++] = {mask, touching};
    return touching;
}

} // namespace MOKADO
