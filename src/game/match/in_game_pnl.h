// The fight screen: round label, the opponent's name, the pause and pick-weapon buttons.
#pragma once

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "framework/core/zyn_panel.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace MOKADO {

/// Screen "InGamePanel". The banner is hidden for as long as this screen is shown. Buttons:
/// "PauseButton" (the pause screen, with the over interstitial over it when one is ready) and
/// "PickWeaponButton" (a weapon for the player, once per match, then the weapon's interstitial when one
/// is ready, with the fight frozen under it).
class InGamePnl : public ZYNPanel {
public:
    static void describe(engine::ComponentTypeBuilder<InGamePnl>& t);

    engine::Handle<engine::Text> roundTxt;
    engine::Handle<engine::Text> botTxt;
    engine::Handle<engine::Button> pickWeaponButton;

    /// "Round N", or "Final Round" for the last round of a match.
    void refreshUI(int roundNo);

protected:
    void ZYNUPdate() override {}
    void performAction(engine::GameObject* go) override;
    void init() override;
    void destroy() override;
};

} // namespace MOKADO
