// Registers the boxing game's component types with a runtime's registry.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace MOKADO {

void registerFighterComponents(engine::ComponentRegistry& registry);

} // namespace MOKADO
