/*
 * Wraps a Box2D body that is made on demand from the component's fields. Once the body exists,
 * setters update both the field and the body, except for the velocities, which then live in the
 * body alone. The binding handed out by PhysicsWorld marks whether a body exists and links it to
 * the transform. Colliders attach and detach themselves, and each change recomputes the mass.
 * Angles are in degrees here and in radians inside Box2D.
 */
#include "engine/physics/rigidbody_2d.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
// Any value other than Kinematic or Static becomes dynamic.
b2BodyType toBox2D(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}
} // namespace

// The ranges bound what files may supply. The two velocity fields fill the initial values, which
// body() uses when it creates the body.
void Rigidbody2D::describe(ComponentTypeBuilder<Rigidbody2D>& t) {
    t.field("bodyType", &Rigidbody2D::bodyType_)
        .field("mass", &Rigidbody2D::mass_, physics_limits::Mass)
        .field("gravityScale", &Rigidbody2D::gravityScale_, physics_limits::GravityScale)
        .field("linearDrag", &Rigidbody2D::linearDrag_, physics_limits::Drag)
        .field("angularDrag", &Rigidbody2D::angularDrag_, physics_limits::Drag)
        .field("freezeRotation", &Rigidbody2D::freezeRotation_)
        .field("maxSpeed", &Rigidbody2D::maxSpeed_, physics_limits::SpeedLimit)
        .field("bullet", &Rigidbody2D::bullet_)
        .field("velocity", &Rigidbody2D::initialVelocity_, physics_limits::Speed)
        .field("angularVelocity", &Rigidbody2D::initialAngularVelocity_, physics_limits::Angle);
}

Rigidbody2D::~Rigidbody2D() {
    forgetBody();
}

b2Body* Rigidbody2D::bodyIfMade() const {
    return binding_ ? binding_->body : nullptr;
}

// Returns the body, creating it on first call from the fields and the transform's current pose.
// Box2D cannot create bodies while stepping, so with asserts compiled out a call at that time
// returns null, and callers must cope.
b2Body* Rigidbody2D::body() {
    if (binding_) return binding_->body;
    world_ = &runtime().system<PhysicsWorld>();
    b2World& w = world_->world();
    assert(!w.IsLocked() && "bodies are never made inside the physics step");
    if (w.IsLocked()) return nullptr;
    const Vector3 p = transform()->position();
    b2BodyDef def;
    def.type = toBox2D(bodyType_);
    def.position = {p.x, p.y};
    def.angle = transform()->worldAngle() * Mathf::Deg2Rad;
    def.gravityScale = gravityScale_;
    def.linearDamping = linearDrag_;
    def.angularDamping = angularDrag_;
    def.fixedRotation = freezeRotation_;
    def.bullet = bullet_;
    def.linearVelocity = {initialVelocity_.x, initialVelocity_.y};
    def.angularVelocity = initialAngularVelocity_ * Mathf::Deg2Rad;
    // A body made for an inactive object or disabled component starts out of the simulation until
    // onEnable.
    def.enabled = gameObject()->activeInHierarchy() && enabled();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    b2Body* b = w.CreateBody(&def);
    binding_ = world_->addBinding(transform(), b, bodyType_ != RigidbodyType2D::Static);
    binding_->maxSpeed = maxSpeed_;
    // Must follow addBinding, because applyMass finds the body through binding_.
    applyMass();
    return b;
}

// Recomputes mass from the shapes, then rescales it if an explicit mass is set. Shapes giving mass
// 2 and inertia 3 with mass_ 6 end at mass 6 and inertia 9. Only dynamic bodies have mass in
// Box2D, so the others return early.
void Rigidbody2D::applyMass() {
    b2Body* b = bodyIfMade();
    if (!b || bodyType_ != RigidbodyType2D::Dynamic) return;
    b->ResetMassData();
    if (mass_ <= 0.0f) return; // mass from the shapes' density
    b2MassData md;
    b->GetMassData(&md);
    if (md.mass > 0.0f) {
        // Inertia about the origin scales with mass when the shapes keep their proportions.
        md.I *= mass_ / md.mass;
    } else {
        // With no mass from shapes there is nothing to scale, so inertia is a tenth of the mass,
        // 0.5 for 5 kg; being positive, it lets torque turn the body.
        md.center = {0.0f, 0.0f};
        md.I = mass_ * 0.1f;
    }
    md.mass = mass_;
    b->SetMassData(&md);
}

// Attaching the same collider twice lists it once, but the mass is recomputed either way.
void Rigidbody2D::attach(Collider2D* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
    applyMass();
}

void Rigidbody2D::detach(Collider2D* c) {
    std::erase(colliders_, c);
    applyMass();
}

// Destroys the body and everything tied to it. Calling it again does nothing, which matters
// because both onDestroy and the destructor do so. The binding goes last since it is freed by
// removeBinding, and clearing binding_ makes later calls see no body.
void Rigidbody2D::forgetBody() {
    if (!binding_) return;
    b2Body* b = binding_->body;
    // Box2D frees the colliders' fixtures and the joints with the body; they hear of it through
    // the world's destruction listener and through this.
    for (Collider2D* c : colliders_)
        c->rigidbody_ = nullptr;
    colliders_.clear();
    world_->world().DestroyBody(b);
    world_->removeBinding(binding_);
    binding_ = nullptr;
}

