// The Box2D world of a runtime: layers' collision matrix, the step, contact delivery and queries.
#pragma once

#include "engine/core/engine_system.h"
#include "engine/core/layer_mask.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"
#include "engine/physics/collision_2d.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Runtime;
class Transform;
class Collider2D;
class Rigidbody2D;
class LayerTable;

/// What a ray met first: the collider (null when it met nothing), the point and how far along the ray.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{};
    float distance = 0.0f;
    explicit operator bool() const { return collider != nullptr; }
};

/// Ties a Box2D body to the transform it moves (or that moves it).
struct BodyBinding {
    Transform* transform = nullptr;
    b2Body* body = nullptr;
    std::uint32_t syncedStamp = 0; // transform stamp when body and transform last agreed
    int depth = 0;                 // hierarchy depth: parents write back before children
    bool writesBack = true;        // false for static bodies
    Vector2 lastFinitePosition{};  // where the body last was with a finite pose
    float lastFiniteAngle = 0.0f;  // radians
    bool reportedNonFinite = false;
    float maxSpeed = 0.0f;        // units per second the body is held to after each step; 0: no limit
    bool awakeAtLastWrite = true; // a body asleep then and now has nothing new to write back
};

class PhysicsWorld : public EngineSystem {
public:
    static constexpr int VelocityIterations = 8;
    static constexpr int PositionIterations = 3;

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    b2World& world() { return *world_; }
    Runtime& runtime() { return runtime_; }

    Vector2 gravity() const;
    void setGravity(Vector2 g);

    /// Whether objects on layers a and b collide (symmetric); all pairs collide by default.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool getIgnoreLayerCollision(int a, int b) const;
    std::uint32_t collisionMask(int layer) const;

    /// Reads {"gravity": [x, y], "ignoreCollisions": [["LayerA", "LayerB"], ...]}, the value at JSON
    /// Pointer `at` of `file`; throws LoadError naming the file, the bad entry and why.
    void configure(const nlohmann::json& settings, const LayerTable& layers,
                   const std::string& file = "project.json", const std::string& at = "/physics");

    /// The first collider touching the circle on the given layers (triggers count), or null.
    Collider2D* overlapCircle(Vector2 point, float radius, LayerMask mask = LayerMask::everything());
    std::vector<Collider2D*> overlapCircleAll(Vector2 point, float radius,
                                              LayerMask mask = LayerMask::everything());

    /// The layers, among `mask`, of the colliders touching any of the circles of `radius` about
    /// `centres` (triggers count): the answer of one overlapCircle per centre and layer, found by one
    /// walk of the tree.
    LayerMask layersOverlappingCircles(std::span<const Vector2> centres, float radius, LayerMask mask);
    /// Whether any collider on the layers of `mask` touches any of the circles: the walk ends at the
    /// first one found.
    bool anyOverlappingCircles(std::span<const Vector2> centres, float radius, LayerMask mask);
    /// The nearest collider on the given layers that the ray from `origin` along `direction` (need not
    /// be of unit length) meets within `distance`. A shape the ray starts inside of is not met.
    RaycastHit2D raycast(Vector2 origin, Vector2 direction, float distance,
                         LayerMask mask = LayerMask::everything());

    void fixedStep(float dt) override;
    /// Box2D steps taken so far: what the world looks like changes only when this does (or when
    /// bodies are made, moved by code or destroyed).
    std::uint64_t stepCount() const { return steps_; }

    /// A static body at the origin: the other end of joints that have no connected body.
    b2Body* groundBody();

    // Used by the physics components.
    BodyBinding* addBinding(Transform* transform, b2Body* body, bool writesBack);
    void removeBinding(BodyBinding* binding);
    /// Re-evaluates the contacts of every fixture after a layer or matrix change.
    void refreshAllFilters();

private:
    struct ContactEvent {
        Handle<Collider2D> a;
        Handle<Collider2D> b;
        bool begin = true;
        bool trigger = false;
        Collision2D data; // as seen by a; pointers filled on delivery
    };
    class Listener;
    friend class Listener;

    void syncMovedTransforms();
    void restoreFinitePose(BodyBinding& binding);
    void writeBack();
    void deliver();

    Runtime& runtime_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::array<std::uint32_t, LayerTable::Count> masks_{};
    std::vector<std::unique_ptr<BodyBinding>> bindings_;
    bool bindingsSorted_ = true;
    std::vector<ContactEvent> events_;
    std::vector<ContactEvent> delivering_;
    b2Body* ground_ = nullptr;
    std::uint64_t steps_ = 0;
};

} // namespace engine
