// Registers the framework core's concrete components with the scene loader.
#pragma once

namespace engine {
class ComponentRegistry;
}

void registerFrameworkCoreComponents(engine::ComponentRegistry& registry);
