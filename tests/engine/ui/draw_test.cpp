/*
 * Checks the list of draw commands that render.buildFrame() makes from the UI: the order of the
 * widgets, the shape, size and colour of each command, and when the element list behind it is
 * walked anew. The tests build canvases and widgets with the fixture's helpers, build a frame, and
 * compare either the source names in order or the fields of one command. Positions are given in
 * canvas units with y up, while commands are in pixels with y down, so expected numbers include
 * the canvas scale and the flip.
 */
#include "ui_fixture.h"

#include "engine/ui/text.h"

#include <cmath>
#include <functional>
#include <utility>

namespace ui_test {

namespace {

// Keeps the list's order, so comparing the result checks both which objects drew and which lies
// over which. A command without a source becomes "?", which shows up as a mismatch instead of
// dereferencing null.
std::vector<std::string> sourceNames(const DrawList& list) {
    std::vector<std::string> out;
    for (const DrawCommand& c : list.commands)
        out.push_back(c.source ? c.source->name() : "?");
    return out;
}

} // namespace

TEST_F(UITest, WidgetsDrawByCanvasOrderThenDepthFirstLaterSiblingsOnTop) {
    // Made first but sorted at 1, so Dialog coming out last proves that sortingOrder decides and
    // not the order of creation.
    GameObject* popup = makeCanvas("PopupCanvas", 1);
    makeImage("Dialog", popup, {640, 360}, {300, 200});
    GameObject* menu = makeCanvas("MenuCanvas", 0);
    GameObject* panel = makeImage("Panel", menu, {640, 360}, {1280, 720});
    GameObject* first = makeImage("First", panel, {300, 300}, {100, 100});
    // A child of First, which has a later sibling, Second. A depth-first walk gives First, Inner,
    // Second; going level by level would give First, Second, Inner.
    makeImage("Inner", first, {50, 50}, {20, 20});
    makeImage("Second", panel, {320, 300}, {100, 100});
    // Two separate ways not to draw: Hidden is an inactive object, while Off is an active object
    // whose Image is disabled.
    makeImage("Hidden", panel, {500, 500}, {10, 10})->setActive(false);
    makeImage("Off", panel, {500, 500}, {10, 10})->getComponent<Image>()->setEnabled(false);

    EXPECT_EQ(sourceNames(render.buildFrame()),
              (std::vector<std::string>{"Panel", "First", "Inner", "Second", "Dialog"}));

    // Detaching and attaching again appends First to the panel's children. Its subtree moves with
    // it, so Inner still follows First directly and both now draw over Second.
    first->transform()->setParent(nullptr);
    first->transform()->setParent(panel->transform()); // now the last child
    EXPECT_EQ(sourceNames(render.buildFrame()),
              (std::vector<std::string>{"Panel", "Second", "First", "Inner", "Dialog"}));
}

TEST_F(UITest, TheElementListIsWalkedAgainOnlyWhenTheTreesChange) {
    GameObject* canvas = makeCanvas();
    GameObject* a = makeImage("A", canvas, {100, 100}, {50, 50});
    GameObject* b = makeImage("B", canvas, {300, 100}, {50, 50});
    EXPECT_EQ(sourceNames(render.buildFrame()), (std::vector<std::string>{"A", "B"}));
    // Read after the first buildFrame(), so the walk that made the list is already counted and
    // further growth means a needless walk.
    const std::uint64_t builds = ui.treeBuilds();
    frame();
    render.buildFrame();
    EXPECT_EQ(ui.treeBuilds(), builds) << "nothing changed";

    // Moving and resizing lay out anew without a walk.
    a->getComponent<RectTransform>()->anchoredPosition = {200, 200};
    // Read without a frame in between: the new position must show as soon as the elements are
    // asked for, while the walk count stays the same.
    EXPECT_EQ(ui.elements().at(0).screenRect.center(), screen({200, 200}));
    EXPECT_EQ(ui.treeBuilds(), builds);

    // Every kind of change to what draws shows at once.
    const auto changes = std::vector<std::pair<std::function<void()>, std::vector<std::string>>>{
        {[&] { b->setActive(false); }, {"A"}},
        {[&] { b->setActive(true); }, {"A", "B"}},
        {[&] { a->transform()->setParent(b->transform()); }, {"B", "A"}},
        {[&] {
             makeImage("C", canvas, {0, 0}, {10, 10});
         },
         {"B", "A", "C"}},
        {[&] { b->getComponent<Image>()->setEnabled(false); }, {"A", "C"}},
        {[&] { runtime.destroy(a); }, {"C"}},
        {[&] { makeCanvas("Under", -1)->addComponent<Image>(); }, {"Under", "C"}},
        {[&] { canvas->getComponent<Canvas>()->sortingOrder = -2; }, {"C", "Under"}},
    };
    // The changes build on each other, so their order matters. For example, A has become a child
    // of B by the time B's Image is disabled, and A still draws, because disabling a component
    // doesn't hide the children as setActive(false) would.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i].first();
        // Compared before the frame ends, so even the object passed to runtime.destroy() must be
        // missing from the list at once.
        EXPECT_EQ(sourceNames(render.buildFrame()), changes[i].second) << "change " << i;
        frame(); // destroyed objects go at the frame's end; the list must not keep them
        EXPECT_EQ(sourceNames(render.buildFrame()), changes[i].second) << "change " << i << ", next frame";
    }
}

