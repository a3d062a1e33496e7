// The fight's camera: keeps both fighters in view, clear of the HUD, inside the arena.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

#include <optional>
#include <span>

namespace engine {
class Camera;
}

namespace MOKADO {

class Hero;

/// Where the fight camera wants to be: its centre and orthographic size (half the view's height).
struct FightShot {
    engine::Vector2 centre;
    float size = 0.0f;
};

/// The framing rules, in world units and in shares of the picture's height from its top edge.
struct FightFraming {
    float floorY = 0.0f;     // the ring's floor
    float floorLine = 0.58f; // the floor sits at this share from the top: above the fight buttons
    float topLine = 0.19f;   // no head above this share: below the bars and the top buttons
    float headroom = 0.4f;   // from a head's centre to the top of the head
    float sideRoom = 0.9f;   // kept beside the outermost head or trunk
    float minSize = 3.5f;    // the closest view, which keeps the crowd and the ring readable
    float maxSize = 4.6f;    // the widest
    engine::Vector2 arenaMin{-10.0f, -5.0f}; // the view never shows past the arena's scenery
    engine::Vector2 arenaMax{10.0f, 7.0f};
};

/// The shot for fighters whose heads and trunks are at `points` on a picture `aspect` wide per unit of
/// height: the points' midpoint across, zoomed out as far as the points' spread and height need
/// (within the limits), the floor on its line unless a fighter is too high for that, the view inside
/// the arena. Without points: the arena's middle at the closest view.
FightShot frameFight(const FightFraming& framing, std::span<const engine::Vector2> points, float aspect);

/// On "Main Camera" in the fighting scenes. While a fight is on (the round's intro to its result
/// screens) and both fighters exist, it eases the camera toward frameFight's shot of their heads and
/// trunks: zooming out quickly, in slowly. Outside a fight it gives the camera back its own size and
/// leaves the position to the match (its home) and the post-battle glide.
/// The framing's fields are the component's own, set in the scene.
class FightCamera : public engine::Component, public FightFraming {
public:
    static void describe(engine::ComponentTypeBuilder<FightCamera>& t);

    float smoothTime = 0.35f;  // the pan's easing
    float zoomOutTime = 0.12f; // a fighter thrown high is caught quickly
    float zoomInTime = 1.0f;   // slow, so that hops do not pump the view
    /// A fight pad that docks beside the picture on a wide screen (RectTransform::dock). While it lies
    /// there the bottom of the picture is free of buttons, and the floor sits at `dockedFloorLine`.
    engine::Handle<engine::GameObject> dockedPad;
    float dockedFloorLine = 0.72f;

    /// A shot that stands in for the fighters' framing while set (the knock-out's close-up), eased
    /// toward on the unscaled clock: a slowed game still closes in at the player's pace.
    std::optional<FightShot> closeUp;
    /// Eases on the unscaled clock even while the game's stands still (a replay moves the bodies).
    bool unscaledClock = false;

    /// The shot it eases toward this frame (the last one it computed).
    const FightShot& target() const { return target_; }

protected:
    void start() override;
    void lateUpdate() override;

private:
    static bool fighting();
    bool padDocked() const;

    engine::Handle<engine::Camera> camera_;
    float homeSize_ = 0.0f;
    bool following_ = false;
    FightShot target_;
    engine::Vector2 panVelocity_{};
    float zoomVelocity_ = 0.0f;
};

} // namespace MOKADO
