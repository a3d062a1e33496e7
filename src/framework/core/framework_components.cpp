#include "framework/core/framework_components.h"

#include "engine/core/component_registry.h"
#include "framework/core/zyn_audio.h"
#include "framework/core/zyn_text.h"

void registerFrameworkCoreComponents(engine::ComponentRegistry& registry) {
    registry.add<ZYNAudio>("ZYNAudio");
    // Registered so that a scene naming it gets the type's own refusal, not "unknown type".
    registry.add<ZYNText>("ZYNText");
}
