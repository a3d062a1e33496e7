// A runtime with a floor, a figure built in code and helpers to press keys and step one physics step
// per frame.
#pragma once

#include "common/runtime_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/layer_mask.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "engine/render/animator_controller.h"
#include "framework/core/zyn_log.h"
#include "legacy/stickman.h"

#include <memory>
#include <string>

namespace legacy_test {

using namespace engine;

inline constexpr int GroundLayer = 8;
inline constexpr int WallLayer = 11;

/// What a scene gives a figure; tests leave some of it out to see the figure refuse to run.
struct FigureSetup {
    bool body = true;
    bool groundCheck = true;
    bool wallCheck = true;
    float gravityScale = 1.0f; // 0 keeps a figure hanging in the air
};

class StickmanTest : public test_support::RuntimeTest {
protected:
    /// One physics step per frame, so a key pressed before a frame acts on a known step.
    static constexpr float Step = 0.02f;
    static constexpr float Mass = 1.4f;
    /// Speed a jump adds: the force acts for one physics step.
    static constexpr float JumpSpeed = 700.0f * Step / Mass;
    static constexpr float HalfHeight = 0.95f;

    StickmanTest() {
        runtime.layers().setName(GroundLayer, "Ground");
        runtime.layers().setName(WallLayer, "Wall");
        ZYNLog::disable();
    }
    ~StickmanTest() override { ZYNLog::disable(); }

    GameObject* staticBox(const std::string& name, Vector2 centre, Vector2 size, int layer) {
        runtime.beginBatch();
        GameObject* go = runtime.createGameObject(name);
        go->setLayer(layer);
        go->transform()->setPosition(centre);
        go->addComponent<BoxCollider2D>()->size = size;
        runtime.endBatch();
        return go;
    }
    /// A floor whose top is y = 0.
    GameObject* floor() { return staticBox("Floor", {0, -0.5f}, {60, 1}, GroundLayer); }

    /// A figure whose feet are `HalfHeight` below `centre`, shaped and probed as in the platformer.
    Vostrel::Stickman* makeFigure(Vector2 centre, FigureSetup setup = {}) {
        runtime.beginBatch();
        GameObject* go = runtime.createGameObject("Stickman");
        go->transform()->setPosition(centre);
        if (setup.body) {
            body = go->addComponent<Rigidbody2D>();
            body->setMass(Mass);
            body->setGravityScale(setup.gravityScale);
            body->setFreezeRotation(true);
        }
        auto* capsule = go->addComponent<CapsuleCollider2D>();
        capsule->size = {0.6f, 2 * HalfHeight};
        capsule->friction = 0.0f;
        figure = go->addComponent<Vostrel::Stickman>();
        animator = go->addComponent<Animator>();
        animator->setController(std::make_shared<const AnimatorController>(
            AnimatorController::parse(nlohmann::json::parse(R"({ "parameters": [
                { "name": "ground", "type": "bool" }, { "name": "vSpeed", "type": "float" },
                { "name": "speed", "type": "float" }, { "name": "stickmanState", "type": "int", "default": 1 } ],
              "states": [ { "name": "idle" } ] })"),
                                      "stickman-test.json")));
        if (setup.groundCheck)
            figure->groundCheck = runtime.createGameObject("groundCheck", go->transform())->transform();
        if (setup.wallCheck)
            figure->wallCheck = runtime.createGameObject("wallCheck", go->transform())->transform();
        if (figure->groundCheck) figure->groundCheck->setLocalPosition({0, -HalfHeight, 0});
        if (figure->wallCheck) figure->wallCheck->setLocalPosition({0.35f, 0.1f, 0});
        figure->whatIsGround = LayerMask::of(GroundLayer);
        figure->whatIsWall = LayerMask::of(WallLayer);
        runtime.endBatch();
        return figure;
    }

    InputSystem& input() { return runtime.system<InputSystem>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.frame(Step);
    }
    /// Down for one frame, then up.
    void tap(KeyCode key) {
        input().keyDown(key);
        frames(1);
        input().keyUp(key);
    }
    /// Holds `key` long enough for the smoothed axis to reach full deflection.
    void holdFully(KeyCode key) {
        input().keyDown(key);
        frames(25);
    }
    /// Taps Space and tells whether the figure took off: the force acts on the step after the press.
    bool jumpsOnSpace() {
        const float before = body->velocity().y;
        tap(KeyCode::Space);
        frames(1);
        return body->velocity().y - before > JumpSpeed * 0.5f;
    }

    Vostrel::Stickman* figure = nullptr;
    Rigidbody2D* body = nullptr;
    Animator* animator = nullptr;
};

} // namespace legacy_test
