// Plays an animator controller on its object's tree: parameters drive transitions between states, each
// state's clip poses child transforms and calls animation events by name.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/render/animator_controllers.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Each update: the current state's clip advances by the frame time (times `speed` and the state's
/// speed), firing every event it passes once per pass of the clip, even when one frame spans several;
/// then the first transition whose conditions hold fires (transitions from any state first), switching at
/// once and consuming the triggers it tested; then the pose of the state now current is applied.
/// Parameter names that the controller does not have are ignored with one warning each in the runtime's
/// log.
class Animator : public Component {
public:
    static void describe(ComponentTypeBuilder<Animator>& t);

    /// The controller a scene names; bound when the animator wakes.
    AnimatorControllerAsset controller;
    /// Multiplies the playing speed of every state.
    float speed = 1.0f;

    /// Replaces the controller now: parameters take their defaults and the entry state starts.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* runtimeController() const { return bound_.get(); }

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    /// Stays set until a transition that tests it fires, or resetTrigger.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    /// Switches to `stateName` at once, from the start of its clip, whose first pose it applies now.
    void play(std::string_view stateName);

    /// The state playing, or "" without a controller.
    const std::string& currentStateName() const;
    /// The clip of the state playing, or "" when it plays none.
    const std::string& currentClipName() const;
    bool isInState(std::string_view stateName) const;
    /// Time in the current state in passes of its clip: 0.5 halfway through the first, 2 after two.
    float normalizedTime() const;

protected:
    void awake() override;
    void update() override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    bool bind();
    /// The index of parameter `name` if it exists with one of the accepted types, else -1 after a
    /// warning (the first time for this name and operation).
    int parameter(std::string_view name, std::initializer_list<AnimatorParameterType> accepted,
                  const char* operation) const;
    void warnOnce(const std::string& key, const std::string& message) const;
    void enter(int state);
    void advance(double step);
    /// Fires the events of `clip` in [from, to), and those at `to` as well when `throughEnd`; false when
    /// one of them changed the state or disabled the animator, so the caller stops.
    bool fireEvents(const AnimationClip& clip, double from, double to, bool throughEnd);
    void takeTransition();
    bool holds(const AnimatorCondition& condition) const;
    void applyPose();

    std::shared_ptr<const AnimatorController> bound_;
    std::vector<Value> values_;
    std::vector<std::vector<Handle<Transform>>>
        targets_; // per clip, per track, found on the clip's first use
    std::vector<bool> targetsFound_;
    int state_ = -1;
    double time_ = 0.0;         // seconds played in the current state, state speed included
    std::uint64_t entries_ = 0; // counts state changes, so a pass can see that an event made one
    mutable std::vector<std::string> warned_;
};

} // namespace engine
