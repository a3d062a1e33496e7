// Simple fighters built in code over a floor, with a match driver for the state they consult, stepped
// one physics step per frame.
#pragma once

#include "common/file_bytes.h"
#include "common/runtime_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/layer_mask.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "engine/render/animator_controller.h"
#include "framework/core/zyn_profile.h"
#include "game/fighter/player.h"
#include "game/match/game.h"

#include <memory>
#include <string>

namespace player_test {

using namespace engine;
using MOKADO::DPad;

inline constexpr int GroundLayer = 8;

/// A controller shaped like the shipped one, without poses: "p_move" LEFT or RIGHT walks, UP jumps,
/// "p_action" LEFT jabs; the clips last long enough that a test sees the one it started.
inline std::shared_ptr<const AnimatorController> testController() {
    static const auto controller =
        std::make_shared<const AnimatorController>(AnimatorController::parse(nlohmann::json::parse(R"({
          "parameters": [ { "name": "p_move", "type": "int" }, { "name": "p_action", "type": "int" } ],
          "clips": [ { "name": "P1_IDLE", "duration": 1, "loop": true }, { "name": "P1_MOVE", "duration": 1, "loop": true },
                     { "name": "P1_JUMP", "duration": 5 }, { "name": "P1_PUNCH", "duration": 5 } ],
          "states": [ { "name": "idle", "clip": "P1_IDLE" }, { "name": "move", "clip": "P1_MOVE" },
                      { "name": "jump", "clip": "P1_JUMP" }, { "name": "punch", "clip": "P1_PUNCH" } ],
          "transitions": [
            { "from": "idle", "to": "punch", "conditions": [ { "parameter": "p_action", "equals": 3 } ] },
            { "from": "idle", "to": "move", "conditions": [ { "parameter": "p_move", "greater": 2 } ] },
            { "from": "idle", "to": "jump", "conditions": [ { "parameter": "p_move", "equals": 1 } ] },
            { "from": "move", "to": "idle", "conditions": [ { "parameter": "p_move", "less": 3 } ] },
            { "from": "jump", "to": "move", "conditions": [ { "parameter": "p_move", "greater": 2 } ] } ] })"),
                                                                             "player-test.json"));
    return controller;
}

class PlayerTest : public test_support::RuntimeTest {
protected:
    static constexpr float Step = 0.02f;

    PlayerTest() {
        runtime.layers().setName(GroundLayer, "Ground");
        ZYNProfile::setDataDirectory(test_files::freshTestFolder("simple_fighter_"));
        game = runtime.createGameObject("Game")->addComponent<MOKADO::Game>();
        game->g_state = MOKADO::GS_INGAME;
    }

    /// A floor whose top is y = 0.
    void floor() {
        runtime.beginBatch();
        GameObject* go = runtime.createGameObject("Floor");
        go->setLayer(GroundLayer);
        go->transform()->setPosition({0, -0.5f});
        go->addComponent<BoxCollider2D>()->size = {60, 1};
        runtime.endBatch();
    }

    /// A ready fighter with its feet at `feet`, a "body" and a "head" part; gravity off keeps one where
    /// it is put, in the air or not.
    MOKADO::Player* fighter(const std::string& name, Vector2 feet, float gravityScale = 1.0f) {
        runtime.beginBatch();
        GameObject* go = runtime.createGameObject(name);
        go->transform()->setPosition(feet);
        auto* rb = go->addComponent<Rigidbody2D>();
        rb->setFreezeRotation(true);
        rb->setGravityScale(gravityScale);
        go->addComponent<Animator>()->setController(testController());
        auto* p = go->addComponent<MOKADO::Player>();
        GameObject* bodyPart = runtime.createGameObject("body", go->transform());
        bodyPart->transform()->setLocalPosition({0, 0.7f, 0});
        auto* box = bodyPart->addComponent<BoxCollider2D>();
        box->size = {0.44f, 1.4f};
        box->friction = 0.0f;
        GameObject* head = runtime.createGameObject("head", go->transform());
        head->transform()->setLocalPosition({0, 1.6f, 0});
        head->addComponent<CircleCollider2D>()->radius = 0.2f;
        p->groundCheck = runtime.createGameObject("groundCheck", go->transform())->transform();
        p->groundRadius = 0.1f;
        p->whatIsGround = LayerMask::of(GroundLayer);
        p->p_state = MOKADO::P_READY;
        runtime.endBatch();
        return p;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.frame(Step);
    }
    static int pMoveOf(const MOKADO::Player* p) { return p->animator->getInteger("p_move"); }
    static int pActionOf(const MOKADO::Player* p) { return p->animator->getInteger("p_action"); }
    /// A contact of `striker`'s glove with the part `part` of `victim`, as the glove reports it.
    static void gloveTouches(MOKADO::Player* striker, MOKADO::Player* victim, const std::string& part) {
        Collision2D c;
        c.gameObject = victim->transform()->find(part)->gameObject();
        striker->gloveCollision(c);
    }

    MOKADO::Game* game = nullptr;
};

} // namespace player_test
