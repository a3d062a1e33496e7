/*
 * Looks up the line renderer and the head once at start, then copies both objects' positions into
 * the line's two ends every frame.
 */
#include "framework/behaviours/zyn_packman.h"

#include "engine/core/debug.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

#include <string>

void ZYNPackman::start() {
    render = getComponent<engine::LineRenderer>();
    engine::Transform* found = transform()->find("Head");
    head = found ? found->gameObject() : nullptr;
    // Both lookups are checked before reporting, so one warning names everything that is missing.
    std::string missing;
    if (!render) missing = "a LineRenderer";
    if (!head) missing += missing.empty() ? "a child named \"Head\"" : " and a child named \"Head\"";
    if (!missing.empty()) {
        runtime().log(engine::LogLevel::Warning, "ZYNPackman on \"" + gameObject()->path() + "\" needs " +
                                                     missing + "; it draws nothing");
        return;
    }
    // update writes points 0 and 1, so the line must hold two before its first run.
    render->setPositionCount(2);
}

void ZYNPackman::update() {
    engine::LineRenderer* line = render.get();
    const engine::GameObject* tip = head.get();
    if (!line || !tip) return;
    line->setPosition(0, transform()->position());
    line->setPosition(1, tip->transform()->position());
}
