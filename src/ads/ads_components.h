// Registers the framework's ad service components with the scene loader.
#pragma once

namespace engine {
class ComponentRegistry;
}

void registerAdsComponents(engine::ComponentRegistry& registry);
