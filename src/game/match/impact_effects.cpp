/*
 * Turns each landed strike into feedback: a flash on the part hit, a rising damage number, a
 * rumble and, for strong blows, a short freeze and a camera shake. The ring's strike event starts
 * the effects, and update() ages them and puts back what they changed. Everything runs on unscaled
 * time, because the freeze works by setting the runtime's time scale to zero. That scale is shared
 * with the pause in Game, so the freeze and its end both check for a pause.
 */
#include "game/match/impact_effects.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/fighter/hero.h"
#include "game/fighter/ring.h"
#include "game/match/game.h"
#include "game/match/player_settings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace MOKADO {

namespace {

// At most this many numbers rise at once; the oldest goes first.
constexpr std::size_t MaxNumbers = 6;

bool pausedNow() {
    const Game* game = Game::inst.get();
    return game && game->g_state == GS_PAUSE;
}

// Moves each channel the share t of its way to white and leaves alpha alone: a red of 0.2 with t =
// 0.85 becomes 0.2 + 0.8 * 0.85 = 0.88.
engine::Color towardWhite(engine::Color c, float t) {
    return {c.r + (1.0f - c.r) * t, c.g + (1.0f - c.g) * t, c.b + (1.0f - c.b) * t, c.a};
}

} // namespace

void ImpactEffects::describe(engine::ComponentTypeBuilder<ImpactEffects>& t) {
    t.field("strongShare", &ImpactEffects::strongShare)
        .field("hitStopMin", &ImpactEffects::hitStopMin)
        .field("hitStopMax", &ImpactEffects::hitStopMax)
        .field("shakeAmplitude", &ImpactEffects::shakeAmplitude)
        .field("shakeSeconds", &ImpactEffects::shakeSeconds)
        .field("flashSeconds", &ImpactEffects::flashSeconds)
        .field("numberSeconds", &ImpactEffects::numberSeconds)
        .field("numberRise", &ImpactEffects::numberRise)
        .field("damageNumber", &ImpactEffects::damageNumber);
}

void ImpactEffects::awake() {
    inst = this;
    runtime().system<Ring>().onStrike(*this, [this](const StrikeLanded& s) {
        // Only the instance that inst names reacts, so with two of them alive a strike is not
        // shown twice.
        if (inst.get() == this) strike(s.victim, s.part, s.at, s.damage, s.largest, s.head);
    });
}

// The share is the damage against the largest possible, held to 0..1: 30 of 40 gives 0.75. A
// largest of zero skips the division. A head blow is strong at any damage above zero, whatever its
// share.
BlowWeight ImpactEffects::weigh(float damage, float largest, bool head) const {
    BlowWeight w;
    if (largest > 0.0f && damage > 0.0f) w.share = std::clamp(damage / largest, 0.0f, 1.0f);
    w.strong = damage > 0.0f && (head || w.share >= strongShare);
    return w;
}

void ImpactEffects::strike(const Hero& victim, engine::GameObject& part, engine::Vector2 point, float damage,
                           float largest, bool head) {
    static_cast<void>(victim);
    const BlowWeight w = weigh(damage, largest, head);
    if (damage <= 0.0f) return;
    flash(part);
    // The fraction is dropped, so 12.9 shows as 12; a blow below 1 becomes 0, for which
    // showNumber() shows nothing.
    showNumber(point, static_cast<int>(std::trunc(damage)));
    if (w.strong) {
        // The freeze grows in a straight line with the share, from hitStopMin at 0 to hitStopMax
        // at 1.
        startHitStop(hitStopMin + (hitStopMax - hitStopMin) * w.share);
        shakeLeft_ = shakeSeconds;
        shakeStrength_ = std::max(shakeStrength_ * (shakeLeft_ / std::max(shakeSeconds, 1e-4f)),
                                  shakeAmplitude * (0.4f + 0.6f * w.share));
    }
    const PlayerSettings* settings = PlayerSettings::live.get();
    // Rumble is on unless loaded settings turn it off. A share of 0.5 asks for 0.625 and 0.15, a
    // full blow for 1.0 and 0.22.
    if (!settings || settings->rumbleOn)
        if (auto* input = runtime().findSystem<engine::InputSystem>())
            input->rumble(0.25f + 0.75f * w.share, 0.08f + 0.14f * w.share);
}

void ImpactEffects::startHitStop(float seconds) {
    // A fight already standing still (paused) needs no freeze; a freeze in progress is only lengthened.
    if (hitStopLeft_ <= 0.0f) {
        if (runtime().timeScale() <= 0.0f) return;
        // Saved only when a freeze begins; a second strike during it would read the 0 set below
        // and the fight would never move again.
        scaleBeforeStop_ = runtime().timeScale();
        runtime().setTimeScale(0.0f);
    }
    // The longer time wins and the two are not added: 0.05 left and a new 0.08 give 0.08, so a
    // flurry cannot pile up a long stop.
    hitStopLeft_ = std::max(hitStopLeft_, seconds);
}

void ImpactEffects::endHitStop() {
    hitStopLeft_ = 0.0f;
    // The pause screen keeps its own stillness: it puts back what it found when it closes.
    if (!pausedNow()) runtime().setTimeScale(scaleBeforeStop_);
}

void ImpactEffects::flash(engine::GameObject& part) {
    engine::SpriteRenderer* sprite = part.getComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    for (Flash& f : flashes_)
        if (f.sprite.get() == sprite) {
            f.left = flashSeconds; // its colour before the first flash is still the one to go back to
            return;
        }
    // The colour is stored before the next line whitens it, as this copy is what the fade returns
    // to.
    flashes_.push_back({sprite, sprite->color, flashSeconds});
    sprite->color = towardWhite(sprite->color, 0.85f);
}

