// The arena picker: one button per arena, which shows that arena at once and keeps it in the profile.
#pragma once

#include "framework/core/zyn_panel.h"
#include "game/menus/panel_motion.h"
#include "game/menus/picker_mark.h"

namespace MOKADO {

/// The screen "ScenePanel". Its arena buttons are named "Scene_" + the arena's number in World's
/// `stages`; every other button of the screen goes back to the main menu.
class ScenePanel : public ZYNPanel {
public:
    ScenePanel();

protected:
    void ZYNUPdate() override {}
    void performAction(engine::GameObject* go) override;
    void init() override;
    void destroy() override {}

private:
    /// Rims the button of the arena shown.
    void markChosen();

    PanelMotion motion_;
    PickerMark mark_;
};

} // namespace MOKADO
