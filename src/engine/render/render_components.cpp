/*
 * Ties each drawing component class to the string name it is registered under, in whatever
 * registry the caller passes in, and keeps no state of its own between calls.
 */
#include "engine/render/render_components.h"

#include "engine/core/component_registry.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<LineRenderer>("LineRenderer");
    registry.add<ParticleSystem>("ParticleSystem");
    registry.add<Animator>("Animator");
}

} // namespace engine
