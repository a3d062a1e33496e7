// A named sound: 16-bit samples at a sample rate, immutable once made and shared by whoever plays it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// Makes the samples of a clip made on demand: interleaved, `frames` × channels of them.
    using Render = std::function<std::vector<std::int16_t>()>;

    /// `samples` are interleaved when `channels` is 2. Throws std::invalid_argument for an empty
    /// name, a rate that is not positive, a channel count other than 1 or 2, or a sample count that
    /// is not a whole number of frames.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
    /// A clip whose length is known now and whose samples are made by `render` the first time anyone
    /// asks for them: a run that never sounds it (headless, or a clip never played) never pays for
    /// it. Throws as the other constructor does, and for no `render`.
    AudioClip(std::string name, int sampleRate, int channels, std::size_t frames, Render render);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    /// Samples per channel; known without making the samples.
    std::size_t frameCount() const { return frames_; }
    /// Seconds.
    float length() const { return static_cast<float>(frameCount()) / static_cast<float>(sampleRate_); }
    /// Whether the samples are made, so that samples() returns at once.
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    /// The samples, made now when they are not yet: a second thread asking meanwhile waits for the
    /// first. A render that returns another length than announced is a std::logic_error.
    std::span<const std::int16_t> samples() const;

private:
    void make() const;

    std::string name_;
    int sampleRate_;
    int channels_;
    std::size_t frames_ = 0;
    mutable Render render_;
    mutable std::vector<std::int16_t> samples_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> ready_{false};
};

/// How clips are held: shared and read-only. Scene fields of this type (and lists of it) are read by
/// name through the runtime's AudioSystem; their reader is in audio_clip_field.h.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr makeAudioClip(std::string name, int sampleRate, int channels,
                                  std::vector<std::int16_t> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

inline AudioClipPtr makeDeferredAudioClip(std::string name, int sampleRate, int channels, std::size_t frames,
                                          AudioClip::Render render) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, frames,
                                             std::move(render));
}

} // namespace engine
