/*
 * Walks the scene's objects and prints each one that carries a Hero as a single line of JSON, its
 * keys in the order they are set here.
 */
#include "game/match/fighter_dump.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/fighter/hero.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <ostream>

namespace MOKADO {

namespace {
double rounded(float v) {
    const double r = std::round(static_cast<double>(v) * 1e4) / 1e4;
    // Negative zero becomes plain zero: -0.00003 rounds to -0.0, which equals 0.0 but would print
    // with its sign.
    return r == 0.0 ? 0.0 : r;
}
} // namespace

void dumpFighters(const engine::Runtime& runtime, std::ostream& out) {
    for (const engine::GameObject* go : runtime.sceneObjects()) {
        const Hero* hero = go->getComponent<Hero>();
        if (!hero) continue;
        // The root's transform stands in only when the hero has no body rigidbody.
        const engine::Transform* trunk = hero->bodyRbd ? hero->bodyRbd->transform() : go->transform();
        nlohmann::ordered_json line;
        line["hero"] = go->name();
        line["name"] = hero->name;
        line["hp"] = hero->hp;
        line["state"] = std::string(heroStateName(hero->heroState));
        line["colorIdx"] = hero->heroConfig ? hero->heroConfig->colorIdx : -1;
        line["x"] = rounded(trunk->position().x);
        line["y"] = rounded(trunk->position().y);
        line["rot"] = rounded(trunk->worldAngle());
        out << line.dump() << '\n';
    }
}

} // namespace MOKADO
