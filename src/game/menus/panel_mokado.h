// A small panel with three fixed buttons: resume, rematch and home.
#pragma once

#include "framework/core/zyn_panel.h"

namespace MOKADO {

/// "REMATCH_BUTTON" shows the screen "InGamePanel" and "HOME_BUTTON" the screen "MenuPanel", so a
/// scene that gives a screen this panel must have screens of those names; "RESUME_BUTTON" and any
/// other name do nothing.
class Panel_MOKADO : public ZYNPanel {
protected:
    void ZYNUPdate() override {}
    void performAction(engine::GameObject* go) override;
    void init() override {}
    void destroy() override {}
};

} // namespace MOKADO
