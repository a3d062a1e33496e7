// Registers the physics component types with a runtime's registry, so scene files can name them.
#pragma once

namespace engine {

class ComponentRegistry;

void registerPhysicsComponents(ComponentRegistry& registry);

} // namespace engine
