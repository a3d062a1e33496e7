#include "engine/platform/sdl_mixer_backend.h"

#include "engine/audio/clip_library.h"
#include "engine/core/debug.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {

namespace {

// The mixer runs at the clips' own rate, and SDL converts its output to whatever the hardware runs
// at, as one continuous stream in the audio thread: no clip is resampled (a loop stays exactly as
// seamless as it was made), and mixing costs half what it would at 44.1 kHz. Only the channel count
// may differ from what is asked for.
constexpr int RequestedRate = BuiltInClipRate;
constexpr int RequestedChannels = 2;
constexpr int BufferFrames = 512; // about 23 ms: short enough for a punch to feel at once

int mixerVolume(float volume) {
    const float v = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

/// One channel of the clip at `outFrames` frames, `step` clip frames apart, by Catmull-Rom through the
/// four nearest samples, written to every `stride`-th float of `out`. Beyond the clip's ends a loop
/// continues from its other end (so the seam is interpolated like any other point) and a one-shot
/// has silence.
void resample(const AudioClip& clip, int channel, bool loop, long outFrames, double step, float* out,
              int stride) {
    const long n = static_cast<long>(clip.frameCount());
    const int channels = clip.channels();
    const auto samples = clip.samples();
    // The channel as floats with one frame before it and two after: the loop below needs no checks.
    std::vector<float> padded(static_cast<std::size_t>(n + 3));
    for (long i = 0; i < n; ++i)
        padded[static_cast<std::size_t>(i + 1)] =
            static_cast<float>(samples[static_cast<std::size_t>(i * channels + channel)]) * (1.0f / 32768.0f);
    const auto edge = [&](long i) {
        return loop ? padded[static_cast<std::size_t>((i % n + n) % n + 1)] : 0.0f;
    };
    padded[0] = edge(-1);
    padded[static_cast<std::size_t>(n + 1)] = edge(n);
    padded[static_cast<std::size_t>(n + 2)] = edge(n + 1);
    // Positions go in blocks: the block's start exactly (in double), each frame within it as a small
    // float offset from there, so no frame needs a double-to-integer conversion of its own.
    constexpr long Block = 256;
    const float stepInBlock = static_cast<float>(step);
    for (long first = 0; first < outFrames; first += Block) {
        const double start = static_cast<double>(first) * step;
        const long base = static_cast<long>(start);
        const float offset = static_cast<float>(start - static_cast<double>(base));
        const float* p = padded.data() + base; // p[k..k+3] are frames base+k-1 .. base+k+2
        const long count = std::min(Block, outFrames - first);
        float* to = out + first * stride;
        for (long j = 0; j < count; ++j) {
            const float at = offset + static_cast<float>(j) * stepInBlock;
            const long k = std::min(static_cast<long>(at), n - 1 - base);
            const float t = at - static_cast<float>(k);
            const float p0 = p[k], p1 = p[k + 1], p2 = p[k + 2], p3 = p[k + 3];
            const float v =
                p1 + 0.5f * t *
                         (p2 - p0 +
                          t * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3 + t * (3.0f * (p1 - p2) + p3 - p0)));
            to[j * stride] = std::min(1.0f, std::max(-1.0f, v));
        }
    }
}

} // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::create(int voices) {
    bool owns = false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Debug::logWarning(std::string("no sound: SDL audio did not start (") + SDL_GetError() + ")");
            return nullptr;
        }
        owns = true;
    }
    if (Mix_OpenAudioDevice(RequestedRate, AUDIO_S16SYS, RequestedChannels, BufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        Debug::logWarning(std::string("no sound: no audio device opened (") + Mix_GetError() + ")");
        if (owns) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    DeviceFormat device;
    if (!Mix_QuerySpec(&device.rate, &device.format, &device.channels) || device.rate <= 0 ||
        device.channels <= 0) {
        Debug::logWarning(std::string("no sound: the audio device reports no format (") + Mix_GetError() +
                          ")");
        Mix_CloseAudio();
        if (owns) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(device, std::max(1, voices), owns));
}

SdlMixerBackend::SdlMixerBackend(DeviceFormat device, int voices, bool ownsAudioSubsystem)
    : device_(device), ownsAudioSubsystem_(ownsAudioSubsystem) {
    channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(voices)), 0);
}

