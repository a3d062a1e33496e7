/*
 * Checks the geometry of RectTransform: how anchors, pivot, size and position become a rectangle
 * in pixels, how parents and their scale carry down, and which points a rectangle contains. Canvas
 * units have y up from the lower-left corner, and screen rectangles have y down from the
 * upper-left one. The tests set the fields directly and read the result at once, with no frame
 * between, so it must follow the current fields, viewport and canvas settings.
 */
#include "ui_fixture.h"

namespace ui_test {

namespace {

// The tables below fill this by position, so changing the order of the fields would silently swap
// values of the same type.
struct Placement {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
};

// Sets all five fields, so nothing is left over from an earlier case when a transform is used
// again.
void place(RectTransform& rt, const Placement& p) {
    rt.anchorMin = p.anchorMin;
    rt.anchorMax = p.anchorMax;
    rt.pivot = p.pivot;
    rt.sizeDelta = p.sizeDelta;
    rt.anchoredPosition = p.anchoredPosition;
}

// Allows a thousandth of a unit for float rounding, and names the case in each failure.
void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

} // namespace

TEST_F(UITest, ScreenRectFollowsAnchorsPivotSizeAndPosition) {
    // Where the anchors are apart, sizeDelta is added to the span between them: a full stretch
    // with (-40, -20) gives 1240 × 700. Where they coincide, it is the size itself. For the y
    // flip, the bottom-left box covers 20 to 70 from below, so its top is at pixel 720 - 70 = 650.
    const struct {
        const char* what;
        Vector2 viewport;
        // 0 scales the canvas by the viewport's width, 1 by its height. At 1280 × 960 that is 1 or
        // 960 / 720 = 4/3; with the latter, 90 × 60 at (15, 30) becomes 120 × 80 at x 20, with its
        // top at 960 - 40 - 80 = 840.
        float match;
        Placement placement;
        Rect screen; // pixels, top-left corner, y down
    } cases[] = {
        {"centred",
         {1280, 720},
         0,
         {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {0, 0}},
         {540, 310, 200, 100}},
        {"bottom-left corner",
         {1280, 720},
         0,
         {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}},
         {10, 650, 100, 50}},
        {"top-right corner",
         {1280, 720},
         0,
         {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}},
         {1170, 20, 100, 50}},
        {"pivot at the top-left",
         {1280, 720},
         0,
         {{.5f, .5f}, {.5f, .5f}, {0, 1}, {100, 100}, {0, 0}},
         {640, 360, 100, 100}},
        {"stretched with a margin",
         {1280, 720},
         0,
         {{0, 0}, {1, 1}, {.5f, .5f}, {-40, -20}, {0, 0}},
         {20, 10, 1240, 700}},
        {"bar stretched along the bottom",
         {1280, 720},
         0,
         {{0, 0}, {1, 0}, {.5f, 0}, {0, 80}, {0, 0}},
         {0, 640, 1280, 80}},
        {"stretched left half, moved",
         {1280, 720},
         0,
         {{0, 0}, {.5f, 1}, {.5f, .5f}, {0, 0}, {30, -40}},
         {30, 40, 640, 720}},
        {"canvas scaled by 2",
         {2560, 1440},
         0,
         {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {0, 0}},
         {1080, 620, 400, 200}},
        {"scaled canvas, top-right corner",
         {2560, 1440},
         0,
         {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}},
         {2340, 40, 200, 100}},
        {"taller viewport matched on width",
         {1280, 960},
         0,
         {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}},
         {10, 890, 100, 50}},
        {"taller viewport matched on height",
         {1280, 960},
         1,
         {{0, 0}, {0, 0}, {0, 0}, {90, 60}, {15, 30}},
         {20, 840, 120, 80}},
    };
    GameObject* canvas = makeCanvas();
    // One box and one canvas serve all the cases, which also shows that a change of viewport or
    // match leaves no stale rectangle behind.
    auto* rt = makeRect("Box", canvas, {}, {})->getComponent<RectTransform>();
    for (const auto& c : cases) {
        render.setViewportSize(static_cast<int>(c.viewport.x), static_cast<int>(c.viewport.y));
        canvas->getComponent<Canvas>()->matchWidthOrHeight = c.match;
        place(*rt, c.placement);
        expectRect(rt->screenRect(), c.screen, c.what);
        // rect() is in canvas units, so the expected pixel width is divided by the scale: 400
        // pixels at scale 2 are 200 units.
        EXPECT_NEAR(rt->rect().width, c.screen.width / canvas->getComponent<Canvas>()->scaleFactor(), 1e-3f)
            << c.what;
    }
}

