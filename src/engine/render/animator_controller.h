// An animator's state machine as data: parameters, states playing clips, and the transitions between them.
#pragma once

#include "engine/render/animation_clip.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

/// "float", "int", "bool" or "trigger".
std::string_view parameterTypeName(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false; // bools and triggers
};

enum class AnimatorConditionMode : std::uint8_t {
    If,       // a bool is true, or a trigger is set (and is consumed when the transition fires)
    IfNot,    // a bool is false
    Equals,   // ints
    NotEqual, // ints
    Greater,  // ints and floats
    Less,     // ints and floats
};

struct AnimatorCondition {
    int parameter = 0; // index into AnimatorController::parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    int intThreshold = 0;
};

struct AnimatorState {
    std::string name;
    int clip = -1; // index into AnimatorController::clips; -1 plays nothing
    float speed = 1.0f;
};

struct AnimatorTransition {
    static constexpr int AnyState = -1;

    int from = AnyState; // a state index, or AnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions; // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f; // normalised time of the state (1 = one whole pass of its clip)
    /// Only for transitions from any state: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;
};

struct AnimatorController {
    std::string name; // where it came from, for messages
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;           // at least one
    std::vector<AnimatorTransition> transitions; // tried in this order, those from any state first
    int entryState = 0;

    int findParameter(std::string_view parameterName) const;
    int findState(std::string_view stateName) const;
    int findClip(std::string_view clipName) const;

    /// Reads and checks a controller document (format: src/engine/render/ANIMATION.md). Every fault is a
    /// LoadError naming `file`, the JSON Pointer of the value at fault and the reason.
    static AnimatorController parse(const nlohmann::json& document, const std::string& file);
};

} // namespace engine
