/*
 * Colours the particle system at start and again on each "play" message, which the constructor
 * registers. The handle is filled in start, so a "play" arriving earlier finds it empty and does
 * nothing.
 */
#include "framework/behaviours/zyn_particle.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "framework/core/zyn_color_util.h"

ZYNParticle::ZYNParticle() {
    registerMessage("play", [this](const engine::MessageArg&) { play(); });
}

void ZYNParticle::start() {
    ps = getComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* system = ps.get())
        system->startColor = ZYNColorUtil::randColor();
    else
        runtime().log(engine::LogLevel::Warning,
                      "ZYNParticle on \"" + gameObject()->path() + "\" has no ParticleSystem to colour");
}

void ZYNParticle::play() {
    engine::ParticleSystem* system = ps.get();
    if (!system) return;
    // The colour is set before playing so the new run begins with it.
    system->startColor = ZYNColorUtil::randColor();
    system->play();
}
