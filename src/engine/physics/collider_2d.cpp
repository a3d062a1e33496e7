/*
 * Gives colliders their Box2D fixtures and takes them away again. attach finds the body, either
 * that of a Rigidbody2D found by getComponentInParent or a static one made for this collider,
 * expresses the collider's placement relative to it as a ShapeFrame, and has the subclass's
 * buildShapes turn its fields into shapes, one fixture for each. detach undoes this and can be
 * repeated, so disabling, destruction and refresh all use it. Fields are read while attaching, so
 * a changed size or density needs refresh to reach Box2D.
 */
#include "engine/physics/collider_2d.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

// Scales, then rotates, then moves. Local (1, 0) with scale 2, angle 90 degrees and origin (5, 0)
// becomes (5, 2).
Vector2 ShapeFrame::toBody(Vector2 local) const {
    const float x = local.x * scale.x, y = local.y * scale.y;
    const float c = std::cos(angle), s = std::sin(angle);
    return {origin.x + c * x - s * y, origin.y + s * x + c * y};
}

Collider2D::~Collider2D() {
    detach();
}

void Collider2D::onEnable() {
    attach();
}
void Collider2D::onDisable() {
    detach();
}
void Collider2D::onDestroy() {
    detach();
}

// Refilter makes Box2D decide again whether existing contacts may collide; without it, touching
// pairs would keep the decision made for the old layer.
void Collider2D::onLayerChanged() {
    for (b2Fixture* f : fixtures_)
        f->Refilter();
}

void Collider2D::refresh() {
    // A disabled collider needs no rebuild, as onEnable attaches with the current values.
    if (!isActiveAndEnabled()) return;
    detach();
    attach();
}

void Collider2D::attach() {
    // Both are tested because a static collider whose shape was rejected has a binding but no
    // fixtures; a second attach would create another body.
    if (!fixtures_.empty() || staticBinding_) return;
    world_ = &runtime().system<PhysicsWorld>();
    b2World& w = world_->world();
    // Box2D cannot create bodies or fixtures while it is stepping, so attach gives up and the
    // collider stays without fixtures.
    if (w.IsLocked()) return;

    rigidbody_ = getComponentInParent<Rigidbody2D>();
    b2Body* body = nullptr;
    const Transform* bodyTransform = transform();
    if (rigidbody_) {
        body = rigidbody_->body();
        bodyTransform = rigidbody_->transform();
    } else {
        const Vector3 p = transform()->position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {p.x, p.y};
        def.angle = transform()->worldAngle() * Mathf::Deg2Rad;
        body = w.CreateBody(&def);
        staticBinding_ = world_->addBinding(transform(), body, false);
    }
    // With no body from the Rigidbody2D nothing is built, and since fixtures_ stays empty a later
    // attach can try again.
    if (!body) return;

    ShapeFrame frame;
    const Vector3 bp = bodyTransform->position();
    const Vector3 cp = transform()->position();
    const float bodyAngle = bodyTransform->worldAngle() * Mathf::Deg2Rad;
    // Turning the world offset back by the body's angle gives body coordinates. For a body at (10,
    // 0) turned 90 degrees and a collider at (10, 2), the offset (0, 2) becomes origin (2, 0). For
    // a static body both transforms are the same, so origin and angle are 0.
    const float c = std::cos(-bodyAngle), s = std::sin(-bodyAngle);
    const float dx = cp.x - bp.x, dy = cp.y - bp.y;
    frame.origin = {c * dx - s * dy, s * dx + c * dy};
    frame.angle = transform()->worldAngle() * Mathf::Deg2Rad - bodyAngle;
    const Vector3 scale = transform()->lossyScale();
    // The sign is dropped, so a negative scale changes sizes but does not flip the offset or the
    // points.
    frame.scale = {std::fabs(scale.x), std::fabs(scale.y)};

    std::vector<std::unique_ptr<b2Shape>> shapes;
    buildShapes(frame, shapes);
    for (const auto& shape : shapes) {
        b2FixtureDef fd;
        fd.shape = shape.get();
        fd.density = density;
        fd.friction = friction;
        fd.restitution = bounciness;
        fd.isSensor = isTrigger;
        // Leads from a fixture back to its collider, so the fixture must not outlive it; the
        // destructor's detach sees to that. The shapes themselves may go at the end of attach, as
        // CreateFixture copies them.
        fd.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
        fixtures_.push_back(body->CreateFixture(&fd));
    }
    if (rigidbody_) rigidbody_->attach(this);
}

