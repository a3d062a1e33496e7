// Lays its object's active children out in a grid of equal cells, row by row from the top left.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <vector>

namespace engine {

class RectTransform;

/// Each child with a RectTransform gets the size `cellSize` and a place in the grid; its pivot and
/// scale stay its own (a scaled child grows about the middle of its cell when its pivot is there). The
/// block of cells is centred horizontally in the rectangle and starts `padding.y` below its top.
/// Children without a RectTransform and inactive ones take no cell.
///
/// The layout is redone in late update, only when the children, the rectangle or a setting changed,
/// so a resting grid costs a comparison per frame.
class GridLayoutGroup : public Component {
public:
    static void describe(ComponentTypeBuilder<GridLayoutGroup>& t);

    Vector2 cellSize{100.0f, 100.0f};
    /// Between two cells, across and down.
    Vector2 spacing{0.0f, 0.0f};
    /// Free space kept inside the rectangle's left and right edges (x) and above the first row (y).
    Vector2 padding{0.0f, 0.0f};
    /// Cells in a row; 0 fits as many as the rectangle's width holds (at least one).
    int columns = 0;

    /// Places the children now, as late update would.
    void layoutNow();
    /// Cells per row for the rectangle's current width.
    int columnCount() const;

protected:
    void lateUpdate() override;

private:
    struct Key {
        std::uint64_t structure = 0;
        Vector2 size, cellSize, spacing, padding;
        int columns = 0;
        std::size_t children = 0;
        bool operator==(const Key&) const = default;
    };
    Key currentKey() const;
    std::vector<RectTransform*> cells() const;

    Key laidOut_;
    bool done_ = false;
};

} // namespace engine
