/*
 * Plays sound for an object by handing clips to the AudioSystem and keeping their voice ids. One
 * id belongs to the source's own clip, the others to one-shots, and both get their volume from the
 * source's volume, its mute flag and a scale. The system is looked up on first play; until then
 * there are no voices, so the other calls change settings or do nothing. onEnable and onDisable
 * tie the voices to the component's active time.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <algorithm>

namespace engine {

AudioSource::AudioSource() {
    registerMessage("play", [this](const MessageArg&) { play(); });
    registerMessage("stop", [this](const MessageArg&) { stop(); });
    registerMessage("pause", [this](const MessageArg&) { pause(); });
    registerMessage("unPause", [this](const MessageArg&) { unPause(); });
}

void AudioSource::describe(ComponentTypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_)
        .field("volume", &AudioSource::volume_)
        .field("loop", &AudioSource::loop_)
        .field("playOnAwake", &AudioSource::playOnAwake_)
        .field("mute", &AudioSource::mute_);
}

AudioSystem& AudioSource::audio() {
    if (!system_) system_ = &runtime().system<AudioSystem>();
    return *system_;
}

float AudioSource::effectiveVolume(float scale) const {
    // Clamps again because a volume read from a scene file goes straight to the field. Volume 0.5
    // at scale 3 gives 1.5, which AudioSystem then limits to 1.
    return mute_ ? 0.0f : std::clamp(volume_, 0.0f, 1.0f) * std::max(0.0f, scale);
}

bool AudioSource::canPlay(const char* what) const {
    // The object's flags rather than isActiveAndEnabled: a source made in the same batch as the
    // component that plays it has not been enabled yet, but is about to be.
    if (!isDestroyed() && enabled() && gameObject()->activeInHierarchy() && !gameObject()->isAsset())
        return true;
    Debug::logWarning(std::string("AudioSource on \"") + gameObject()->name() + "\": cannot " + what +
                      " while the source is disabled or inactive");
    return false;
}

void AudioSource::setClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    // Written so that NaN fails the comparison and is stored as 0.
    volume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
    if (!system_) return;
    system_->setVolume(voice_, effectiveVolume(1.0f));
    for (const OneShot& s : oneShots_)
        system_->setVolume(s.voice, effectiveVolume(s.scale));
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    // Storing the same volume again pushes the new effective volume to the sounding voices.
    setVolume(volume_);
}

void AudioSource::play() {
    if (!clip_) {
        Debug::logWarning("AudioSource on \"" + gameObject()->name() + "\": play() without a clip");
        return;
    }
    if (!canPlay("play")) return;
    AudioSystem& a = audio();
    // The old voice must go before voice_ is overwritten, or its id would be lost and it would
    // play on.
    a.stop(voice_);
    voice_ = a.play(clip_, effectiveVolume(1.0f), loop_, false, gameObject());
}

void AudioSource::playOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        Debug::logWarning("AudioSource on \"" + gameObject()->name() + "\": playOneShot() without a clip");
        return;
    }
    if (!canPlay("play a one-shot")) return;
    AudioSystem& a = audio();
    // Forgets ended one-shots so the list does not keep growing; isPlaying is also false for a
    // paused voice, so that needs its own test.
    std::erase_if(oneShots_,
                  [&a](const OneShot& s) { return !a.isPlaying(s.voice) && !a.isPaused(s.voice); });
    oneShots_.push_back({a.play(clip, effectiveVolume(volumeScale), false, true, gameObject()), volumeScale});
}

void AudioSource::stop() {
    if (!system_ || !voice_) return;
    system_->stop(voice_);
    voice_ = 0;
}

void AudioSource::pause() {
    if (system_) system_->pause(voice_);
}

void AudioSource::unPause() {
    if (system_) system_->resume(voice_);
}

bool AudioSource::isPlaying() const {
    return system_ && system_->isPlaying(voice_);
}

bool AudioSource::isPaused() const {
    return system_ && system_->isPaused(voice_);
}

void AudioSource::onEnable() {
    // Testing clip_ here avoids play()'s warning for a source without a clip.
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() {
    stopAll();
}

void AudioSource::stopAll() {
    if (!system_) return;
    stop();
    for (const OneShot& s : oneShots_)
        system_->stop(s.voice);
    oneShots_.clear();
}

} // namespace engine
