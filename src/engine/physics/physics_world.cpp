/*
 * Runs the Box2D world behind the engine's colliders, bodies and joints. Each fixedStep() copies
 * transforms moved by other code into their bodies, steps Box2D, writes the new poses back and
 * then hands out the contacts gathered on the way. A BodyBinding ties a transform to its body, and
 * its change stamp tells whether the transform has moved since the two last agreed. The nested
 * Listener filters pairs by the layer matrix and queues ContactEvents, which deliver() turns into
 * component callbacks. Overlap and ray queries read the bodies as they stand, without syncing
 * transforms first.
 */
#include "engine/physics/physics_world.h"

#include "engine/assets/load_error.h"
#include "engine/assets/source_map.h"
#include "engine/core/debug.h"
#include "engine/core/field_traits.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace engine {

namespace {

Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

} // namespace

/// Gathers contacts during the step (the world is locked then) and hears of fixtures and joints that
/// Box2D frees with their body. Begin and end are reported per collider pair, not per fixture pair,
/// since one collider (a capsule) may own several fixtures.
class PhysicsWorld::Listener : public b2ContactListener,
                               public b2DestructionListener,
                               public b2ContactFilter {
public:
    explicit Listener(PhysicsWorld& world) : world_(world) {}

    // Box2D's own filter bits are 16 wide; the 32 layers go through the matrix here instead.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider2D* a = colliderOf(fa);
        const Collider2D* b = colliderOf(fb);
        if (!a || !b) return true;
        const int la = a->gameObject()->layer(), lb = b->gameObject()->layer();
        // One row is enough: ignoreLayerCollision() writes both, so the matrix is symmetric and
        // fixture order does not matter.
        return (world_.collisionMask(la) & (1u << lb)) != 0;
    }

    // Counts touching fixture pairs per collider pair and queues an event only when the count goes
    // from 0 to 1. A collider whose three fixtures reach the floor counts 1, 2, 3 and reports
    // once.
    void BeginContact(b2Contact* contact) override {
        Collider2D* a = colliderOf(contact->GetFixtureA());
        Collider2D* b = colliderOf(contact->GetFixtureB());
        if (!a || !b || ++touching_[key(a, b)] != 1) return;
        ContactEvent ev;
        ev.a = a;
        ev.b = b;
        ev.begin = true;
        ev.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        fillContacts(contact, ev.data);
        world_.events_.push_back(std::move(ev));
    }

    // Only the last fixture pair to part queues the end. Box2D also calls this when a touching
    // fixture is removed between steps; that event waits for the next deliver(). No contact data
    // is filled, so exit callbacks see contactCount 0.
    void EndContact(b2Contact* contact) override {
        Collider2D* a = colliderOf(contact->GetFixtureA());
        Collider2D* b = colliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        auto it = touching_.find(key(a, b));
        if (it == touching_.end() || --it->second > 0) return;
        touching_.erase(it);
        ContactEvent ev;
        ev.a = a;
        ev.b = b;
        ev.begin = false;
        ev.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        world_.events_.push_back(std::move(ev));
    }

    // Box2D calls this for a joint it frees along with a body, not for one destroyed directly.
    // Clearing joint_ keeps the Joint2D from using the freed joint.
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider2D* c = colliderOf(fixture)) std::erase(c->fixtures_, fixture);
    }