void Rigidbody2D::awake() {
    body();
}

void Rigidbody2D::onEnable() {
    b2Body* b = body();
    if (!b) return;
    b->SetEnabled(true);
    // Colliders that were enabled before this body existed sit on a body of their own (or on one
    // further up); move them onto this one, as they would have been had it come first.
    for (Collider2D* c : gameObject()->getComponentsInChildren<Collider2D>())
        if (c->isActiveAndEnabled() && c->rigidbody_ != this &&
            c->getComponentInParent<Rigidbody2D>() == this)
            c->refresh();
}

// The body is kept, with its velocity and fixtures, so enabling can resume it; writeBack skips it
// meanwhile.
void Rigidbody2D::onDisable() {
    if (b2Body* b = bodyIfMade()) b->SetEnabled(false);
}

void Rigidbody2D::onDestroy() {
    forgetBody();
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (b2Body* b = bodyIfMade()) {
        b->SetType(toBox2D(type));
        binding_->writesBack = type != RigidbodyType2D::Static;
        // SetType makes Box2D recompute mass from the shapes, so an explicit mass has to be
        // applied again.
        applyMass();
    }
}

// Zero or less returns the body to the mass of its shapes.
void Rigidbody2D::setMass(float mass) {
    mass_ = mass;
    applyMass();
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (b2Body* b = bodyIfMade()) b->SetGravityScale(scale);
}

void Rigidbody2D::setLinearDrag(float drag) {
    linearDrag_ = drag;
    if (b2Body* b = bodyIfMade()) b->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (b2Body* b = bodyIfMade()) b->SetAngularDamping(drag);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (b2Body* b = bodyIfMade()) b->SetFixedRotation(freeze);
}

Vector2 Rigidbody2D::velocity() const {
    if (const b2Body* b = bodyIfMade()) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    return initialVelocity_;
}

// Before the body exists the value is stored and becomes its starting velocity; afterwards the
// stored value is left unchanged.
void Rigidbody2D::setVelocity(Vector2 v) {
    if (b2Body* b = bodyIfMade())
        b->SetLinearVelocity({v.x, v.y});
    else
        initialVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
    if (const b2Body* b = bodyIfMade()) return b->GetAngularVelocity() * Mathf::Rad2Deg;
    return initialAngularVelocity_;
}

// Converts for Box2D: 180 degrees per second becomes about 3.14 radians per second.
void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (b2Body* b = bodyIfMade())
        b->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
    else
        initialAngularVelocity_ = degreesPerSecond;
}

// Once a body exists its pose is the answer, so a transform moved by code shows here only after
// the next step's sync.
Vector2 Rigidbody2D::position() const {
    if (const b2Body* b = bodyIfMade()) return {b->GetPosition().x, b->GetPosition().y};
    return transform()->position().xy();
}

float Rigidbody2D::rotation() const {
    if (const b2Body* b = bodyIfMade()) return b->GetAngle() * Mathf::Rad2Deg;
    return transform()->worldAngle();
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    if (const b2Body* b = bodyIfMade()) return {b->GetWorldCenter().x, b->GetWorldCenter().y};
    return transform()->position().xy();
}

// Box2D reports inertia about the body's origin; subtracting mass times squared distance moves it
// to the centre of mass. With mass 2, centre (3, 0) and reported inertia 20, the result is 20 - 18
// = 2.
float Rigidbody2D::inertia() const {
    const b2Body* b = bodyIfMade();
    if (!b) return 0.0f;
    const b2Vec2 c = b->GetLocalCenter();
    return b->GetInertia() - b->GetMass() * b2Dot(c, c);
}

// NaN, infinite, zero and negative speeds all mean no limit. The binding gets a copy because
// writeBack enforces the limit after each step.
void Rigidbody2D::setMaxSpeed(float speed) {
    maxSpeed_ = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
    if (binding_) binding_->maxSpeed = maxSpeed_;
}

// Wakes a sleeping body; without a body the force is dropped, not stored, and the same goes for
// the two methods below.
void Rigidbody2D::addForce(Vector2 force) {
    if (b2Body* b = bodyIfMade()) b->ApplyForceToCenter({force.x, force.y}, true);
}

// A force whose line misses the centre of mass also turns the body.
void Rigidbody2D::addForceAtPosition(Vector2 force, Vector2 worldPoint) {
    if (b2Body* b = bodyIfMade()) b->ApplyForce({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
}

void Rigidbody2D::addTorque(float torque) {
    if (b2Body* b = bodyIfMade()) b->ApplyTorque(torque, true);
}

// False when no body has been made yet, as well as when it sleeps.
bool Rigidbody2D::isAwake() const {
    const b2Body* b = bodyIfMade();
    return b && b->IsAwake();
}

void Rigidbody2D::wakeUp() {
    if (b2Body* b = bodyIfMade()) b->SetAwake(true);
}

} // namespace engine
