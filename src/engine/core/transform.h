// Position, rotation about z and scale of an object, local to its parent and in the world.
#pragma once

#include "engine/core/component.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Transform final : public Component {
public:
    Transform* parent() const { return parent_; }
    /// Re-parents this transform; with `worldPositionStays` the world pose is kept.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* getChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    /// Finds a descendant by a "child/grandchild" path of names, active or not; null when absent.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform* ancestor) const;

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return Quaternion::euler(localAngle_); }
    void setLocalRotation(Quaternion q) { setLocalAngle(q.angleDegrees()); }
    /// Local z angle in degrees, in (-180, 180].
    float localAngle() const { return localAngle_; }
    void setLocalAngle(float degrees);
    Vector3 localEulerAngles() const { return localRotation().eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalAngle(e.z); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);

    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const { return Quaternion::euler(worldAngle()); }
    void setRotation(Quaternion q) { setWorldAngle(q.angleDegrees()); }
    /// World z angle in degrees, in (-180, 180].
    float worldAngle() const;
    void setWorldAngle(float degrees);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setWorldAngle(e.z); }
    Vector3 lossyScale() const;
    /// Sets world position and angle together, recomputing the local pose once.
    void setWorldPose(Vector2 position, float degrees);

    Vector3 transformPoint(Vector3 local) const;
    Vector3 inverseTransformPoint(Vector3 world) const;
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    void translate(Vector3 delta) { setPosition(position() + delta); }
    void rotate(float degrees) { setLocalAngle(localAngle_ + degrees); }

    /// Grows whenever the world pose changes, including through an ancestor; physics compares it to
    /// notice transforms moved by code.
    std::uint32_t changeStamp() const { return changeStamp_; }

private:
    friend class Runtime;
    void markWorldDirty();
    void updateWorld() const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    float localAngle_ = 0.0f;
    Vector3 localScale_{1, 1, 1};
    std::uint32_t changeStamp_ = 0;

    mutable bool worldDirty_ = true;
    mutable Vector3 worldPosition_{};
    mutable float worldAngle_ = 0.0f;
    mutable Vector3 worldScale_{1, 1, 1};
};

} // namespace engine
