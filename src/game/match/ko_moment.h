// The knock-out moment: the blow in slow motion with the camera on the loser, the fall, then its replay.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "framework/core/zyn_panel.h"
#include "game/match/pose_replay.h"

#include <string>

namespace engine {
class GameObject;
}

namespace MOKADO {

class Hero;
class FightCamera;

/// One per boxing scene (reached through KoMoment::inst), beside the screen "KnockOutPanel". While a
/// fight is on it keeps the last seconds of both fighters' bodies in a PoseTrack. When a fighter goes
/// down it takes over the screen from the fight's: the game's clock runs at `slowScale` for
/// `slowSeconds` of game time (easing back to full speed over the last `slowRampSeconds`; a blow's
/// freeze is left to finish first), the camera closes in on the loser (FightCamera::closeUp), then the
/// loser falls at full speed for `resultDelay` seconds. Then, with `replay` on, the last
/// `replaySeconds` before the knock-out and `replayAfter` after it play again from the poses kept, at
/// `replaySpeed` and at `replayBlowSpeed` over the `replayBlowSeconds` around the blow, the game's clock
/// standing still; a press of "SkipButton" ends it. Only then does the result screen the match chose
/// show (deferResult): the match's states move on as before, at once.
/// The match's states and timing are untouched; in a run begun without the show (RunSetup::knockOutShow,
/// the autopilot's reports) the component disables itself, and then nothing is recorded either.
class KoMoment : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<KoMoment>& t);
    static inline engine::Handle<KoMoment> inst;
    /// Whether the run under way shows knock-outs (set by beginRun from RunSetup::knockOutShow).
    static inline bool shownInRun = true;

    enum class Phase { Watching, Slow, Fall, Replay };

    float slowScale = 0.25f;
    float slowSeconds = 1.0f;
    float slowRampSeconds = 0.2f;
    float resultDelay = 1.5f;
    float closeUpSize = 2.6f; // the camera's orthographic size on the loser
    bool replay = true;
    float replaySeconds = 3.0f;
    float replayAfter = 0.5f;
    float replaySpeed = 0.5f;
    float replayBlowSpeed = 0.25f;
    float replayBlowSeconds = 0.6f;
    float sampleInterval = 1.0f / 60.0f;
    engine::Handle<engine::GameObject> replayOverlay; // shown while the replay plays: its label, the skip

    /// Called by the match with the result screen it is about to show: true when a moment is under way,
    /// which then shows that screen when it ends.
    static bool deferResult(const std::string& screen);

    Phase phase() const { return phase_; }
    /// Ends a replay under way (the skip button); nothing otherwise.
    void skip();
    /// The poses kept, for the tests.
    const PoseTrack& track() const { return track_; }
    /// The game time of the replay's clock, while it plays.
    double replayClock() const { return replayClock_; }
    /// The span the replay plays, in the track's game time.
    double replayFrom() const { return replayFrom_; }
    double replayTo() const { return replayTo_; }

protected:
    void awake() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    void begin(Hero& loser);
    void startReplay();
    /// Back to the fight's clock and camera; `showResult` shows the result screen the match chose.
    void finish(bool showResult);
    void setScale(float scale);
    float slowScaleNow() const;
    float replaySpeedAt(double t) const;
    void aimAtLoser();
    FightCamera* fightCamera();
    bool freezing() const;

    Phase phase_ = Phase::Watching;
    PoseTrack track_;
    engine::Handle<Hero> loser_;
    engine::Handle<FightCamera> camera_;
    std::string pendingResult_;
    double clock_ = 0.0; // game time as this component counts it
    double knockOutAt_ = 0.0;
    double phaseTime_ = 0.0; // game time spent in the phase
    double replayClock_ = 0.0;
    double replayFrom_ = 0.0;
    double replayTo_ = 0.0;
    float baseFixedDelta_ = 0.0f;
    bool scaled_ = false; // the clock's scale or step is this component's
};

/// Screen "KnockOutPanel": the picture framed as a film (bars above and below) while the moment plays,
/// and "SkipButton" (the whole screen, Enter and the pads' buttons) during the replay.
class KnockOutPanel : public ZYNPanel {
protected:
    void ZYNUPdate() override {}
    void performAction(engine::GameObject* go) override;
    void init() override;
    void destroy() override;
};

} // namespace MOKADO
