/*
 * Turns the render system's viewport into canvas units and keeps the canvas registered with the UI
 * system while it is enabled. Size, scale and room are recomputed on each call from the current
 * viewport, so a resize needs no notification; just the render system pointer is cached.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::describe(ComponentTypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

float Canvas::scaleFactorFor(float viewportWidth, float viewportHeight) const {
    // A nonsensical reference (zero or negative) must not divide by zero; it reads as one unit.
    const float refW = std::max(referenceResolution.x, 1.0f), refH = std::max(referenceResolution.y, 1.0f);
    // Clamping the viewport to one pixel keeps the logarithm finite when a dimension is zero.
    const float logW = std::log2(std::max(viewportWidth, 1.0f) / refW);
    const float logH = std::log2(std::max(viewportHeight, 1.0f) / refH);
    // Blending logarithms makes opposite changes cancel: twice the reference width and half its
    // height at match 0.5 gives lerp(1, -1) = 0, so scale 1, where a plain average would give
    // 1.25.
    return std::exp2(Mathf::lerp(logW, logH, Mathf::clamp01(matchWidthOrHeight)));
}

Vector2 Canvas::viewportSize() const {
    if (!render_) render_ = runtime().findSystem<RenderSystem>();
    const RenderSystem* render = render_;
    // A failed lookup is not remembered, so a later call can still find the system.
    if (!render)
        return {static_cast<float>(RenderSystem::DefaultWidth),
                static_cast<float>(RenderSystem::DefaultHeight)};
    return {static_cast<float>(render->width()), static_cast<float>(render->height())};
}

ViewportRoom Canvas::viewportRoom() const {
    if (!render_) render_ = runtime().findSystem<RenderSystem>();
    return render_ ? render_->roomBeside() : ViewportRoom{};
}

ViewportRoom Canvas::roomBeside() const {
    const ViewportRoom px = viewportRoom();
    if (px == ViewportRoom{}) return {};
    const float ppu = scaleFactor();
    return {px.left / ppu, px.right / ppu, px.top / ppu, px.bottom / ppu};
}

float Canvas::scaleFactor() const {
    const Vector2 viewport = viewportSize();
    return scaleFactorFor(viewport.x, viewport.y);
}

Vector2 Canvas::size() const {
    // With match 0, a 1600x1200 viewport over 1280x720 scales by 1.25 and yields 1280x960.
    return viewportSize() / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not count itself.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->getComponent<Canvas>()) return false;
    return true;
}

void Canvas::onEnable() {
    runtime().system<UISystem>().addCanvas(*this);
}

void Canvas::onDisable() {
    if (UISystem* ui = runtime().findSystem<UISystem>()) ui->removeCanvas(*this);
}

} // namespace engine
