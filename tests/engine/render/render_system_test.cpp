/*
 * Builds small scenes through the fixture and checks the draw list the render system makes of
 * them: drawing order, what is left out, field values, clear colour and layers. Tests make cameras
 * and sprites, run frames where the check needs them, then call `buildFrame()` and mostly compare
 * names from `drawnBy`. A marker layer adds commands at one end and a counting renderer receives
 * finished lists at the other. Both are registered by raw pointer to a local, so each test
 * unregisters them before it returns.
 */
#include "render_fixture.h"

#include "engine/render/renderer.h"

namespace render_test {

namespace {

/// Writes one box per frame, so tests can see where layers land among the world's commands.
class MarkerLayer : public DrawLayer {
public:
    explicit MarkerLayer(std::string label) : label_(std::move(label)) {}
    // The label goes into the list's text pool, so the order of `list.texts` tells the order in
    // which layers were collected.
    void collect(DrawList& out, int width, int height) override {
        DrawCommand c;
        c.kind = ShapeKind::Text;
        c.rectW = static_cast<float>(width);
        c.rectH = static_cast<float>(height);
        out.addText(c, label_);
    }

private:
    std::string label_;
};

} // namespace

TEST_F(RenderTest, WorldDrawsBySortingOrderThenEnablingOrderSkippingDisabled) {
    makeCamera();
    makeSprite("a", {}, 2);
    makeSprite("b", {}, 0);
    makeSprite("c", {}, 1);
    SpriteRenderer* d = makeSprite("d", {}, 0);
    SpriteRenderer* e = makeSprite("e", {}, -1);
    e->setEnabled(false);
    runFrames(1);
    EXPECT_EQ(drawnBy(renderSystem().buildFrame()), (std::vector<std::string>{"b", "d", "c", "a"}));

    // Enabling again counts as the latest: e goes after its equals, not back to its old place.
    d->setEnabled(false);
    // Three sprites now share order 0. b was never switched off, e comes on next and d last, so
    // the tie resolves to b, e, d although d was made before e.
    e->setEnabled(true);
    e->sortingOrder = 0;
    d->setEnabled(true);
    runFrames(1);
    EXPECT_EQ(drawnBy(renderSystem().buildFrame()), (std::vector<std::string>{"b", "e", "d", "c", "a"}));
}

/// Counts what it is asked to draw, as a window's backend would draw it.
class CountingRenderer : public Renderer {
public:
    int width() const override { return 640; }
    int height() const override { return 360; }
    void render(const DrawList& list) override {
        ++frames;
        // Each call overwrites the count, so it describes the latest frame, while `frames` adds
        // up.
        commands = list.commands.size();
    }
    Vector2 measureText(std::string_view, float) const override { return {}; }
    int frames = 0;
    std::size_t commands = 0;
};

TEST_F(RenderTest, HeadlessFramesBuildNoListAndARendererGetsEveryFrame) {
    makeCamera();
    makeSprite("a");
    runFrames(3);
    EXPECT_TRUE(renderSystem().lastFrame().commands.empty()) << "nothing draws headless";
    // Building on request finds the sprite, so the empty list above means that no list was built,
    // not that the scene was empty.
    EXPECT_EQ(drawnBy(renderSystem().buildFrame()), (std::vector<std::string>{"a"}));

    CountingRenderer renderer;
    renderSystem().setRenderer(&renderer);
    makeSprite("b");
    runFrames(2);
    // Only the two frames run since `setRenderer` count; the three headless ones never reached a
    // renderer.
    EXPECT_EQ(renderer.frames, 2);
    EXPECT_EQ(renderer.commands, 2u);
    EXPECT_EQ(renderSystem().lastFrame().width, 640);
    renderSystem().setRenderer(nullptr);
}

TEST_F(RenderTest, ChangedSortingOrderTakesEffectNextFrame) {
    makeCamera();
    SpriteRenderer* a = makeSprite("a", {}, 0);
    makeSprite("b", {}, 1);
    runFrames(1);
    // No frame runs after this change, so `buildFrame()` itself has to see the 5. An order kept
    // from the frame above would still give a, b.
    a->sortingOrder = 5;
    EXPECT_EQ(drawnBy(renderSystem().buildFrame()), (std::vector<std::string>{"b", "a"}));
}

TEST_F(RenderTest, InactiveAndDestroyedObjectsDrawNothing) {
    makeCamera();
    SpriteRenderer* a = makeSprite("a");
    SpriteRenderer* b = makeSprite("b");
    makeSprite("c");
    a->gameObject()->setActive(false);
    runtime.destroy(b->gameObject());
    runFrames(1);
    EXPECT_EQ(drawnBy(renderSystem().buildFrame()), (std::vector<std::string>{"c"}));
}

TEST_F(RenderTest, ColourAlphaMaterialAndShapeReachTheCommand) {
    makeCamera();
    SpriteRenderer* s = makeSprite("s");
    s->shape = SpriteShape::RoundedBox;
    s->size = {2, 1};
    s->cornerRadius = 0.25f;
    s->color = Color(0.2f, 0.4f, 0.6f, 0.5f);
    s->material = Material::Outlined;
    s->outlineColor = Color::red();
    s->outlineWidth = 0.1f;
    const DrawList& list = renderSystem().buildFrame();
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& c = list.commands[0];
    EXPECT_EQ(c.kind, ShapeKind::RoundedBox);
    EXPECT_EQ(c.material, Material::Outlined);
    EXPECT_EQ(c.color, s->color);
    EXPECT_EQ(c.outlineColor, Color::red());
    EXPECT_FLOAT_EQ(c.outlineWidth, 0.1f);
    EXPECT_FLOAT_EQ(c.cornerRadius, 0.25f);
    EXPECT_EQ(c.size, (Vector2{2, 1}));
    EXPECT_EQ(c.source, s->gameObject());

    s->color = s->color.withAlpha(0.0f);
    // The outline has a colour of its own, so the material goes back to flat and alpha 0 leaves
    // nothing to show.
    s->material = Material::Flat;
    EXPECT_TRUE(renderSystem().buildFrame().commands.empty()); // invisible: not worth a command
}

TEST_F(RenderTest, ClearColourComesFromTheMainCameraAndLayersDrawAfterTheWorld) {
    Camera* other = makeCamera({}, 5);
    // Both cameras are made with the same arguments, so the tag decides which background is used.
    other->gameObject()->setTag("Untagged");
    other->backgroundColor = Color::green();
    Camera* main = makeCamera({}, 5);
    main->backgroundColor = Color::blue();
    makeSprite("s");
    MarkerLayer late("late"), early("early");
    // Added in reverse, so "early" before "late" proves that the number sets the order and not the
    // time of adding.
    renderSystem().addLayer(&late, 10);
    renderSystem().addLayer(&early, 0);
    const DrawList& list = renderSystem().buildFrame();
    EXPECT_EQ(list.clearColor, Color::blue());
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(drawnBy(list)[0], "s");
    EXPECT_EQ(list.texts, (std::vector<std::string>{"early", "late"}));
    renderSystem().removeLayer(&late);
    renderSystem().removeLayer(&early);
}

TEST_F(RenderTest, WithoutACameraOnlyLayersDraw) {
    makeSprite("s");
    MarkerLayer ui("ui");
    renderSystem().addLayer(&ui, 0);
    const DrawList& list = renderSystem().buildFrame();
    EXPECT_EQ(list.clearColor, Color::black());
    EXPECT_EQ(list.texts, (std::vector<std::string>{"ui"}));
    // The one command is the layer's; the sprite gives none without a camera.
    EXPECT_EQ(list.commands.size(), 1u);
    renderSystem().removeLayer(&ui);
}

} // namespace render_test