Collider2D::Bounds Collider2D::bounds() const {
    Bounds out;
    for (const b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB box;
            shape->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
            // The first box is taken whole; merging it with the initial value would stretch the
            // result to include that value. Without fixtures the result stays empty.
            if (out.empty()) {
                out.min = {box.lowerBound.x, box.lowerBound.y};
                out.max = {box.upperBound.x, box.upperBound.y};
            } else {
                out.min = {std::min(out.min.x, box.lowerBound.x), std::min(out.min.y, box.lowerBound.y)};
                out.max = {std::max(out.max.x, box.upperBound.x), std::max(out.max.y, box.upperBound.y)};
            }
        }
    }
    return out;
}

void Collider2D::detach() {
    // Fixtures go first, while the bodies that own them still exist.
    forgetFixtures();
    if (rigidbody_) {
        Rigidbody2D* rb = rigidbody_;
        // Cleared before the call below, so a nested detach would find no rigidbody left to leave.
        rigidbody_ = nullptr;
        rb->detach(this);
    }
    if (staticBinding_) {
        // The body is reached through the binding, so it is destroyed before the binding is
        // removed.
        world_->world().DestroyBody(staticBinding_->body);
        world_->removeBinding(staticBinding_);
        staticBinding_ = nullptr;
    }
}

void Collider2D::forgetFixtures() {
    // Emptied before anything is destroyed, because DestroyFixture can fire end-contact callbacks,
    // and those must not find dying fixtures in fixtures_.
    const std::vector<b2Fixture*> fixtures = std::move(fixtures_);
    fixtures_.clear();
    for (b2Fixture* f : fixtures)
        f->GetBody()->DestroyFixture(f);
}

namespace {
std::unique_ptr<b2Shape> circleAt(Vector2 center, float radius) {
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_p = {center.x, center.y};
    shape->m_radius = radius;
    return shape;
}

std::unique_ptr<b2Shape> boxAt(Vector2 center, float hx, float hy, float angle) {
    auto shape = std::make_unique<b2PolygonShape>();
    shape->SetAsBox(hx, hy, {center.x, center.y}, angle);
    return shape;
}

// Box2D needs some width to build a polygon; smaller extents are clamped rather than rejected.
constexpr float MinExtent = 0.01f;
} // namespace

void BoxCollider2D::describe(ComponentTypeBuilder<BoxCollider2D>& t) {
    describeCommon(t);
    t.field("size", &BoxCollider2D::size, physics_limits::Length);
}

void BoxCollider2D::buildShapes(const ShapeFrame& frame, std::vector<std::unique_ptr<b2Shape>>& out) const {
    // SetAsBox takes half extents: a width of 2 at scale 3 gives hx = 3.
    const float hx = std::max(MinExtent, std::fabs(size.x) * frame.scale.x * 0.5f);
    const float hy = std::max(MinExtent, std::fabs(size.y) * frame.scale.y * 0.5f);
    out.push_back(boxAt(frame.toBody(offset), hx, hy, frame.angle));
}

void CircleCollider2D::describe(ComponentTypeBuilder<CircleCollider2D>& t) {
    describeCommon(t);
    t.field("radius", &CircleCollider2D::radius, physics_limits::Length);
}

