/*
 * Simulates short-lived particles and draws each visible one as a box or circle. Playing and
 * updating decide how many particles are due, spawning creates them up to the cap, simulation
 * moves and removes them, and collecting derives size and alpha from age. Velocity and lifetime
 * are fixed at birth, while colour, sizes and gravity are read live, so changing those also
 * affects particles already in flight.
 */
#include "engine/render/particle_system.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/world_matrix.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleSystem::describe(ComponentTypeBuilder<ParticleSystem>& t) {
    t.field("startColor", &ParticleSystem::startColor)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("speedVariation", &ParticleSystem::speedVariation)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("spread", &ParticleSystem::spread)
        .field("direction", &ParticleSystem::direction)
        .field("gravity", &ParticleSystem::gravity)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("fadeOut", &ParticleSystem::fadeOut)
        .field("shape", &ParticleSystem::particleShape)
        .field("simulationSpace", &ParticleSystem::simulationSpace)
        .field("material", &ParticleSystem::material)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("sortingOrder", &ParticleSystem::sortingOrder);
}

void ParticleSystem::start() {
    // Played at start rather than awake so that code placing a fresh copy has moved it first.
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    playing_ = true;
    // Restarts the clock and the emission remainder but keeps living particles, so a replay
    // overlaps the previous burst.
    time_ = 0.0f;
    emissionDebt_ = 0.0f;
    spawn(burstCount);
}

void ParticleSystem::stop() {
    // Living particles finish their lives, because update() simulates before it looks at playing_.
    playing_ = false;
    emissionDebt_ = 0.0f;
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    spawn(count);
}

void ParticleSystem::spawn(int count) {
    const auto cap = static_cast<std::size_t>(std::max(maxParticles, 0));
    // Reserving the whole cap at once spares push_back from reallocating during play; it happens
    // even when count is 0.
    if (particles_.capacity() < cap) particles_.reserve(cap);
    if (count <= 0) return;
    RandomGenerator& random = runtime().random();
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    const Transform& t = *transform();
    // Local particles start at zero and ignore the object's angle because collect() applies its
    // matrix later; using both would count the placement twice.
    const Vector2 origin = world ? t.position().xy() : Vector2{};
    const float baseAngle =
        std::atan2(direction.y, direction.x) * Mathf::Rad2Deg + (world ? t.worldAngle() : 0.0f);
    // The spread is the full cone: 30 degrees means up to 15 to either side of the direction.
    const float halfSpread = std::fabs(spread) * 0.5f;
    // The floor keeps the age / lifetime division in collect() away from zero.
    const float lifetime = std::max(startLifetime, 1e-4f);
    // Particles beyond the cap are dropped, not owed to a later frame.
    for (int i = 0; i < count && particles_.size() < cap; ++i) {
        const float angle = (baseAngle + random.range(-halfSpread, halfSpread)) * Mathf::Deg2Rad;
        float speed = startSpeed;
        // Variation only slows: speed 10 with variation 0.3 and a random value of 0.5 gives 10 *
        // (1 - 0.15) = 8.5.
        if (speedVariation > 0.0f) speed *= 1.0f - Mathf::clamp01(speedVariation) * random.value();
        particles_.push_back({origin, Vector2{std::cos(angle), std::sin(angle)} * speed, 0.0f, lifetime});
    }
}

void ParticleSystem::simulate(float dt) {
    // Swap-and-pop keeps removal cheap; the order it leaves is still the same on every run.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle moves into this slot, so i stays put and that particle is handled
            // next.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position, so this step's gravity already counts in the movement.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleSystem::update() {
    const float dt = runtime().deltaTime();
    // Runs before any spawning below, so new particles are first drawn at their birth position and
    // age 0.
    simulate(dt);
    if (!playing_) return;
    const float before = time_;
    time_ += dt;
    const bool cycles = loop && duration > 0.0f;
    // A single run emits only up to its duration: a step from 0.9 to 1.1 with duration 1 counts
    // 0.1 seconds.
    const float emittingUntil = cycles ? time_ : std::min(time_, std::max(duration, 0.0f));
    if (emissionRate > 0.0f && emittingUntil > before) {
        // The fraction carries over between frames: 25 per second at 0.02 seconds adds 0.5, so one
        // particle appears about every second frame.
        emissionDebt_ += emissionRate * (emittingUntil - before);
        const int owed = static_cast<int>(emissionDebt_);
        emissionDebt_ -= static_cast<float>(owed);
        spawn(owed);
    }
    if (cycles) {
        // A long frame can finish several cycles: time 1.2 with duration 0.5 fires two bursts and
        // leaves 0.2. This ends only because cycles requires a positive duration.
        while (time_ >= duration) {
            time_ -= duration;
            spawn(burstCount);
        }
    } else if (time_ >= duration) {
        playing_ = false;
    }
}

void ParticleSystem::collect(DrawList& out, const Affine2& worldToScreen) const {
    if (particles_.empty()) return;
    const Affine2 toScreen = simulationSpace == ParticleSimulationSpace::World
                                 ? worldToScreen
                                 : worldToScreen * localToWorldMatrix(*transform());
    DrawCommand command;
    command.kind = particleShape == ParticleShape::Box ? ShapeKind::Box : ShapeKind::Circle;
    command.material = material;
    command.source = gameObject();
    for (const Particle& p : particles_) {
        const float life = Mathf::clamp01(p.age / p.lifetime);
        const float size = startSize + (endSize - startSize) * life;
        const float alpha = fadeOut ? startColor.a * (1.0f - life) : startColor.a;
        // Shrunken or fully faded particles get no command but still count towards the cap until
        // their lifetime ends.
        if (size <= 0.0f || alpha <= 0.0f) continue;
        // Only transform, size and colour differ between particles, so one command is reused and
        // copied into the list.
        command.transform = toScreen * Affine2::translation(p.position);
        command.size = {size, size};
        command.color = startColor.withAlpha(alpha);
        out.add(command);
    }
}

} // namespace engine