private:
    using Key = std::pair<const Collider2D*, const Collider2D*>;
    // Orders the two addresses, since fixture pairs of the same colliders may arrive as (a, b) or
    // (b, a) and must share one counter.
    static Key key(const Collider2D* a, const Collider2D* b) { return a < b ? Key{a, b} : Key{b, a}; }

    static void fillContacts(b2Contact* contact, Collision2D& data) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // Sensor contacts have no manifold points and leave wm unset, so nothing below reads it
        // when count is 0. The cap of 2 matches the size of Collision2D::contacts.
        const int count = std::min(contact->GetManifold()->pointCount, 2);
        data.contactCount = count;
        // Box2D's normal points from A to B; as seen by A the other (B) pushes along -normal.
        for (int i = 0; i < count; ++i)
            data.contacts[static_cast<std::size_t>(i)] = {
                {wm.points[i].x, wm.points[i].y}, {-wm.normal.x, -wm.normal.y}, wm.separations[i]};
        const b2Body* ba = contact->GetFixtureA()->GetBody();
        const b2Body* bb = contact->GetFixtureB()->GetBody();
        // Without a contact point, velocities are compared at B's centre of mass. The result is
        // B's velocity as seen from A: with A still and B falling at 5 m/s it is (0, -5), which
        // seenBy() negates for B.
        const b2Vec2 p = count > 0 ? wm.points[0] : bb->GetWorldCenter();
        const b2Vec2 rv = bb->GetLinearVelocityFromWorldPoint(p) - ba->GetLinearVelocityFromWorldPoint(p);
        data.relativeVelocity = {rv.x, rv.y};
    }

    PhysicsWorld& world_;
    std::map<Key, int> touching_;
};

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime), world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listener_(std::make_unique<Listener>(*this)) {
    masks_.fill(0xFFFFFFFFu);
    world_->SetContactListener(listener_.get());
    world_->SetDestructionListener(listener_.get());
    world_->SetContactFilter(listener_.get());
}

// Unhooks the listener while both objects still exist, so the world holds no pointer to it during
// member teardown.
PhysicsWorld::~PhysicsWorld() {
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    world_->SetContactFilter(nullptr);
}

Vector2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vector2 g) {
    world_->SetGravity({g.x, g.y});
}

