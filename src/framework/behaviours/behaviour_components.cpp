#include "framework/behaviours/behaviour_components.h"

#include "engine/core/component_registry.h"

void registerFrameworkBehaviourComponents(engine::ComponentRegistry& registry) { (void)registry; }