TEST_F(UITest, ImagesDrawTheirShapeOverTheirRectangleInPixels) {
    // Twice the 1280 × 720 at which one canvas unit is one pixel, so each length below doubles.
    render.setViewportSize(2560, 1440); // canvas scale 2
    GameObject* canvas = makeCanvas();
    Image* image = makeImage("Bar", canvas, {640, 360}, {200, 100})->getComponent<Image>();
    image->shape = ImageShape::RoundedBox;
    image->cornerRadius = 6;
    image->material = Material::Glossy;
    image->color = Color::red();

    DrawCommand c = drawnBy(image->gameObject()).at(0);
    EXPECT_EQ(c.kind, ShapeKind::RoundedBox);
    EXPECT_EQ(c.material, Material::Glossy);
    // The command's local origin is the middle of the shape: canvas (640, 360) times 2 is (1280,
    // 720), the centre of the screen, where flipping y changes nothing.
    EXPECT_EQ(c.transform.apply({0, 0}), (Vector2{1280, 720}));
    EXPECT_EQ(c.size, (Vector2{400, 200}));
    EXPECT_EQ(c.cornerRadius, 12.0f);
    EXPECT_EQ(c.color, Color::red());
    EXPECT_FALSE(c.clipped);

    // A health bar: a quarter of the width, from either end.
    image->fillAmount = 0.25f;
    c = drawnBy(image->gameObject()).at(0);
    EXPECT_EQ(c.size, (Vector2{100, 200}));
    // The full bar covers x 1080 to 1480. A quarter filled from the left covers 1080 to 1180 with
    // its centre at 1130; from the right it covers 1380 to 1480 with its centre at 1430.
    EXPECT_EQ(c.transform.apply({0, 0}), (Vector2{1130, 720}));
    image->fillOrigin = FillOrigin::Right;
    EXPECT_EQ(drawnBy(image->gameObject()).at(0).transform.apply({0, 0}), (Vector2{1430, 720}));
    image->fillAmount = 0;
    // An empty bar gives no command at all, not one of zero width.
    EXPECT_TRUE(drawnBy(image->gameObject()).empty());
}

TEST_F(UITest, TextDrawsInItsRectangleAtTheCanvasScale) {
    render.setViewportSize(2560, 1440);
    GameObject* canvas = makeCanvas();
    auto* label = makeRect("Title", canvas, {640, 600}, {400, 80})->addComponent<Text>();
    label->setText("Round 1");
    label->fontSize = 30;
    label->alignment = TextAnchor::LowerRight;

    const DrawList& list = render.buildFrame();
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& c = list.commands[0];
    EXPECT_EQ(c.kind, ShapeKind::Text);
    // The command holds only an index; the string itself lies in the list's texts, so the two must
    // be read from the same list.
    EXPECT_EQ(list.texts.at(c.textIndex), "Round 1");
    EXPECT_EQ(c.fontSize, 60.0f);
    EXPECT_EQ(c.align, TextAlign::Right);
    EXPECT_EQ(c.valign, TextVAlign::Bottom);
    // The rectangle spans canvas x 440 to 840 and y 560 to 640. Its top is 720 - 640 = 80 units
    // below the top of the screen, so at scale 2 the corner is (880, 160) and the size 800 × 160.
    EXPECT_EQ(c.rectX, 880.0f);
    EXPECT_EQ(c.rectY, 160.0f);
    EXPECT_EQ(c.rectW, 800.0f);
    EXPECT_EQ(c.rectH, 160.0f);
    // The test sets no colour, so this is the default of a Text.
    EXPECT_EQ(c.color, Color::fromRgba8(50, 50, 50));

    label->setText("");
    EXPECT_TRUE(render.buildFrame().commands.empty());
}

TEST_F(UITest, TextAndCornersGrowWithAScaledParent) {
    GameObject* canvas = makeCanvas();
    GameObject* card = makeRect("Card", canvas, {640, 360}, {100, 100});
    auto* face = makeImage("Face", card, {50, 50}, {100, 100})->getComponent<Image>();
    face->shape = ImageShape::RoundedBox;
    face->cornerRadius = 10;
    auto* label = makeRect("Name", card, {50, 50}, {100, 20})->addComponent<Text>();
    label->setText("No.1 Pip");
    label->fontSize = 12;
    struct Case {
        float scale;
    };
    // The negative scale mirrors the card, but a font size or radius can't be negative, so the
    // absolute value counts: at -1.5 the font is 18 and the radius 15.
    for (const Case c : {Case{1}, Case{2}, Case{-1.5f}}) {
        SCOPED_TRACE(c.scale);
        // Only the parent is scaled; the label and the face keep their own scale, so the growth
        // has to come down through the hierarchy.
        card->transform()->setLocalScale({c.scale, c.scale, 1});
        EXPECT_FLOAT_EQ(drawnBy(label->gameObject()).at(0).fontSize, 12 * std::fabs(c.scale));
        EXPECT_FLOAT_EQ(drawnBy(face->gameObject()).at(0).cornerRadius, 10 * std::fabs(c.scale));
    }
}

} // namespace ui_test
