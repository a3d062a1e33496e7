// One member of the crowd: a small body that jumps and waves its arm, with a random colour and hat.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
} // namespace engine

/// A fan's object carries a Rigidbody2D and the tag "FAN_TG"; its child "Head" wears the decoration
/// and its child "Hang" (the arm) has an animator with the trigger "Wave" and a state "rest", which
/// may start switched off: a wave switches it on and it goes off again once back at rest. FanManager
/// drives the fan through the messages "Wave", "RandColor" and "RandAvatar".
///
/// The fan touches nothing but its stands, so its jump is worked out rather than solved: its body is
/// made kinematic and, from the body's mass, gravity scale, drag and speed limit, moves as the dynamic
/// body did, up from the stand under its feet and back, stopped by the stand over its head. A crowd
/// at rest then costs the physics step nothing.
class Fan : public engine::Component {
public:
    static constexpr const char* TAG = "FAN_TG";

    Fan();
    static void describe(engine::ComponentTypeBuilder<Fan>& t);

    engine::Handle<engine::SpriteRenderer> head;
    engine::Handle<engine::SpriteRenderer> body;
    float MIN_POWER = 100.0f;
    float MAX_POWER = 200.0f;

    /// Three times in ten the fan sits the wave out; otherwise it is pushed up by a force drawn from
    /// [MIN_POWER, MAX_POWER] and, seven times in ten, waves its arm.
    void Wave();
    /// One random opaque colour for both head and body.
    void RandColor();
    /// Takes off the decoration it wears; seven times in ten puts on a copy of a random avatar.
    void RandAvatar();

protected:
    void start() override;
    void fixedUpdate() override;

private:
    /// Where the fan's centre stands on the stand below and is stopped by the one above; found once.
    void findStands();
    engine::Handle<engine::Rigidbody2D> body_; // found once, at start
    float floorY_ = -1e9f;
    float ceilingY_ = 1e9f;
    /// Seconds after a wave starts when the arm is checked to be back at rest (the wave lasts under 1 s).
    static constexpr float RestCheckDelay = 1.2f;
    engine::Transform* headPoint() const;
    engine::Animator* arm() const;
    /// Switches the arm's animator off once the wave has played out.
    void RestArm();
};
