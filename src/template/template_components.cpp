#include "template/template_components.h"

#include "engine/core/component_registry.h"

namespace TEMPLATE {

void registerTemplateComponents(engine::ComponentRegistry& registry) { (void)registry; }

} // namespace TEMPLATE
