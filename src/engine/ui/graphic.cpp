/*
 * Gives graphics their tinted colour, enters them in the UI system's list while they are enabled,
 * and fills in the clip and source of their draw commands.
 */
#include "engine/ui/graphic.h"

#include "engine/core/runtime.h"
#include "engine/render/draw_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {

Color Graphic::drawColor() const {
    const Selectable* source = tintSource_.get();
    // A disabled Selectable stops tinting at once, so the shade of its last state does not linger
    // on the graphic.
    if (!source || !source->isActiveAndEnabled()) return color;
    const Color tint = source->currentTint();
    // Channels multiply, alpha included: 0.5 under a tint of 0.5 draws at 0.25.
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

const Selectable* Graphic::tintSource() const {
    return tintSource_.get();
}

void Graphic::setTintSource(Selectable* selectable) {
    tintSource_ = selectable;
}

void Graphic::onEnable() {
    runtime().system<UISystem>().addGraphic(*this);
}

void Graphic::onDisable() {
    if (UISystem* ui = runtime().findSystem<UISystem>()) ui->removeGraphic(*this);
}

void Graphic::stamp(DrawCommand& command, const UIDrawContext& context) const {
    command.clipped = context.clipped;
    // Without clipping the command's clip numbers are left alone, so they mean something only when
    // `clipped` is set.
    if (context.clipped) {
        command.clipX = context.clip.x;
        command.clipY = context.clip.y;
        command.clipW = context.clip.width;
        command.clipH = context.clip.height;
    }
    command.source = gameObject();
}

} // namespace engine
