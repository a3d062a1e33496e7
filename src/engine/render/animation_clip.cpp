/*
 * Samples keyframe tracks and maps a state's elapsed time into its clip.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 AnimationTrack::sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave `time` strictly between the end keys, so both neighbours exist,
    // provided the keys are sorted.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * t;
}

float AnimationClip::localTime(double elapsed) const {
    if (elapsed <= 0.0) return 0.0f;
    if (!loop) return static_cast<float>(std::min(elapsed, static_cast<double>(duration)));
    const double d = duration;
    // With a duration of 1, 2.5 wraps to 0.5 and exactly 2 to 0.
    return static_cast<float>(elapsed - std::floor(elapsed / d) * d);
}

} // namespace engine