// Changes both rows to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 in masks_[3] and
// bit 3 in masks_[5]. Layers out of range are skipped, which keeps the shifts and indexes valid.
void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= LayerTable::Count || b >= LayerTable::Count) return;
    const auto bitA = 1u << a, bitB = 1u << b;
    if (ignore) {
        masks_[static_cast<std::size_t>(a)] &= ~bitB;
        masks_[static_cast<std::size_t>(b)] &= ~bitA;
    } else {
        masks_[static_cast<std::size_t>(a)] |= bitB;
        masks_[static_cast<std::size_t>(b)] |= bitA;
    }
    refreshAllFilters();
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || b < 0 || a >= LayerTable::Count || b >= LayerTable::Count) return false;
    return (masks_[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

std::uint32_t PhysicsWorld::collisionMask(int layer) const {
    return layer >= 0 && layer < LayerTable::Count ? masks_[static_cast<std::size_t>(layer)] : 0u;
}

// Applies settings as it reads them, so a LoadError in the collision list leaves gravity and
// earlier pairs already set. Null changes nothing, and ignoreCollisions only adds to the pairs
// ignored before.
void PhysicsWorld::configure(const nlohmann::json& settings, const LayerTable& layers,
                             const std::string& file, const std::string& at) {
    if (settings.is_null()) return;
    if (!settings.is_object())
        throw LoadError(file, at, "expected an object, found " + describeJsonType(settings));
    for (const auto& [key, value] : settings.items())
        if (key != "gravity" && key != "ignoreCollisions")
            throw LoadError(file, pointerTo(at, key),
                            "unknown key \"" + key +
                                "\" (physics settings have \"gravity\" and \"ignoreCollisions\")");
    if (auto g = settings.find("gravity"); g != settings.end()) {
        const std::string here = pointerTo(at, "gravity");
        if (!g->is_array() || g->size() != 2 || !(*g)[0].is_number() || !(*g)[1].is_number())
            throw LoadError(file, here, "expected [x, y], found " + g->dump());
        Vector2 gravity;
        for (std::size_t i = 0; i < 2; ++i) {
            const double d = (*g)[i].get<double>();
            // Checked as a double, before the cast to float could overflow; the negated range test
            // refuses NaN too.
            if (!(d >= physics_limits::Gravity.min && d <= physics_limits::Gravity.max))
                throw LoadError(file, pointerTo(here, i),
                                "gravity " + (*g)[i].dump() + " is out of range (-10000 to 10000 m/s²)");
            (i == 0 ? gravity.x : gravity.y) = static_cast<float>(d);
        }
        setGravity(gravity);
    }
    if (auto ig = settings.find("ignoreCollisions"); ig != settings.end()) {
        const std::string here = pointerTo(at, "ignoreCollisions");
        if (!ig->is_array()) throw LoadError(file, here, "expected a list, found " + describeJsonType(*ig));
        for (std::size_t i = 0; i < ig->size(); ++i) {
            const nlohmann::json& pair = (*ig)[i];
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                throw LoadError(file, pointerTo(here, i),
                                "expected [\"LayerA\", \"LayerB\"], found " + pair.dump());
            const int a = layers.nameToLayer(pair[0].get<std::string>());
            const int b = layers.nameToLayer(pair[1].get<std::string>());
            if (a < 0 || b < 0) throw LoadError(file, pointerTo(here, i), "unknown layer in " + pair.dump());
            ignoreLayerCollision(a, b, true);
        }
    }
}

// Refilter() only marks contacts; Box2D asks ShouldCollide() again in the next step, where a
// touching contact now ruled out reaches EndContact().
void PhysicsWorld::refreshAllFilters() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            f->Refilter();
}

// Taking the stamp declares body and transform in agreement, so the body must already stand at the
// transform's pose. The returned pointer survives growth and sorting of the list, because
// bindings_ owns each binding through a unique_ptr, and dies with removeBinding().
BodyBinding* PhysicsWorld::addBinding(Transform* transform, b2Body* body, bool writesBack) {
    auto binding = std::make_unique<BodyBinding>();
    binding->transform = transform;
    binding->body = body;
    binding->syncedStamp = transform->changeStamp();
    binding->writesBack = writesBack;
    if (const b2Vec2 p = body->GetPosition(); std::isfinite(p.x) && std::isfinite(p.y))
        binding->lastFinitePosition = {p.x, p.y};
    if (std::isfinite(body->GetAngle())) binding->lastFiniteAngle = body->GetAngle();
    // Number of ancestors, 0 for a root; writeBack() sorts by it.
    for (const Transform* t = transform->parent(); t; t = t->parent())
        ++binding->depth;
    bindings_.push_back(std::move(binding));
    bindingsSorted_ = false;
    return bindings_.back().get();
}

// Frees the binding, so the caller's pointer is dead afterwards. The others keep their order, so
// bindingsSorted_ needs no reset.
void PhysicsWorld::removeBinding(BodyBinding* binding) {
    std::erase_if(bindings_, [binding](const std::unique_ptr<BodyBinding>& b) { return b.get() == binding; });
}

void PhysicsWorld::syncMovedTransforms() {
    for (const auto& b : bindings_) {
        if (b->transform->changeStamp() == b->syncedStamp) continue;
        const Vector3 p = b->transform->position();
        // A transform keeps its turn within one revolution; the body keeps its count of turns, which
        // its joints' limits measure against the bodies they join: only the difference is taken.
        const float target = b->transform->worldAngle() * Mathf::Deg2Rad;
        const float now = b->body->GetAngle();
        // The remainder is the shortest turn, within half a revolution. A body at 370 degrees
        // whose transform is turned from 10 to 20 gets 370 + remainder(-350, 360) = 380, not 20. A
        // non-finite body angle has no count to keep and takes the target.
        const float angle = std::isfinite(now) ? now + std::remainder(target - now, 2.0f * b2_pi) : target;
        b->body->SetTransform({p.x, p.y}, angle);
        // The solver skips sleeping bodies, so one moved off its support would otherwise hang in
        // place.
        b->body->SetAwake(true);
        b->syncedStamp = b->transform->changeStamp();
    }
}

// Copies body poses to transforms, then takes new stamps so that its own writes do not count as
// moves by other code. Later moves, such as those by contact handlers, reach the bodies at the
// next sync.
void PhysicsWorld::writeBack() {
    if (!bindingsSorted_) {
        // Parents go first: a parent written after its child would carry the child away from its
        // own body's pose.
        std::stable_sort(bindings_.begin(), bindings_.end(),
                         [](const auto& a, const auto& b) { return a->depth < b->depth; });
        bindingsSorted_ = true;
    }
    for (const auto& b : bindings_) {
        if (!b->writesBack || !b->body->IsEnabled()) continue;
        // A body asleep since the last write did not move; its transform already holds its pose
        // unless a parent written back just now carried it along. One that fell asleep in this step
        // still moved in it.
        const bool awake = b->body->IsAwake(), wasAwake = b->awakeAtLastWrite;
        // Recorded before the skip below: a body that falls asleep in step 8 is still written
        // then, and can be skipped in step 9.
        b->awakeAtLastWrite = awake;
        if (!awake && !wasAwake && b->transform->changeStamp() == b->syncedStamp) continue;
        // Keeps the direction and shortens the velocity: with maxSpeed 10, (30, 40) has speed 50,
        // so the factor 0.2 gives (6, 8). A maxSpeed of 0 or less means no cap.
        if (b->maxSpeed > 0.0f) {
            const b2Vec2 v = b->body->GetLinearVelocity();
            if (const float speed = v.Length(); speed > b->maxSpeed)
                b->body->SetLinearVelocity((b->maxSpeed / speed) * v);
        }
        b2Vec2 p = b->body->GetPosition();
        float angle = b->body->GetAngle();
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(angle)) {
            b->lastFinitePosition = {p.x, p.y};
            b->lastFiniteAngle = angle;
        } else {
            restoreFinitePose(*b);
            p = b->body->GetPosition();
            angle = b->body->GetAngle();
        }
        b->transform->setWorldPose({p.x, p.y}, angle * Mathf::Rad2Deg);
    }
    // Stamps are taken after every write: moving a parent also moves (and stamps) its children.
    for (const auto& b : bindings_)
        b->syncedStamp = b->transform->changeStamp();
}

