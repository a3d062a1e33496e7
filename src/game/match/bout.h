// A bout without menus: makes the two fighters, binds their controls, shows their health, restarts.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace MOKADO {

class Hero;
class HeroSimulation;

/// Drives the scenes that go straight to a fight (`fight`, `versus`). On its first frame it makes the
/// right fighter from `rightTemplate` and the left from `leftTemplate`, binds `rightControls` (and
/// `leftControls`, when set) to them, and sets the match running. After a knock-out it shows the
/// winner and, `restartDelay` seconds later (0: never), starts a fresh bout. `rightName` and `leftName`,
/// when set, name the fighters in place of their own names (two players on one device). Escape
/// pauses the bout (the game's clock stands still) and goes on again.
class Bout : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<Bout>& t);

    std::string rightTemplate = "HERO";
    std::string leftTemplate = "ENEMY";
    engine::Vector2 rightPosition{1.0f, 0.0f};
    engine::Vector2 leftPosition{-1.0f, 0.0f};
    engine::Handle<HeroSimulation> rightControls;
    engine::Handle<HeroSimulation> leftControls;
    engine::Handle<engine::Text> rightLabel; // name and health
    engine::Handle<engine::Text> leftLabel;
    engine::Handle<engine::Image> rightBar; // health as the fill of an image
    engine::Handle<engine::Image> leftBar;
    engine::Handle<engine::Text> resultLabel; // shown after a knock-out
    float restartDelay = 4.0f;
    std::string rightName;
    std::string leftName;

    bool paused() const { return paused_; }

    Hero* right() const;
    Hero* left() const;
    /// Destroys the current fighters and makes fresh ones, the fight running.
    void startBout();

protected:
    void start() override;
    void update() override;

private:
    /// What a side's label shows now, so that it is rewritten only when that changes.
    struct Shown {
        int hp = -1;
        std::string name;
    };
    static void showHealth(const Hero* hero, engine::Text* label, engine::Image* bar, int fullHp,
                           Shown& shown);

    engine::Handle<Hero> right_;
    engine::Handle<Hero> left_;
    int rightFullHp_ = 100;
    int leftFullHp_ = 100;
    Shown rightShown_, leftShown_;
    float finishedFor_ = -1.0f; // seconds since the knock-out; below 0 while the bout runs
    bool paused_ = false;
    void setPaused(bool paused);
};

} // namespace MOKADO
