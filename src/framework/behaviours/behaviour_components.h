// Registers the framework's reusable behaviours with the scene loader.
#pragma once

namespace engine {
class ComponentRegistry;
}

void registerFrameworkBehaviourComponents(engine::ComponentRegistry& registry);
