// A runtime whose AudioSystem knows a few plain test clips of exact lengths, a backend double that
// records what reaches the device, and helpers to make sources and read the record.
#pragma once

#include "common/runtime_fixture.h"

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_components.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace audio_test {

using namespace engine;

/// A mono clip of `seconds` of a quiet square wave at 1000 samples a second.
inline AudioClipPtr testClip(const std::string& name, float seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 1000.0f));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = (i / 4) % 2 ? 1000 : -1000;
    return makeAudioClip(name, 1000, 1, std::move(samples));
}

/// Records every call; a voice plays until stopped or until the test ends it with finish().
class FakeBackend : public AudioBackend {
public:
    struct DeviceVoice {
        std::string clip;
        float volume;
        bool loop;
        bool paused = false;
        bool playing = true;
    };

    int play(const AudioClipPtr& clip, float volume, bool loop) override {
        if (full) return 0;
        voices[next] = {clip->name(), volume, loop};
        return next++;
    }
    void stop(int voice) override {
        if (auto it = voices.find(voice); it != voices.end()) it->second.playing = false;
        stops.push_back(voice);
    }
    bool isPlaying(int voice) const override {
        auto it = voices.find(voice);
        return it != voices.end() && it->second.playing;
    }
    void setVolume(int voice, float volume) override {
        if (auto it = voices.find(voice); it != voices.end()) it->second.volume = volume;
    }
    void pause(int voice) override {
        if (auto it = voices.find(voice); it != voices.end()) it->second.paused = true;
    }
    void resume(int voice) override {
        if (auto it = voices.find(voice); it != voices.end()) it->second.paused = false;
    }

    /// The device reports the voice as ended, as it would once the clip ran out.
    void finish(int voice) { voices.at(voice).playing = false; }
    int sounding() const {
        int n = 0;
        for (const auto& [id, v] : voices)
            n += v.playing && !v.paused ? 1 : 0;
        return n;
    }

    std::map<int, DeviceVoice> voices;
    std::vector<int> stops;
    bool full = false; // refuse new voices, as a device with every channel busy does
    int next = 100;
};

class AudioSourceTest : public ::testing::Test, public test_support::RuntimeHarness {
protected:
    AudioSourceTest() {
        registerAudioComponents(runtime.registry());
        runtime.addSystem(std::make_unique<AudioSystem>(
            runtime, std::vector<AudioClipPtr>{testClip("beep", 0.25f), testClip("boom", 0.5f),
                                               testClip("theme", 1.0f)}));
    }

    AudioSystem& audio() { return runtime.system<AudioSystem>(); }
    AudioClipPtr clip(const std::string& name) { return audio().clip(name); }

    /// An object with an AudioSource holding `clipName` ("" for none), not playing on awake.
    AudioSource* source(const std::string& name, const std::string& clipName = "beep", bool loop = false) {
        GameObject* go = runtime.createGameObject(name);
        auto* s = go->addComponent<AudioSource>();
        s->setPlayOnAwake(false);
        s->setLoop(loop);
        if (!clipName.empty()) s->setClip(clip(clipName));
        return s;
    }

    /// A backend double installed in the system; the system owns it.
    FakeBackend& installBackend() {
        auto owned = std::make_unique<FakeBackend>();
        FakeBackend& backend = *owned;
        audio().setBackend(std::move(owned));
        return backend;
    }

    void seconds(float s) { runFrames(static_cast<int>(s * 60.0f + 0.5f)); }

    std::vector<AudioEvent> events(AudioEventKind kind) {
        std::vector<AudioEvent> out;
        for (const AudioEvent& e : audio().record())
            if (e.kind == kind) out.push_back(e);
        return out;
    }
    /// "play:beep@Sfx", "stop:theme@Music", one per record entry.
    std::vector<std::string> summary() {
        std::vector<std::string> out;
        for (const AudioEvent& e : audio().record()) {
            const char* kind = e.kind == AudioEventKind::Play    ? "play"
                               : e.kind == AudioEventKind::Stop  ? "stop"
                               : e.kind == AudioEventKind::Pause ? "pause"
                                                                 : "resume";
            out.push_back(std::string(kind) + ":" + e.clip + "@" + e.source);
        }
        return out;
    }
};

} // namespace audio_test
