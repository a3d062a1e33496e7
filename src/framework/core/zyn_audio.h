// The framework's audio singleton: the music player and its tracks, sound effects, the click sound,
// and the music and sound switches.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"

#include <vector>

/// Reached through `ZYNAudio::inst`; the first instance stays for the whole run and survives scene
/// loads, a later copy destroys its own object. The switches are set by the menus from the profile;
/// this component never reads or writes the profile itself.
///
/// Answers the messages "onclick", "randomMusic", "playMusic", "stopMusic", "turnOnMusic" (bool),
/// "turnOnSound" (bool) and "changeMusic" (a clip name), so that scene bindings can call them.
class ZYNAudio : public engine::Component {
public:
    ZYNAudio();
    static void describe(engine::ComponentTypeBuilder<ZYNAudio>& t);

    static inline engine::Handle<ZYNAudio> inst;

    engine::AudioClipPtr clickCkip;
    bool isAudioOn = true;
    bool isMusicOn = true;
    engine::Handle<engine::AudioSource> music;
    std::vector<engine::AudioClipPtr> musics;
    engine::Handle<engine::AudioSource> sfx;

    /// Plays `clip` once on `sfx`, over any effect already sounding, while sound is on.
    void play(const engine::AudioClipPtr& clip);
    void onclick() { play(clickCkip); }
    /// Stops the music; with music on, starts a track drawn uniformly from `musics`.
    void randomMusic();
    /// With music on: stops the current track, loads `clip` and starts it. With music off: nothing.
    void changeMusic(const engine::AudioClipPtr& clip);
    /// Starts the loaded track when music is on and it is not already playing.
    void playMusic();
    void stopMusic();
    void turnOnMusic(bool on);
    /// Effects already sounding are not cut.
    void turnOnSound(bool on) { isAudioOn = on; }

protected:
    void awake() override;
    /// Loads the first track into `music` without starting it.
    void start() override;
};
