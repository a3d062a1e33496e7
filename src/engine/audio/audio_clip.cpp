/*
 * Checks a clip's data once, at construction, so that the divisions in frameCount and length
 * cannot meet a zero.
 */
#include "engine/audio/audio_clip.h"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    // The checks read the members, since name and samples have been moved from.
    if (name_.empty()) throw std::invalid_argument("an audio clip needs a name");
    if (sampleRate_ <= 0)
        throw std::invalid_argument("audio clip \"" + name_ + "\": sample rate " +
                                    std::to_string(sampleRate_) + " is not positive");
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("audio clip \"" + name_ + "\": " + std::to_string(channels_) +
                                    " channels (1 or 2 are supported)");
    // Runs after the channel check, which rules out a zero divisor. Mono passes; 5 samples in
    // stereo leave a remainder of 1 and throw.
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
        throw std::invalid_argument("audio clip \"" + name_ + "\": " + std::to_string(samples_.size()) +
                                    " samples do not make whole stereo frames");
}

} // namespace engine
