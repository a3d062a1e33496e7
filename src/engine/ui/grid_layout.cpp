/*
 * Puts active children into equal cells by writing their anchors, size and position. lateUpdate()
 * compares a key of the settings, the rectangle's size and the child structure with the one last
 * laid out, and calls layoutNow() when they differ. layoutNow() takes the children from cells()
 * and the row length from columnCount().
 */
#include "engine/ui/grid_layout.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GridLayoutGroup::describe(ComponentTypeBuilder<GridLayoutGroup>& t) {
    t.field("cellSize", &GridLayoutGroup::cellSize, FieldRange{0.0, 1.0e5})
        .field("spacing", &GridLayoutGroup::spacing, FieldRange{-1.0e5, 1.0e5})
        .field("padding", &GridLayoutGroup::padding, FieldRange{-1.0e5, 1.0e5})
        .field("columns", &GridLayoutGroup::columns);
}

std::vector<RectTransform*> GridLayoutGroup::cells() const {
    std::vector<RectTransform*> out;
    for (const Transform* child : transform()->children()) {
        const GameObject* go = child->gameObject();
        if (go->isDestroyed() || !go->activeSelf()) continue;
        if (RectTransform* r = go->getComponent<RectTransform>()) out.push_back(r);
    }
    return out;
}

int GridLayoutGroup::columnCount() const {
    if (columns > 0) return columns;
    const RectTransform* own = getComponent<RectTransform>();
    const float width = own ? own->rect().width - 2.0f * padding.x : 0.0f;
    // One cell and its gap. For a width of 320, cells of 100 and gaps of 10, (320 + 10) / 110
    // gives 3 columns; without the added gap it would give 2.
    const float step = cellSize.x + spacing.x;
    // Spacing may be negative enough to cancel the cell, which would divide by zero or less below.
    // The negated test catches NaN as well.
    if (!(step > 0.0f)) return 1;
    // The last cell needs no spacing after it.
    return std::max(1, static_cast<int>(std::floor((width + spacing.x) / step)));
}

GridLayoutGroup::Key GridLayoutGroup::currentKey() const {
    Key key;
    key.structure = runtime().structureVersion();
    if (const RectTransform* own = getComponent<RectTransform>()) key.size = own->rect().size();
    key.cellSize = cellSize;
    key.spacing = spacing;
    key.padding = padding;
    key.columns = columns;
    key.children = transform()->children().size();
    return key;
}

void GridLayoutGroup::layoutNow() {
    // Recorded before the early returns, so a grid with no rectangle or no cells also rests until
    // something changes.
    laidOut_ = currentKey();
    done_ = true;
    const RectTransform* own = getComponent<RectTransform>();
    if (!own) return;
    const std::vector<RectTransform*> placed = cells();
    if (placed.empty()) return;
    const int perRow = columnCount();
    // A single short row is centred by the cells it has: two cells of 100 with a gap of 10 make a
    // block of 210, so in a width of 400 `left` is 95. Later rows start at the same `left`,
    // however few cells they hold.
    const int used = std::min(perRow, static_cast<int>(placed.size()));
    const float blockWidth = static_cast<float>(used) * cellSize.x + static_cast<float>(used - 1) * spacing.x;
    const float left = (own->rect().width - blockWidth) * 0.5f;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        RectTransform* r = placed[i];
        const int column = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
        // Anchored to the top-left corner, so the place does not depend on the parent's pivot.
        r->anchorMin = r->anchorMax = {0.0f, 1.0f};
        // Both anchors are at one point, so sizeDelta is the child's whole size.
        r->sizeDelta = cellSize;
        const float x = left + static_cast<float>(column) * (cellSize.x + spacing.x);
        const float top = padding.y + static_cast<float>(row) * (cellSize.y + spacing.y);
        // Moves from the cell's corner to the child's pivot, with y growing upwards. In a first
        // cell of 100x100 at left 95 and top 0, a pivot of (0.5, 0.5) lands at (145, -50).
        r->anchoredPosition = {x + r->pivot.x * cellSize.x, -top - (1.0f - r->pivot.y) * cellSize.y};
    }
}

void GridLayoutGroup::lateUpdate() {
    // `done_` forces the first layout, even if the current key happens to equal a fresh one.
    if (done_ && currentKey() == laidOut_) return;
    layoutNow();
}

} // namespace engine
