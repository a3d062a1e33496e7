/*
 * Moves the mark by rewriting the rim and scale of each button that has an Image on every call, so
 * the previously chosen one needs no tracking. own_ supplies the rim to put back.
 */
#include "game/menus/picker_mark.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"

#include <algorithm>

namespace MOKADO {

void PickerMark::mark(const std::vector<engine::GameObject*>& buttons, int chosen) {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        engine::Image* image = buttons[static_cast<std::size_t>(i)]
                                   ? buttons[static_cast<std::size_t>(i)]->getComponent<engine::Image>()
                                   : nullptr;
        if (!image) continue;
        auto known = std::find_if(own_.begin(), own_.end(), [&](const Own& o) { return o.image == image; });
        // Stored before the writes below and never again; otherwise a later call would take the
        // gold rim for the button's own.
        if (known == own_.end())
            known = own_.insert(own_.end(), Own{image, image->outlineColor, image->outlineWidth});
        const bool picked = i == chosen;
        image->outlineColor = picked ? Rim : known->color;
        image->outlineWidth = picked ? Width : known->width;
        // The rim shows only on outlined materials: the chosen button also stands out by its size.
        const float k = picked ? Grow : 1.0f;
        buttons[static_cast<std::size_t>(i)]->transform()->setLocalScale({k, k, 1.0f});
    }
}

} // namespace MOKADO
