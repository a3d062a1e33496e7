// What answers a blow besides the health bar: hit-stop, a camera shake, a flash, a damage number, rumble.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
} // namespace engine

namespace MOKADO {

class Hero;

/// How hard a blow lands, from its damage and the striker's strongest possible one.
struct BlowWeight {
    /// Damage over the largest the striker's table can deal, 0 to 1.
    float share = 0.0f;
    /// A head hit, or a share at or above the effects' `strongShare`.
    bool strong = false;
};

/// One per scene, reached through ImpactEffects::inst. The strikes call strike(); everything after it
/// runs on the unscaled clock, so a blow's own freeze does not hold its flash or number back. Nothing
/// here draws from the shared random generator: the fight plays out the same with or without it.
///
/// A strong blow freezes the game's clock for hitStopMin to hitStopMax seconds (by its share) and
/// shakes "Main Camera" through its view offset (never its position); every blow flashes the struck
/// part white and raises a number from `damageNumber` (a UI text copied for each, under the same
/// parent); rumble, when the settings allow it, is scaled by the share. While the fight is paused the
/// freeze waits, the shake stops and the camera shows still.
class ImpactEffects : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<ImpactEffects>& t);
    static inline engine::Handle<ImpactEffects> inst;

    float strongShare = 0.5f;
    float hitStopMin = 0.06f;
    float hitStopMax = 0.10f;
    float shakeAmplitude = 0.14f; // world units at a full-share blow
    float shakeSeconds = 0.25f;
    float flashSeconds = 0.14f;
    float numberSeconds = 0.8f;
    float numberRise = 70.0f; // canvas units over numberSeconds
    engine::Handle<engine::GameObject> damageNumber;

    BlowWeight weigh(float damage, float largest, bool head) const;
    /// A blow of `damage` on `part` (a body of `victim`) at `point`; `largest` is the most the striker's
    /// table can deal in one blow, `head` whether it met the head.
    void strike(const Hero& victim, engine::GameObject& part, engine::Vector2 point, float damage,
                float largest, bool head);

    /// Seconds of freeze left, for the tests and the benchmarks.
    float hitStopLeft() const { return hitStopLeft_; }

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    struct Flash {
        engine::Handle<engine::SpriteRenderer> sprite;
        engine::Color original;
        float left = 0.0f;
    };
    struct Number {
        engine::Handle<engine::GameObject> object;
        engine::Vector2 start;
        float age = 0.0f;
    };
    void startHitStop(float seconds);
    void endHitStop();
    void flash(engine::GameObject& part);
    void showNumber(engine::Vector2 point, int damage);
    void stepShake(float dt, bool paused);
    engine::Camera* mainCamera();

    float hitStopLeft_ = 0.0f;
    float scaleBeforeStop_ = 1.0f;
    float shakeLeft_ = 0.0f;
    float shakeStrength_ = 0.0f;
    float clock_ = 0.0f;
    bool shaken_ = false; // the camera shows an offset to take back
    engine::Handle<engine::Camera> camera_;
    std::vector<Flash> flashes_;
    std::vector<Number> numbers_;
};

} // namespace MOKADO
