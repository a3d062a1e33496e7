/*
 * Resolves controller names to shared, immutable controllers and reads the scene field that
 * chooses one. A lookup tries controllers registered in code, then files already parsed, then the
 * disk. The field reader uses the same lookup for a name, parses an in-place object itself, and
 * turns load faults into field faults.
 */
#include "engine/render/animator_controllers.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/json_file.h"
#include "engine/assets/load_error.h"
#include "engine/core/runtime.h"

#include <filesystem>

namespace engine {

std::shared_ptr<const AnimatorController> AnimatorControllers::load(std::string_view name) {
    // Registered controllers win before a path is built, so they need neither a database nor a
    // file.
    if (const auto it = byName_.find(name); it != byName_.end()) return it->second;
    const AssetDatabase* db = runtime_.findSystem<AssetDatabase>();
    const std::filesystem::path root = db ? db->root() : std::filesystem::path("assets");
    const std::string relative = "animators/" + std::string(name) + ".json";
    const std::string file = (root / relative).generic_string();
    if (name.empty())
        throw LoadError((root / "animators").generic_string(), "", "a controller name cannot be empty");
    // Keyed by the file, so a database moved to another root reads that root's files.
    if (const auto it = byFile_.find(file); it != byFile_.end()) return it->second;
    // A failed read or parse throws before anything is cached, so the next call for this name
    // tries the file again.
    auto controller = std::make_shared<const AnimatorController>(
        AnimatorController::parse(parseJson(readTextFile(root / relative, file), file), file));
    byFile_.emplace(file, controller);
    return controller;
}

void AnimatorControllers::add(std::string name, AnimatorController controller) {
    if (controller.name.empty()) controller.name = name;
    // Replacing an entry affects later loads only; whoever already holds the old pointer keeps the
    // old controller.
    byName_.insert_or_assign(std::move(name),
                             std::make_shared<const AnimatorController>(std::move(controller)));
}

void FieldTraits<AnimatorControllerAsset>::read(const nlohmann::json& j, AnimatorControllerAsset& out,
                                                ReadContext& ctx) {
    // Reset first, so null means no controller and nothing survives from an earlier read.
    out = {};
    if (j.is_null()) return;
    try {
        if (j.is_string()) {
            out.name = j.get<std::string>();
            out.controller = ctx.runtime().system<AnimatorControllers>().load(out.name);
        } else if (j.is_object()) {
            // Each in-place object gets its own controller, kept out of both maps.
            out.controller =
                std::make_shared<const AnimatorController>(AnimatorController::parse(j, "(in place)"));
        } else {
            throw FieldError(
                "expected the name of a controller in animators/, a controller object or null, found " +
                describeJsonType(j));
        }
    } catch (const LoadError& e) {
        // In place, the pointer inside the field says where; from a file, the whole message does.
        throw FieldError(j.is_object() ? (e.pointer().empty() ? "" : e.pointer() + ": ") + e.reason()
                                       : e.what());
    }
}

} // namespace engine
