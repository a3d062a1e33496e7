// The orthographic camera: which part of the world the screen shows, and the background colour.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/vector.h"
#include "engine/render/draw_list.h"

namespace engine {

class Camera : public Component {
public:
    static void describe(ComponentTypeBuilder<Camera>& t);

    /// Half the height of the view in world units.
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::fromRgba8(49, 77, 121);
    /// Added to the eye when the view is drawn and read, never to the transform: a shake of the picture
    /// that whatever moves the camera (a follow, a glide) neither sees nor fights.
    Vector2 viewOffset{};

    /// The first active, enabled camera on an object tagged "MainCamera", else the first active one.
    static Camera* main();

    /// World units to screen pixels of a viewport of the given size (origin top-left, y down).
    Affine2 worldToScreenMatrix(int width, int height) const;
    /// Conversions for the current viewport of the runtime's RenderSystem.
    Vector2 worldToScreenPoint(Vector3 world) const;
    Vector3 screenToWorldPoint(Vector2 screen) const;
    /// Pixels per world unit on the current viewport.
    float pixelsPerUnit() const;

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
