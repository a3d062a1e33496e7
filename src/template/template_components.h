// Registers the template game's components with the scene loader.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace TEMPLATE {

void registerTemplateComponents(engine::ComponentRegistry& registry);

} // namespace TEMPLATE
