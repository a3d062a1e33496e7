/*
 * Builds Box2D joints between this object's Rigidbody2D and a connected body, or the world's
 * ground body when none is set. onEnable places the anchor in the world and calls the subclass's
 * create, which fills a joint definition from the bodies' current poses; disabling or destroying
 * the component removes the joint. Fields are read at creation, and the hinge's setters pass motor
 * changes on to a live joint as well. Hinge angles and speeds are in degrees, and are converted to
 * Box2D's radians and sense of rotation on the way in and back on the way out.
 */
#include "engine/physics/joint_2d.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {

namespace {

// The text in `what` shows the expected layout in the error, so a wrong type is reported before
// members are looked up.
void requireObject(const nlohmann::json& j, const char* what) {
    if (!j.is_object()) throw FieldError(std::string("expected ") + what + ", found " + describeJsonType(j));
}
} // namespace

void FieldTraits<JointAngleLimits2D>::read(const nlohmann::json& j, JointAngleLimits2D& out, ReadContext&) {
    requireObject(j, "{\"min\": degrees, \"max\": degrees}");
    out.min = numberMember(j, "min", out.min);
    out.max = numberMember(j, "max", out.max);
    // A min above max is put in order later, by HingeJoint2D::create.
    checkFieldRange(Vector2{out.min, out.max}, physics_limits::Angle);
}

void FieldTraits<JointMotor2D>::read(const nlohmann::json& j, JointMotor2D& out, ReadContext&) {
    requireObject(j, "{\"motorSpeed\": degrees per second, \"maxMotorTorque\": torque}");
    out.motorSpeed = numberMember(j, "motorSpeed", out.motorSpeed);
    out.maxMotorTorque = numberMember(j, "maxMotorTorque", out.maxMotorTorque);
    checkFieldRange(out.motorSpeed, physics_limits::Angle);
    checkFieldRange(out.maxMotorTorque, physics_limits::Force);
}

Joint2D::~Joint2D() {
    destroyJoint();
}

void Joint2D::onEnable() {
    Rigidbody2D* own = getComponent<Rigidbody2D>();
    if (!own) {
        Debug::logError("joint on \"" + gameObject()->path() + "\" needs a Rigidbody2D on the same object");
        return;
    }
    world_ = &runtime().system<PhysicsWorld>();
    // Without both Box2D bodies joint_ stays null; the hinge then reports 0, and its setters
    // change just the fields.
    if (!own->body() || (connectedBody && !connectedBody->body())) return;
    const Vector3 worldAnchor = transform()->transformPoint(anchor);
    joint_ = create(*world_, *own, worldAnchor.xy());
    // CreateJoint returns null while the world is stepping, hence the check. The user data leads
    // from the Box2D joint back to this component.
    if (joint_) joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
}

void Joint2D::onDisable() {
    destroyJoint();
}
void Joint2D::onDestroy() {
    destroyJoint();
}

void Joint2D::destroyJoint() {
    if (joint_ && world_) world_->world().DestroyJoint(joint_);
    // Clearing the pointer lets disable, destroy and the destructor each call this without
    // destroying the joint twice.
    joint_ = nullptr;
}

namespace {
// Connected body (A) and own body (B), with A's anchor worked out or taken from the field.
struct JointEnds {
    b2Body* a;
    b2Body* b;
    b2Vec2 localA;
    b2Vec2 localB;
};

/// Fills what every two-body joint definition shares.
template <class Def>
void fillEnds(Def& d, const JointEnds& e, bool collideConnected) {
    d.bodyA = e.a;
    d.bodyB = e.b;
    d.localAnchorA = e.localA;
    d.localAnchorB = e.localB;
    // The pose at creation becomes angle 0: with A at 30 and B at 50 degrees the reference is 20
    // degrees, held in radians, and the joint measures turns from there.
    d.referenceAngle = e.b->GetAngle() - e.a->GetAngle();
    d.collideConnected = collideConnected;
}

JointEnds ends(PhysicsWorld& world, Joint2D& joint, Rigidbody2D& own, const Vector2& worldAnchor) {
    JointEnds e;
    e.a = joint.connectedBody ? joint.connectedBody->body() : world.groundBody();
    e.b = own.body();
    const b2Vec2 wa{worldAnchor.x, worldAnchor.y};
    e.localB = e.b->GetLocalPoint(wa);
    // Taking both anchors from one world point lets the joint start without pulling. The result is
    // written back to connectedAnchor, which without a connected body happens even when auto is
    // off.
    if (joint.autoConfigureConnectedAnchor || !joint.connectedBody) {
        e.localA = e.a->GetLocalPoint(wa);
        joint.connectedAnchor = {e.localA.x, e.localA.y};
    } else {
        // A given anchor may lie away from this body's anchor; the solver then pulls the two
        // together. It is used unscaled, since Box2D bodies have no scale.
        e.localA = {joint.connectedAnchor.x, joint.connectedAnchor.y};
    }
    return e;
}
} // namespace

