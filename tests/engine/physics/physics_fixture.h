// A runtime with the physics components registered and helpers to build bodies in a few lines.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

// Each test gets its own runtime, so bodies, layer rules and gravity set by one test do not reach
// the next.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        registerPhysicsComponents(rt.registry());
        rt.layers().setName(8, "Ground");
        rt.layers().setName(9, "Player");
        rt.layers().setName(10, "Ghost");
    }

    PhysicsWorld& world() { return rt.system<PhysicsWorld>(); }

    // Size, layer and pose are set within one batch, so the body and its shape start with their
    // final values. A Static box gets no Rigidbody2D: getComponent<Rigidbody2D>() finds none
    // unless the caller adds one.
    GameObject* box(const std::string& name, Vector2 at, Vector2 size, RigidbodyType2D type, int layer = 0) {
        rt.beginBatch();
        GameObject* go = rt.createGameObject(name);
        go->setLayer(layer);
        go->transform()->setPosition(at);
        if (type != RigidbodyType2D::Static) {
            auto* rb = go->addComponent<Rigidbody2D>();
            rb->setBodyType(type);
        }
        go->addComponent<BoxCollider2D>()->size = size;
        rt.endBatch();
        return go;
    }

    GameObject* floor(int layer = 8) {
        // A centre at -0.5 with height 1 puts the top surface at y = 0.
        return box("Floor", {0, -0.5f}, {40, 1}, RigidbodyType2D::Static, layer);
    }

    void seconds(float s) {
        // Adding 0.5 rounds to the nearest frame count, so a product just below a whole number
        // does not lose a frame.
        for (int i = 0, n = static_cast<int>(s * 60.0f + 0.5f); i < n; ++i)
            rt.frame(1.0f / 60.0f);
    }

    Runtime rt;
};

/// Records every physics callback it receives as "object:event:other".
class ContactLog : public Component {
public:
    // Not owned. Several objects can share one list, which then shows the order of callbacks
    // across them; with null, nothing is logged.
    std::vector<std::string>* log = nullptr;
    // Copies of the enter collisions, kept even when no log is set.
    std::vector<Collision2D> collisions;

    void onCollisionEnter2D(const Collision2D& c) override {
        collisions.push_back(c);
        add("enter", c.gameObject->name());
    }
    void onCollisionExit2D(const Collision2D& c) override { add("exit", c.gameObject->name()); }
    void onTriggerEnter2D(Collider2D& other) override { add("trigger-enter", other.gameObject()->name()); }
    void onTriggerExit2D(Collider2D& other) override { add("trigger-exit", other.gameObject()->name()); }

private:
    void add(const char* what, const std::string& other) {
        if (log) log->push_back(gameObject()->name() + ":" + what + ":" + other);
    }
};

} // namespace physics_test
