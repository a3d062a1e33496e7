// The fighter: the component at the root of a ragdoll boxer, with its health, state, timers and moves.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/layer_mask.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"
#include "framework/core/zyn_count.h"
#include "game/fighter/damp.h"
#include "game/fighter/ground_probe.h"
#include "game/fighter/hero_config.h"
#include "game/fighter/hero_state.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace MOKADO {

/// The ragdoll (bodies, joints, colliders, sprites, the balancer child) comes from the fighter's
/// template; this component pushes and reads the parts. States end by themselves only in the physics
/// step (hero_step.cpp); the moves start them (hero_moves.cpp) and strikes interrupt them (glove.h).
/// Answers the messages "attacked" (a float damage), "renderSkin" and "PickWeapon".
class Hero : public engine::Component {
public:
    Hero();
    static void describe(engine::ComponentTypeBuilder<Hero>& t);

    std::string name = "You";
    engine::Handle<engine::GameObject> balancer;
    bool grounded = false;
    float groundRadius = 1.0f;
    engine::Handle<engine::GameObject> lHangTop;
    std::shared_ptr<HeroConfig> heroConfig;
    HeroState heroState = IDLE;
    int hp = 100;
    engine::Handle<engine::Rigidbody2D> bodyRbd;
    engine::Handle<engine::Rigidbody2D> headRbd;
    engine::Handle<engine::Rigidbody2D> lHangMidBoneRbd;
    engine::Handle<engine::Rigidbody2D> lGloveRbd;
    engine::Handle<engine::Rigidbody2D> lKneeBoneRbd;
    engine::Handle<engine::Rigidbody2D> rKneeBoneRbd;
    engine::Handle<engine::Rigidbody2D> lFootBoneRbd;
    engine::Handle<engine::Rigidbody2D> lLegTopRbd;
    Damp damp;
    engine::Vector3 kickVector{};
    engine::Vector3 punchVector{};
    engine::Vector3 kneeVector{};
    engine::Handle<engine::SpriteRenderer> headSpr;
    engine::Handle<engine::SpriteRenderer> bodySpr;
    engine::Handle<engine::SpriteRenderer> topLeftHandSpr;
    engine::Handle<engine::SpriteRenderer> bottomLeftHandSpr;
    engine::Handle<engine::SpriteRenderer> leftGloveHandSpr;
    engine::Handle<engine::SpriteRenderer> topRightHandSpr;
    engine::Handle<engine::SpriteRenderer> bottomRightHandSpr;
    engine::Handle<engine::SpriteRenderer> rightGloveHandSpr;
    engine::Handle<engine::SpriteRenderer> topLeftLegSpr;
    engine::Handle<engine::SpriteRenderer> bottomLeftLegSpr;
    engine::Handle<engine::SpriteRenderer> leftFootSpr;
    engine::Handle<engine::SpriteRenderer> topRightLegSpr;
    engine::Handle<engine::SpriteRenderer> bottomRightLegSpr;
    engine::Handle<engine::SpriteRenderer> rightFootSpr;
    std::vector<engine::Handle<engine::SpriteRenderer>> partSprs;
    engine::Handle<engine::GameObject> lFoot;
    engine::Handle<engine::GameObject> rLegTop;
    engine::Handle<engine::GameObject> rFoot;
    engine::Handle<engine::Transform> punchTransform;
    engine::Handle<engine::Transform> kickTransform;
    engine::Handle<engine::Transform> kneeTransform;
    engine::LayerMask whatIsGround;
    engine::LayerMask whatIsGround_2;
    int direction = 1;
    /// Hits this fighter has taken while alive, for the bout report.
    int hitsTaken = 0;

    /// How transparent the figure shows in the dim phase of the hurt flicker (1 shows no flicker).
    static constexpr float BlindAlpha = 0.45f;
    /// The longest a move may last: one held there longer by the other fighter's body is over.
    static constexpr float MaxMoveSeconds = 2.5f;

    /// Stores nxtState, except that a DEAD fighter stays DEAD. Outside HURT every part sprite first
    /// gets alpha 1 (ending the hurt flicker), also on a DEAD fighter.
    void switchState(HeroState nxtState);
    /// A hit: HURT, minus d truncated toward zero; at 0 or less DEAD with hp 0 and the round is over.
    /// Ignored when DEAD.
    void attacked(float d);
    /// The fight is running and this fighter stands IDLE: a move now would be admitted.
    bool isReady() const;

    void moveLeft();
    void moveRight();
    void Up();
    void Down();
    void Punch();
    void Knee();
    void Kick();

    /// Applies the config's colour, material, avatar and weapon indexes (clamped into the stores).
    void renderSkin();
    /// Puts a random weapon (never entry 0) into the left glove without changing weaponIdx.
    void PickWeapon();

    bool heroFlag() const { return isHero; }
    /// Standing on the other fighter alone (grounded in the last step through whatIsGround_2 only).
    bool perched() const { return perched_; }

protected:
    void onEnable() override;
    void fixedUpdate() override;

private:
    bool canPunch() const;
    bool canKnee() const;
    bool canKick() const;
    void freeFoot();
    void lockFoot() {}

    // The physics step, in its order: grounded and perched from this step's contacts; the sprites
    // whole again once the hurt is over; a move that outlasts MaxMoveSeconds ended; the state table.
    void testGround();
    void endHurtFlicker();
    void capMove();
    void stepState();
    bool groundTest(engine::LayerMask mask) const;
    mutable GroundProbe::Memo groundMemo_;
    /// The limb has come back to within GuardTolerance of its guard turn (against its parent). The
    /// figure is built in its guard pose, so the guard is the turn the limb had when it was made.
    static bool backInGuard(const engine::Transform* limb, float guard);
    static constexpr float GuardTolerance = 10.0f; // degrees
    float guardArm_ = 0.0f;                        // the left upper arm's turn in guard, degrees
    float guardLeg_ = 0.0f;                        // the left thigh's
    HeroState timedState_ = IDLE;                  // the state stateSeconds_ counts
    float stateSeconds_ = 0.0f;
    void setBalancer(bool active);
    void setPartAlpha(float alpha);
    void attachWeapon(engine::GameObject& weaponTemplate);

    bool isHero = false;
    bool perched_ = false;
    ZYNCount acrobaticDelay{0.3f};
    ZYNCount halfSecDeplay{0.5f};
    ZYNCount hurtDelay{1.5f};
    ZYNCount BlindT{0.25f};
    bool isBlind = true;
    bool setUp_ = false;
    bool dimmed_ = false; // the part sprites show the dim phase of the hurt flicker
    // Up() pushes the trunk in the coming physics step, after this step's state table has run: until
    // then a fighter standing on the floor reads as grounded with its trunk not yet rising.
    bool jumpPending_ = false;
};

} // namespace MOKADO
