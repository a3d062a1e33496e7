// Registers the components that make the fight answer the player: menu choices, hints, impact.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace MOKADO {

void registerFeelComponents(engine::ComponentRegistry& registry);

} // namespace MOKADO
