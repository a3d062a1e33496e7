/*
 * Keeps a list of points and turns it into a single polyline command or a world-space box. Points
 * are stored as given; the object's matrix is applied when they are measured or drawn, and skipped
 * when they are already world positions.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/world_matrix.h"

#include <algorithm>
#include <string>

namespace engine {

void LineRenderer::describe(ComponentTypeBuilder<LineRenderer>& t) {
    t.field("positions", &LineRenderer::positions_)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .field("material", &LineRenderer::material)
        .field("sortingOrder", &LineRenderer::sortingOrder);
}

void LineRenderer::setPositionCount(int count) {
    // A negative count becomes 0; cast directly to an unsigned size it would ask for an enormous
    // vector.
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::setPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        runtime().log(LogLevel::Error, "LineRenderer on \"" + gameObject()->path() + "\": setPosition(" +
                                           std::to_string(index) + ") is outside its " +
                                           std::to_string(positionCount()) + " positions");
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        runtime().log(LogLevel::Error, "LineRenderer on \"" + gameObject()->path() + "\": getPosition(" +
                                           std::to_string(index) + ") is outside its " +
                                           std::to_string(positionCount()) + " positions");
        return {};
    }
    return positions_[static_cast<std::size_t>(index)];
}

Bounds LineRenderer::bounds() const {
    const Affine2 m = useWorldSpace ? Affine2{} : localToWorldMatrix(*transform());
    // Without points the box shrinks to where the matrix puts the origin: the object's own origin
    // for local points, the world's otherwise.
    if (positions_.empty()) {
        const Vector2 p{m.tx, m.ty};
        return {p, p};
    }
    // Starting from a real point keeps the world origin out of a box that doesn't reach it.
    const Vector2 first = m.apply(positions_.front().xy());
    Bounds b{first, first};
    for (const Vector3& p : positions_)
        b.encapsulate(m.apply(p.xy()));
    // Widths of local points are in local units too: width 0.2 under a uniform scale of 3 grows
    // each side by 0.1 * 3 = 0.3.
    const float grow = std::max(startWidth, endWidth) * 0.5f * (useWorldSpace ? 1.0f : m.scale());
    b.min -= Vector2{grow, grow};
    b.max += Vector2{grow, grow};
    return b;
}

void LineRenderer::collect(DrawList& out, const Affine2& worldToScreen) const {
    // A single point has no direction to draw along, so it yields no command, though bounds()
    // still covers it.
    if (positions_.size() < 2) return;
    DrawCommand command;
    command.kind = ShapeKind::Polyline;
    command.material = material;
    // The right-hand matrix applies first: local to world, then world to screen.
    command.transform = useWorldSpace ? worldToScreen : worldToScreen * localToWorldMatrix(*transform());
    command.lineWidth = startWidth;
    command.endLineWidth = endWidth;
    command.color = startColor;
    command.endColor = endColor;
    command.blendToEndColor = !(startColor == endColor);
    command.source = gameObject();
    // The point pool is shared by the frame's commands, so the start index must be taken before
    // the points are appended.
    command.firstPoint = static_cast<std::uint32_t>(out.points.size());
    for (const Vector3& p : positions_)
        out.points.push_back(p.xy());
    // Closing repeats the first point, so 4 points give a pointCount of 5, and the end width and
    // colour are reached back at the start.
    if (loop) out.points.push_back(positions_.front().xy());
    command.pointCount = static_cast<std::uint32_t>(out.points.size() - command.firstPoint);
    out.add(command);
}

} // namespace engine
