/*
 * Converts the first touch to a world point each frame and stores it according to the touch's
 * phase. `isTouched` carries the tracking from one frame to the next.
 */
#include "framework/behaviours/zyn_touch.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "framework/core/zyn_game.h"

void ZYNTouch::describe(engine::ComponentTypeBuilder<ZYNTouch>& t) {
    t.field("isTouched", &ZYNTouch::isTouched)
        .field("touch_0", &ZYNTouch::touch_0)
        .field("touch_1", &ZYNTouch::touch_1);
}

void ZYNTouch::update() {
    if (!ZYNGame::sceneLoaded() || engine::Input::touchCount() <= 0) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        // The flag is never cleared, so a component warns once even if a camera appears and goes
        // again.
        if (!warnedNoCamera_)
            runtime().log(engine::LogLevel::Warning, "ZYNTouch on \"" + gameObject()->path() +
                                                         "\": no main camera to place touches with");
        warnedNoCamera_ = true;
        return;
    }
    const engine::Touch touch = engine::Input::getTouch(0);
    const engine::Vector3 at = camera->screenToWorldPoint(touch.position);
    switch (touch.phase) {
    case engine::PointerPhase::Began:
        if (!isTouched) {
            touch_0 = at;
            isTouched = true;
        }
        touch_1 = at;
        break;
    case engine::PointerPhase::Ended:
        // The end point is not stored: `touch_1` keeps the position of the last frame before the
        // finger lifted.
        isTouched = false;
        break;
    default:
        if (isTouched) touch_1 = at;
        break;
    }
}
