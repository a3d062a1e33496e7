// The screens after a match: won, lost, and the game-over screen after a best-of-three match.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "framework/core/zyn_panel.h"

namespace engine {
class Text;
}

namespace MOKADO {

/// Screen "WinMatchPanel": "NextButton" (the next opponent; hidden after the last) and "HomeButton".
/// Either shows the over interstitial first when one is ready: the next match waits for it to close,
/// the main menu does not.
class WinMatchPanel : public ZYNPanel {
protected:
    void ZYNUPdate() override {}
    void performAction(engine::GameObject* go) override;
    void init() override;
    void destroy() override {}
};

/// Screen "LooseMatchPanel": "ReplayButton" (the same opponent again) and "HomeButton", with the over
/// interstitial as on the win screen.
class LooseMatchPanel : public ZYNPanel {
protected:
    void ZYNUPdate() override {}
    void performAction(engine::GameObject* go) override;
    void init() override {}
    void destroy() override {}
};

/// Screen "GameOverPanel": the winner's line and "HomeButton", "NextButton" (only while the next
/// opponent is unlocked), "ReplayButton". No interstitial from here.
class GameOverPanel : public ZYNPanel {
public:
    static void describe(engine::ComponentTypeBuilder<GameOverPanel>& t);

    engine::Handle<engine::Text> messageTxt;

    /// A disabled NEXT is grey: the disabled tint alone would only darken its colour to brown.
    static inline const engine::Color DisabledLook{0.55f, 0.56f, 0.6f, 1.0f};

protected:
    void ZYNUPdate() override {}
    void performAction(engine::GameObject* go) override;
    void init() override;
    void destroy() override {}

private:
    bool nextLookKept_ = false;
    engine::Color nextLook_; // NEXT's own colour, given back when it is enabled again
};

} // namespace MOKADO
