// The skin picker: a grid of colour swatches that recolours a preview of the player's fighter.
#pragma once

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "framework/core/zyn_panel.h"
#include "game/menus/panel_motion.h"
#include "game/menus/picker_mark.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace MOKADO {

/// The screen "SkinPanel". Its buttons "CloseBtn", "ResetBtn" and the swatches "Color_" + index reach
/// performAction through the panel's click entry points. The colour picked is written into the
/// player's tuning asset, which lasts as long as the run; the profile is not touched.
class SkinPanel : public ZYNPanel {
public:
    SkinPanel();
    static void describe(engine::ComponentTypeBuilder<SkinPanel>& t);

    /// The swatch copied once per store colour.
    engine::Handle<engine::GameObject> colorBtn;
    /// The grid that holds the swatches.
    engine::Handle<engine::GameObject> gridColors;

    /// The swatches made so far: made on the first showing, kept while the panel lives.
    const std::vector<engine::Handle<engine::GameObject>>& swatches() const { return colorBtns; }

protected:
    void ZYNUPdate() override {}
    void performAction(engine::GameObject* go) override;
    /// Makes the preview fighter when there is none, and the swatches the first time.
    void init() override;
    void destroy() override {}

private:
    void changeSkin();
    void makeSwatches();
    /// Rims the swatch of the colour the player's fighter wears.
    void markChosen();

    std::vector<engine::Handle<engine::GameObject>> colorBtns;
    PanelMotion motion_;
    PickerMark mark_;
};

} // namespace MOKADO
