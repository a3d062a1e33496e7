// Joints between this object's rigid body and a connected one (or the world): hinge and fixed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"
#include "engine/physics/physics_limits.h"

class b2Joint;
struct b2JointDef;

namespace engine {

class Rigidbody2D;
class PhysicsWorld;

class Joint2D : public Component {
public:
    ~Joint2D() override;

    template <class T>
    static void describeCommon(ComponentTypeBuilder<T>& t) {
        t.field("connectedBody", &Joint2D::connectedBody)
            .field("anchor", &Joint2D::anchor, physics_limits::Length)
            .field("connectedAnchor", &Joint2D::connectedAnchor, physics_limits::Length)
            .field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor)
            .field("enableCollision", &Joint2D::enableCollision);
    }

    /// Null joins this body to a fixed point of the world.
    Handle<Rigidbody2D> connectedBody;
    /// Anchor in this object's local coordinates.
    Vector2 anchor{};
    /// Anchor in the connected body's local coordinates; worked out from `anchor` when auto.
    Vector2 connectedAnchor{};
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;

    b2Joint* joint() const { return joint_; }

protected:
    /// Creates the Box2D joint between connected body (A) and own body (B).
    virtual b2Joint* create(PhysicsWorld& world, Rigidbody2D& own, const Vector2& worldAnchor) = 0;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    void destroyJoint();
    b2Joint* joint_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

struct JointAngleLimits2D {
    float min = 0.0f; // degrees
    float max = 0.0f;
};

struct JointMotor2D {
    float motorSpeed = 0.0f;     // degrees per second
    float maxMotorTorque = 1e4f; // N·m
};

template <>
struct FieldTraits<JointAngleLimits2D> : CopyByValue<JointAngleLimits2D> {
    /// {"min": degrees, "max": degrees}
    static void read(const nlohmann::json& j, JointAngleLimits2D& out, ReadContext& ctx);
};

template <>
struct FieldTraits<JointMotor2D> : CopyByValue<JointMotor2D> {
    /// {"motorSpeed": degrees per second, "maxMotorTorque": N·m}
    static void read(const nlohmann::json& j, JointMotor2D& out, ReadContext& ctx);
};

/// A pin: this body turns about the anchor relative to the connected body, within limits if used.
/// Angles are this body's turn relative to the connected body since the joint was made,
/// counter-clockwise positive. Under a mirrored parent (one axis of the scale negative) they turn the
/// mirrored way, as child transforms do: limits, motor speed and the measured angle are all
/// clockwise positive, so a mirrored copy of a figure bends its limbs like the original.
class HingeJoint2D : public Joint2D {
public:
    static void describe(ComponentTypeBuilder<HingeJoint2D>& t);

    bool useLimits = false;
    JointAngleLimits2D limits;
    bool useMotor = false;
    JointMotor2D motor;

    /// Current turn relative to the connected body, degrees.
    float jointAngle() const;
    float jointSpeed() const;
    void setMotorSpeed(float degreesPerSecond);
    void setUseMotor(bool use);
    void setMaxMotorTorque(float torque);

protected:
    b2Joint* create(PhysicsWorld& world, Rigidbody2D& own, const Vector2& worldAnchor) override;

private:
    float sense() const { return mirrored_ ? -1.0f : 1.0f; }
    bool mirrored_ = false; // set when the joint is made
};

/// Holds this body at its pose relative to the connected body; a frequency above 0 makes it springy.
class FixedJoint2D : public Joint2D {
public:
    static void describe(ComponentTypeBuilder<FixedJoint2D>& t);
    float frequency = 0.0f;
    float dampingRatio = 0.0f;

protected:
    b2Joint* create(PhysicsWorld& world, Rigidbody2D& own, const Vector2& worldAnchor) override;
};

} // namespace engine
