// One animation: keyframe tracks on the transforms of an object's tree, and events at set times.
#pragma once

#include "engine/core/message.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// What a track animates on its transform, always in the transform's local frame.
enum class AnimatedProperty : std::uint8_t {
    Rotation, // local angle in degrees (value.x)
    Position, // local x and y
    Scale,    // local x and y scale
};

struct Keyframe {
    float time = 0.0f;
    Vector2 value; // rotation uses x only
};

struct AnimationTrack {
    /// The animated transform, as a path of child names from the animator's object ("" is the object).
    std::string path;
    AnimatedProperty property = AnimatedProperty::Rotation;
    std::vector<Keyframe> keys; // by time, at least one

    /// The value at `time`: linear between keys, held before the first and after the last.
    Vector2 sample(float time) const;
};

/// Calls `function` (with `argument`) on every component of the animator's object as play passes `time`.
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    MessageArg argument;
};

struct AnimationClip {
    std::string name;
    float duration = 1.0f; // seconds, above 0
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; // by time

    /// The clip's own time for a state that has played `elapsed` seconds of it: wrapped when looping,
    /// held at the end when not.
    float localTime(double elapsed) const;
};

} // namespace engine