void PhysicsWorld::restoreFinitePose(BodyBinding& binding) {
    // A body that went non-finite would hand NaN to every body it touches or is joined to, and on to
    // the transforms; it is stopped where it last was instead.
    if (!binding.reportedNonFinite) {
        binding.reportedNonFinite = true;
        Debug::logError("physics: the body of \"" + binding.transform->gameObject()->path() +
                        "\" reached a position or angle that is not a finite number; it is put back "
                        "where it last was and stopped");
    }
    binding.body->SetTransform({binding.lastFinitePosition.x, binding.lastFinitePosition.y},
                               binding.lastFiniteAngle);
    // A velocity that is not finite would spoil the restored position again in the next step.
    binding.body->SetLinearVelocity({0.0f, 0.0f});
    binding.body->SetAngularVelocity(0.0f);
}

// The order matters: component moves must enter the bodies before Step(), and writeBack() must
// precede deliver() so that handlers see this step's poses. Handlers run last, when the world is
// unlocked and bodies can be made or destroyed.
void PhysicsWorld::fixedStep(float dt) {
    syncMovedTransforms();
    world_->Step(dt, VelocityIterations, PositionIterations);
    ++steps_;
    writeBack();
    deliver();
}

namespace {

template <class Call>
void notifyObject(GameObject* go, Call&& call) {
    // An object switched off before delivery hears nothing, not even the end of its own contacts.
    if (!go || go->isDestroyed() || !go->activeInHierarchy()) return;
    // Index loop with re-checks: a handler may add, disable or destroy components.
    for (std::size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (c->isActiveAndEnabled() && !c->isDestroyed()) call(*c);
        if (go->isDestroyed()) return;
    }
}

// Contact data is stored as A sees it, and flip turns it round for B. With A resting on floor B, A
// gets the normal (0, 1) and B gets (0, -1). The attached body is looked up at delivery, not when
// contact began.
Collision2D seenBy(const Collision2D& fromA, Collider2D* self, Collider2D* other, bool flip) {
    Collision2D c = fromA;
    c.collider = other;
    c.otherCollider = self;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = other->gameObject();
    c.transform = other->transform();
    if (flip) {
        c.relativeVelocity = -c.relativeVelocity;
        for (auto& p : c.contacts)
            p.normal = -p.normal;
    }
    return c;
}

} // namespace

