/*
 * Turns an image into at most one draw command: its rectangle is narrowed to the filled share,
 * then given shape, colours and clip and added to the list.
 */
#include "engine/ui/image.h"

#include "engine/core/mathf.h"

namespace engine {

void Image::describe(ComponentTypeBuilder<Image>& t) {
    describeCommon(t);
}

void Image::collect(DrawList& out, const UIDrawContext& context) const {
    const Rect& r = context.screenRect;
    const float fill = Mathf::clamp01(fillAmount);
    const float width = r.width * fill;
    // Written as a negation so that NaN sizes are dropped along with empty ones.
    if (!(width > 0.0f && r.height > 0.0f)) return;
    // A rectangle 200 wide at x 100, filled to 0.25, is 50 wide and starts at 100 from the left or
    // at 250 from the other side.
    const float left = fillOrigin == FillOrigin::Left ? r.x : r.xMax() - width;

    DrawCommand command;
    switch (shape) {
    case ImageShape::Box:
        command.kind = ShapeKind::Box;
        break;
    case ImageShape::RoundedBox:
        command.kind = ShapeKind::RoundedBox;
        break;
    case ImageShape::Circle:
        command.kind = ShapeKind::Circle;
        break;
    case ImageShape::Capsule:
        command.kind = ShapeKind::Capsule;
        break;
    }
    command.material = material;
    // Shapes are drawn in pixels: the local unit of the command is one pixel.
    command.transform = Affine2::translation({left + width * 0.5f, r.y + r.height * 0.5f});
    // The filled width becomes the shape's own size; the full shape is not drawn and then cut.
    command.size = {width, r.height};
    // Radius and outline are set in canvas units while the command is in pixels, so at a scale of
    // 2 a radius of 8 becomes 16.
    command.cornerRadius = cornerRadius * context.pixelsPerUnit;
    command.outlineWidth = outlineWidth * context.pixelsPerUnit;
    command.color = drawColor();
    command.outlineColor = outlineColor;
    stamp(command, context);
    out.add(command);
}

} // namespace engine