SdlMixerBackend::~SdlMixerBackend() {
    // Channels first: the mixer thread must be done with a chunk before it is freed.
    Mix_HaltChannel(-1);
    for (auto& [key, c] : converted_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    converted_.clear();
    Mix_CloseAudio();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::uint8_t> SdlMixerBackend::convert(const AudioClip& clip, bool loop,
                                                   const DeviceFormat& device) {
    const long inFrames = static_cast<long>(clip.frameCount());
    if (inFrames == 0 || device.rate <= 0 || device.channels <= 0) return {};
    const int inChannels = clip.channels();
    const int outChannels = device.channels;
    // Mono goes to every device channel. Stereo goes to the first two (the rest, surround, stay
    // silent), or is mixed down for a mono device.
    const auto sourceOf = [&](int c) { return inChannels == 1 ? 0 : c < 2 ? c : -1; };
    const bool downmix = inChannels == 2 && outChannels == 1;

    if (device.rate == clip.sampleRate() && device.format == AUDIO_S16SYS) {
        // What the mixer is opened for: the samples as they are, spread over the channels.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(inFrames * outChannels) *
                                        sizeof(std::int16_t));
        std::vector<std::int16_t> frame(static_cast<std::size_t>(outChannels));
        const auto samples = clip.samples();
        for (long i = 0; i < inFrames; ++i) {
            const std::int16_t* in = samples.data() + i * inChannels;
            for (int c = 0; c < outChannels; ++c) {
                const int from = sourceOf(c);
                frame[static_cast<std::size_t>(c)] = downmix ? static_cast<std::int16_t>((in[0] + in[1]) / 2)
                                                     : from < 0 ? std::int16_t{0}
                                                                : in[from];
            }
            std::memcpy(bytes.data() + static_cast<std::size_t>(i * outChannels) * sizeof(std::int16_t),
                        frame.data(), frame.size() * sizeof(std::int16_t));
        }
        return bytes;
    }

    // Another rate: resampled. A loop keeps exactly its length in the device's frames, so it repeats
    // without a gap or overlap; a one-shot keeps its pitch.
    const double ratio = static_cast<double>(device.rate) / clip.sampleRate();
    const long outFrames =
        std::max(1L, static_cast<long>(std::llround(static_cast<double>(inFrames) * ratio)));
    const double step = loop ? static_cast<double>(inFrames) / static_cast<double>(outFrames) : 1.0 / ratio;
    std::vector<float> mixed(static_cast<std::size_t>(outFrames * outChannels), 0.0f);
    if (downmix) {
        std::vector<float> right(static_cast<std::size_t>(outFrames));
        resample(clip, 0, loop, outFrames, step, mixed.data(), 1);
        resample(clip, 1, loop, outFrames, step, right.data(), 1);
        for (long o = 0; o < outFrames; ++o)
            mixed[static_cast<std::size_t>(o)] =
                0.5f * (mixed[static_cast<std::size_t>(o)] + right[static_cast<std::size_t>(o)]);
    } else {
        for (int c = 0; c < std::min(inChannels, outChannels); ++c)
            resample(clip, c, loop, outFrames, step, mixed.data() + c, outChannels);
        for (int c = inChannels; c < outChannels; ++c)
            if (sourceOf(c) == 0)
                for (long o = 0; o < outFrames; ++o)
                    mixed[static_cast<std::size_t>(o * outChannels + c)] =
                        mixed[static_cast<std::size_t>(o * outChannels)];
    }

    // The sample format is SDL's job: floats in, the device's format out, at the same rate.
    const std::size_t floatBytes = mixed.size() * sizeof(float);
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(outChannels), device.rate,
                                        device.format, static_cast<Uint8>(outChannels), device.rate);
    if (built < 0) return {};
    std::vector<std::uint8_t> bytes(floatBytes *
                                    static_cast<std::size_t>(std::max(1, built ? cvt.len_mult : 1)));
    std::memcpy(bytes.data(), mixed.data(), floatBytes);
    if (built == 0) return bytes;
    cvt.buf = bytes.data();
    cvt.len = static_cast<int>(floatBytes);
    if (SDL_ConvertAudio(&cvt) != 0) return {};
    bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
    return bytes;
}

