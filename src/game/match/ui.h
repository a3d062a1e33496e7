// The boxing game's screen manager: the registry through which code reaches screens, bars and controls.
#pragma once

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "framework/core/zyn_ui.h"

namespace MOKADO {

class ActionPanel;
class HeroSimulation;
class MovePanel;

/// Reached through UI::inst; every reference is set in the scene.
class UI : public ZYNUI {
public:
    UI();
    static void describe(engine::ComponentTypeBuilder<UI>& t);

    static inline engine::Handle<UI> inst;
    engine::Handle<ActionPanel> actionPanel;
    engine::Handle<HeroSimulation> heroControlPanel;
    engine::Handle<MovePanel> movePanel;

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
