// The sound device behind AudioSystem: what a platform backend (SDL2_mixer) implements.
#pragma once

#include "engine/audio/audio_clip.h"

namespace engine {

/// A backend mixes voices: one playing of one clip each. Voice ids are positive and never reused
/// during the backend's life, so an id whose voice ended can never read as another, newer voice.
/// Every call comes from the main thread.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts `clip` at `volume` (0 to 1, already including the master volume), from its start, and
    /// repeats it seamlessly until stopped when `loop`. Returns the voice id, or 0 when the clip
    /// cannot sound now (no free voice, a clip the device cannot take); that is not an error.
    /// The backend may keep `clip` alive (a converted copy for the device, say) as long as it likes.
    virtual int play(const AudioClipPtr& clip, float volume, bool loop) = 0;
    /// Ends the voice at once; unknown and finished ids are ignored.
    virtual void stop(int voice) = 0;
    /// True from play until the voice ends by itself or is stopped; a paused voice still counts.
    virtual bool isPlaying(int voice) const = 0;
    virtual void setVolume(int voice, float volume) = 0;
    /// Holds the voice where it is; resume continues from there.
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    /// Once a frame: a backend that waits for a clip's samples to be made starts its voices here.
    virtual void update() {}
};

} // namespace engine
