/*
 * Drives two audio sources, one for music and one for effects, each behind its own switch.
 * Messages from scene bindings are unpacked in the constructor and passed to the same methods that
 * code calls directly. Starting music requires `isMusicOn`, while stopping it does not. The source
 * handles are looked up at each use, and a missing source makes the call silent instead of
 * failing.
 */
#include "framework/core/zyn_audio.h"

#include "engine/audio/audio_system.h"
#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "framework/core/zyn_log.h"
#include "framework/core/zyn_singleton.h"

#include <string>
#include <variant>

ZYNAudio::ZYNAudio() {
    registerMessage("onclick", [this](const engine::MessageArg&) { onclick(); });
    registerMessage("randomMusic", [this](const engine::MessageArg&) { randomMusic(); });
    registerMessage("playMusic", [this](const engine::MessageArg&) { playMusic(); });
    registerMessage("stopMusic", [this](const engine::MessageArg&) { stopMusic(); });
    registerMessage("turnOnMusic", [this](const engine::MessageArg& arg) {
        const bool* on = std::get_if<bool>(&arg);
        // A message without a bool argument counts as switching on.
        turnOnMusic(on ? *on : true);
    });
    registerMessage("turnOnSound", [this](const engine::MessageArg& arg) {
        const bool* on = std::get_if<bool>(&arg);
        turnOnSound(on ? *on : true);
    });
    registerMessage("changeMusic", [this](const engine::MessageArg& arg) {
        const std::string* name = std::get_if<std::string>(&arg);
        engine::AudioClipPtr clip = name ? runtime().system<engine::AudioSystem>().clip(*name) : nullptr;
        if (clip)
            changeMusic(clip);
        else
            runtime().log(engine::LogLevel::Warning, "ZYNAudio: changeMusic needs the name of a known clip");
    });
}

void ZYNAudio::describe(engine::ComponentTypeBuilder<ZYNAudio>& t) {
    t.field("clickCkip", &ZYNAudio::clickCkip)
        .field("isAudioOn", &ZYNAudio::isAudioOn)
        .field("isMusicOn", &ZYNAudio::isMusicOn)
        .field("music", &ZYNAudio::music)
        .field("musics", &ZYNAudio::musics)
        .field("sfx", &ZYNAudio::sfx);
}

void ZYNAudio::awake() {
    registerSingleton(inst, this);
}

void ZYNAudio::start() {
    // A scene without tracks is a content fault: say so once and stay silent rather than fail.
    if (musics.empty()) {
        runtime().log(engine::LogLevel::Error, "ZYNAudio: the scene gives no music tracks");
        // Leaving here also protects the `musics[0]` access below.
        return;
    }
    if (engine::AudioSource* player = music.get()) player->setClip(musics[0]);
}

void ZYNAudio::play(const engine::AudioClipPtr& clip) {
    // Tested before the clip, so a missing clip is not reported while sound is off.
    if (!isAudioOn) return;
    if (!clip) {
        runtime().log(engine::LogLevel::Warning, "ZYNAudio: play without a clip");
        return;
    }
    ZYNLog::log(clip->name());
    if (engine::AudioSource* player = sfx.get()) player->playOneShot(clip);
}

void ZYNAudio::randomMusic() {
    // Comes before the switch check, so the current track stops even when no new one may start.
    stopMusic();
    if (!isMusicOn || musics.empty()) return;
    // The upper bound is exclusive: three tracks give 0, 1 or 2.
    const int pick = engine::Random::range(0, static_cast<int>(musics.size()));
    if (engine::AudioSource* player = music.get()) {
        player->setClip(musics[static_cast<std::size_t>(pick)]);
        player->play();
    }
}

void ZYNAudio::changeMusic(const engine::AudioClipPtr& clip) {
    // The clip is not remembered while music is off, so switching music on later starts whichever
    // track was loaded before.
    if (!isMusicOn) return;
    engine::AudioSource* player = music.get();
    if (!player) return;
    if (player->isPlaying()) player->stop();
    player->setClip(clip);
    player->play();
}

void ZYNAudio::playMusic() {
    engine::AudioSource* player = music.get();
    if (isMusicOn && player && !player->isPlaying()) player->play();
}

void ZYNAudio::stopMusic() {
    engine::AudioSource* player = music.get();
    if (player && player->isPlaying()) player->stop();
}

void ZYNAudio::turnOnMusic(bool on) {
    // Must be set before `playMusic`, which does nothing while the switch is off.
    isMusicOn = on;
    if (on)
        playMusic();
    else
        stopMusic();
}
