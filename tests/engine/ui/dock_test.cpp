// UI objects docked in the room beside the viewport: where they lie for a window's room, that they are
// drawn beside the viewport, and that a finger there presses them.
#include "ui_fixture.h"

namespace ui_test {

namespace {

constexpr Vector2 PadSize{100, 100};
constexpr float MinRoom = 57;

struct DockCase {
    const char* what;
    Vector2 viewport;  // pixels
    ViewportRoom room; // pixels
    DockSide side;
    Rect expected; // viewport pixels, y down
    bool beside;
};

} // namespace

TEST_F(UITest, ADockedObjectLiesInTheRoomBesideTheViewportWhenThereIsEnough) {
    // A 100-unit pad at (200, 150) from the lower-left corner, docking 600 units up.
    const Rect home{150, 720 - 200, 100, 100};
    const DockCase cases[] = {
        {"16:9: no room, where it is", {1280, 720}, {}, DockSide::Left, home, false},
        // 844x390 CSS px: the 16:9 picture leaves 75.3 px a side, 139 of the picture's 1280 units.
        {"a phone: centred in the bar",
         {1280, 720},
         {139, 139, 0, 0},
         DockSide::Left,
         {-119.5f, 70, 100, 100},
         true},
        {"a phone, right bar",
         {1280, 720},
         {139, 139, 0, 0},
         DockSide::Right,
         {1280 + 19.5f, 70, 100, 100},
         true},
        // A notch takes 47 px of a bar: 92 units are left, narrower than the pad, which covers the
        // picture only by what it lacks.
        {"a phone with a notch", {1280, 720}, {92, 92, 0, 0}, DockSide::Left, {-92, 70, 100, 100}, true},
        {"a phone with a notch, right bar",
         {1280, 720},
         {92, 92, 0, 0},
         DockSide::Right,
         {1272, 70, 100, 100},
         true},
        {"a very wide window", {1280, 720}, {640, 640, 0, 0}, DockSide::Left, {-370, 70, 100, 100}, true},
        {"room on the other side only", {1280, 720}, {0, 139, 0, 0}, DockSide::Left, home, false},
        {"room under the least asked", {1280, 720}, {40, 40, 0, 0}, DockSide::Left, home, false},
        {"bars above and below: not beside", {1280, 720}, {0, 0, 200, 200}, DockSide::Left, home, false},
        {"no side: where it is", {1280, 720}, {139, 139, 0, 0}, DockSide::None, home, false},
        // Twice the pixels: the room is measured in canvas units (278 px are 139 units).
        {"a phone at twice the pixels",
         {2560, 1440},
         {278, 278, 0, 0},
         DockSide::Left,
         {-239, 140, 200, 200},
         true},
    };
    GameObject* canvas = makeCanvas();
    GameObject* pad = makeImage("Pad", canvas, {200, 150}, PadSize);
    auto* rt = pad->getComponent<RectTransform>();
    rt->dockMinRoom = MinRoom;
    rt->dockedY = 600;
    for (const DockCase& c : cases) {
        render.setViewportSize(static_cast<int>(c.viewport.x), static_cast<int>(c.viewport.y));
        render.setRoomBeside(c.room);
        rt->dock = c.side;
        const Rect r = rt->screenRect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-2f) << c.what;
        EXPECT_NEAR(r.y, c.expected.y, 1e-2f) << c.what;
        EXPECT_NEAR(r.width, c.expected.width, 1e-2f) << c.what;
        EXPECT_NEAR(r.height, c.expected.height, 1e-2f) << c.what;
        EXPECT_EQ(rt->frame().beside, c.beside) << c.what;
    }
}

TEST_F(UITest, ADockedObjectAndItsChildrenAreDrawnBesideTheViewportAndAFingerThereHitsIt) {
    GameObject* canvas = makeCanvas();
    Button* pad = makeButton("Pad", canvas, {200, 150}, PadSize);
    makeImage("Label", pad->gameObject(), {50, 50}, {60, 30});
    makeImage("Stays", canvas, {640, 360}, {100, 100});
    auto* rt = pad->gameObject()->getComponent<RectTransform>();
    rt->dock = DockSide::Left;
    rt->dockMinRoom = MinRoom;
    rt->dockedY = 600;
    std::vector<std::string> clicks;
    recordClicks(pad, clicks);

    render.setRoomBeside({139, 139, 0, 0});
    render.buildFrame();
    const auto sources = [](const DrawList& list) {
        std::vector<std::string> out;
        for (const DrawCommand& c : list.commands)
            out.push_back(c.source ? c.source->name() : "?");
        return out;
    };
    EXPECT_EQ(sources(render.lastBesideFrame()), (std::vector<std::string>{"Pad", "Label"}));
    EXPECT_EQ(sources(render.lastFrame()), (std::vector<std::string>{"Stays"}));
    ASSERT_FALSE(render.lastBesideFrame().commands.empty());
    EXPECT_LT(render.lastBesideFrame().commands.front().transform.tx, 0.0f) << "left of the viewport";

    // A finger in the bar, left of the viewport's edge, presses the docked pad.
    tap(screen({-69.5f, 600}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Pad"}));

    // Back to a 16:9 window: drawn with the rest, where it was.
    render.setRoomBeside({});
    render.buildFrame();
    EXPECT_TRUE(render.lastBesideFrame().commands.empty());
    EXPECT_EQ(sources(render.lastFrame()), (std::vector<std::string>{"Pad", "Label", "Stays"}));
    tap(screen({200, 150}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Pad", "Pad"}));
}

} // namespace ui_test
