// The simple fighter: one rigid body walked by its velocity, whose moves and strikes are animator clips.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/layer_mask.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/fighter/d_pad.h"
#include "game/fighter/p_state.h"

#include <string>

namespace engine {
class Animator;
class Rigidbody2D;
struct Collision2D;
} // namespace engine

namespace MOKADO {

/// Takes move and action commands as DPad values and hands them to its animator as the int parameters
/// "p_move" and "p_action"; the clips do the rest through animation events: "jumpForce" and
/// "actionForce" push the body, "onDamp" and "looseDamp" open and close the window in which a glove
/// hurts. It walks only while "P1_MOVE" or "P1_JUMP" plays, and a glove hurts only while a clip whose
/// name holds "PUNCH", "CUT" or "RABBIT" plays. Acts only while P_READY and the match is GS_INGAME;
/// the scene gives the starting state, the fighter itself only ever sets P_DEAD.
class Player : public engine::Component {
public:
    Player();
    static void describe(engine::ComponentTypeBuilder<Player>& t);

    static constexpr int MAX_HP = 100;
    float ACTION_FORCE = 50.0f;
    engine::Handle<engine::Animator> animator;
    /// The clip playing on the animator, as of this frame.
    std::string curAnimationName;
    int DAMP_BODY = 2;
    int DAMP_HEAD = 5;
    float dSpeed = 2.0f;
    /// 1 faces +x, -1 faces -x; RIGHT walks forward, LEFT backward.
    float faceRight = 1.0f;
    engine::Handle<engine::Transform> groundCheck;
    bool grounded = false;
    float groundRadius = 0.2f;
    int hp = MAX_HP;
    bool isDamping = false;
    float jumpSpeed = 100.0f;
    PState p_state = P_WAIT;
    DPad pAction = DPad::NONE;
    DPad pMove = DPad::NONE;
    engine::AudioClipPtr punchClip;
    engine::Handle<engine::Rigidbody2D> rigidbody2D;
    engine::LayerMask whatIsGround;
    float xVelocity = 0.0f;

    /// P_READY while the match runs.
    bool isReady() const;
    void onMoveEvent(DPad direction);
    void onActionEvent(DPad action);
    /// A contact of one of the fighter's gloves; a hit on another fighter's "head" or "body" hurts it
    /// once per window.
    void gloveCollision(const engine::Collision2D& collision);
    /// Takes `blood` off the health; at 0 or below the fighter is P_DEAD and the round finished.
    void damp(int blood);

    // Animation events.
    void onDamp() { isDamping = true; }
    void looseDamp() { isDamping = false; }
    void jumpForce();
    void actionForce();

protected:
    void awake() override;
    void update() override;
    void fixedUpdate() override;

private:
    void pushDamp(Player& p, int damp);
    void setAnimatorInt(const char* name, DPad value);
};

} // namespace MOKADO
