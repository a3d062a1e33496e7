#include "game/match/fight_camera.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/rect_transform.h"
#include "game/fighter/hero.h"
#include "game/match/game.h"

#include <algorithm>
#include <array>

namespace MOKADO {

namespace {
constexpr float MaxSpeed = 1e6f; // the easing alone limits the camera's speed

/// `v` limited to [lo, hi]; the middle of the two when the range is empty (a view wider than the arena).
float within(float v, float lo, float hi) {
    return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) / 2.0f;
}
} // namespace

FightShot frameFight(const FightFraming& f, std::span<const engine::Vector2> points, float aspect) {
    const float a = aspect > 0.0f ? aspect : 16.0f / 9.0f;
    FightShot shot{{(f.arenaMin.x + f.arenaMax.x) / 2.0f, 0.0f}, f.minSize};
    float left = 0.0f, right = 0.0f, top = f.floorY, low = f.floorY;
    if (!points.empty()) {
        left = right = points[0].x;
        top = low = points[0].y;
        for (const engine::Vector2 p : points) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::max(top, p.y);
            low = std::min(low, p.y);
        }
        left -= f.sideRoom;
        right += f.sideRoom;
        top += f.headroom;
        shot.centre.x = (left + right) / 2.0f;
        const float band = 2.0f * (f.floorLine - f.topLine); // the share of the height fighters may use
        const float tall = band > 0.0f ? (top - f.floorY) / band : f.maxSize;
        const float wide = (right - left) / (2.0f * a);
        shot.size = std::clamp(std::max(tall, wide), f.minSize, f.maxSize);
    }
    const float s = shot.size;
    // A world height y shows at the share (cy + s - y) / 2s from the top.
    const float floorOnLine = f.floorY - s + 2.0f * f.floorLine * s;
    const float topOnLine = top - s + 2.0f * f.topLine * s;
    const float lowOnLine = low - s + 2.0f * f.floorLine * s;
    // Higher than the widest view can hold with the floor on its line: follow the top, as long as the
    // lowest fighter stays above the buttons.
    shot.centre.y =
        topOnLine > floorOnLine ? std::max(floorOnLine, std::min(topOnLine, lowOnLine)) : floorOnLine;
    shot.centre.x = within(shot.centre.x, f.arenaMin.x + s * a, f.arenaMax.x - s * a);
    shot.centre.y = within(shot.centre.y, f.arenaMin.y + s, f.arenaMax.y - s);
    return shot;
}

void FightCamera::describe(engine::ComponentTypeBuilder<FightCamera>& t) {
    t.field("floorY", &FightFraming::floorY)
        .field("floorLine", &FightFraming::floorLine)
        .field("topLine", &FightFraming::topLine)
        .field("headroom", &FightFraming::headroom)
        .field("sideRoom", &FightFraming::sideRoom)
        .field("minSize", &FightFraming::minSize)
        .field("maxSize", &FightFraming::maxSize)
        .field("arenaMin", &FightFraming::arenaMin)
        .field("arenaMax", &FightFraming::arenaMax)
        .field("smoothTime", &FightCamera::smoothTime)
        .field("zoomOutTime", &FightCamera::zoomOutTime)
        .field("zoomInTime", &FightCamera::zoomInTime)
        .field("dockedPad", &FightCamera::dockedPad)
        .field("dockedFloorLine", &FightCamera::dockedFloorLine);
}

void FightCamera::start() {
    camera_ = getComponent<engine::Camera>();
    if (const engine::Camera* c = camera_.get()) homeSize_ = c->orthographicSize;
}

bool FightCamera::fighting() {
    const Game* game = Game::inst.get();
    if (!game || !game->player || !game->bot) return false;
    switch (game->g_state) {
    case GS_ROUND_INTRO:
    case GS_INGAME:
    case GS_PAUSE:
    case GS_ROUND_FINISH:
    case GS_ROUND_FINISH_SHOW:
    case GS_WIN_MATCH:
    case GS_LOOSE_MATCH:
        return true;
    default:
        return false;
    }
}

bool FightCamera::padDocked() const {
    const engine::GameObject* pad = dockedPad.get();
    if (!pad || !pad->activeInHierarchy()) return false;
    const engine::RectTransform* rect = pad->getComponent<engine::RectTransform>();
    return rect && rect->frame().beside;
}

void FightCamera::lateUpdate() {
    engine::Camera* cam = camera_.get();
    if (!cam) return;
    if (!fighting()) {
        if (following_) {
            // The menus and the post-battle glide are framed for the camera's own size.
            cam->orthographicSize = homeSize_;
            following_ = false;
        }
        return;
    }
    const Game& game = *Game::inst;
    std::array<engine::Vector2, 4> points;
    std::size_t n = 0;
    for (const Hero* h : {game.player.get(), game.bot.get()})
        for (const engine::Rigidbody2D* rb : {h->headRbd.get(), h->bodyRbd.get()})
            if (rb) {
                const engine::Vector3 p = rb->transform()->position();
                points[n++] = {p.x, p.y};
            }
    const engine::RenderSystem& render = runtime().system<engine::RenderSystem>();
    const float aspect =
        static_cast<float>(render.width()) / static_cast<float>(std::max(1, render.height()));
    FightFraming framing = *this;
    if (padDocked()) framing.floorLine = dockedFloorLine;
    target_ =
        closeUp ? *closeUp : frameFight(framing, std::span<const engine::Vector2>(points.data(), n), aspect);

    const float dt = closeUp || unscaledClock ? runtime().unscaledDeltaTime() : runtime().deltaTime();
    if (!following_) {
        // The round set-up has just put the camera home: it eases away from there from the next frame.
        following_ = true;
        panVelocity_ = {};
        zoomVelocity_ = 0.0f;
        return;
    }
    if (!(dt > 0.0f)) return; // paused
    engine::Transform* t = transform();
    const engine::Vector3 at = t->position();
    const engine::Vector2 pan = engine::smoothDamp(engine::Vector2{at.x, at.y}, target_.centre, panVelocity_,
                                                   smoothTime, MaxSpeed, dt);
    const float zoomTime = target_.size > cam->orthographicSize ? zoomOutTime : zoomInTime;
    const float s =
        engine::Mathf::smoothDamp(cam->orthographicSize, target_.size, zoomVelocity_, zoomTime, MaxSpeed, dt);
    cam->orthographicSize = s;
    // Inside the arena for the size it has now, which lags behind the target's while it zooms in.
    t->setPosition({within(pan.x, arenaMin.x + s * aspect, arenaMax.x - s * aspect),
                    within(pan.y, arenaMin.y + s, arenaMax.y - s), at.z});
}

} // namespace MOKADO
