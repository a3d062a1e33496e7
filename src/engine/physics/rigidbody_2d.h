// A Box2D body that moves its object's transform: dynamic, kinematic or static.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/vector.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;
struct BodyBinding;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

template <>
struct EnumTable<RigidbodyType2D> {
    static constexpr std::array<std::pair<std::string_view, RigidbodyType2D>, 3> entries{{
        {"Dynamic", RigidbodyType2D::Dynamic},
        {"Kinematic", RigidbodyType2D::Kinematic},
        {"Static", RigidbodyType2D::Static},
    }};
};

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;
    static void describe(ComponentTypeBuilder<Rigidbody2D>& t);

    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    float mass() const { return mass_; }
    void setMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    /// Units per second the body's speed is held to after every physics step (a ragdoll's limb thrown
    /// by a blow should not leave the arena in a few frames); 0, the default, sets no limit.
    float maxSpeed() const { return maxSpeed_; }
    void setMaxSpeed(float speed);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    /// Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    Vector2 position() const;
    /// Degrees, counter-clockwise positive.
    float rotation() const;
    Vector2 worldCenterOfMass() const;
    /// Rotational inertia about the centre of mass (kg·m²); 0 before the body exists.
    float inertia() const;

    /// A continuous force for the coming physics step: a force F on mass m changes the velocity by
    /// F * dt / m in that step. Never an impulse.
    void addForce(Vector2 force);
    void addForceAtPosition(Vector2 force, Vector2 worldPoint);
    /// A continuous torque (N·m) for the coming physics step.
    void addTorque(float torque);
    bool isAwake() const;
    void wakeUp();

    /// The Box2D body, made on first use (colliders and joints ask for it before this awakes).
    b2Body* body();
    b2Body* bodyIfMade() const;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Collider2D;
    friend class PhysicsWorld;
    void applyMass();
    void attach(Collider2D* c);
    void detach(Collider2D* c);
    void forgetBody();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    float maxSpeed_ = 0.0f;
    bool bullet_ = false;
    Vector2 initialVelocity_{};
    float initialAngularVelocity_ = 0.0f;

    PhysicsWorld* world_ = nullptr;
    BodyBinding* binding_ = nullptr;
    std::vector<Collider2D*> colliders_;
};

} // namespace engine
