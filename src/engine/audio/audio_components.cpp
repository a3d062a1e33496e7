/*
 * Adds AudioSource to a registry under the type name that scene files write.
 */
#include "engine/audio/audio_components.h"

#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"

namespace engine {

void registerAudioComponents(ComponentRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
}

} // namespace engine
