// Base of the 2D colliders: shapes on the nearest rigid body (or a static body of their own).
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/vector.h"
#include "engine/physics/physics_limits.h"

#include <vector>

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Transform;

namespace engine {

class Rigidbody2D;
class PhysicsWorld;
struct BodyBinding;

/// Where a collider's shapes sit in its body's frame, with the collider object's world scale.
struct ShapeFrame {
    Vector2 origin;      // collider object's origin in body coordinates
    float angle = 0.0f;  // collider object's rotation relative to the body, radians
    Vector2 scale{1, 1}; // absolute world scale of the collider object

    /// A point given in the collider's own (scaled, offset) coordinates, in body coordinates.
    Vector2 toBody(Vector2 local) const;
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    template <class T>
    static void describeCommon(ComponentTypeBuilder<T>& t) {
        t.field("offset", &Collider2D::offset, physics_limits::Length)
            .field("isTrigger", &Collider2D::isTrigger)
            .field("friction", &Collider2D::friction, physics_limits::Friction)
            .field("bounciness", &Collider2D::bounciness, physics_limits::Bounciness)
            .field("density", &Collider2D::density, physics_limits::Density);
    }

    Vector2 offset{};
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0.0f;
    /// Used only by bodies whose mass is 0 or less (mass from the shapes).
    float density = 1.0f;

    /// The rigid body the shapes sit on; null for a collider with a static body of its own.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    /// The world box around the collider's shapes where its body is now; `min` above `max` while it
    /// has no shapes.
    struct Bounds {
        Vector2 min{1.0f, 1.0f}, max{-1.0f, -1.0f};
        bool empty() const { return min.x > max.x; }
    };
    Bounds bounds() const;
    /// Rebuilds the shapes after a change of size, offset or material.
    void refresh();

protected:
    /// Adds this collider's shapes, in body coordinates, through `add`.
    virtual void buildShapes(const ShapeFrame& frame, std::vector<std::unique_ptr<b2Shape>>& out) const = 0;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onLayerChanged() override;

private:
    friend class Rigidbody2D;
    friend class PhysicsWorld;
    void attach();
    void detach();
    void forgetFixtures();

    Rigidbody2D* rigidbody_ = nullptr;
    BodyBinding* staticBinding_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
};

class BoxCollider2D : public Collider2D {
public:
    static void describe(ComponentTypeBuilder<BoxCollider2D>& t);
    Vector2 size{1, 1};

protected:
    void buildShapes(const ShapeFrame& frame, std::vector<std::unique_ptr<b2Shape>>& out) const override;
};

class CircleCollider2D : public Collider2D {
public:
    static void describe(ComponentTypeBuilder<CircleCollider2D>& t);
    float radius = 0.5f;

protected:
    void buildShapes(const ShapeFrame& frame, std::vector<std::unique_ptr<b2Shape>>& out) const override;
};

enum class CapsuleDirection2D { Vertical, Horizontal };

template <>
struct EnumTable<CapsuleDirection2D> {
    static constexpr std::array<std::pair<std::string_view, CapsuleDirection2D>, 2> entries{{
        {"Vertical", CapsuleDirection2D::Vertical},
        {"Horizontal", CapsuleDirection2D::Horizontal},
    }};
};

/// A box with round ends along `direction`; `size` is the full extent including the ends.
class CapsuleCollider2D : public Collider2D {
public:
    static void describe(ComponentTypeBuilder<CapsuleCollider2D>& t);
    Vector2 size{0.5f, 1.0f};
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

protected:
    void buildShapes(const ShapeFrame& frame, std::vector<std::unique_ptr<b2Shape>>& out) const override;
};

/// A convex polygon of 3 to 8 points; a degenerate outline is reported and gives no shape.
class PolygonCollider2D : public Collider2D {
public:
    static void describe(ComponentTypeBuilder<PolygonCollider2D>& t);
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}};

protected:
    void buildShapes(const ShapeFrame& frame, std::vector<std::unique_ptr<b2Shape>>& out) const override;
};

} // namespace engine
