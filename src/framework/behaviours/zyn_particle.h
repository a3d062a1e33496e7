// Gives its particle system a random start colour, and replays it in a new colour on request.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"

/// Finds its own ParticleSystem at start; without one it says so once and ignores "play".
///
/// Answers the message "play".
class ZYNParticle : public engine::Component {
public:
    ZYNParticle();

    engine::Handle<engine::ParticleSystem> ps;

    /// A new random start colour, then the system plays from the start of its cycle.
    void play();

protected:
    void start() override;
};
