// The computer opponent: dresses its fighter from the chosen catalogue record and picks its moves.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "framework/core/zyn_count.h"
#include "game/fighter/fighting_ai.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace MOKADO {

class Hero;
struct EnemyModel;

/// Sits beside the opponent's Hero. Every `model->tick` seconds of ready time it measures the distance
/// to the player, its own lean and its distance to the arena's left boundary "TubeLCol", and calls one
/// of the fighter's moves, by two alternating phases (retreat and attack) and the record's weights. It
/// never moves bodies itself. The phase state lives in the catalogue's record, so it carries over from
/// round to round and match to match.
class StickAI : public engine::Component, public FightingAI {
public:
    static void describe(engine::ComponentTypeBuilder<StickAI>& t);

    engine::Handle<engine::GameObject> tubeLCol;
    engine::Handle<Hero> bot;
    float botPos = 0.0f;
    float tubeLColDist = 0.0f;
    EnemyModel* model = nullptr; // the catalogue's own record

    float ROTATE_LIMIT_MAX = 5.0f;
    float ROTATE_LIMIT_MIN = -5.0f;
    float SWITCH_TANK_DIST = 2.0f;
    float stt_opponent_distance = 0.0f; // player's body x minus own body x
    float stt_rotate = 0.0f;            // z of the own body's local rotation (a unit quaternion)
    float stt_rotate_degree = 0.0f;     // stt_rotate scaled by 57.29578: the lean the limits bound
    ZYNCount tick{1.0f};

    /// Ends both phases.
    void resetRandomData();
    /// One decision from the measurements already in the stt_ fields, botPos and tubeLColDist.
    void decide();

protected:
    void onEnable() override;
    void update() override;

private:
    static constexpr float KNEE_DIST = 3.0f;
    static constexpr float PUNCH_DIST = 1.0f;
    static constexpr float KICK_DIST = 2.0f;

    /// True when a draw below `total` falls below `target`.
    bool calcuRand(int target, int total);
    void measure();
    bool leanGate() const;
    /// Shows off while the match holds in the caption state.
    void captionStep();

    bool setUp_ = false;
    engine::Handle<engine::Transform> body_;
};

} // namespace MOKADO
