// The sound device through SDL2_mixer: the AudioBackend of windowed runs.
#pragma once

#include "engine/audio/audio_backend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace engine {

/// What the device takes: its rate, SDL sample format (AUDIO_S16SYS, AUDIO_F32SYS, ...) and channels.
struct DeviceFormat {
    int rate = 44100;
    std::uint16_t format = 0;
    int channels = 2;
};

class SdlMixerBackend final : public AudioBackend {
public:
    /// Opens the default audio device (starting SDL's audio subsystem if it is not running) with
    /// `voices` mixer channels, enough for effects to overlap. The mixer runs at the built-in clips'
    /// rate in 16 bits; SDL converts its output to the hardware's rate. Returns null, with the reason logged
    /// as a warning, when no device opens: the game then runs silent (headless voices on the clock).
    static std::unique_ptr<SdlMixerBackend> create(int voices = 32);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    int play(const AudioClipPtr& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    void setVolume(int voice, float volume) override;
    void pause(int voice) override;
    void resume(int voice) override;
    /// Starts the waiting voices whose clips are made by now.
    void update() override;

    const DeviceFormat& device() const { return device_; }

    /// `clip` as the device's bytes: spread over the device's channels, in its sample format, and at a
    /// rate other than the clip's resampled (cubic, and for a loop round its end, so the loop stays
    /// seamless at any rate). Empty when SDL cannot convert to that format. This is what play() hands
    /// the mixer, once per clip; the mixer is opened at the built-in clips' rate and 16 bits, where it
    /// is a plain copy.
    static std::vector<std::uint8_t> convert(const AudioClip& clip, bool loop, const DeviceFormat& device);

private:
    struct Converted {
        AudioClipPtr clip; // held, so that its address cannot be reused by another clip
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    /// A voice whose clip's samples are still being made elsewhere: it sounds from the clip's start
    /// once they are, rather than holding up the frame that asked for it.
    struct Waiting {
        int voice = 0;
        AudioClipPtr clip;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
    };

    SdlMixerBackend(DeviceFormat device, int voices, bool ownsAudioSubsystem);
    Mix_Chunk* chunkFor(const AudioClipPtr& clip, bool loop);
    int channelOf(int voice) const;
    Waiting* waitingVoice(int voice);
    /// Puts `chunk` on a free channel as `voice`; false when no channel is free or it will not play.
    bool start(int voice, Mix_Chunk* chunk, float volume, bool loop);

    DeviceFormat device_;
    bool ownsAudioSubsystem_;
    std::vector<int> channelVoice_; // the voice on each mixer channel; an old id matches no channel
    std::map<std::pair<const AudioClip*, bool>, Converted> converted_;
    std::vector<Waiting> waiting_;
    int nextVoice_ = 1;
};

} // namespace engine
