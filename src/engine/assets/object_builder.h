// Creating the game objects that a scene file or a template describes, all or nothing.
#pragma once

#include "engine/assets/source_map.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Runtime;

/// Builds the scene objects listed by `objects` (found at `pointer` in the document `sources` describes).
/// Everything is made inside one batch, so every reference is set before any awake runs; references
/// start with the name of one of these top-level objects ("Ragdoll/body"). On any fault, whatever was
/// made is destroyed at once and a LoadError naming the file and place is thrown.
std::vector<GameObject*> buildSceneObjects(Runtime& runtime, const nlohmann::json& objects,
                                           const std::string& pointer, const SourceMap& sources);

/// Builds a template's root object and its children as assets (they never run and are only copied).
/// References are paths from the root: "" is the root itself, "body/lHangTop" a descendant. `sources` is
/// keyed by pointers relative to `object`.
GameObject* buildTemplateObject(Runtime& runtime, const nlohmann::json& object, const SourceMap& sources);

} // namespace engine
