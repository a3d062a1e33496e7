/*
 * Maps each built-in clip name to an index and that index to a synthesiser render, by two routes.
 * The synthesise functions render samples at once and leave the cache alone. The others hand out
 * deferred clips, whose length is worked out up front, from one process-wide cache whose mutex
 * every access takes.
 */
#include "engine/audio/clip_library.h"

#include "engine/audio/synth_dsp.h"
#include "engine/audio/synth_effects.h"
#include "engine/audio/synth_music.h"

#include <array>
#include <iterator>
#include <mutex>
#include <string>

namespace engine {

namespace {

// Position is the key: 0 to 6 are effects, in the order of renderEffect's cases and EffectSeconds,
// and the music tracks follow. Reordering one means reordering the others.
constexpr std::array<std::string_view, 10> Names = {
    "click", "tick", "punch", "kick", "knee", "bell", "whoosh", "music_0", "music_1", "music_2",
};

// The default case takes 6 and anything above it, so callers check against EffectCount first.
synth::Buffer renderEffect(std::size_t index) {
    switch (index) {
    case 0:
        return synth::renderClick();
    case 1:
        return synth::renderTick();
    case 2:
        return synth::renderPunch();
    case 3:
        return synth::renderKick();
    case 4:
        return synth::renderKnee();
    case 5:
        return synth::renderBell();
    default:
        return synth::renderWhoosh();
    }
}

constexpr float EffectSeconds[] = {synth::ClickSeconds, synth::TickSeconds, synth::PunchSeconds,
                                   synth::KickSeconds,  synth::KneeSeconds, synth::BellSeconds,
                                   synth::WhooshSeconds};
constexpr std::size_t EffectCount = std::size(EffectSeconds);
// Checks the count only; a swapped order would still compile.
static_assert(Names.size() == EffectCount + synth::MusicTrackCount);
static_assert(BuiltInClipRate == synth::SampleRate);

// Music indices shift down by EffectCount: "music_1" is index 8, so track 8 - 7 = 1.
AudioClipPtr make(std::size_t index, synth::MixWorkspace& workspace) {
    std::string name(Names[index]);
    if (index < EffectCount) return synth::toClip(std::move(name), renderEffect(index));
    return synth::toClip(std::move(name),
                         synth::renderMusic(static_cast<int>(index - EffectCount), workspace));
}

/// The clip at `index` with its length known and its samples made when first asked for.
AudioClipPtr deferred(std::size_t index) {
    // Must equal the length the render produces; "tick" gives 0.04 s × 22050 = 882 frames.
    const long frames = index < EffectCount ? synth::samplesOf(EffectSeconds[index])
                                            : synth::musicLength(static_cast<int>(index - EffectCount));
    // The callback captures the index by value because it runs after this call has returned, and
    // builds its own workspace for the same reason.
    return makeDeferredAudioClip(
        std::string(Names[index]), synth::SampleRate, 1, static_cast<std::size_t>(frames), [index] {
            if (index < EffectCount) return synth::toSamples(renderEffect(index));
            synth::MixWorkspace workspace;
            return synth::toSamples(synth::renderMusic(static_cast<int>(index - EffectCount), workspace));
        });
}

} // namespace

std::span<const std::string_view> builtInClipNames() {
    return Names;
}

AudioClipPtr synthesiseClip(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] != name) continue;
        synth::MixWorkspace workspace;
        return make(i, workspace);
    }
    return nullptr;
}

namespace {

// A null slot means not yet made, or forgotten.
struct ClipCache {
    std::mutex mutex;
    std::array<AudioClipPtr, Names.size()> clips;
};

ClipCache& clipCache() {
    static ClipCache cache;
    return cache;
}

} // namespace

AudioClipPtr builtInClip(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] != name) continue;
        ClipCache& cache = clipCache();
        // Testing and filling the slot under one lock gives concurrent callers the same clip.
        const std::lock_guard lock(cache.mutex);
        if (!cache.clips[i]) cache.clips[i] = deferred(i);
        return cache.clips[i];
    }
    return nullptr;
}

std::vector<AudioClipPtr> builtInClips() {
    ClipCache& cache = clipCache();
    const std::lock_guard lock(cache.mutex);
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (!cache.clips[i]) cache.clips[i] = deferred(i);
    return {cache.clips.begin(), cache.clips.end()};
}

void forgetBuiltInClips() {
    ClipCache& cache = clipCache();
    const std::lock_guard lock(cache.mutex);
    // Drops only the cache's own pointers; the next request makes a new deferred clip.
    cache.clips = {};
}

std::vector<AudioClipPtr> synthesiseBuiltInClips() {
    std::vector<AudioClipPtr> clips;
    clips.reserve(Names.size());
    // One workspace is reused by all the music renders; effects ignore it.
    synth::MixWorkspace workspace;
    for (std::size_t i = 0; i < Names.size(); ++i)
        clips.push_back(make(i, workspace));
    return clips;
}

} // namespace engine
