// The template's game screen: starts the music when shown; its menu button goes back.
#pragma once

#include "framework/core/zyn_panel.h"

namespace TEMPLATE {

class InGamePnl : public ZYNPanel {
protected:
    void performAction(engine::GameObject* go) override;
    void init() override;
    void destroy() override {}
    void ZYNUPdate() override {}
};

} // namespace TEMPLATE
