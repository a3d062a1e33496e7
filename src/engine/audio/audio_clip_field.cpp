/*
 * Turns a clip name from JSON into the shared clip by asking the AudioSystem, which may make a
 * built-in clip at that moment.
 */
#include "engine/audio/audio_clip_field.h"

#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"

namespace engine {

void FieldTraits<AudioClipPtr>::read(const nlohmann::json& j, AudioClipPtr& out, ReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) throw FieldError("expected an audio clip name or null, found " + describeJsonType(j));
    const std::string name = j.get<std::string>();
    AudioSystem& audio = ctx.runtime().system<AudioSystem>();
    AudioClipPtr found = audio.clip(name);
    // Null from clip() means an unknown name; throwing before the assignment leaves `out` as it
    // was.
    if (!found) {
        std::string known;
        for (const std::string& n : audio.clipNames())
            known += (known.empty() ? "" : ", ") + n;
        throw FieldError("unknown audio clip \"" + name + "\" (known: " + (known.empty() ? "none" : known) +
                         ")");
    }
    out = std::move(found);
}

} // namespace engine
