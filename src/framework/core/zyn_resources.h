// Game code's one call to put a new copy of a named template into the current scene.
#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

class ZYNResources {
public:
    /// A new scene instance of templates/NAME.json (loaded once through engine::Resources and kept as
    /// an asset that never runs). Every call makes another instance. A name without a template throws
    /// the loader's engine::LoadError and creates nothing; with no runtime or asset database the
    /// engine's std::logic_error.
    static engine::GameObject* loadGameObjectByNme(std::string_view name);
};
