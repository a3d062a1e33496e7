/*
 * Tells the RenderSystem when a world drawable is enabled or disabled, whatever its concrete type.
 */
#include "engine/render/drawable_2d.h"

#include "engine/core/runtime.h"
#include "engine/render/render_system.h"

namespace engine {

void Drawable2D::onEnable() {
    runtime().system<RenderSystem>().enable(*this);
}

void Drawable2D::onDisable() {
    runtime().system<RenderSystem>().disable(*this);
}

} // namespace engine