void ImpactEffects::showNumber(engine::Vector2 point, int damage) {
    const engine::GameObject* original = damageNumber.get();
    engine::Camera* camera = mainCamera();
    if (!original || !camera || damage <= 0) return;
    engine::Transform* parent = original->transform()->parent();
    engine::GameObject* number = runtime().instantiate(*original, parent);
    // The copy is switched on explicitly, so the original can stay hidden as a pattern.
    number->setActive(true);
    if (auto* text = number->getComponent<engine::Text>()) text->setText(std::to_string(damage));
    auto* rect = number->getComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Screen pixels become canvas units by dividing by the scale, and the number starts 30 units
    // above the hit. In a viewport 720 high at scale 2, a screen y of 500 gives (720 - 500) / 2 +
    // 30 = 140.
    const engine::Vector2 screen = camera->worldToScreenPoint({point.x, point.y, 0.0f});
    const engine::Vector2 viewport = canvas ? canvas->viewportSize() : engine::Vector2{};
    // The number's anchor is the canvas's bottom-left corner; screen y runs down.
    const engine::Vector2 start{screen.x / scale, (viewport.y - screen.y) / scale + 30.0f};
    if (rect) rect->anchoredPosition = start;
    if (numbers_.size() >= MaxNumbers) {
        if (engine::GameObject* oldest = numbers_.front().object.get()) runtime().destroy(oldest);
        numbers_.erase(numbers_.begin());
    }
    numbers_.push_back({number, start, 0.0f});
}

engine::Camera* ImpactEffects::mainCamera() {
    // The search by name is repeated only while the handle is empty, so a new scene's camera is
    // found after the old one has gone.
    if (!camera_)
        if (engine::GameObject* go = runtime().find("Main Camera"))
            camera_ = go->getComponent<engine::Camera>();
    return camera_.get();
}

void ImpactEffects::stepShake(float dt, bool paused) {
    // shaken_ keeps this going after the time has run out until the view offset has been cleared.
    if (shakeLeft_ <= 0.0f && !shaken_) return;
    engine::Camera* camera = mainCamera();
    if (!camera) return;
    // A pause centres the view but leaves shakeLeft_ as it is, so the rest of the shake plays
    // after the pause.
    if (paused || shakeLeft_ <= 0.0f) {
        camera->viewOffset = {};
        shaken_ = false;
        return;
    }
    shaken_ = true;
    shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
    clock_ += dt;
    const float fade = shakeLeft_ / std::max(shakeSeconds, 1e-4f);
    // Squaring the fade makes the shake die down quickly: with half the time left, a quarter of
    // the strength remains.
    const float a = shakeStrength_ * fade * fade;
    // Two unrelated frequencies: a jitter that does not read as a swing along one line.
    camera->viewOffset = {a * std::sin(clock_ * 71.0f), a * std::cos(clock_ * 93.0f)};
    if (shakeLeft_ <= 0.0f) {
        camera->viewOffset = {};
        shaken_ = false;
    }
}

void ImpactEffects::update() {
    // Scaled time would stand still during a hit stop, and the countdown that ends it would never
    // finish.
    const float dt = runtime().unscaledDeltaTime();
    const bool paused = pausedNow();
    if (hitStopLeft_ > 0.0f && !paused) {
        hitStopLeft_ -= dt;
        if (hitStopLeft_ <= 0.0f) endHitStop();
    }
    stepShake(dt, paused);
    if (paused || (flashes_.empty() && numbers_.empty())) return;
    for (Flash& f : flashes_) {
        f.left -= dt;
        if (engine::SpriteRenderer* s = f.sprite.get()) {
            const float t = std::max(0.0f, f.left) / std::max(flashSeconds, 1e-4f);
            const engine::Color now = towardWhite(f.original, 0.85f * t);
            // The alpha is the fighter's own (its hurt flicker): only the colour is the flash's.
            s->color = {now.r, now.g, now.b, s->color.a};
        }
    }
    // Removed only after the loop has written a last colour with t = 0, which is exactly the
    // original one.
    std::erase_if(flashes_, [](const Flash& f) { return f.left <= 0.0f || !f.sprite; });
    for (Number& n : numbers_) {
        n.age += dt;
        engine::GameObject* go = n.object.get();
        if (!go) continue;
        const float t = std::min(1.0f, n.age / std::max(numberSeconds, 1e-4f));
        if (auto* rect = go->getComponent<engine::RectTransform>())
            rect->anchoredPosition = {n.start.x, n.start.y + numberRise * t};
        // Opaque for the first half of its life, then fading evenly: at t = 0.75 the alpha is 0.5.
        if (auto* text = go->getComponent<engine::Text>())
            text->color.a = t < 0.5f ? 1.0f : 2.0f * (1.0f - t);
        if (t >= 1.0f) runtime().destroy(go);
    }
    // Entries go once their handle is empty, whether the number ran its course or was destroyed
    // with its scene.
    std::erase_if(numbers_, [](const Number& n) { return !n.object; });
}

// Gives back what outlives this component: the runtime's time scale, which would stay at zero if
// it went during a freeze, the camera's offset and the colours of parts still flashing.
void ImpactEffects::onDestroy() {
    if (hitStopLeft_ > 0.0f) endHitStop();
    if (engine::Camera* camera = camera_.get()) camera->viewOffset = {};
    for (Flash& f : flashes_)
        if (engine::SpriteRenderer* s = f.sprite.get())
            s->color = {f.original.r, f.original.g, f.original.b, s->color.a};
}

} // namespace MOKADO
