/*
 * Gives the main camera this arena's background colour, once at start and again whenever the
 * "renderColor" message arrives.
 */
#include "game/match/stage.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"

namespace MOKADO {

Stage::Stage() {
    registerMessage("renderColor", [this](const engine::MessageArg&) { renderColor(); });
}

void Stage::describe(engine::ComponentTypeBuilder<Stage>& t) {
    t.field("camColor", &Stage::camColor);
}

void Stage::start() {
    renderColor();
}

void Stage::renderColor() {
    // Looked up by name on each call, so no camera reference is held; without the object or its
    // Camera nothing changes.
    engine::GameObject* cameraObject = runtime().find("Main Camera");
    if (engine::Camera* camera = cameraObject ? cameraObject->getComponent<engine::Camera>() : nullptr)
        camera->backgroundColor = camColor;
}

} // namespace MOKADO