void PhysicsWorld::deliver() {
    delivering_.clear();
    // Handlers may remove colliders, which ends contacts and queues new events. The swap leaves
    // those in events_ for the next deliver() instead of growing the list being walked.
    delivering_.swap(events_);
    for (ContactEvent& ev : delivering_) {
        for (int side = 0; side < 2; ++side) {
            Collider2D* self = side == 0 ? ev.a.get() : ev.b.get();
            Collider2D* other = side == 0 ? ev.b.get() : ev.a.get();
            if (!self || !other) break;
            // The body's object is told as well as the collider's own, so a body hears of contacts
            // on child colliders. When both are one object the second slot stays null, and it is
            // not called twice.
            GameObject* targets[2] = {self->gameObject(), nullptr};
            if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
                targets[1] = rb->gameObject();
            const Collision2D collision = seenBy(ev.data, self, other, side == 1);
            for (GameObject* go : targets) {
                notifyObject(go, [&](Component& c) {
                    // An earlier handler may have destroyed either side.
                    if (!ev.a.get() || !ev.b.get()) return;
                    const char* hook = ev.trigger ? (ev.begin ? "onTriggerEnter2D" : "onTriggerExit2D")
                                                  : (ev.begin ? "onCollisionEnter2D" : "onCollisionExit2D");
                    runtime_.guarded(c, hook, [&] {
                        if (ev.trigger)
                            ev.begin ? c.onTriggerEnter2D(*other) : c.onTriggerExit2D(*other);
                        else
                            ev.begin ? c.onCollisionEnter2D(collision) : c.onCollisionExit2D(collision);
                    });
                });
            }
        }
    }
    delivering_.clear();
}

// Made on first use. A default b2BodyDef gives an unrotated static body at the origin, so its
// local coordinates equal world coordinates; without fixtures it touches nothing.
b2Body* PhysicsWorld::groundBody() {
    if (!ground_) {
        b2BodyDef def;
        ground_ = world_->CreateBody(&def);
    }
    return ground_;
}

Collider2D* PhysicsWorld::overlapCircle(Vector2 point, float radius, LayerMask mask) {
    auto all = overlapCircleAll(point, radius, mask);
    return all.empty() ? nullptr : all.front();
}

// QueryAABB() offers fixtures whose stored boxes meet the circle's box; these boxes are looser
// than the shapes, so b2TestOverlap() decides. Triggers are found too, and a collider with several
// fixtures is listed once.
std::vector<Collider2D*> PhysicsWorld::overlapCircleAll(Vector2 point, float radius, LayerMask mask) {
    struct Query : b2QueryCallback {
        b2CircleShape circle;
        b2Transform at;
        LayerMask mask;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
            if (!c || c->isDestroyed() || !mask.contains(c->gameObject()->layer())) return true;
            if (std::find(found.begin(), found.end(), c) != found.end()) return true;
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
                if (b2TestOverlap(&circle, 0, f->GetShape(), child, at, f->GetBody()->GetTransform())) {
                    found.push_back(c);
                    break;
                }
            return true;
        }
    } query;
    query.circle.m_radius = radius;
    query.at.Set({point.x, point.y}, 0.0f);
    query.mask = mask;
    b2AABB box;
    box.lowerBound = {point.x - radius, point.y - radius};
    box.upperBound = {point.x + radius, point.y + radius};
    world_->QueryAABB(&query, box);
    return query.found;
}

