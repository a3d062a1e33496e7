/*
 * Reads a scene file and rebuilds its bodies, shapes and hinges directly in a Box2D world. The
 * constructor flattens the object tree into a map from path to world position, then makes bodies,
 * joints and drives in that order for each ragdoll copy, since each pass looks up by path what the
 * one before it made. What is left for the run is two lists, trunk torques and limb motors, which
 * step applies before it advances the world.
 */
#include "raw_sandbox.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>

namespace bench {

namespace {

constexpr float Deg2Rad = 3.14159265358979f / 180.0f;

// Anything but an array gives the fallback, so an object with no position sits at its parent's.
b2Vec2 vec(const nlohmann::json& j, b2Vec2 fallback = {0, 0}) {
    return j.is_array() ? b2Vec2{j[0].get<float>(), j[1].get<float>()} : fallback;
}

// The scene's poses are unrotated, so world positions are sums of local ones.
void collect(const nlohmann::json& object, const std::string& parentPath, b2Vec2 parentPos,
             std::map<std::string, std::pair<const nlohmann::json*, b2Vec2>>& out) {
    const std::string path = parentPath.empty() ? object["name"].get<std::string>()
                                                : parentPath + "/" + object["name"].get<std::string>();
    const b2Vec2 pos = parentPos + vec(object.value("position", nlohmann::json()));
    // The map points into the parsed scene, which must therefore outlive it.
    out[path] = {&object, pos};
    if (auto children = object.find("children"); children != object.end())
        for (const auto& child : *children)
            collect(child, path, pos, out);
}

// Component types other than the three colliders add nothing, so the caller can pass every
// component of an object.
void addShapes(b2Body* body, const nlohmann::json& c, b2Vec2 offset, bool ragdoll) {
    b2FixtureDef fd;
    fd.friction = c.value("friction", 0.4f);
    fd.density = 1.0f;                       // the colliders' default; the body's mass then scales it
    fd.filter.groupIndex = ragdoll ? -1 : 0; // the ragdoll's parts never touch each other
    const std::string type = c["type"];
    if (type == "BoxCollider2D") {
        b2PolygonShape box;
        const b2Vec2 size = vec(c["size"]);
        box.SetAsBox(size.x / 2, size.y / 2, offset, 0);
        // CreateFixture clones the shape, so a local one is enough.
        fd.shape = &box;
        body->CreateFixture(&fd);
    } else if (type == "CircleCollider2D") {
        b2CircleShape circle;
        circle.m_p = offset;
        circle.m_radius = c["radius"];
        fd.shape = &circle;
        body->CreateFixture(&fd);
    } else if (type == "CapsuleCollider2D") {
        const b2Vec2 size = vec(c["size"]);
        // An upright capsule is a box with a circle at each end. Size 0.4 by 1.0 gives r 0.2 and
        // straight 0.6: the box spans 0.3 either way, the circles sit at 0.3 and -0.3, and the
        // whole is 1.0 tall.
        const float r = size.x / 2, straight = size.y - size.x;
        b2PolygonShape box;
        box.SetAsBox(r, straight / 2, offset, 0);
        fd.shape = &box;
        body->CreateFixture(&fd);
        for (float end : {straight / 2, -straight / 2}) {
            b2CircleShape circle;
            circle.m_p = offset + b2Vec2{0, end};
            circle.m_radius = r;
            fd.shape = &circle;
            body->CreateFixture(&fd);
        }
    }
}

} // namespace

float RawSandbox::ragdollOffset(int index) {
    // Integer division pairs the copies: 1 and 2 give pair 1, 3 and 4 give pair 2. Odd ones go to
    // the right, even ones to the left, and index 0 stays at 0.
    const int pair = (index + 1) / 2;
    return static_cast<float>(index % 2 == 1 ? pair : -pair) * 3.0f;
}

// With ragdolls below one the loop never runs: the world stays empty and trunk() null.
RawSandbox::RawSandbox(const std::string& sceneFile, int ragdolls)
    : world_(std::make_unique<b2World>(b2Vec2{0, -9.81f})) {
    std::ifstream in(sceneFile);
    if (!in) throw std::runtime_error("cannot open " + sceneFile);
    const nlohmann::json scene = nlohmann::json::parse(in);
    std::map<std::string, std::pair<const nlohmann::json*, b2Vec2>> objects;
    for (const auto& o : scene["objects"])
        collect(o, "", {0, 0}, objects);

    const std::string ragdollPrefix = "Ragdoll/";
    // One pass per copy of the ragdoll; the rest of the scene is built with the first. References
    // inside the ragdoll ("Ragdoll/body") name the bodies of the same copy.
    for (int copy = 0; copy < ragdolls; ++copy) {
        const b2Vec2 offset{ragdollOffset(copy), 0};
        const auto inCopy = [&](const std::string& path) {
            return path.starts_with(ragdollPrefix) || copy == 0;
        };
        std::map<std::string, b2Body*> bodies;
        for (const auto& [path, entry] : objects) {
            if (!inCopy(path)) continue;
            const nlohmann::json& o = *entry.first;
            // value() returns a copy; it needs a name here because rb points into it for the rest
            // of the pass.
            const auto comps = o.value("components", nlohmann::json::array());
            const nlohmann::json* rb = nullptr;
            for (const auto& c : comps)
                if (c["type"] == "Rigidbody2D") rb = &c;
            const bool hasCollider = std::any_of(comps.begin(), comps.end(), [](const auto& c) {
                return c["type"].template get<std::string>().find("Collider2D") != std::string::npos;
            });
            // An object with neither gets no body, so a hinge or balancer that names it makes
            // bodies.at throw.
            if (!rb && !hasCollider) continue;
            b2BodyDef def;
            def.type = rb ? b2_dynamicBody : b2_staticBody;
            def.position = entry.second + (path.starts_with(ragdollPrefix) ? offset : b2Vec2{0, 0});
            def.angularDamping = rb ? rb->value("angularDrag", 0.05f) : 0.0f;
            b2Body* body = world_->CreateBody(&def);
            for (const auto& c : comps)
                addShapes(body, c, {0, 0}, o.value("layer", "") == "Player");
            if (rb) {
                b2MassData md;
                body->GetMassData(&md);
                const float mass = rb->value("mass", 1.0f);
                // Inertia grows in proportion to mass, so it is scaled by the same ratio, before
                // md.mass is overwritten. If the shapes give mass 2 and inertia 0.5 and the file
                // asks for mass 5, inertia becomes 1.25.
                md.I *= mass / md.mass;
                md.mass = mass;
                body->SetMassData(&md);
            }
            bodies[path] = body;
        }
        std::map<std::string, b2RevoluteJoint*> joints;
        for (const auto& [path, entry] : objects) {
            if (!inCopy(path)) continue;
            for (const auto& c : entry.first->value("components", nlohmann::json::array())) {
                if (c["type"] != "HingeJoint2D") continue;
                b2Body* own = bodies.at(path);
                b2Body* other = bodies.at(c["connectedBody"].get<std::string>());
                b2RevoluteJointDef d;
                // Initialize takes the present pose as the joint's zero angle, so limits and motor
                // targets count from the pose in the scene. With the connected body first, the
                // joint angle is that of the hinge's owner relative to it.
                d.Initialize(other, own, own->GetWorldPoint(vec(c["anchor"])));
                d.enableLimit = c.value("useLimits", false);
                d.lowerAngle = c["limits"]["min"].get<float>() * Deg2Rad;
                d.upperAngle = c["limits"]["max"].get<float>() * Deg2Rad;
                joints[path] = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&d));
            }
        }
        for (const auto& [path, entry] : objects) {
            if (!inCopy(path)) continue;
            for (const auto& c : entry.first->value("components", nlohmann::json::array())) {
                if (c["type"] == "Balancer") {
                    torques_.push_back({bodies.at(c["rigidbody"].get<std::string>()),
                                        c["targetRotation"].get<float>() * Deg2Rad, c["force"],
                                        c["damping"]});
                } else if (c["type"] == "LimbMotor") {
                    // The motor names its hinge by the path of the object that carries it, the key
                    // used in the pass above.
                    b2RevoluteJoint* j = joints.at(c["joint"].get<std::string>());
                    j->EnableMotor(true);
                    j->SetMaxMotorTorque(c["maxTorque"]);
                    motors_.push_back({j, c["targetAngle"].get<float>() * Deg2Rad, c["gain"]});
                }
            }
        }
        if (copy == 0) trunk_ = bodies.at("Ragdoll/body");
    }
}

void RawSandbox::step(float dt) {
    for (const Torque& t : torques_) {
        // remainder picks the shorter way round: target 3.0 and angle -3.0 differ by 6.0, which
        // becomes about -0.28. Without it a trunk that had made a full turn would be wound back.
        const float error = std::remainder(t.target - t.body->GetAngle(), 2.0f * 3.14159265f);
        // A damped spring. The torque must go on before world_->Step, which uses it for that step
        // and then clears it.
        t.body->ApplyTorque(t.force * error - t.damping * t.body->GetAngularVelocity(), true);
    }
    // Motor speed is proportional to the angle still to go: gain 8, target 0.5 and angle 0.3 give
    // 1.6 rad/s. It has to be set afresh each step as the angle changes, and the joint's maximum
    // torque limits how hard it is followed.
    for (const Motor& m : motors_)
        m.joint->SetMotorSpeed(m.gain * (m.target - m.joint->GetJointAngle()));
    world_->Step(dt, 8, 3);
}

} // namespace bench
