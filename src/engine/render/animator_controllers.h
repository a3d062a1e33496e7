// The runtime's animator controllers: files under animators/ read once and shared by every animator.
#pragma once

#include "engine/core/engine_system.h"
#include "engine/core/field_traits.h"
#include "engine/render/animator_controller.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Runtime;

/// The runtime's system (`runtime.system<AnimatorControllers>()`). Files are `animators/NAME.json` under the
/// AssetDatabase's root ("assets" when the runtime has no database).
class AnimatorControllers : public EngineSystem {
public:
    explicit AnimatorControllers(Runtime& runtime) : runtime_(runtime) {}

    /// The controller of animators/NAME.json, read and checked on first use; a fault is a LoadError.
    std::shared_ptr<const AnimatorController> load(std::string_view name);
    /// Registers a controller made in code under `name`, ahead of any file of that name.
    void add(std::string name, AnimatorController controller);

private:
    Runtime& runtime_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> byName_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> byFile_;
};

/// A scene's choice of controller: a name under animators/ ("boxer") or a controller written in place.
struct AnimatorControllerAsset {
    std::string name; // empty when written in place
    std::shared_ptr<const AnimatorController> controller;
};

template <>
struct FieldTraits<AnimatorControllerAsset> : CopyByValue<AnimatorControllerAsset> {
    /// A name loads animators/NAME.json at once, so a broken controller fails the scene that names it; an
    /// object is a controller written in place; null is none.
    static void read(const nlohmann::json& j, AnimatorControllerAsset& out, ReadContext& ctx);
};

} // namespace engine
