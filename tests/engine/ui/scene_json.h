// Builds UI objects from scene-file JSON written inline in a test, as the loader builds a scene.
#pragma once

#include "engine/assets/object_builder.h"
#include "engine/assets/source_map.h"
#include "engine/core/runtime.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace ui_test {

/// The top-level objects of `objectsJson`, a JSON list of objects; throws engine::LoadError naming
/// "test.json" and the place of a fault.
inline std::vector<engine::GameObject*> buildObjects(engine::Runtime& runtime,
                                                     const std::string& objectsJson) {
    return engine::buildSceneObjects(runtime, nlohmann::json::parse(objectsJson), "/objects",
                                     engine::SourceMap("test.json", ""));
}

} // namespace ui_test
