// The sandbox ragdoll built straight on Box2D from the same scene file, as the engine's yardstick.
#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

namespace bench {

/// Bodies, shapes and joints of the scene, with the trunk torque and limb motors of its balancer
/// applied by hand every step: what the engine does, minus the engine.
class RawSandbox {
public:
    /// `ragdolls` copies of the scene's "Ragdoll", the first where the scene puts it and the others
    /// beside it at ragdollOffset(1), ragdollOffset(2)...
    explicit RawSandbox(const std::string& sceneFile, int ragdolls = 1);
    /// Where copy `index` of the ragdoll stands, along x from the scene's one: 3 m, -3 m, 6 m...,
    /// all on the 30 m floor.
    static float ragdollOffset(int index);
    void step(float dt);
    b2Body* trunk() const { return trunk_; }

private:
    struct Motor {
        b2RevoluteJoint* joint;
        float target; // radians
        float gain;
    };
    struct Torque {
        b2Body* body;
        float target, force, damping;
    };

    std::unique_ptr<b2World> world_;
    b2Body* trunk_ = nullptr;
    std::vector<Motor> motors_;
    std::vector<Torque> torques_;
};

} // namespace bench