void CircleCollider2D::buildShapes(const ShapeFrame& frame,
                                   std::vector<std::unique_ptr<b2Shape>>& out) const {
    // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (2, 3)
    // gives 1.5.
    const float r = std::max(MinExtent, std::fabs(radius) * std::max(frame.scale.x, frame.scale.y));
    out.push_back(circleAt(frame.toBody(offset), r));
}

void CapsuleCollider2D::describe(ComponentTypeBuilder<CapsuleCollider2D>& t) {
    describeCommon(t);
    t.field("size", &CapsuleCollider2D::size, physics_limits::Length)
        .field("direction", &CapsuleCollider2D::direction);
}

void CapsuleCollider2D::buildShapes(const ShapeFrame& frame,
                                    std::vector<std::unique_ptr<b2Shape>>& out) const {
    const float w = std::max(MinExtent, std::fabs(size.x) * frame.scale.x);
    const float h = std::max(MinExtent, std::fabs(size.y) * frame.scale.y);
    const bool vertical = direction == CapsuleDirection2D::Vertical;
    const float across = vertical ? w : h, along = vertical ? h : w;
    const float radius = across * 0.5f;
    // The shape is a box with a circle at each end. A vertical size of (1, 3) gives radius 0.5 and
    // straight 2, and 2 plus two radii makes 3 again.
    const float straight = along - across; // length of the flat middle
    const Vector2 center = frame.toBody(offset);
    // Without a usable middle one circle with the larger half extent stands in: a vertical (2, 1)
    // has straight -1 and gives radius 1.
    if (straight <= MinExtent) {
        out.push_back(circleAt(center, std::max(radius, along * 0.5f)));
        return;
    }
    const float c = std::cos(frame.angle), s = std::sin(frame.angle);
    // The capsule's long direction in body space: local up turned by the angle is (-s, c), local
    // right is (c, s).
    const Vector2 axis = vertical ? Vector2{-s, c} : Vector2{c, s};
    out.push_back(vertical ? boxAt(center, radius, straight * 0.5f, frame.angle)
                           : boxAt(center, straight * 0.5f, radius, frame.angle));
    out.push_back(circleAt(center + axis * (straight * 0.5f), radius));
    out.push_back(circleAt(center - axis * (straight * 0.5f), radius));
}

void PolygonCollider2D::describe(ComponentTypeBuilder<PolygonCollider2D>& t) {
    describeCommon(t);
    t.field("points", &PolygonCollider2D::points, physics_limits::Length);
}

void PolygonCollider2D::buildShapes(const ShapeFrame& frame,
                                    std::vector<std::unique_ptr<b2Shape>>& out) const {
    const std::size_t n = points.size();
    bool ok = n >= 3 && n <= b2_maxPolygonVertices;
    std::vector<b2Vec2> body;
    for (const Vector2& p : points) {
        // The offset is added before the conversion, so it is scaled and turned with the points.
        const Vector2 b = frame.toBody(p + offset);
        body.push_back({b.x, b.y});
    }
    // Twice the signed area of the outline: Box2D silently replaces a degenerate hull by a unit box,
    // so reject thin or collapsed outlines here.
    float area2 = 0.0f;
    for (std::size_t i = 0; ok && i < n; ++i) {
        const b2Vec2& a = body[i];
        const b2Vec2& b = body[(i + 1) % n];
        area2 += a.x * b.y - a.y * b.x;
    }
    // Comparing the absolute value accepts either winding. With a wrong point count the sum was
    // skipped, and ok alone rejects the outline.
    if (!ok || std::fabs(area2) < 4.0f * b2_linearSlop * b2_linearSlop) {
        Debug::logError("PolygonCollider2D on \"" + gameObject()->path() +
                        "\": needs 3 to 8 points around a non-zero area; it gives no shape");
        return;
    }
    auto shape = std::make_unique<b2PolygonShape>();
    // Set builds the convex hull, so a dented outline collides as if its dents were filled.
    shape->Set(body.data(), static_cast<int32>(n));
    out.push_back(std::move(shape));
}

} // namespace engine