Mix_Chunk* SdlMixerBackend::chunkFor(const AudioClipPtr& clip, bool loop) {
    const auto key = std::make_pair(clip.get(), loop);
    auto it = converted_.find(key);
    if (it != converted_.end()) return it->second.chunk;
    Converted c;
    c.clip = clip;
    c.bytes = convert(*clip, loop, device_);
    if (!c.bytes.empty()) c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
    if (!c.chunk)
        Debug::logWarning("no sound for clip \"" + clip->name() +
                          "\": it does not convert to the device's format");
    // Kept even when it failed, so the warning comes once. The chunk points into `bytes`, whose
    // buffer stays where it is when the entry moves into the map.
    return converted_.emplace(key, std::move(c)).first->second.chunk;
}

int SdlMixerBackend::channelOf(int voice) const {
    if (voice <= 0) return -1;
    for (std::size_t ch = 0; ch < channelVoice_.size(); ++ch)
        if (channelVoice_[ch] == voice) return static_cast<int>(ch);
    return -1;
}

bool SdlMixerBackend::start(int voice, Mix_Chunk* chunk, float volume, bool loop) {
    // A free channel of our own choosing, so that its volume is set before the first sample plays.
    int channel = -1;
    for (std::size_t ch = 0; ch < channelVoice_.size() && channel < 0; ++ch)
        if (!Mix_Playing(static_cast<int>(ch))) channel = static_cast<int>(ch);
    if (channel < 0) return false;
    Mix_Volume(channel, mixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return false;
    channelVoice_[static_cast<std::size_t>(channel)] = voice;
    return true;
}

int SdlMixerBackend::play(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip) return 0;
    if (!clip->ready()) {
        const int voice = nextVoice_++;
        waiting_.push_back({voice, clip, volume, loop, false});
        return voice;
    }
    Mix_Chunk* chunk = chunkFor(clip, loop);
    if (!chunk) return 0;
    const int voice = nextVoice_;
    if (!start(voice, chunk, volume, loop)) return 0;
    ++nextVoice_;
    return voice;
}

void SdlMixerBackend::update() {
    // Index loop: a voice is taken out once it starts (or cannot).
    for (std::size_t i = 0; i < waiting_.size();) {
        Waiting& w = waiting_[i];
        if (!w.clip->ready()) {
            ++i;
            continue;
        }
        if (Mix_Chunk* chunk = chunkFor(w.clip, w.loop); chunk && start(w.voice, chunk, w.volume, w.loop))
            if (w.paused) Mix_Pause(channelOf(w.voice));
        waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

SdlMixerBackend::Waiting* SdlMixerBackend::waitingVoice(int voice) {
    for (Waiting& w : waiting_)
        if (w.voice == voice) return &w;
    return nullptr;
}

void SdlMixerBackend::stop(int voice) {
    std::erase_if(waiting_, [voice](const Waiting& w) { return w.voice == voice; });
    const int channel = channelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelVoice_[static_cast<std::size_t>(channel)] = 0;
}

bool SdlMixerBackend::isPlaying(int voice) const {
    for (const Waiting& w : waiting_)
        if (w.voice == voice) return true;
    const int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerBackend::setVolume(int voice, float volume) {
    if (Waiting* w = waitingVoice(voice)) w->volume = volume;
    if (const int channel = channelOf(voice); channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

void SdlMixerBackend::pause(int voice) {
    if (Waiting* w = waitingVoice(voice)) w->paused = true;
    if (const int channel = channelOf(voice); channel >= 0) Mix_Pause(channel);
}

void SdlMixerBackend::resume(int voice) {
    if (Waiting* w = waitingVoice(voice)) w->paused = false;
    if (const int channel = channelOf(voice); channel >= 0) Mix_Resume(channel);
}

} // namespace engine
