// Registers the drawing component types with a runtime's registry, so scene files can name them.
#pragma once

namespace engine {

class ComponentRegistry;

/// Camera, SpriteRenderer, LineRenderer, ParticleSystem and Animator.
void registerRenderComponents(ComponentRegistry& registry);

} // namespace engine
