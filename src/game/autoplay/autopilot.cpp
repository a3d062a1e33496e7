#include "game/autoplay/autopilot.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/controls/hero_simulation.h"
#include "game/fighter/hero.h"
#include "game/match/game.h"
#include "game/match/ui.h"

#include <algorithm>
#include <cmath>

namespace MOKADO {

namespace {

// Gaps between the two trunks at which each strike lands, measured on the fighters' templates.
constexpr float PunchReach = 1.25f;
constexpr float KickReach = 1.9f;
constexpr float KneeReach = 1.0f;
// Trunks closer than this are tangled (one fighter on the other's shoulders, both against the ropes):
// no strike lands from there, so a player steps out first.
constexpr float Tangled = 0.35f;

float trunkX(const Hero& h) {
    const engine::Transform* body = h.gameObject()->transform()->find("body");
    return (body ? body : h.gameObject()->transform())->position().x;
}

} // namespace

Autopilot* Autopilot::attach(engine::Runtime& runtime, float skill) {
    const UI* ui = UI::inst.get();
    if (!ui) return nullptr;
    auto* pilot = runtime.createGameObject("Autopilot")->addComponent<Autopilot>();
    pilot->skill = skill;
    pilot->controls = ui->heroControlPanel;
    return pilot;
}

void Autopilot::describe(engine::ComponentTypeBuilder<Autopilot>& t) {
    t.field("skill", &Autopilot::skill).field("controls", &Autopilot::controls);
}

float Autopilot::reactionTime() const {
    // A practised thumb answers in about a tenth of a second, a new one in well over a third.
    return 0.4f - 0.28f * std::clamp(skill, 0.0f, 1.0f);
}

float Autopilot::mistakeRate() const {
    return 0.35f * (1.0f - std::clamp(skill, 0.0f, 1.0f));
}

void Autopilot::update() {
    const Game* game = Game::inst.get();
    HeroSimulation* hs = controls.get();
    if (!game || !hs) return;
    Hero* me = hs->controlled();
    const Hero* other = game->player.get() == me ? game->bot.get() : game->player.get();
    if (!me || !other) return;
    const float dt = runtime().deltaTime();
    if (me != lastFighter_) {
        // A new bout: a fresh fighter, nothing seen yet.
        lastFighter_ = me;
        hitsSeen_ = me->hitsTaken;
        backOff_ = 0.0f;
        wait_ = reactionTime();
    }
    if (me->hitsTaken != hitsSeen_) {
        hitsSeen_ = me->hitsTaken;
        // Hurt: keep away for a moment, more often the lower the health.
        const float low = 1.0f - std::clamp(static_cast<float>(me->hp) / 100.0f, 0.0f, 1.0f);
        if (runtime().random().value() < 0.25f + 0.5f * low)
            backOff_ = 0.6f + runtime().random().value() * 0.8f;
    }
    backOff_ = std::max(0.0f, backOff_ - dt);
    wait_ -= dt;
    if (wait_ > 0.0f || !me->isReady()) return;
    wait_ = reactionTime() * (0.7f + 0.6f * runtime().random().value());
    decide(*me, *other);
}

void Autopilot::decide(Hero& me, const Hero& other) {
    HeroSimulation& hs = *controls.get();
    engine::RandomGenerator& random = runtime().random();
    const float gap = trunkX(other) - trunkX(me);
    const float reach = std::fabs(gap);
    const bool otherIsLeft = gap < 0.0f;
    auto toward = [&hs, otherIsLeft] { otherIsLeft ? hs.moveLeft() : hs.moveRight(); };
    auto away = [&hs, otherIsLeft] { otherIsLeft ? hs.moveRight() : hs.moveLeft(); };

    if (random.value() < mistakeRate()) {
        // A slip of the thumb: a random button, or nothing at all.
        switch (random.range(0, 6)) {
        case 0:
            hs.Punch();
            break;
        case 1:
            hs.Kick();
            break;
        case 2:
            hs.Knee();
            break;
        case 3:
            hs.Up();
            break;
        case 4:
            away();
            break;
        default:
            break;
        }
        return;
    }
    if (backOff_ > 0.0f && reach < KickReach + 0.4f) {
        away();
        return;
    }
    if (reach < Tangled) {
        random.value() < 0.5f ? away() : hs.Up();
    } else if (reach < KneeReach) {
        random.value() < 0.6f ? hs.Punch() : hs.Knee();
    } else if (reach < PunchReach) {
        random.value() < 0.75f ? hs.Punch() : hs.Kick();
    } else if (reach < KickReach) {
        random.value() < 0.7f ? hs.Kick() : toward();
    } else {
        toward();
    }
}

} // namespace MOKADO
