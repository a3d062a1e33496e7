// A component that plays sound from its object: its own clip (one voice, restarted by play) and
// overlapping one-shots on top.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"

#include <vector>

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    /// Answers the messages "play", "stop", "pause" and "unPause", so scene bindings can use them.
    AudioSource();
    static void describe(ComponentTypeBuilder<AudioSource>& t);

    const AudioClipPtr& clip() const { return clip_; }
    /// Another clip stops the source's own voice (one-shots sound on).
    void setClip(AudioClipPtr clip);
    /// 0 to 1 (stored clamped); applies at once to what is sounding, one-shots included.
    float volume() const { return volume_; }
    void setVolume(float volume);
    /// Takes effect at the next play().
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    /// Plays the clip each time the source becomes active and enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }
    /// Silent but still playing: voices keep time, and the record shows volume 0.
    bool mute() const { return mute_; }
    void setMute(bool mute);

    /// Starts the clip from its beginning, stopping the source's own voice first. Nothing (and a
    /// warning) without a clip or on a source that is not active and enabled.
    void play();
    /// Plays `clip` once at volume × `volumeScale`, on top of whatever this source plays; two calls
    /// in one frame both sound. stop() does not cut it; disabling the source does.
    void playOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    /// Stops the source's own voice.
    void stop();
    /// Holds the source's own voice where it is; unPause continues it.
    void pause();
    void unPause();
    /// The source's own voice is sounding: played, not ended, stopped or paused.
    bool isPlaying() const;
    bool isPaused() const;

protected:
    void onEnable() override;
    /// Disabling or destroying the source stops every voice of it.
    void onDisable() override;

private:
    struct OneShot {
        int voice;
        float scale;
    };

    bool canPlay(const char* what) const;
    AudioSystem& audio();
    float effectiveVolume(float scale) const;
    void stopAll();

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;

    AudioSystem* system_ = nullptr; // found on first play
    int voice_ = 0;
    std::vector<OneShot> oneShots_;
};

} // namespace engine
