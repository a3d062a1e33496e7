// A bout of two simple fighters: copies them from the scene, shows their health, restarts after a K.O.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace MOKADO {

class AIControl;
class Player;
class PlayerControl;

/// Drives the `simple` scene. `leftFighter` and `rightFighter` are inactive fighters laid out in the
/// scene; every bout fights fresh active copies of them, the left one bound to `playerControl`, the
/// right one driven by `ai`, and sets the match running. When one is down the loser plays `koState`,
/// the winner is shown and, `restartDelay` seconds later (0: never), a new bout begins.
class SimpleBout : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<SimpleBout>& t);

    engine::Handle<engine::GameObject> leftFighter;
    engine::Handle<engine::GameObject> rightFighter;
    engine::Handle<PlayerControl> playerControl;
    engine::Handle<AIControl> ai;
    engine::Handle<engine::Text> leftLabel; // name and health
    engine::Handle<engine::Text> rightLabel;
    engine::Handle<engine::Image> leftBar; // health as the fill of an image
    engine::Handle<engine::Image> rightBar;
    engine::Handle<engine::Text> resultLabel; // shown after a K.O.
    std::string koState = "ko";
    float restartDelay = 4.0f;

    Player* left() const { return left_.get(); }
    Player* right() const { return right_.get(); }
    /// Replaces the fighters by fresh copies and sets the match running.
    void startBout();

protected:
    void start() override;
    void update() override;

private:
    Player* spawn(const engine::GameObject* original);
    void knockOut(Player& loser, const Player* winner);

    engine::Handle<Player> left_;
    engine::Handle<Player> right_;
    int leftShown_ = -1, rightShown_ = -1; // health on the labels, so they are rewritten only on change
    float finishedFor_ = -1.0f;            // seconds since the K.O.; below 0 while the bout runs
};

} // namespace MOKADO
