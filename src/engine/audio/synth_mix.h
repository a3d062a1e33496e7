// Float sample buffers of the synthesiser: mixing at an offset (optionally around a loop), levels,
// the soft limiter, a looped echo, and the final conversion to a 16-bit AudioClip.
#pragma once

#include "engine/audio/audio_clip.h"

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine::synth {

/// Leaves new floats unset, so that a buffer about to be written in full is not first filled with
/// zeros: Buffer(n) is raw, Buffer(n, 0.0f) is silence.
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {} // NOLINT: as std::allocator
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using Buffer = std::vector<float, UninitializedAllocator<float>>;

/// Adds `source` × `gain` into `target` starting at sample `at`; what falls outside is dropped.
void mixInto(Buffer& target, std::span<const float> source, long at, float gain);
/// As mixInto, but `target` is a loop: what runs past its end continues from its start, so the tail
/// of a note near the end rings on into the beginning and the loop has no seam.
void mixWrapped(Buffer& target, std::span<const float> source, long at, float gain);

float peakOf(const Buffer& b);
float rmsOf(const Buffer& b);
void scale(Buffer& b, float gain);
/// Scales by `gain`, then soft-limits as softLimit does: the last two steps of a mix in one pass.
void scaleAndLimit(Buffer& b, float gain, float threshold, float ceiling);
/// Linear ramps over the first `in` and last `out` samples, so a one-shot starts and ends at rest.
void fadeEdges(Buffer& b, int in, int out);
/// Leaves |x| <= threshold alone and bends what is above it smoothly toward ±ceiling, never past it.
void softLimit(Buffer& b, float threshold, float ceiling);
/// Adds echoes of `b` to itself treating it as a loop: each repeat `delay` samples later, `feedback`
/// times the one before and a little darker, mixed in at `wet`. The echoes of the loop's end are
/// heard at its start. `line` is scratch space, reused between calls.
void loopedEcho(Buffer& b, int delay, float feedback, float wet, Buffer& line);

/// Rounds to 16 bits (values are expected within [-1, 1]; anything outside is clamped).
std::vector<std::int16_t> toSamples(const Buffer& b);
/// A mono clip of toSamples(b) at the synthesiser's rate.
AudioClipPtr toClip(std::string name, const Buffer& b);

} // namespace engine::synth
