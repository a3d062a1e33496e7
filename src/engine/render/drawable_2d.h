// Base of the components that draw into the world (sprites, lines, particles), in sorting order.
#pragma once

#include "engine/core/component.h"
#include "engine/render/draw_list.h"

namespace engine {

class Drawable2D : public Component {
public:
    /// Larger orders draw on top; equal orders draw in the order the components became enabled.
    int sortingOrder = 0;

    /// Adds this component's shapes to `out`; `worldToScreen` maps world units to screen pixels.
    virtual void collect(DrawList& out, const Affine2& worldToScreen) const = 0;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    std::uint64_t enableSequence_ = 0;
};

} // namespace engine
