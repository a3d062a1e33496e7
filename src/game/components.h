// The boxing game's one registration: every component type of its scenes and templates.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace MOKADO {

/// Registers each of the game's own component types (fighter, controls, opponent, match, menus, the
/// autopilot) under the name its files use. The engine's and the framework's types are setUpRuntime()'s.
void registerComponents(engine::ComponentRegistry& registry);

} // namespace MOKADO
