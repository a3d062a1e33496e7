/*
 * Converts between world positions and screen pixels for an orthographic view, and hands the
 * camera to the RenderSystem on enable and disable. The point conversions take the viewport size
 * from that system; worldToScreenMatrix takes it from its caller.
 */
#include "engine/render/camera.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/render_system.h"

#include <algorithm>

namespace engine {

void Camera::describe(ComponentTypeBuilder<Camera>& t) {
    t.field("orthographicSize", &Camera::orthographicSize).field("backgroundColor", &Camera::backgroundColor);
}

// Null when there is no current runtime, so callers must check.
Camera* Camera::main() {
    Runtime* rt = Runtime::current();
    return rt ? rt->system<RenderSystem>().mainCamera() : nullptr;
}

void Camera::onEnable() {
    runtime().system<RenderSystem>().enable(*this);
}

void Camera::onDisable() {
    runtime().system<RenderSystem>().disable(*this);
}

Affine2 Camera::worldToScreenMatrix(int width, int height) const {
    // The height spans twice orthographicSize: size 5 on 600 pixels gives 60 pixels per unit. The
    // floor keeps a zero or negative size from dividing by zero or mirroring the view.
    const float ppu = static_cast<float>(height) / (2.0f * std::max(orthographicSize, 1e-4f));
    const Vector3 eye = transform()->position() + Vector3{viewOffset.x, viewOffset.y, 0.0f};
    // y flips: world y points up, screen y down.
    return {ppu, 0.0f, 0.0f, -ppu, width * 0.5f - eye.x * ppu, height * 0.5f + eye.y * ppu};
}

float Camera::pixelsPerUnit() const {
    const RenderSystem& rs = runtime().system<RenderSystem>();
    return static_cast<float>(rs.height()) / (2.0f * std::max(orthographicSize, 1e-4f));
}

Vector2 Camera::worldToScreenPoint(Vector3 world) const {
    const RenderSystem& rs = runtime().system<RenderSystem>();
    return worldToScreenMatrix(rs.width(), rs.height()).apply(world.xy());
}

// Inverts worldToScreenMatrix by hand, so scale, viewOffset and y flip must match it; z is the
// eye's.
Vector3 Camera::screenToWorldPoint(Vector2 screen) const {
    const RenderSystem& rs = runtime().system<RenderSystem>();
    const float ppu = pixelsPerUnit();
    const Vector3 eye = transform()->position() + Vector3{viewOffset.x, viewOffset.y, 0.0f};
    return {eye.x + (screen.x - rs.width() * 0.5f) / ppu, eye.y - (screen.y - rs.height() * 0.5f) / ppu,
            eye.z};
}

} // namespace engine
