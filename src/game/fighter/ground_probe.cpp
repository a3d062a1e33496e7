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
    return world.layersOverlappingCircles(std::span(p.at.data(), p.count), hero.groundRadius, mask).value !=
           0;
}

} // namespace MOKADO
