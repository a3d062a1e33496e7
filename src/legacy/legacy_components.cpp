#include "legacy/legacy_components.h"

#include "engine/core/component_registry.h"

namespace Vostrel {

void registerLegacyComponents(engine::ComponentRegistry& registry) { (void)registry; }

} // namespace Vostrel
