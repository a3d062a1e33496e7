/*
 * Ties ten component classes to the strings that name them in scene files. An event binding's
 * `component` names a registered type too, so changing a string here breaks files that use it,
 * while the C++ class behind it can be renamed freely.
 */
#include "engine/ui/ui_components.h"

#include "engine/core/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/button_hotkey.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/key_hint.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

void registerUIComponents(ComponentRegistry& registry) {
    registry.add<Canvas>("Canvas");
    registry.add<RectTransform>("RectTransform");
    registry.add<Image>("Image");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
    registry.add<Toggle>("Toggle");
    registry.add<ScrollRect>("ScrollRect");
    registry.add<ButtonHotkey>("ButtonHotkey");
    registry.add<KeyHint>("KeyHint");
    registry.add<GridLayoutGroup>("GridLayoutGroup");
}

} // namespace engine