namespace {

/// Colliders on `mask`'s layers touching any of the circles; with `first`, the walk ends at the first.
LayerMask circlesQuery(b2World& world, std::span<const Vector2> centres, float radius, LayerMask mask,
                       bool first) {
    struct Query : b2QueryCallback {
        std::span<const Vector2> centres;
        b2CircleShape circle;
        LayerMask mask, found;
        bool first = false;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
            if (!c || c->isDestroyed()) return true;
            const int layer = c->gameObject()->layer();
            if (!mask.contains(layer) || found.contains(layer)) return true;
            const b2Shape* shape = f->GetShape();
            const b2Transform& xf = f->GetBody()->GetTransform();
            for (const Vector2 centre : centres) {
                const b2Transform at({centre.x, centre.y}, b2Rot(0.0f));
                for (int child = 0; child < shape->GetChildCount(); ++child)
                    if (b2TestOverlap(&circle, 0, shape, child, at, xf)) {
                        // Returning false ends the query. With layers 3 and 5 in the mask (0x28),
                        // finding layer 3 gives 0x08 and goes on; adding layer 5 gives 0x28 and
                        // stops.
                        found = found | LayerMask::of(layer);
                        // Every layer asked for is found: nothing more to learn.
                        return !first && found.value != mask.value;
                    }
            }
            return true;
        }
    } query;
    // The box below starts from front(), which needs at least one centre.
    if (centres.empty() || mask.value == 0) return {};
    query.centres = centres;
    query.circle.m_radius = radius;
    query.mask = mask;
    query.first = first;
    // One box around all the circles allows a single query; fixtures lying between far-apart
    // circles are offered too, and the shape tests reject them.
    b2AABB box;
    box.lowerBound = {centres.front().x - radius, centres.front().y - radius};
    box.upperBound = {centres.front().x + radius, centres.front().y + radius};
    for (const Vector2 c : centres) {
        box.lowerBound = b2Min(box.lowerBound, {c.x - radius, c.y - radius});
        box.upperBound = b2Max(box.upperBound, {c.x + radius, c.y + radius});
    }
    world.QueryAABB(&query, box);
    return query.found;
}

} // namespace

LayerMask PhysicsWorld::layersOverlappingCircles(std::span<const Vector2> centres, float radius,
                                                 LayerMask mask) {
    return circlesQuery(*world_, centres, radius, mask, false);
}

bool PhysicsWorld::anyOverlappingCircles(std::span<const Vector2> centres, float radius, LayerMask mask) {
    return circlesQuery(*world_, centres, radius, mask, true).value != 0;
}

// Finds the nearest hit, triggers included. Direction (3, 4) has length 5, so with distance 10 the
// ray ends at origin + (6, 8), and a hit at fraction 0.25 gives distance 2.5.
RaycastHit2D PhysicsWorld::raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
    struct Cast : b2RayCastCallback {
        LayerMask mask;
        RaycastHit2D hit;
        float fraction = 1.0f;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2&, float at) override {
            Collider2D* c = colliderOf(f);
            // Returning -1 makes Box2D pass over this fixture and leave the ray's length as it
            // was.
            if (!c || c->isDestroyed() || !mask.contains(c->gameObject()->layer())) return -1.0f;
            if (at < fraction) {
                fraction = at;
                hit.collider = c;
                hit.point = {point.x, point.y};
            }
            // Box2D does not report hits in order of distance. Returning the fraction clips the
            // ray here, so fixtures farther away drop out.
            return at;
        }
    } cast;
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // The negated tests also turn away NaN; a zero direction has no unit vector, and an infinite
    // distance no end point.
    if (!(length > 0.0f) || !(distance > 0.0f) || !std::isfinite(distance)) return {};
    cast.mask = mask;
    const b2Vec2 from{origin.x, origin.y};
    const b2Vec2 to{origin.x + direction.x / length * distance, origin.y + direction.y / length * distance};
    world_->RayCast(&cast, from, to);
    if (cast.hit) cast.hit.distance = cast.fraction * distance;
    return cast.hit;
}

} // namespace engine
