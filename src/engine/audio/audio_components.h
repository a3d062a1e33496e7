// Registers the audio component types with a runtime's registry, so scene files can name them.
#pragma once

namespace engine {

class ComponentRegistry;

void registerAudioComponents(ComponentRegistry& registry);

} // namespace engine
