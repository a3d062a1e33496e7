// Short-lived dots and squares thrown out of an object: hit sparks, sweat, dust.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component_registry.h"
#include "engine/core/vector.h"
#include "engine/render/drawable_2d.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class ParticleShape : std::uint8_t { Circle, Box };
enum class ParticleSimulationSpace : std::uint8_t { World, Local };

template <>
struct EnumTable<ParticleShape> {
    static constexpr std::array<std::pair<std::string_view, ParticleShape>, 2> entries{{
        {"circle", ParticleShape::Circle},
        {"box", ParticleShape::Box},
    }};
};

template <>
struct EnumTable<ParticleSimulationSpace> {
    static constexpr std::array<std::pair<std::string_view, ParticleSimulationSpace>, 2> entries{{
        {"world", ParticleSimulationSpace::World},
        {"local", ParticleSimulationSpace::Local},
    }};
};

/// Plays for `duration` seconds: play() throws out `burstCount` particles at once (again at each turn of
/// a looping system) and `emissionRate` more per second while playing. Each lives `startLifetime` seconds,
/// flying from the object in a cone of `spread` degrees about `direction` and falling with `gravity`.
/// Random draws come from the runtime's shared generator, so a seeded run replays exactly.
class ParticleSystem : public Drawable2D {
public:
    static void describe(ComponentTypeBuilder<ParticleSystem>& t);

    struct Particle {
        Vector2 position; // world units (local units of the object in local simulation space)
        Vector2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    Color startColor = Color::white();
    float startLifetime = 1.0f;
    /// World units per second.
    float startSpeed = 3.0f;
    /// Share of the speed drawn at random: speeds lie in [startSpeed·(1 − speedVariation), startSpeed].
    float speedVariation = 0.0f;
    /// Diameter (side of a box) in world units at birth and at death; linear in between.
    float startSize = 0.2f;
    float endSize = 0.2f;
    /// Full angle of the emission cone in degrees.
    float spread = 30.0f;
    /// Centre of the cone in the object's local frame (its up by default).
    Vector2 direction{0, 1};
    /// Acceleration in world units per second squared.
    Vector2 gravity{0, 0};
    int burstCount = 10;
    float emissionRate = 0.0f;
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    /// Alpha falls from startColor's to 0 over each particle's life.
    bool fadeOut = true;
    ParticleShape particleShape = ParticleShape::Circle;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;
    Material material = Material::Flat;
    /// No more particles live at once; storage for them is made once.
    int maxParticles = 200;

    /// Starts (or restarts) a cycle: emits the burst at once.
    void play();
    /// Stops emitting; particles already out live on.
    void stop();
    /// Removes every particle at once.
    void clear();
    /// Emits `count` particles now, playing or not (up to maxParticles).
    void emit(int count);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Playing, or particles still out.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void collect(DrawList& out, const Affine2& worldToScreen) const override;

protected:
    void start() override;
    void update() override;

private:
    void spawn(int count);
    void simulate(float dt);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0.0f;
    float emissionDebt_ = 0.0f; // particles owed by emissionRate, carried between frames
};

} // namespace engine
