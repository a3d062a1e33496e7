// The pause screen: back to the fight or home.
#pragma once

#include "framework/core/zyn_panel.h"

namespace MOKADO {

/// Screen "PausePanel", buttons "ResumeButton" and "HomeButton". While the match is paused the game
/// stands still (see Game).
class PausePanel : public ZYNPanel {
protected:
    void ZYNUPdate() override {}
    void performAction(engine::GameObject* go) override;
    void init() override {}
    void destroy() override {}
};

} // namespace MOKADO
