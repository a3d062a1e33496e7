/*
 * Holds clips whose samples are either handed over at construction or rendered on first demand.
 * Both constructors check the format; the deferred one keeps its render function until samples()
 * runs make() under a once flag. The ready flag is stored with release order after the samples are
 * in place, so a thread that sees it set may read them without a lock.
 */
#include "engine/audio/audio_clip.h"

#include <stdexcept>

namespace engine {

namespace {

void checkFormat(const std::string& name, int sampleRate, int channels) {
    if (name.empty()) throw std::invalid_argument("an audio clip needs a name");
    if (sampleRate <= 0)
        throw std::invalid_argument("audio clip \"" + name + "\": sample rate " + std::to_string(sampleRate) +
                                    " is not positive");
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("audio clip \"" + name + "\": " + std::to_string(channels) +
                                    " channels (1 or 2 are supported)");
}

} // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    checkFormat(name_, sampleRate_, channels_);
    // checkFormat has already ruled out zero channels, so the division is sound; 5 samples on 2
    // channels leave 1 over and throw.
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
        throw std::invalid_argument("audio clip \"" + name_ + "\": " + std::to_string(samples_.size()) +
                                    " samples do not make whole stereo frames");
    frames_ = samples_.size() / static_cast<std::size_t>(channels_);
    // Spends the once flag, so that make() can never run on a clip without a render function.
    std::call_once(made_, [] {});
    ready_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frames, Render render)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), frames_(frames),
      render_(std::move(render)) {
    checkFormat(name_, sampleRate_, channels_);
    if (!render_) throw std::invalid_argument("audio clip \"" + name_ + "\": nothing to make its samples");
}

// A throw from here leaves the once flag unspent and render_ in place, so the next samples() call
// tries again. For 100 frames on 2 channels the render must return 200 samples.
void AudioClip::make() const {
    std::vector<std::int16_t> made = render_();
    if (made.size() != frames_ * static_cast<std::size_t>(channels_))
        throw std::logic_error(
            "audio clip \"" + name_ + "\": made " + std::to_string(made.size()) + " samples where " +
            std::to_string(frames_ * static_cast<std::size_t>(channels_)) + " were announced");
    samples_ = std::move(made);
    render_ = nullptr;
    ready_.store(true, std::memory_order_release);
}

std::span<const std::int16_t> AudioClip::samples() const {
    if (!ready()) std::call_once(made_, [this] { make(); });
    return samples_;
}

} // namespace engine
