// The template's main menu screen: its play button opens the game screen.
#pragma once

#include "framework/core/zyn_panel.h"

namespace TEMPLATE {

class MainMenuPnl : public ZYNPanel {
protected:
    void performAction(engine::GameObject* go) override;
    void init() override {}
    void destroy() override {}
    void ZYNUPdate() override {}
};

} // namespace TEMPLATE
