// Registers the platformer prototype's components with the scene loader.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Vostrel {

void registerLegacyComponents(engine::ComponentRegistry& registry);

} // namespace Vostrel
