/*
 * Checks how GridLayoutGroup places the children of its object: how many columns fit, where each
 * cell lands, and how its settings are read from scene JSON. The layout tests add cells, run a
 * frame so that the group lays them out, and read the rectangles back in canvas units. The scene
 * test builds its object through buildObjects() instead and inspects the component's fields.
 */
#include "scene_json.h"
#include "ui_fixture.h"

#include "engine/assets/load_error.h"
#include "engine/ui/grid_layout.h"

namespace ui_test {

/// A 500 × 400 grid centred on the screen: its top-left corner is at canvas (390, 560).
class GridTest : public UITest {
protected:
    // These initialisers run in the order of declaration, and each one uses the one before it, so
    // the order has to stay.
    GameObject* canvas = makeCanvas();
    GameObject* gridObject = makeRect("Grid", canvas, {640, 360}, {500, 400});
    GridLayoutGroup* grid = gridObject->addComponent<GridLayoutGroup>();

    // The position and the 10 × 10 size are only a start; the expected cell sizes differ from
    // them, so they can only come from the layout.
    GameObject* cell(const std::string& name) {
        GameObject* go = makeRect(name, gridObject, {0, 0}, {10, 10});
        return go;
    }
    // Canvas units run upwards, so yMax() of the result is the top edge.
    static Rect canvasRect(const GameObject* go) {
        return go->getComponent<RectTransform>()->frame().canvasRect();
    }
};

TEST_F(GridTest, FillsRowsFromTheTopLeftAndCentresTheBlock) {
    grid->cellSize = {100, 80};
    grid->spacing = {20, 10};
    grid->padding = {0, 15};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(cell("c" + std::to_string(i)));
    frame();
    // 500 wide holds 4 cells of 100 with 20 between (460); the block starts (500 - 460) / 2 = 20 in.
    ASSERT_EQ(grid->columnCount(), 4);
    struct Case {
        int index;
        float left, top;
    };
    // The first cell is at 390 + 20 = 410, and each column is 100 + 20 further: 530 for the
    // second, 770 for the fourth. The top padding puts row one at 560 - 15 = 545; the fifth cell
    // wraps to 545 - 80 - 10 = 455.
    for (const Case c : {Case{0, 410, 545}, Case{1, 530, 545}, Case{3, 770, 545}, Case{4, 410, 455}}) {
        const Rect r = canvasRect(cells[static_cast<std::size_t>(c.index)]);
        EXPECT_FLOAT_EQ(r.x, c.left) << c.index;
        EXPECT_FLOAT_EQ(r.yMax(), c.top) << c.index;
        EXPECT_FLOAT_EQ(r.width, 100) << c.index;
        EXPECT_FLOAT_EQ(r.height, 80) << c.index;
    }
}

TEST_F(GridTest, ChildrenAddedOrHiddenLaterAreLaidOutAgain) {
    grid->cellSize = {100, 100};
    // Fixes the count, though 500 units would hold more than two cells of 100.
    grid->columns = 2;
    GameObject* a = cell("a");
    GameObject* b = cell("b");
    frame();
    EXPECT_FLOAT_EQ(canvasRect(b).x, 640); // two columns of 100 centred in 500: 540 and 640
    GameObject* c = cell("c");
    frame();
    // A row that isn't full starts at the block's left edge and isn't centred by itself. Its top
    // is one cell down, 560 - 100 = 460.
    EXPECT_FLOAT_EQ(canvasRect(c).x, 540);
    EXPECT_FLOAT_EQ(canvasRect(c).yMax(), 460);
    a->setActive(false); // b moves up into the first cell, c beside it
    frame();
    EXPECT_FLOAT_EQ(canvasRect(b).x, 540);
    EXPECT_FLOAT_EQ(canvasRect(c).x, 640);
    EXPECT_FLOAT_EQ(canvasRect(c).yMax(), 560);
}

TEST_F(GridTest, ScaledCellsKeepTheirPlaceAndZeroWidthStillHoldsOneColumn) {
    grid->cellSize = {100, 100};
    GameObject* a = cell("a");
    a->transform()->setLocalScale({1.2f, 1.2f, 1});
    frame();
    // A centred pivot: the scaled cell grows about the middle of its cell.
    const Rect r = canvasRect(a);
    // The only column takes 590 to 690, so its middle is 640; scaled by 1.2 the cell covers 580 to
    // 700.
    EXPECT_FLOAT_EQ(r.center().x, 640);
    EXPECT_FLOAT_EQ(r.width, 120);

    // No cell fits into a width of 0, yet the count must not drop below one.
    gridObject->getComponent<RectTransform>()->sizeDelta = {0, 400};
    EXPECT_EQ(grid->columnCount(), 1);
    // With no width either to fill or to fill it with, dividing one by the other gives no usable
    // count, so one column is the floor here too.
    grid->cellSize = {0, 0};
    EXPECT_EQ(grid->columnCount(), 1);
}

TEST_F(UITest, GridLayoutReadsItsSettingsFromSceneFiles) {
    buildObjects(runtime, R"([{"name": "G", "components": [{"type": "RectTransform"},
        {"type": "GridLayoutGroup", "cellSize": [90, 70], "spacing": [6, 8], "padding": [4, 12], "columns": 3}]}])");
    const auto* g = runtime.find("G")->getComponent<GridLayoutGroup>();
    EXPECT_EQ(g->cellSize, (Vector2{90, 70}));
    EXPECT_EQ(g->spacing, (Vector2{6, 8}));
    EXPECT_EQ(g->padding, (Vector2{4, 12}));
    EXPECT_EQ(g->columns, 3);
    // A negative cell size is refused while loading, with an exception, and never reaches a
    // layout.
    EXPECT_THROW(buildObjects(runtime, R"([{"name": "H", "components": [{"type": "RectTransform"},
        {"type": "GridLayoutGroup", "cellSize": [-5, 70]}]}])"),
                 LoadError);
}

} // namespace ui_test
