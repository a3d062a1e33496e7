/*
 * Find a UI object by name or path and give the centre of its screen rectangle. The search follows
 * the order of the scene's objects, skips inactive ones and takes the first match under an enabled
 * canvas.
 */
#include "engine/ui/ui_lookup.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

bool inActiveCanvas(const GameObject& object) {
    const Canvas* canvas = uiFrame(object).canvas;
    return canvas && canvas->isActiveAndEnabled();
}

} // namespace

GameObject* findUIObject(Runtime& runtime, std::string_view name) {
    if (!name.empty() && name.front() == '/') name.remove_prefix(1);
    // Tested after the leading slash is gone: "UI/Play" is compared with whole paths, while
    // "/Play" is matched as a plain name.
    const bool isPath = name.find('/') != std::string_view::npos;
    for (GameObject* go : runtime.sceneObjects()) {
        if (!go->activeInHierarchy()) continue;
        if (isPath ? go->path() != name : go->name() != name) continue;
        if (inActiveCanvas(*go)) return go;
    }
    return nullptr;
}

std::optional<Vector2> uiObjectCentre(Runtime& runtime, std::string_view name) {
    const GameObject* go = findUIObject(runtime, name);
    if (!go) return std::nullopt;
    return uiFrame(*go).screenRect().center();
}

} // namespace engine
