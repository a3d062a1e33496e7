// The boxing game's screen manager: the registry through which code reaches screens, bars and controls.
#pragma once

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "framework/core/zyn_ui.h"

#include <string>

namespace MOKADO {

class ActionPanel;
class BloodPanel;
class CaptionPanel;
class GameOverPanel;
class HeroSimulation;
class InGamePnl;
class MainMenuPnl;
class MovePanel;
class PausePanel;
class RoundFinishPanel;
class RoundIntroPanel;

/// Reached through UI::inst; every reference is set in the scene.
class UI : public ZYNUI {
public:
    UI();
    static void describe(engine::ComponentTypeBuilder<UI>& t);

    static inline engine::Handle<UI> inst;
    engine::Handle<ActionPanel> actionPanel;
    engine::Handle<BloodPanel> blood_left;  // the opponent's health
    engine::Handle<BloodPanel> blood_right; // the player's health
    engine::Handle<GameOverPanel> gameOverPanel;
    engine::Handle<HeroSimulation> heroControlPanel;
    engine::Handle<InGamePnl> ingamePanel;
    engine::Handle<MOKADO::MainMenuPnl> MainMenuPnl;
    engine::Handle<MovePanel> movePanel;
    engine::Handle<RoundFinishPanel> roundFinishPanel;
    engine::Handle<RoundIntroPanel> roundIntroPanel;
    engine::Handle<CaptionPanel> captionPanel;
    engine::Handle<PausePanel> pausePanel;

    /// Whether a screen of that name is listed.
    bool hasScreen(const std::string& screenName) const;

    /// Opens this game's page in the store (the package id of the settings).
    void rateGame();
    /// Opens the studio's page in the store (the developer id of the settings).
    void moreGame();

protected:
    void awake() override;
    void ZYNInit() override {}
    void ZYNUPdate() override {}
};

} // namespace MOKADO
