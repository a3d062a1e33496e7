/*
 * Plays the computer's fighter. The first enable copies the chosen record's name, health and skin
 * to the Hero and sets the decision timer. After that each frame polls the timer, and when it
 * expires measure() fills the distance and lean fields that decide() turns into one move. Retreat
 * and attack phases alternate through counters in the shared catalogue record, so whatever changes
 * them affects later matches too.
 */
#include "game/opponent/stick_ai.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "framework/core/zyn_log.h"
#include "framework/core/zyn_util.h"
#include "game/fighter/hero.h"
#include "game/fighter/ring.h"
#include "game/fighter/skin_stores.h"
#include "game/opponent/ai_host.h"
#include "game/opponent/difficulty.h"
#include "game/opponent/enemy_data.h"

#include <sstream>

namespace MOKADO {

namespace {

constexpr float RadiansToDegrees = 57.29578f;

engine::Transform* bodyOf(const engine::GameObject* fighter) {
    return fighter ? fighter->transform()->find("body") : nullptr;
}

std::string decimal(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

/// The catalogue's colour, unless the player wears it: then the next colour of the store, so that in
/// a tangle the player can still tell which figure is theirs.
int colourApartFrom(int colour, const Hero* player) {
    const ColorStore* colors = ColorStore::inst.get();
    const int count = colors ? static_cast<int>(colors->colors.size()) : 0;
    // With five colours, a player wearing 4 sends an opponent of colour 4 to (4 + 1) % 5 = 0. A
    // store with fewer than two colours has no other to offer, so the clash stays.
    if (!player || !player->heroConfig || count < 2 || colour != player->heroConfig->colorIdx) return colour;
    return colour < 0 ? 0 : (colour + 1) % count;
}

} // namespace

void StickAI::describe(engine::ComponentTypeBuilder<StickAI>& t) {
    t.field("ROTATE_LIMIT_MAX", &StickAI::ROTATE_LIMIT_MAX)
        .field("ROTATE_LIMIT_MIN", &StickAI::ROTATE_LIMIT_MIN)
        .field("SWITCH_TANK_DIST", &StickAI::SWITCH_TANK_DIST);
}

void StickAI::onEnable() {
    // Setup must run once: it scales the fighter's damp in place, and a second enable would scale
    // it again.
    if (setUp_) return;
    setUp_ = true;
    EnemyDictionary& dic = EnemyData::dictionary();
    const RingHost* ring = runtime().system<Ring>().host();
    const auto* host = dynamic_cast<const AIHost*>(ring);
    const std::optional<std::string> selected = host ? host->chosenOpponent() : std::nullopt;
    model = selected ? dic.find(*selected) : nullptr;
    if (!model) {
        // The carousel only offers catalogue ids; anything else is a fault of the scene or the caller.
        engine::Debug::logError(selected ? "no opponent with id \"" + *selected +
                                               "\" in the catalogue; fighting \"" + dic.ids().front() + "\""
                                         : "no opponent chosen; fighting \"" + dic.ids().front() + "\"");
        // The fallback takes the first id, so the catalogue must hold at least one record.
        model = dic.find(dic.ids().front());
    }
    bot = getComponent<Hero>();
    Hero* hero = bot.get();
    hero->name = model->name;
    const DifficultyScale level = difficultyScale(host ? host->difficulty() : Difficulty::Normal);
    hero->hp = scaledHp(model->hp, level);
    hero->damp = scaledDamp(hero->damp, level);
    // The level scales this timer and leaves the record's tick alone, so the scaling does not
    // build up from match to match.
    tick = ZYNCount(model->tick * level.tick);
    ZYNLog::log("MODEL TICK:" + decimal(model->tick));
    tubeLCol = engine::GameObject::find("TubeLCol");
    hero->heroConfig->colorIdx = colourApartFrom(model->colorIdx, ring ? ring->playerFighter() : nullptr);
    hero->heroConfig->avatarIdx = model->avatarIdx;
    hero->heroConfig->weaponIdx = model->weaponIdx;
    hero->heroConfig->materialIdx = model->materialIdx;
    hero->renderSkin();
    body_ = bodyOf(gameObject());
}

void StickAI::resetRandomData() {
    // A zero rand tells decide() that no phase is running, which makes it draw a new one. The
    // counts are cleared as well, or the next phase would start partly used up.
    model->tank.count = 0;
    model->tank.rand = 0;
    model->defense.count = 0;
    model->defense.rand = 0;
}

bool StickAI::calcuRand(int target, int total) {
    // The upper bound is exclusive: target 30 of total 100 succeeds on 0 to 29. A target of 0
    // fails, and one at or above total succeeds every time.
    return runtime().random().range(0, total) < target;
}

bool StickAI::leanGate() const {
    // Both limits are inclusive.
    return !(stt_rotate_degree < ROTATE_LIMIT_MIN) && !(stt_rotate_degree > ROTATE_LIMIT_MAX);
}

void StickAI::update() {
    Hero* hero = bot.get();
    if (!hero || !model) return;
    const RingHost* ring = runtime().system<Ring>().host();
    // Comes before the readiness test, so the caption moves do not wait for the fighter to be
    // ready.
    if (ring && ring->captionShowing()) captionStep();
    if (!hero->isReady()) return;
    if (!tick.expire()) return;
    measure();
    decide();
}

void StickAI::captionStep() {
    if (!tick.expire()) return;
    Hero& hero = *bot.get();
    engine::RandomGenerator& random = runtime().random();
    // Each test draws afresh, so the chances multiply: Up 1/4, Kick 3/4 x 1/2 = 3/8, Knee 3/8 x
    // 1/4 = 3/32, and moveRight the remaining 9/32.
    if (random.range(0, 4) == 0)
        hero.Up();
    else if (random.range(0, 4) <= 1)
        hero.Kick();
    else if (random.range(0, 4) > 2)
        hero.Knee();
    else
        hero.moveRight();
}

void StickAI::measure() {
    const engine::Transform* own = body_.get();
    const RingHost* ring = runtime().system<Ring>().host();
    const Hero* player = ring ? ring->playerFighter() : nullptr;
    const engine::Transform* theirs = bodyOf(player ? player->gameObject() : nullptr);
    // Without an own body every measurement keeps its last value; without the player's body just
    // the distance does.
    if (!own) return;
    stt_rotate = own->localRotation().z;
    // This is not the tilt angle itself: z of a unit quaternion is the sine of half the angle. A
    // turn of 10 degrees about z gives about 0.087, or 5.0 here, so the default limits allow
    // roughly 10 degrees.
    stt_rotate_degree = stt_rotate * RadiansToDegrees;
    if (theirs) stt_opponent_distance = theirs->position().x - own->position().x;
    botPos = own->position().x;
    if (const engine::GameObject* tube = tubeLCol.get())
        tubeLColDist = ZYNUtil::AbsDelta(botPos, tube->transform()->position().x);
}

void StickAI::decide() {
    Hero& hero = *bot.get();
    Stratigy& defense = model->defense;
    Stratigy& tank = model->tank;
    const Action& w = model->action;
    engine::RandomGenerator& random = runtime().random();
    const float d = stt_opponent_distance;

    // The player is on the left, behind the fighter's attacking side. Stepping back past them
    // takes priority and uses up no phase count.
    if (d < 0.0f) {
        if (leanGate()) hero.moveLeft();
        return;
    }
    if ((defense.rand > 0 && defense.count >= defense.rand) || (tank.rand > 0 && tank.count >= tank.rand))
        resetRandomData();
    // With percents 30 and 70, a draw of 0 to 29 starts a retreat and 30 to 99 an attack. A min of
    // 3 and max of 6 gives a length of 3, 4 or 5 decisions.
    if (defense.rand == 0 && tank.rand == 0) {
        Stratigy& next = random.range(0, defense.percent + tank.percent) < defense.percent ? defense : tank;
        next.rand = random.range(next.min, next.max);
    }
    if (defense.rand >= 1 && defense.count < defense.rand) {
        if (!leanGate()) {
            // Too tilted to hop. The tilt lasts as long as something props the fighter (the other
            // fighter's guard, the ropes), so the decision still counts: otherwise the retreat would
            // never run out and the opponent would stop attacking for good.
            ++defense.count;
            return;
        }
        if (d < KNEE_DIST) {
            if (tubeLColDist < SWITCH_TANK_DIST) {
                // Backed against the ropes: turn and fight.
                resetRandomData();
                // Drawn after the reset, which would otherwise wipe it. This decision makes no
                // move; the attack starts with the next one.
                tank.rand = random.range(tank.min, tank.max);
                return;
            }
            hero.moveLeft();
            ++defense.count;
        } else if (d > KNEE_DIST) {
            // Out of reach the retreat hops on the spot or stands still, and either way the
            // decision counts.
            if (calcuRand(w.movePercent, w.idlePercent + w.movePercent)) hero.Up();
            ++defense.count;
        }
        return;
    }
    const int strikes = w.kickPercent + w.punchPercent + w.kneePercent;
    if (d < PUNCH_DIST) {
        // At each range one strike is favoured. With punch 25, kick 30 and knee 45, the punch
        // target is 37 of 100 (37.5 cut down). Kick then gets a fresh draw of 30 in 100, about 19
        // overall, and knee the remaining 44.
        if (calcuRand(static_cast<int>(static_cast<double>(w.punchPercent) * 1.5), strikes))
            hero.Punch();
        else if (calcuRand(w.kickPercent, strikes))
            hero.Kick();
        else
            hero.Knee();
        ++tank.count;
    } else if (d < KICK_DIST) {
        if (calcuRand(static_cast<int>(static_cast<double>(w.kickPercent) * 1.5), strikes))
            hero.Kick();
        else if (calcuRand(w.punchPercent, strikes))
            hero.Punch();
        else
            hero.Knee();
        ++tank.count;
    } else if (d < KNEE_DIST) {
        // Once the knee weight reaches a third of the sum this cannot fail: 20 x 3 = 60 of 60.
        if (calcuRand(w.kneePercent * 3, strikes))
            hero.Knee();
        else if (calcuRand(w.punchPercent, w.kickPercent + w.punchPercent))
            hero.Punch();
        else
            hero.Kick();
        ++tank.count;
    } else {
        // Closing in does not add to tank.count, so an attack phase lasts until enough strikes
        // have been made within reach.
        if (!leanGate()) return;
        // The second draw is independent of the first. With idle 20 and move 80 the chances are Up
        // 20%, Knee 80% of the other 80% = 64%, and moveRight 16%.
        if (calcuRand(w.idlePercent, w.movePercent + w.idlePercent))
            hero.Up();
        else if (calcuRand(w.movePercent, w.idlePercent + w.movePercent))
            hero.Knee();
        else
            hero.moveRight();
    }
}

} // namespace MOKADO
