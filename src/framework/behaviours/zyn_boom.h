// A bomb prop: a listed tag hitting it sets it off, and the frame after it blows nearby bodies away.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/vector.h"

#include <string>
#include <vector>

namespace engine {
class Rigidbody2D;
}

/// Goes off once, on the first collision with an object whose tag is in `explosion_tags`: it fires its
/// animator's trigger "explosion", tells a "BALL_TG" object that hit it ("colliBom") and, on the next
/// frame, runs "explose". The bomb's object stays until something (the end of its explosion animation)
/// calls "destroy". `explosionClip` is carried for the scene; nothing here plays it.
///
/// Answers the messages "explose" and "destroy".
class ZYNBoom : public engine::Component {
public:
    ZYNBoom();
    static void describe(engine::ComponentTypeBuilder<ZYNBoom>& t);

    bool explosion = false;
    std::vector<std::string> explosion_tags;
    engine::AudioClipPtr explosionClip;
    float power = 10.0f;
    float radius = 5.0f;

    /// Pushes every rigid body whose object has a collider overlapping the circle of `radius` around
    /// the bomb, and fires the "explosion" trigger of those tagged "BOOM_TG".
    void explose();
    void destroy();

    /// Pushes `body` straight away from `explosionPosition` with a continuous force of magnitude
    /// explosionForce * explosionRadius (scaled down by the distance when closer than 1 unit). The reach
    /// is measured in three dimensions from the body's object, so depth can put a body out of reach
    /// that the flat overlap query found.
    static void AddExplosionForce(engine::Rigidbody2D& body, float explosionForce,
                                  engine::Vector3 explosionPosition, float explosionRadius);

    void onCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void update() override;

private:
    // The frame whose physics set the bomb off; "explose" is scheduled from the frame after it.
    long armedFrame_ = 0;
    bool explosePending_ = false;
};
