// Fighters for tests: a bare Hero on an empty object, and the real fight scene with its two fighters.
#pragma once

#include "../game_world.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "game/fighter/hero.h"
#include "game/match/bout.h"
#include "game/match/game.h"
#include "game/opponent/stick_ai.h"

#include <gtest/gtest.h>

namespace fighter_test {

constexpr float Frame = 1.0f / 60.0f;

/// A Hero without a ragdoll: enough for the rules that only read and write its fields, and a Game for
/// the match state they consult.
struct BareFighters : game_test::GameWorld {
    BareFighters() : GameWorld("bare_fighter_") {
        rt.registry().add<MOKADO::Game>("MOKADO.Game");
        game = rt.createGameObject("Game")->addComponent<MOKADO::Game>();
    }
    MOKADO::Hero* make(const std::string& name = "fighter") {
        return rt.createGameObject(name)->addComponent<MOKADO::Hero>();
    }
    MOKADO::Game* game = nullptr;
};

/// The shipped `fight` scene, one frame in: the player's fighter on the right, the opponent's on the
/// left, the match running. A `sparring` opponent has its fighting AI switched off, so that what
/// happens to it comes from the test alone.
struct FightScene : game_test::GameWorld {
    explicit FightScene(const char* scene = "fight", bool sparring = true)
        : GameWorld("fight_scene_"), sparring_(sparring) {
        setUpGame();
        rt.loadScene(scene);
        frames(1);
        bout = rt.find("Bout")->getComponent<MOKADO::Bout>();
        quieten();
    }
    MOKADO::Hero* player() const { return bout->right(); }
    MOKADO::Hero* opponent() const { return bout->left(); }
    /// Fresh fighters with their roots at these x positions, settled for half a second.
    void place(float right, float left) {
        bout->rightPosition = {right, 0};
        bout->leftPosition = {left, 0};
        bout->startBout();
        quieten();
        frames(30);
    }
    void quieten() {
        if (!sparring_ || !bout->left()) return;
        if (auto* ai = bout->left()->getComponent<MOKADO::StickAI>()) ai->setEnabled(false);
    }
    /// A key held for two frames, as a quick tap of a player.
    void tap(engine::KeyCode key) {
        rt.system<engine::InputSystem>().newFrame();
        rt.system<engine::InputSystem>().keyDown(key);
        rt.frame(Frame);
        rt.system<engine::InputSystem>().newFrame();
        rt.frame(Frame);
        rt.system<engine::InputSystem>().newFrame();
        rt.system<engine::InputSystem>().keyUp(key);
        rt.frame(Frame);
    }
    MOKADO::Bout* bout = nullptr;

private:
    bool sparring_;
};

} // namespace fighter_test
