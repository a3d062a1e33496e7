// A strip of some width through a list of points, in world space or the object's local space.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component_registry.h"
#include "engine/core/vector.h"
#include "engine/render/bounds.h"
#include "engine/render/drawable_2d.h"

#include <vector>

namespace engine {

class LineRenderer : public Drawable2D {
public:
    static void describe(ComponentTypeBuilder<LineRenderer>& t);

    /// Width in world units (local units without useWorldSpace) at the first and the last point; between
    /// them it changes linearly along the line.
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    /// When true the points are world positions; else they are local to the object and move with it.
    bool useWorldSpace = true;
    /// Joins the last point back to the first.
    bool loop = false;
    Material material = Material::Flat;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Grows with points at the origin or drops points from the end.
    void setPositionCount(int count);
    /// Index out of range: logged as an error and ignored.
    void setPosition(int index, Vector3 position);
    /// Index out of range: logged as an error; returns the origin.
    Vector3 getPosition(int index) const;
    const std::vector<Vector3>& positions() const { return positions_; }
    void setPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }

    /// Both ends at once.
    void setWidth(float width) { startWidth = endWidth = width; }
    float width() const { return startWidth; }
    void setColor(Color color) { startColor = endColor = color; }

    /// The world-space box around the points, grown by half the larger width.
    Bounds bounds() const;

    void collect(DrawList& out, const Affine2& worldToScreen) const override;

private:
    std::vector<Vector3> positions_;
};

} // namespace engine
