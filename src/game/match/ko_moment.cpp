/*
 * Plays a knock-out as a run of phases over the match: slow motion on the loser, the fall, an
 * optional replay, then the result screen. update() records poses during the fight, spots the dead
 * fighter and steps the phases, and lateUpdate() then sets the clock's scale. deferResult() stores
 * the result screen until finish(), which is the one way back to Watching and also gives back the
 * clock, the camera and the overlay. Phases before the replay count game time; the replay stops
 * the game's clock and counts unscaled time.
 */
#include "game/match/ko_moment.h"

#include "ads/ads.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/fighter/hero.h"
#include "game/match/fight_camera.h"
#include "game/match/game.h"
#include "game/match/impact_effects.h"
#include "game/match/ui.h"

#include <algorithm>

namespace MOKADO {

namespace {

constexpr const char* PanelName = "KnockOutPanel";

/// The states in which a knock-out's moment may go on: the round's end and its result.
bool afterKnockOut(GameState s) {
    return s == GS_ROUND_FINISH || s == GS_WIN_MATCH || s == GS_LOOSE_MATCH;
}

} // namespace

void KoMoment::describe(engine::ComponentTypeBuilder<KoMoment>& t) {
    t.field("slowScale", &KoMoment::slowScale)
        .field("slowSeconds", &KoMoment::slowSeconds)
        .field("slowRampSeconds", &KoMoment::slowRampSeconds)
        .field("resultDelay", &KoMoment::resultDelay)
        .field("closeUpSize", &KoMoment::closeUpSize)
        .field("replay", &KoMoment::replay)
        .field("replaySeconds", &KoMoment::replaySeconds)
        .field("replayAfter", &KoMoment::replayAfter)
        .field("replaySpeed", &KoMoment::replaySpeed)
        .field("replayBlowSpeed", &KoMoment::replayBlowSpeed)
        .field("replayBlowSeconds", &KoMoment::replayBlowSeconds)
        .field("sampleInterval", &KoMoment::sampleInterval)
        .field("replayOverlay", &KoMoment::replayOverlay);
}

void KoMoment::awake() {
    inst = this;
    if (engine::GameObject* overlay = replayOverlay.get()) overlay->setActive(false);
    // Once disabled, deferResult() answers false, so no result is held back.
    if (!shownInRun) setEnabled(false);
}

bool KoMoment::deferResult(const std::string& screen) {
    KoMoment* m = inst.get();
    // In Watching no finish() is coming that would show a stored screen, so the caller has to show
    // it.
    if (!m || !m->isActiveAndEnabled() || m->phase_ == Phase::Watching) return false;
    m->pendingResult_ = screen;
    return true;
}

FightCamera* KoMoment::fightCamera() {
    if (!camera_)
        if (engine::GameObject* go = runtime().find("Main Camera")) camera_ = go->getComponent<FightCamera>();
    return camera_.get();
}

bool KoMoment::freezing() const {
    const ImpactEffects* fx = ImpactEffects::inst.get();
    return fx && fx->hitStopLeft() > 0.0f;
}

void KoMoment::setScale(float scale) {
    // The step is saved only once per moment; a later call would save one already shortened. With
    // a base step of 0.02 s, a scale of 0.25 gives 0.005 s, and a scale of 0 leaves the step as it
    // was.
    if (!scaled_) {
        baseFixedDelta_ = runtime().fixedDeltaTime();
        scaled_ = true;
    }
    runtime().setTimeScale(scale);
    // Steps as short as the clock is slow: a slowed fight moves on every frame instead of in jerks.
    if (scale > 0.0f) runtime().setFixedDeltaTime(baseFixedDelta_ * std::min(scale, 1.0f));
}

float KoMoment::slowScaleNow() const {
    // With the defaults the ramp starts 0.8 s into the phase: at 0.9 s k is 0.5 and the scale 0.25
    // + 0.75 * 0.5 = 0.625. A ramp of no length returns early, before the division by it.
    const double rampFrom = slowSeconds - slowRampSeconds;
    if (slowRampSeconds <= 0.0f || phaseTime_ <= rampFrom) return slowScale;
    const float k = std::clamp(static_cast<float>((phaseTime_ - rampFrom) / slowRampSeconds), 0.0f, 1.0f);
    return slowScale + (1.0f - slowScale) * k;
}

float KoMoment::replaySpeedAt(double t) const {
    // With a window of 0.6 s and the knock-out at 10.0, the slower speed holds from about 9.7 to
    // 10.3.
    const double half = replayBlowSeconds / 2.0;
    return t >= knockOutAt_ - half && t <= knockOutAt_ + half ? replayBlowSpeed : replaySpeed;
}

void KoMoment::update() {
    const Game* game = Game::inst.get();
    Hero* p = game ? game->player.get() : nullptr;
    Hero* b = game ? game->bot.get() : nullptr;
    // The poses, knockOutAt_ and the replay's span are all timed on this sum of scaled deltas, so
    // slow motion does not stretch what is replayed.
    clock_ += runtime().deltaTime();
    if (phase_ != Phase::Watching && (!p || !b || !loser_ || !afterKnockOut(game->g_state))) {
        // The fighters are gone or the match went elsewhere: nothing left to show.
        finish(false);
        return;
    }
    switch (phase_) {
    case Phase::Watching: {
        if (!p || !b) return;
        // With the defaults this asks for 3.75 s: the 3.5 s the replay spans and a quarter second
        // to spare.
        track_.bind(p, b, replaySeconds + replayAfter + 0.25f, sampleInterval);
        if (game->g_state == GS_INGAME) {
            // While the clock stands still, in a hit-stop for instance, samples would pile up at
            // one time.
            if (runtime().deltaTime() > 0.0f) track_.record(clock_);
            return;
        }
        const UI* ui = UI::inst.get();
        // Without the screen no moment begins, and the result is not deferred. If both fighters
        // are dead, the player is shown as the loser.
        if (game->g_state == GS_ROUND_FINISH && (p->heroState == DEAD || b->heroState == DEAD) && ui &&
            ui->hasScreen(PanelName))
            begin(p->heroState == DEAD ? *p : *b);
        return;
    }
    case Phase::Slow:
        phaseTime_ += runtime().deltaTime();
        // Recording ends here, since the newest pose kept sets where the replay stops.
        if (clock_ - knockOutAt_ <= replayAfter) track_.record(clock_);
        aimAtLoser();
        if (phaseTime_ >= slowSeconds) {
            phase_ = Phase::Fall;
            phaseTime_ = 0.0;
        }
        return;
    case Phase::Fall:
        phaseTime_ += runtime().deltaTime();
        aimAtLoser();
        if (phaseTime_ >= resultDelay) {
            if (replay && track_.ring().size() >= 2)
                startReplay();
            else
                finish(true);
        }
        return;
    case Phase::Replay:
        // The game's delta is zero in this phase, so real time drives the replay: a frame of 0.016
        // s at speed 0.5 moves it on by 0.008 s.
        replayClock_ += static_cast<double>(runtime().unscaledDeltaTime()) * replaySpeedAt(replayClock_);
        if (replayClock_ >= replayTo_) {
            skip();
            return;
        }
        track_.show(replayClock_);
        return;
    }
}

void KoMoment::lateUpdate() {
    // Set after every update, so that the freeze's end or a pause's resume in this frame does not leave
    // the moment's clock at their own scale.
    switch (phase_) {
    case Phase::Slow:
        // A hit-stop holds the clock by its own scale; setting one here would cut the freeze
        // short.
        if (!freezing()) setScale(slowScaleNow());
        break;
    case Phase::Fall:
        if (!freezing()) setScale(1.0f);
        break;
    case Phase::Replay:
        setScale(0.0f);
        break;
    case Phase::Watching:
        break;
    }
}

void KoMoment::begin(Hero& loser) {
    phase_ = Phase::Slow;
    loser_ = &loser;
    phaseTime_ = 0.0;
    knockOutAt_ = clock_;
    pendingResult_.clear();
    // Puts a pose at the very instant of the knock-out, whatever the sample interval.
    track_.record(clock_);
    if (UI* ui = UI::inst.get()) ui->changeScreen(PanelName);
    if (!freezing()) setScale(slowScale);
    aimAtLoser();
}

void KoMoment::aimAtLoser() {
    FightCamera* camera = fightCamera();
    const Hero* loser = loser_.get();
    if (!camera || !loser) return;
    const engine::Rigidbody2D* head = loser->headRbd.get();
    const engine::Rigidbody2D* trunk = loser->bodyRbd.get();
    if (!head || !trunk) return;
    const engine::Vector3 h = head->transform()->position();
    const engine::Vector3 t = trunk->transform()->position();
    const float s = closeUpSize;
    // Between head and trunk, yet with the ring's floor above the film's lower bar (a quarter of the
    // picture from the bottom) and the head below the upper one, the head first.
    float y = std::min((h.y + t.y) / 2.0f, camera->floorY + 0.5f * s);
    // Comes after the cap so that the head wins when the two limits clash. With floorY 0, headroom
    // 0.3, s 2.6, the head at 3.0 and the trunk at 2.4, the mean 2.7 is capped to 1.3, then raised
    // to 1.48.
    y = std::max(y, h.y + camera->headroom - 0.7f * s);
    camera->closeUp = FightShot{{(h.x + t.x) / 2.0f, y}, s};
}

void KoMoment::startReplay() {
    phase_ = Phase::Replay;
    const PoseRing& ring = track_.ring();
    replayTo_ = ring.newestTime();
    // After an early knock-out the ring holds less than replaySeconds, and the replay starts at
    // its oldest pose.
    replayFrom_ = std::max(ring.oldestTime(), knockOutAt_ - static_cast<double>(replaySeconds));
    replayClock_ = replayFrom_;
    // Has to come before the first show(), which moves the bodies away from the poses
    // restoreLive() brings back.
    track_.keepLive();
    setScale(0.0f);
    if (FightCamera* camera = fightCamera()) {
        camera->closeUp.reset();
        camera->unscaledClock = true; // the game's clock stands still while the bodies move
    }
    if (engine::GameObject* overlay = replayOverlay.get()) overlay->setActive(true);
    track_.show(replayClock_);
}

void KoMoment::skip() {
    if (phase_ != Phase::Replay) return;
    track_.restoreLive();
    finish(true);
}

void KoMoment::finish(bool showResult) {
    if (phase_ == Phase::Watching) return;
    // Set before the screen change below, so that anything it calls finds no moment under way and
    // a second finish() returns at once.
    phase_ = Phase::Watching;
    loser_.reset();
    track_.ring().clear();
    // baseFixedDelta_ means nothing until setScale() has run. A moment that ends while still
    // inside the blow's freeze may never have called it, and must not write that value back.
    if (scaled_) {
        runtime().setTimeScale(1.0f);
        runtime().setFixedDeltaTime(baseFixedDelta_);
        scaled_ = false;
    }
    // Uses the handle without a lookup: if the camera was never found, nothing on it was changed.
    if (FightCamera* camera = camera_.get()) {
        camera->closeUp.reset();
        camera->unscaledClock = false;
    }
    if (engine::GameObject* overlay = replayOverlay.get()) overlay->setActive(false);
    // Taken out before the screen changes, and cleared because a moved-from string has no
    // specified content.
    std::string screen = std::move(pendingResult_);
    pendingResult_.clear();
    if (showResult && !screen.empty())
        if (UI* ui = UI::inst.get()) ui->changeScreen(screen);
}

void KoMoment::onDisable() {
    // A moment cut short (the scene going) gives the clock and the bodies back, and shows no screen.
    if (phase_ == Phase::Replay) track_.restoreLive();
    finish(false);
}

void KnockOutPanel::init() {
    if (Ads* ads = Ads::inst.get()) ads->HideBanner();
}

void KnockOutPanel::destroy() {
    if (Ads* ads = Ads::inst.get()) ads->ShowBanner();
}

void KnockOutPanel::performAction(engine::GameObject* go) {
    if (go && go->name() == "SkipButton")
        if (KoMoment* moment = KoMoment::inst.get()) moment->skip();
}

} // namespace MOKADO
