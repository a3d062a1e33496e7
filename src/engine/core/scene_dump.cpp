/*
 * Writes each live scene object as one JSON line; the ordered JSON type keeps the keys in
 * insertion order, so dumps compare well as text.
 */
#include "engine/core/scene_dump.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <ostream>

namespace engine {

namespace {
double rounded(float v) {
    // Scales, rounds and scales back: 1.23456 becomes 12345.6, then 12346, then 1.2346.
    const double r = std::round(static_cast<double>(v) * 1e4) / 1e4;
    return r == 0.0 ? 0.0 : r; // no "-0.0"
}
} // namespace

void dumpScene(const Runtime& runtime, std::ostream& out) {
    for (const GameObject* go : runtime.sceneObjects()) {
        const Transform* t = go->transform();
        nlohmann::ordered_json line;
        line["path"] = go->path();
        line["active"] = go->activeInHierarchy();
        line["x"] = rounded(t->position().x);
        line["y"] = rounded(t->position().y);
        line["rot"] = rounded(t->worldAngle());
        out << line.dump() << '\n';
    }
}

} // namespace engine
