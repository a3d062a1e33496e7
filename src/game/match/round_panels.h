// The screens between rounds: the round intro that starts the fight, and the round result of a
// best-of-three match.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "framework/core/zyn_panel.h"

namespace engine {
class Text;
}

namespace MOKADO {

/// Screen "RoundIntroPanel": names the opponent; GetReady (the "GetReady" message, sent by the event at
/// the end of the screen's show animation) plays the ready sound and starts the fight. Each showing
/// plays the animator's state "show" from its start.
class RoundIntroPanel : public ZYNPanel {
public:
    RoundIntroPanel();
    static void describe(engine::ComponentTypeBuilder<RoundIntroPanel>& t);

    engine::AudioClipPtr readyClip;
    engine::Handle<engine::Text> roundTxt;

    void GetReady();

protected:
    void ZYNUPdate() override;
    void performAction(engine::GameObject*) override {}
    void init() override;
    void destroy() override {}
};

/// The result of one round of a best-of-three match, brought up by the scene. FinishShow (message
/// "FinishShow") ends the match once a side has two round wins, unlocking the next opponent after the
/// player's; nextRound (message "nextRound") builds the next round. Both hide the screen's object.
/// Each activation plays the animator's state "show" from its start.
class RoundFinishPanel : public ZYNPanel {
public:
    RoundFinishPanel();
    static void describe(engine::ComponentTypeBuilder<RoundFinishPanel>& t);

    engine::AudioClipPtr readyClip;
    engine::Handle<engine::Text> roundTxt;
    engine::Handle<engine::Text> winMsg;

    void FinishShow();
    void nextRound();

protected:
    void ZYNUPdate() override;
    void performAction(engine::GameObject*) override {}
    void init() override {}
    void destroy() override {}
    void onEnable() override;
};

} // namespace MOKADO