TEST_F(UITest, ChildrenLieInTheirParentsRectAndHonourItsScale) {
    GameObject* canvas = makeCanvas();
    GameObject* panel = makeRect("Panel", canvas, {}, {});
    place(*panel->getComponent<RectTransform>(), {{0, 0}, {0, 0}, {0, 0}, {400, 200}, {100, 100}});
    GameObject* child = makeRect("Close", panel, {}, {});
    // Anchor and pivot are both the upper-right corner, so the child's corner meets the panel's at
    // canvas (500, 300). In pixels it starts at x 500 - 50 = 450 and y 720 - 300 = 420.
    place(*child->getComponent<RectTransform>(), {{1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0}});
    expectRect(child->getComponent<RectTransform>()->screenRect(), {450, 420, 50, 50}, "child in the corner");

    // An object without a RectTransform shares its parent's rectangle.
    GameObject* plain = runtime.createGameObject("Plain", panel->transform());
    expectRect(uiFrame(*plain).screenRect(), {100, 420, 400, 200}, "plain child");

    panel->transform()->setLocalScale({2, 2, 1}); // about the panel's pivot, its lower-left corner
    // The lower-left corner stays at (100, 100) and the size doubles to 800 × 400, so the top is
    // at canvas y 500, pixel 220.
    expectRect(panel->getComponent<RectTransform>()->screenRect(), {100, 220, 800, 400}, "scaled panel");
    // The child grows to 100 × 100 and stays in the panel's corner, whose right edge is now 900,
    // so it starts at 800.
    expectRect(child->getComponent<RectTransform>()->screenRect(), {800, 220, 100, 100},
               "child of scaled panel");
    EXPECT_EQ(child->getComponent<RectTransform>()->rect().width, 50.0f); // local size is unscaled
}

TEST_F(UITest, SetSizeWithCurrentAnchorsKeepsTheAnchors) {
    GameObject* canvas = makeCanvas();
    auto* bar = makeRect("HealthBar", canvas, {}, {})->getComponent<RectTransform>();
    place(*bar, {{0, 0}, {.5f, 1}, {0, .5f}, {0, 0}, {0, 0}});
    bar->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    // The anchors span half the canvas, 640 units, so a width of 300 needs a sizeDelta of -340. A
    // plain 300 there would make the bar 940 wide.
    EXPECT_EQ(bar->sizeDelta.x, 300.0f - 640.0f);
    EXPECT_EQ(bar->rect().width, 300.0f);
    EXPECT_EQ(bar->anchorMax, (Vector2{.5f, 1}));

    auto* fixed = makeRect("Icon", canvas, {}, {64, 64})->getComponent<RectTransform>();
    fixed->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 40);
    // These anchors coincide, so sizeDelta is the size itself; only the chosen axis changes and
    // the width of 64 stays.
    EXPECT_EQ(fixed->sizeDelta, (Vector2{64, 40}));
}

TEST_F(UITest, ContainsTakesTheTopAndLeftEdgesOnly) {
    GameObject* canvas = makeCanvas();
    auto* a = makeRect("A", canvas, {100, 620}, {100, 100})->getComponent<RectTransform>(); // pixels 50..150
    // The left and top edges belong to the rectangle and the right and bottom ones don't, so two
    // rectangles side by side never both claim a point on their shared edge.
    EXPECT_TRUE(a->contains({50, 50}));
    EXPECT_TRUE(a->contains({149.9f, 149.9f}));
    EXPECT_FALSE(a->contains({150, 100}));
    EXPECT_FALSE(a->contains({100, 150}));
    EXPECT_FALSE(a->contains({49.9f, 100}));
}

} // namespace ui_test
