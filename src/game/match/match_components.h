// Registers the match's screens, bars and the main menu with the component registry.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace MOKADO {

void registerMatchComponents(engine::ComponentRegistry& registry);

} // namespace MOKADO
