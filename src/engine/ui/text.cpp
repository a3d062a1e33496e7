/*
 * Lay out a label and hand it to the draw list. Measuring and drawing both scale the font to
 * pixels and go through laidOut(), which wraps the text to a pixel width and keeps the last
 * result. preferredSize() divides the measure back into the label's own units, while collect()
 * sends the wrapped text with its rectangle and alignment.
 */
#include "engine/ui/text.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"

namespace engine {

Text::Text() {
    color = Color::fromRgba8(50, 50, 50);
    raycastTarget = false;
}

void Text::describe(ComponentTypeBuilder<Text>& t) {
    describeCommon(t);
}

// The returned reference points at the live text or at the one cached result, so it holds only
// until the text changes or a call with other inputs wraps again.
const std::string& Text::laidOut(const Renderer* renderer, float fontPixels, float widthPixels) const {
    if (!wrap) return text();
    const std::string& source = text();
    // Everything wrapText() depends on is part of the key; an input left out would let stale line
    // breaks be drawn.
    if (source != cacheSource_ || fontPixels != cacheFont_ || widthPixels != cacheWidth_ ||
        renderer != cacheRenderer_) {
        cacheSource_ = source;
        cacheFont_ = fontPixels;
        cacheWidth_ = widthPixels;
        cacheRenderer_ = renderer;
        cacheResult_ = wrapText(renderer, source, fontPixels, widthPixels);
    }
    return cacheResult_;
}

Vector2 Text::preferredSize() const {
    const UIFrame frame = uiFrame(*gameObject());
    const RenderSystem* render = runtime().findSystem<RenderSystem>();
    const Renderer* renderer = render ? render->renderer() : nullptr;
    // A scale of zero or less becomes 1, which keeps the final division valid. At scale 2, a
    // 14-unit font is measured at 28 pixels and a 56-pixel height comes back as 28 units.
    const float ppu = frame.drawPixelsPerUnit() > 0.0f ? frame.drawPixelsPerUnit() : 1.0f;
    const float fontPixels = fontSize * ppu;
    const Vector2 pixels =
        measureText(renderer, laidOut(renderer, fontPixels, frame.screenRect().width), fontPixels);
    return pixels / ppu;
}

void Text::collect(DrawList& out, const UIDrawContext& context) const {
    const float fontPixels = fontSize * context.pixelsPerUnit;
    // Written as a negated test so that a NaN size is rejected too.
    if (text().empty() || !(fontPixels > 0.0f)) return;
    DrawCommand command;
    // LowerCenter is 7: 7 % 3 = 1 gives Center and 7 / 3 = 2 gives Bottom.
    const auto anchor = static_cast<int>(alignment);
    const int column = anchor % 3, row = anchor / 3;
    command.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    command.valign = row == 0 ? TextVAlign::Top : row == 1 ? TextVAlign::Middle : TextVAlign::Bottom;
    command.rectX = context.screenRect.x;
    command.rectY = context.screenRect.y;
    command.rectW = context.screenRect.width;
    command.rectH = context.screenRect.height;
    command.fontSize = fontPixels;
    command.bold = bold;
    command.color = drawColor();
    stamp(command, context);
    out.addText(command, laidOut(context.renderer, fontPixels, context.screenRect.width));
}

} // namespace engine
