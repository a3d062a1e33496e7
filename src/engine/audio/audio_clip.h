// A named sound: 16-bit samples at a sample rate, immutable once made and shared by whoever plays it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// `samples` are interleaved when `channels` is 2. Throws std::invalid_argument for an empty
    /// name, a rate that is not positive, a channel count other than 1 or 2, or a sample count that
    /// is not a whole number of frames.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    /// Samples per channel.
    std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    /// Seconds.
    float length() const { return static_cast<float>(frameCount()) / static_cast<float>(sampleRate_); }
    std::span<const std::int16_t> samples() const { return samples_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

/// How clips are held: shared and read-only. Scene fields of this type (and lists of it) are read by
/// name through the runtime's AudioSystem; their reader is in audio_clip_field.h.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr makeAudioClip(std::string name, int sampleRate, int channels,
                                  std::vector<std::int16_t> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

} // namespace engine
