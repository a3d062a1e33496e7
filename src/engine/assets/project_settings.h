// The project file: names of the object layers, the scenes of the build, and sections other systems read.
#pragma once

#include "engine/core/layer_mask.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

struct ProjectSettings {
    /// The whole file, for the sections that belong to other parts of the engine ("physics", ...).
    nlohmann::json document = nlohmann::json::object();
    /// `layers` of the runtime the project was read for, with the file's names applied.
    LayerTable layers;
    /// The build list: loadScene(index) loads scenes[index].
    std::vector<std::string> scenes;
};

/// Checks and reads `document` (the content of project file `file`). Layer names are laid onto
/// `layers`; a name given to two layers is refused, as lookups by name would find only one of them.
ProjectSettings readProjectSettings(nlohmann::json document, const std::string& file,
                                    const LayerTable& layers);

} // namespace engine
