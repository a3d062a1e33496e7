// What a collision callback receives: the other collider, its object and body, and the contact points.
#pragma once

#include "engine/core/vector.h"

#include <array>

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    /// Points from the other collider toward the receiving one.
    Vector2 normal;
    float separation = 0.0f;
};

struct Collision2D {
    Collider2D* collider = nullptr;      // the other collider
    Collider2D* otherCollider = nullptr; // the receiving object's own collider
    Rigidbody2D* rigidbody = nullptr;    // the other collider's body, null when it has none
    GameObject* gameObject = nullptr;    // the other collider's object
    Transform* transform = nullptr;
    /// Velocity of the other body relative to the receiving one at the first contact point.
    Vector2 relativeVelocity;
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;

    const ContactPoint2D& getContact(int i) const { return contacts.at(static_cast<std::size_t>(i)); }
};

} // namespace engine