void HingeJoint2D::describe(ComponentTypeBuilder<HingeJoint2D>& t) {
    describeCommon(t);
    t.field("useLimits", &HingeJoint2D::useLimits)
        .field("limits", &HingeJoint2D::limits)
        .field("useMotor", &HingeJoint2D::useMotor)
        .field("motor", &HingeJoint2D::motor);
}

b2Joint* HingeJoint2D::create(PhysicsWorld& world, Rigidbody2D& own, const Vector2& worldAnchor) {
    const JointEnds e = ends(world, *this, own, worldAnchor);
    const Vector3 scale = transform()->lossyScale();
    // One negative axis mirrors, two amount to a half turn: (-1, 1) gives true, (-1, -1) false.
    // This must be set before sense() is used below.
    mirrored_ = scale.x * scale.y < 0.0f;
    b2RevoluteJointDef d;
    fillEnds(d, e, enableCollision);
    d.enableLimit = useLimits;
    const float lower = std::min(limits.min, limits.max), upper = std::max(limits.min, limits.max);
    // Negating a range also swaps its ends: limits of -10 to 45 become -45 to 10 when mirrored,
    // which keeps lower below upper as Box2D needs.
    d.lowerAngle = (mirrored_ ? -upper : lower) * Mathf::Deg2Rad;
    d.upperAngle = (mirrored_ ? -lower : upper) * Mathf::Deg2Rad;
    d.enableMotor = useMotor;
    d.motorSpeed = sense() * motor.motorSpeed * Mathf::Deg2Rad;
    d.maxMotorTorque = motor.maxMotorTorque;
    return world.world().CreateJoint(&d);
}

float HingeJoint2D::jointAngle() const {
    // The cast holds because create makes a revolute joint and nothing else.
    const auto* j = static_cast<const b2RevoluteJoint*>(joint());
    return j ? sense() * j->GetJointAngle() * Mathf::Rad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    const auto* j = static_cast<const b2RevoluteJoint*>(joint());
    return j ? sense() * j->GetJointSpeed() * Mathf::Rad2Deg : 0.0f;
}

void HingeJoint2D::setMotorSpeed(float degreesPerSecond) {
    // Kept in the field too, so a joint made later starts with this speed.
    motor.motorSpeed = degreesPerSecond;
    if (auto* j = static_cast<b2RevoluteJoint*>(joint()))
        j->SetMotorSpeed(sense() * degreesPerSecond * Mathf::Deg2Rad);
}

void HingeJoint2D::setUseMotor(bool use) {
    useMotor = use;
    if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->EnableMotor(use);
}

void HingeJoint2D::setMaxMotorTorque(float torque) {
    motor.maxMotorTorque = torque;
    if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->SetMaxMotorTorque(torque);
}

void FixedJoint2D::describe(ComponentTypeBuilder<FixedJoint2D>& t) {
    describeCommon(t);
    t.field("frequency", &FixedJoint2D::frequency).field("dampingRatio", &FixedJoint2D::dampingRatio);
}

b2Joint* FixedJoint2D::create(PhysicsWorld& world, Rigidbody2D& own, const Vector2& worldAnchor) {
    const JointEnds e = ends(world, *this, own, worldAnchor);
    b2WeldJointDef d;
    fillEnds(d, e, enableCollision);
    // Converts hertz and damping ratio using the two bodies' rotational inertia at this moment. At
    // frequency 0 the stiffness stays 0, which Box2D takes as a rigid weld.
    if (frequency > 0.0f) b2AngularStiffness(d.stiffness, d.damping, frequency, dampingRatio, e.a, e.b);
    return world.world().CreateJoint(&d);
}

} // namespace engine
