// Reading clip fields of components from scene files: a clip's name, resolved through the runtime's
// AudioSystem. Lists of clips (std::vector<AudioClipPtr>) come with the generic list reader.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/field_traits.h"

namespace engine {

template <>
struct FieldTraits<AudioClipPtr> : CopyByValue<AudioClipPtr> {
    /// "punch" or null (no clip). An unknown name is a FieldError that lists the known ones.
    static void read(const nlohmann::json& j, AudioClipPtr& out, ReadContext& ctx);
};

} // namespace engine
