// The pattern of a new screen: the buttons a pause or result screen usually has.
#pragma once

#include "framework/core/zyn_panel.h"

namespace TEMPLATE {

/// "RESUME_BUTTON" does nothing yet, "REMATCH_BUTTON" opens "InGamePanel" and "HOME_BUTTON"
/// "MenuPanel"; a game copying it renames the screens to its own.
class Panel_template : public ZYNPanel {
protected:
    void performAction(engine::GameObject* go) override;
    void init() override {}
    void destroy() override {}
    void ZYNUPdate() override {}
};

} // namespace TEMPLATE
