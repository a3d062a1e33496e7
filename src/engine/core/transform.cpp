/*
 * Keeps a tree of local poses and derives world poses from them on demand. Setters store local
 * values and mark the transform and its descendants dirty; the world getters go through
 * updateWorld, which asks the parent first, so a dirty chain resolves from the root down. World
 * setters convert into the parent's space before storing. Rotation is about z only, and z
 * positions add up unscaled.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {
// A parent scaled by a mirror (one axis negative) turns its children the other way round: a child's
// counter-clockwise turn shows clockwise in the world.
bool mirrors(Vector3 parentScale) {
    // Scale (-1, 1) gives -1 and mirrors; (-1, -1) gives 1, a half turn, which keeps the turning
    // direction.
    return parentScale.x * parentScale.y < 0.0f;
}
} // namespace

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    assert((!parent || !parent->isChildOf(this)) && "a transform cannot become its own descendant");
    if (parent && parent->isChildOf(this)) return;
    // Read while the old parent is still linked; a recomputation after the switch would use the
    // new parent's pose.
    const Vector3 worldPos = position();
    const float worldRot = worldAngle();
    const Vector3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 2 under a parent scaled 4 gives local 0.5; a zero parent axis gives 0
        // instead of dividing by zero.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
        markWorldDirty();
        setWorldPose(worldPos.xy(), worldRot);
        // setWorldPose keeps the local z, so depth is carried over here. The world z it cached is
        // then outdated, which the markWorldDirty below settles.
        localPosition_.z = worldPos.z - (parent_ ? parent_->position().z : 0.0f);
    }
    markWorldDirty();
    runtime().refreshActivation(*gameObject());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

// A transform counts as its own child here, which lets setParent reject parenting to itself. A
// null ancestor gives false.
bool Transform::isChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// Takes one path segment per pass. Empty segments are skipped, so "a//b" equals "a/b", and an
// empty path returns this transform. Among equal names the first child not destroyed wins, without
// backtracking.
Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* c : t->children_)
            if (!c->gameObject()->isDestroyed() && c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    markWorldDirty();
}

void Transform::setLocalAngle(float degrees) {
    localAngle_ = Mathf::wrapAngle(degrees);
    markWorldDirty();
}

void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    markWorldDirty();
}

// Walks the whole subtree even where it is already dirty, so changeStamp_ moves on every
// descendant for each change.
void Transform::markWorldDirty() {
    worldDirty_ = true;
    ++changeStamp_;
    for (Transform* c : children_)
        c->markWorldDirty();
}

void Transform::updateWorld() const {
    if (!worldDirty_) return;
    if (!parent_) {
        worldPosition_ = localPosition_;
        worldAngle_ = localAngle_;
        worldScale_ = localScale_;
    } else {
        const Vector3 pp = parent_->position();
        const float pa = parent_->worldAngle();
        const Vector3 ps = parent_->lossyScale();
        const float rad = pa * Mathf::Deg2Rad;
        const float c = std::cos(rad), s = std::sin(rad);
        const float lx = localPosition_.x * ps.x, ly = localPosition_.y * ps.y;
        // Scale, rotate, then translate: under a parent at (10, 0), angle 90, scale 2, local (1,
        // 0) becomes (2, 0), then (0, 2), then (10, 2).
        worldPosition_ = {pp.x + c * lx - s * ly, pp.y + s * lx + c * ly, pp.z + localPosition_.z};
        worldAngle_ = Mathf::wrapAngle(pa + (mirrors(ps) ? -localAngle_ : localAngle_));
        worldScale_ = Vector3::scale(ps, localScale_);
    }
    worldDirty_ = false;
}

Vector3 Transform::position() const {
    updateWorld();
    return worldPosition_;
}

float Transform::worldAngle() const {
    updateWorld();
    return worldAngle_;
}

Vector3 Transform::lossyScale() const {
    updateWorld();
    return worldScale_;
}

void Transform::setPosition(Vector3 p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    Vector3 local = parent_->inverseTransformPoint(p);
    setLocalPosition(local);
}

void Transform::setWorldAngle(float degrees) {
    if (!parent_) {
        setLocalAngle(degrees);
        return;
    }
    // Inverts the angle sum in updateWorld: parent 30 and wanted 50 give a turn of 20, stored as
    // -20 under a mirroring parent.
    const float turn = degrees - parent_->worldAngle();
    setLocalAngle(mirrors(parent_->lossyScale()) ? -turn : turn);
}

void Transform::setWorldPose(Vector2 position, float degrees) {
    // The world pose is known here, so it goes straight into the cache; only the local pose is
    // worked out, and only the descendants need their world pose recomputed.
    const float angle = Mathf::wrapAngle(degrees);
    if (parent_) {
        const Vector3 local = parent_->inverseTransformPoint({position.x, position.y, parent_->position().z});
        localPosition_ = {local.x, local.y, localPosition_.z};
        const float turn = angle - parent_->worldAngle();
        localAngle_ = Mathf::wrapAngle(mirrors(parent_->lossyScale()) ? -turn : turn);
        worldPosition_ = {position.x, position.y, parent_->position().z + localPosition_.z};
        // Clearing worldDirty_ below vouches for all three cached values, so the world scale must
        // be refreshed too.
        worldScale_ = Vector3::scale(parent_->lossyScale(), localScale_);
    } else {
        localPosition_ = {position.x, position.y, localPosition_.z};
        localAngle_ = angle;
        worldPosition_ = localPosition_;
        worldScale_ = localScale_;
    }
    worldAngle_ = angle;
    worldDirty_ = false;
    ++changeStamp_;
    for (Transform* c : children_)
        c->markWorldDirty();
}

Vector3 Transform::transformPoint(Vector3 local) const {
    const Vector3 p = position();
    const Vector3 s = lossyScale();
    const float rad = worldAngle() * Mathf::Deg2Rad;
    const float c = std::cos(rad), sn = std::sin(rad);
    const float lx = local.x * s.x, ly = local.y * s.y;
    return {p.x + c * lx - sn * ly, p.y + sn * lx + c * ly, p.z + local.z};
}

// Undoes transformPoint in reverse order: for position (10, 0), angle 90, scale 2, world (10, 2)
// becomes (0, 2), then (2, 0), then (1, 0). An axis scaled to zero cannot be inverted and yields
// 0.
Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    const Vector3 p = position();
    const Vector3 s = lossyScale();
    const float rad = worldAngle() * Mathf::Deg2Rad;
    const float c = std::cos(rad), sn = std::sin(rad);
    const float dx = world.x - p.x, dy = world.y - p.y;
    const float rx = c * dx + sn * dy, ry = -sn * dx + c * dy;
    return {s.x != 0 ? rx / s.x : 0.0f, s.y != 0 ? ry / s.y : 0.0f, world.z - p.z};
}

} // namespace engine
