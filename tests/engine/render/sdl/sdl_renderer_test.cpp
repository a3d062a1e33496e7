#include "common/runtime_fixture.h"

#include "engine/platform/sdl_renderer.h"
#include "engine/platform/sdl_text_cache.h"
#include "engine/render/draw_list.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace sdl_render_test {

using namespace engine;

namespace {

struct Pixel {
    int r, g, b;
};

/// A 320×200 software renderer on a surface of our own, so tests can read back what was drawn.
class SdlRendererTest : public ::testing::Test, public test_support::RuntimeHarness {
protected:
    // A skip here keeps the test body from running, but GoogleTest still calls TearDown, which
    // therefore checks both pointers for null.
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
        if (!sdl_) GTEST_SKIP() << "no SDL software renderer: " << SDL_GetError();
    }
    void TearDown() override {
        // The order matters: the engine renderer works through sdl_, and sdl_ draws into surface_,
        // so each goes before what it depends on.
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    // Each call replaces the renderer made before, so a reference from an earlier call dangles
    // afterwards. A pixel format left at 0 is filled in from the surface, so textures get the byte
    // order of the target.
    SdlRenderer& renderer(SdlRendererOptions options = {}) {
        if (options.pixelFormat == 0) options.pixelFormat = surface_->format->format;
        renderer_ = std::make_unique<SdlRenderer>(sdl_, std::move(options));
        return *renderer_;
    }
    // The size equals the surface's, so coordinates in a list are surface pixels as long as no
    // viewport is set.
    DrawList list(Color clear = Color::blue()) const {
        DrawList l;
        l.width = 320;
        l.height = 200;
        l.clearColor = clear;
        return l;
    }
    // The negative fourth entry flips y, since shapes count y upwards and the screen downwards: at
    // 0 degrees the matrix is {1, 0, 0, -1}. Positive angles turn counter-clockwise on screen: at
    // 90 degrees the shape's x axis maps to (0, -1), straight up.
    static DrawCommand box(Vector2 centre, Vector2 size, Color color, float degrees = 0) {
        DrawCommand c;
        c.kind = ShapeKind::Box;
        c.size = size;
        c.color = color;
        const float r = degrees * 3.14159265f / 180.0f;
        c.transform = {std::cos(r), -std::sin(r), -std::sin(r), -std::cos(r), centre.x, centre.y};
        return c;
    }
    // Sets up only the rectangle and style; the string itself goes to addText(). White makes the
    // glyphs show up in ink() on a black background.
    static DrawCommand text(const char* /*unused*/, float x, float y, float w, float h, float size,
                            TextAlign align = TextAlign::Center) {
        DrawCommand c;
        c.rectX = x;
        c.rectY = y;
        c.rectW = w;
        c.rectH = h;
        c.fontSize = size;
        c.align = align;
        c.color = Color::white();
        return c;
    }
    // Takes surface coordinates, whatever the viewport, and does not check them: x must be within
    // 0 to 319 and y within 0 to 199.
    Pixel at(int x, int y) const {
        // Without the flush, draw calls still in SDL's queue would not have reached the surface
        // yet.
        SDL_RenderFlush(sdl_);
        // The pitch is in bytes and may include padding, so the row is found on a byte pointer and
        // only then read as 32-bit pixels.
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        Uint8 r, g, b;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface_->format, &r, &g, &b);
        return {r, g, b};
    }
    /// Pixels brighter than the black background inside a rectangle: their count and centre.
    struct Ink {
        int count = 0;
        float x = 0, y = 0;
        // The limits start out inverted so that the first pixel found sets all four; with no ink
        // they keep these values, so check count before using them.
        int top = 1 << 30, bottom = -1, left = 1 << 30, right = -1;
    };
    // The right and bottom bounds are exclusive, while the limits in the result are inclusive.
    Ink ink(int x0, int y0, int x1, int y1) const {
        Ink ink;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Pixel p = at(x, y);
                // Drops the faint fringe of smoothed glyphs: a grey of 66 sums to 198 and is
                // skipped, one of 67 sums to 201 and counts.
                if (p.r + p.g + p.b < 200) continue;
                ++ink.count;
                ink.x += static_cast<float>(x);
                ink.y += static_cast<float>(y);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        // Until here x and y hold sums; the guard avoids dividing by zero when nothing was found.
        if (ink.count > 0) {
            ink.x /= static_cast<float>(ink.count);
            ink.y /= static_cast<float>(ink.count);
        }
        return ink;
    }
    // Looks at the default font path, so it says nothing about a renderer given another one.
    static bool haveFont() { return std::filesystem::exists(SdlRendererOptions{}.fontPath); }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

// The tolerance absorbs rounding in 8-bit colour; blended colours are given a little more by their
// callers.
void expectPixel(Pixel p, int r, int g, int b, int tolerance = 2) {
    EXPECT_NEAR(p.r, r, tolerance);
    EXPECT_NEAR(p.g, g, tolerance);
    EXPECT_NEAR(p.b, b, tolerance);
}

} // namespace

TEST_F(SdlRendererTest, ClearsAndDrawsShapesWhereTheListPutsThem) {
    SdlRenderer& r = renderer();
    EXPECT_EQ(r.width(), 320);
    EXPECT_EQ(r.height(), 200);
    DrawList l = list();
    l.add(box({100, 80}, {60, 40}, Color::red()));
    DrawCommand circle = box({250, 100}, {40, 40}, Color::green());
    circle.kind = ShapeKind::Circle;
    l.add(circle);
    r.render(l);
    expectPixel(at(100, 80), 255, 0, 0);
    // The box covers x 70 to 130 and y 60 to 100, so this is two pixels in from its top left
    // corner.
    expectPixel(at(72, 62), 255, 0, 0);
    expectPixel(at(20, 20), 0, 0, 255);
    expectPixel(at(135, 80), 0, 0, 255);
    expectPixel(at(250, 100), 0, 255, 0);
    // The centre of this pixel lies 14.5 away on both axes, about 20.5 in all, just beyond the
    // radius of 20.
    expectPixel(at(250 + 14, 100 + 14), 0, 0, 255); // outside the circle, inside its box
}

TEST_F(SdlRendererTest, ConsecutiveShapesGoOutInOneCallUntilTextBlendingOrClipChanges) {
    // With images and row fills both off, the boxes have to go out as triangles, which is what the
    // counters below measure.
    SdlRendererOptions triangles;
    triangles.shapeImages = false;
    triangles.rowFills = false;
    SdlRenderer& r = renderer(triangles);
    DrawList l = list();
    for (int i = 0; i < 30; ++i)
        l.add(box({10.0f + 10 * i, 100}, {8, 30}, Color::red(), 10.0f * i));
    r.render(l);
    EXPECT_EQ(r.lastFrameStats().geometryCalls, 1);
    // Two triangles for each of the 30 boxes; their different angles do not split the batch.
    EXPECT_EQ(r.lastFrameStats().triangles, 60);

    DrawCommand label = text("", 0, 0, 100, 20, 12);
    l.addText(label, "");
    // The list still holds the first 30 boxes. The counters cover one frame, so the second render
    // counts those boxes again and adds nothing from the first.
    l.add(box({10, 10}, {8, 8}, Color::red()));
    l.add(box({20, 10}, {8, 8}, Color::red().withAlpha(0.5f)));
    // Has the same translucent red as the box before it, so the clip alone separates the two.
    DrawCommand clipped = box({30, 10}, {8, 8}, Color::red().withAlpha(0.5f));
    clipped.clipped = true;
    clipped.clipW = clipped.clipH = 100;
    l.add(clipped);
    r.render(l);
    // 30 boxes | text | opaque box | blended box | blended box under a clip
    EXPECT_EQ(r.lastFrameStats().geometryCalls, 4);
}

// A change between opaque and blended shapes sends the batch so far on its own: what follows still
// lands where it belongs, in its own colour.
TEST_F(SdlRendererTest, ShapesOnBothSidesOfABlendingChangeKeepTheirPlaceAndColour) {
    SdlRendererOptions triangles;
    triangles.shapeImages = false;
    triangles.rowFills = false;
    SdlRenderer& r = renderer(triangles);
    DrawList l = list(Color::black());
    l.add(box({40, 50}, {40, 40}, Color::red()));
    l.add(box({120, 50}, {40, 40}, Color::blue().withAlpha(0.5f)));
    l.add(box({200, 50}, {40, 40}, Color::green()));
    l.add(box({280, 50}, {40, 40}, Color::white().withAlpha(0.5f)));
    r.render(l);
    EXPECT_EQ(r.lastFrameStats().geometryCalls, 4);
    expectPixel(at(40, 50), 255, 0, 0);
    expectPixel(at(120, 50), 0, 0, 128, 3);
    expectPixel(at(200, 50), 0, 255, 0);
    expectPixel(at(280, 50), 128, 128, 128, 3);
    for (const int x : {80, 160, 240})
        expectPixel(at(x, 50), 0, 0, 0);
}

TEST_F(SdlRendererTest, TranslucentShapesBlendAndClipsCut) {
    SdlRendererOptions triangles;
    triangles.shapeImages = false;
    SdlRenderer& r = renderer(triangles);
    DrawList l = list(Color::black());
    l.add(box({100, 100}, {100, 100}, Color::blue()));
    l.add(box({100, 100}, {40, 40}, Color::red().withAlpha(0.5f)));
    // The box covers x 200 to 300 and the clip begins at 250, so only its right half may appear:
    // green at 260, the black background at 240.
    DrawCommand cut = box({250, 100}, {100, 100}, Color::green());
    cut.clipped = true;
    cut.clipX = 250;
    cut.clipY = 0;
    cut.clipW = 100;
    cut.clipH = 200;
    l.add(cut);
    r.render(l);
    // Half of 255 from the red and half from the blue below it, 127.5 each, which may round either
    // way.
    expectPixel(at(100, 100), 128, 0, 127, 3);
    expectPixel(at(60, 100), 0, 0, 255);
    expectPixel(at(260, 100), 0, 255, 0);
    expectPixel(at(240, 100), 0, 0, 0);
}

// A fresh renderer's first frame looks like every later one: smooth images from the start.
TEST_F(SdlRendererTest, RepeatedShapesAreSmoothImagesFromTheFirstFrame) {
    SdlRenderer& r = renderer();
    DrawList l = list(Color::black());
    DrawCommand button = box({160, 100}, {120, 80}, Color::fromRgba8(40, 160, 220));
    button.kind = ShapeKind::RoundedBox;
    button.cornerRadius = 20;
    button.material = Material::Glossy;
    l.add(button);
    r.render(l);
    EXPECT_EQ(r.lastFrameStats().shapeImages, 1);
    EXPECT_EQ(r.lastFrameStats().triangles, 0);
    std::vector<Pixel> first;
    // The scanned area reaches ten pixels beyond the button on each side, so a change just outside
    // its edge would show too.
    for (int y = 50; y < 150; ++y)
        for (int x = 90; x < 230; ++x)
            first.push_back(at(x, y));
    r.render(l);
    std::size_t i = 0, same = 0;
    // Must walk the pixels in the same order as the loop that filled first, because i is the only
    // link between the two.
    for (int y = 50; y < 150; ++y)
        for (int x = 90; x < 230; ++x, ++i) {
            const Pixel p = at(x, y);
            same += p.r == first[i].r && p.g == first[i].g && p.b == first[i].b;
        }
    EXPECT_EQ(same, first.size());
    // The rounded corner fades over a pixel or so instead of stepping.
    int soft = 0;
    // This block is the top left 12 by 12 pixels of the button, well within its corner radius of
    // 20. Blue is 0 outside and 220 in the base colour, so values in between mark partly covered
    // pixels.
    for (int x = 100; x < 112; ++x)
        for (int y = 60; y < 72; ++y) {
            const Pixel p = at(x, y);
            if (p.b > 10 && p.b < 200) ++soft;
        }
    EXPECT_GT(soft, 3);
}

// An object that draws a new shape every frame (a bar that shrinks) would make and drop an image each
// time: once it is seen changing, its shapes wait to be drawn twice before they get one.
TEST_F(SdlRendererTest, AnObjectThatKeepsChangingItsShapeGetsImagesOnlyOnceTheShapeHolds) {
    SdlRenderer& r = renderer();
    const GameObject* bar = reinterpret_cast<const GameObject*>(this); // a tag, never dereferenced
    const float widths[] = {100, 96, 92, 88, 88, 88};
    // Width 88 first appears in frame 3 and gets no image, as it is one more change; frame 4 draws
    // it a second time, and so it gets one.
    const int expected[] = {1, 0, 0, 0, 1, 1}; // first sight | changing | ... | held for two frames
    for (std::size_t frame = 0; frame < std::size(widths); ++frame) {
        DrawList l = list(Color::black());
        DrawCommand c = box({160, 100}, {widths[frame], 20}, Color::green());
        c.kind = ShapeKind::RoundedBox;
        c.cornerRadius = 6;
        // The source ties the commands of successive frames to one object, which is how a changing
        // shape can be told from a new one.
        c.source = bar;
        l.add(c);
        // A steady neighbour from another object keeps its image throughout.
        l.add(box({160, 160}, {60, 20}, Color::red()));
        r.render(l);
        // The extra one is the image of the steady red box.
        EXPECT_EQ(r.lastFrameStats().shapeImages, expected[frame] + 1) << "frame " << frame;
    }
}

TEST_F(SdlRendererTest, AWideUprightFlatBoxIsARectangleFill) {
    SdlRenderer& r = renderer();
    DrawList l = list(Color::black());
    l.add(box({160, 180}, {320, 40}, Color::green()));
    r.render(l);
    EXPECT_EQ(r.lastFrameStats().rectangles, 1);
    EXPECT_EQ(r.lastFrameStats().triangles, 0);
    // The box covers rows 160 to 200, so these two pixels lie just inside and just outside its top
    // edge.
    expectPixel(at(5, 161), 0, 255, 0);
    expectPixel(at(5, 158), 0, 0, 0);
}

TEST_F(SdlRendererTest, DrawsOnlyInsideTheViewport) {
    SdlRenderer& r = renderer();
    SDL_SetRenderDrawColor(sdl_, 255, 255, 255, 255);
    // White marks what the renderer has to leave alone. SDL_RenderClear ignores the viewport, so
    // clearing a frame that way would wipe the bars as well.
    SDL_RenderClear(sdl_);
    const SDL_Rect viewport{40, 20, 200, 100};
    SDL_RenderSetViewport(sdl_, &viewport);
    // The viewport was set after the renderer was made, so the size has to follow the current
    // viewport.
    EXPECT_EQ(r.width(), 200);
    EXPECT_EQ(r.height(), 100);
    DrawList l = list(Color::black());
    l.add(box({10, 10}, {10, 10}, Color::red()));
    r.render(l);
    expectPixel(at(50, 30), 255, 0, 0);     // (10, 10) of the viewport
    expectPixel(at(42, 22), 0, 0, 0);       // cleared inside
    expectPixel(at(20, 10), 255, 255, 255); // the bars are the window code's
    SDL_RenderSetViewport(sdl_, nullptr);
}

TEST_F(SdlRendererTest, TextIsAlignedInItsRectangleAndSplitAtNewlines) {
    if (!haveFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    SdlRenderer& r = renderer();
    ASSERT_TRUE(r.hasFont());
    DrawList l = list(Color::black());
    // Each text has a band of rows to itself, so the ink of one can be measured without the
    // others.
    l.addText(text("", 20, 20, 280, 40, 20), "Round one");
    l.addText(text("", 20, 80, 280, 40, 20, TextAlign::Left), "Left");
    l.addText(text("", 20, 130, 280, 60, 20, TextAlign::Right), "two\nlines");
    r.render(l);
    const Ink centred = ink(0, 20, 320, 60);
    ASSERT_GT(centred.count, 50);
    // The rectangle runs from x 20 to 300 and y 20 to 60, so its middle is (160, 40). The vertical
    // tolerance is wider because glyphs do not fill their line evenly.
    EXPECT_NEAR((centred.left + centred.right) * 0.5f, 160.0f, 2.0f);
    EXPECT_NEAR((centred.top + centred.bottom) * 0.5f, 40.0f, 4.0f);
    const Ink left = ink(0, 80, 320, 120);
    EXPECT_NEAR(left.left, 21.0f, 2.0f);
    const Ink right = ink(0, 130, 320, 200);
    EXPECT_NEAR(right.right, 299.0f, 2.0f);
    EXPECT_GT(right.bottom - right.top, 28); // two lines of 20 pixels
    // Nothing between the two lines' ink at the middle of the rectangle's width... but each line has ink.
    EXPECT_GT(ink(200, 130, 320, 160).count, 10);
    // Two lines of 20 pixels centred in rows 130 to 190 meet at row 160, so there must be ink on
    // both sides of it.
    EXPECT_GT(ink(200, 160, 320, 190).count, 10);

    const Vector2 size = r.measureText("two\nlines", 20);
    EXPECT_FLOAT_EQ(size.y, 40.0f);
    // Both limits are inclusive, hence the 1. The measured width belongs to the widest line and
    // may include a little space around the glyphs.
    EXPECT_NEAR(size.x, static_cast<float>(right.right - right.left + 1), 3.0f);
    EXPECT_GT(r.measureText("wide text", 20).x, r.measureText("wide", 20).x);
}

TEST_F(SdlRendererTest, StaticTextIsRenderedOnceAndUnusedLinesAreEvicted) {
    if (!haveFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    SdlRendererOptions options;
    options.textKeepFrames = 3;
    SdlRenderer& r = renderer(options);
    DrawList l = list(Color::black());
    l.addText(text("", 0, 0, 320, 40, 16), "Score\n120");
    for (int i = 0; i < 5; ++i)
        r.render(l);
    // The cache works by line, not by whole text: two lines are rendered in the first frame and
    // reused in the other four.
    EXPECT_EQ(r.textCache().renderedLines(), 2);
    EXPECT_EQ(r.textCache().cachedLines(), 2u);
    DrawList changed = list(Color::black());
    changed.addText(text("", 0, 0, 320, 40, 16), "Score\n130");
    r.render(changed);
    // Only "130" is new; "Score" comes from the cache although it now belongs to another text.
    EXPECT_EQ(r.textCache().renderedLines(), 3);
    // By the end "120" has gone unused for six frames, longer than the three it is kept, while
    // "Score" is used in every frame and stays.
    for (int i = 0; i < 5; ++i)
        r.render(changed);
    EXPECT_EQ(r.textCache().cachedLines(), 2u); // "120" went
}

// A button's label fades its tint over several frames: tinted by the texture, that is one rendering.
TEST_F(SdlRendererTest, TextTakesEachFramesColourRenderedOnceWhenTintedByTheTexture) {
    if (!haveFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    for (const bool tint : {false, true}) {
        SCOPED_TRACE(tint ? "tinted by the texture" : "coloured in the pixels");
        SdlRendererOptions options;
        options.tintTextByTexture = tint;
        SdlRenderer& r = renderer(options);
        const Color colours[] = {Color::red(), Color::green(), Color::fromRgba8(40, 90, 250)};
        for (const Color& colour : colours) {
            DrawList l = list(Color::black());
            DrawCommand c = text("", 0, 0, 320, 60, 30);
            c.color = colour;
            l.addText(c, "Round one");
            r.render(l);
            // The glyphs' solid middles come out in the colour; no pixel in any other hue.
            const Rgba8 want = Rgba8::from(colour);
            bool solid = false;
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 320; ++x) {
                    const Pixel p = at(x, y);
                    solid = solid || (std::abs(p.r - want.r) <= 1 && std::abs(p.g - want.g) <= 1 &&
                                      std::abs(p.b - want.b) <= 1);
                    // Each channel is the colour's times the pixel's cover.
                    ASSERT_LE(p.r, want.r + 1);
                    ASSERT_LE(p.g, want.g + 1);
                    ASSERT_LE(p.b, want.b + 1);
                }
            EXPECT_TRUE(solid);
        }
        EXPECT_EQ(r.textCache().renderedLines(), tint ? 1 : 3);
    }
}

TEST_F(SdlRendererTest, MeasuredSizesFollowTheTextItsSizeAndWeight) {
    if (!haveFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    SdlRenderer& r = renderer();
    for (int pass = 0; pass < 2; ++pass) { // the second from what the first kept
        SCOPED_TRACE(pass);
        const Vector2 small = r.measureText("Round", 20), large = r.measureText("Round", 40);
        EXPECT_FLOAT_EQ(small.y, 20.0f);
        EXPECT_FLOAT_EQ(large.y, 40.0f);
        EXPECT_NEAR(large.x, 2.0f * small.x, 3.0f);
        EXPECT_FLOAT_EQ(r.measureText("Round", 20.2f).y, 20.2f);
        EXPECT_GT(r.measureText("Round", 20, true).x, small.x);
        EXPECT_GT(r.measureText("Rounds", 20).x, small.x);
    }
}

// A label popping in grows through many pixel sizes: it is drawn from a few lines made at nearby sizes,
// at the size asked each frame, and made at its own size once it holds still.
TEST_F(SdlRendererTest, ATextWhoseSizeMovesIsDrawnFromFewLinesUntilItHoldsStill) {
    if (!haveFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    const auto frameOf = [&](SdlRenderer& r, float size, const GameObject* source) {
        DrawList l = list(Color::black());
        DrawCommand c = text("", 0, 0, 320, 200, size);
        c.source = source;
        l.addText(c, "Knock out");
        r.render(l);
    };
    const auto pixels = [&] {
        SDL_RenderFlush(sdl_);
        const auto* p = static_cast<const std::uint32_t*>(surface_->pixels);
        return std::vector<std::uint32_t>(p, p + surface_->w * surface_->h);
    };
    const int anchor = 0; // any address stands for the drawing object: backends never dereference it
    const auto* source = reinterpret_cast<const GameObject*>(&anchor);
    const auto inkWidth = [&] {
        const Ink drawn = ink(0, 0, 320, 200);
        return static_cast<float>(drawn.right - drawn.left + 1);
    };
    std::vector<float> ownWidths; // each size made at its own size
    SdlRenderer& plain = renderer();
    for (int size = 20; size <= 60; ++size) {
        frameOf(plain, static_cast<float>(size), source);
        ownWidths.push_back(inkWidth());
    }
    EXPECT_EQ(plain.textCache().renderedLines(), 41);

    SdlRendererOptions options;
    options.scaleMovingText = true;
    SdlRenderer& r = renderer(options);
    for (int size = 20; size <= 60; ++size) {
        SCOPED_TRACE(size);
        frameOf(r, static_cast<float>(size), source);
        // As wide as the line made at that size, give or take the scaling's rounding.
        EXPECT_NEAR(inkWidth(), ownWidths[static_cast<std::size_t>(size - 20)],
                    0.03f * ownWidths[static_cast<std::size_t>(size - 20)] + 2.0f);
    }
    const long whileMoving = r.textCache().renderedLines();
    EXPECT_LE(whileMoving, 8); // not one of 41 sizes each
    for (int i = 0; i < 12; ++i)
        frameOf(r, 60.0f, source);
    EXPECT_EQ(r.textCache().renderedLines(), whileMoving + 1);
    const std::vector<std::uint32_t> settled = pixels();

    // Exactly what a label that was always that size draws.
    SdlRenderer& still = renderer(options);
    frameOf(still, 60.0f, source);
    EXPECT_EQ(pixels(), settled);
}

// More sizes than fonts stay open: the least recent font is resized, and draws as one opened anew.
TEST_F(SdlRendererTest, AFontResizedForAnotherSizeDrawsAsOneOpenedAtIt) {
    if (!haveFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    const auto draw = [&](SdlRenderer& r, float size) {
        DrawList l = list(Color::black());
        l.addText(text("", 0, 0, 320, 200, size), "Round 3");
        r.render(l);
        SDL_RenderFlush(sdl_);
        const auto* p = static_cast<const std::uint32_t*>(surface_->pixels);
        return std::vector<std::uint32_t>(p, p + surface_->w * surface_->h);
    };
    const std::vector<std::uint32_t> fresh = draw(renderer(), 33.0f);
    SdlRenderer& r = renderer();
    for (int size = 10; size < 30; ++size)
        draw(r, static_cast<float>(size));
    EXPECT_EQ(draw(r, 33.0f), fresh);
    const float resizedWidth = r.measureText("Round 3", 33.0f).x;
    EXPECT_FLOAT_EQ(resizedWidth, renderer().measureText("Round 3", 33.0f).x);
}

// A layout measures a label whose size moves by fractions of a pixel each frame: the font is asked once
// per whole pixel size.
TEST_F(SdlRendererTest, MeasuringAtFractionsOfOnePixelSizeAsksTheFontOnce) {
    if (!haveFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    SdlRenderer& r = renderer();
    const float width = r.measureText("You win", 24.0f).x;
    for (const float size : {24.1f, 23.8f, 24.3f, 24.0f}) {
        const Vector2 measured = r.measureText("You win", size);
        EXPECT_FLOAT_EQ(measured.x, width);
        EXPECT_FLOAT_EQ(measured.y, size);
    }
    EXPECT_EQ(r.textCache().measuredLines(), 1);
    r.measureText("You win", 25.0f);
    EXPECT_EQ(r.textCache().measuredLines(), 2);
}

// A layout follows a name zooming in, measuring it at a new size every frame: it gets widths scaled from
// a few step sizes, close to the font's own at each size, and the font's own once the size holds still.
// Two labels showing one text at two sizes are not moving.
TEST_F(SdlRendererTest, ALayoutFollowingATextThroughManySizesAsksTheFontAtFew) {
    if (!haveFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    std::vector<float> own; // the font's width at each size
    SdlRenderer& plain = renderer();
    for (int size = 20; size <= 80; size += 3)
        own.push_back(plain.measureText("Gusty Gus", static_cast<float>(size)).x);
    const float small = plain.measureText("Round 3", 24.0f).x, large = plain.measureText("Round 3", 40.0f).x;

    SdlRendererOptions options;
    options.scaleMovingText = true;
    SdlRenderer& r = renderer(options);
    for (int size = 20, i = 0; size <= 80; size += 3, ++i) {
        SCOPED_TRACE(size);
        const Vector2 measured = r.measureText("Gusty Gus", static_cast<float>(size));
        EXPECT_NEAR(measured.x, own[static_cast<std::size_t>(i)],
                    0.03f * own[static_cast<std::size_t>(i)] + 2.0f);
        EXPECT_FLOAT_EQ(measured.y, static_cast<float>(size));
        r.render(list());
    }
    const long whileMoving = r.textCache().measuredLines();
    EXPECT_LE(whileMoving, 8); // not one of 21 sizes each
    float held = 0.0f;
    for (int i = 0; i < 12; ++i) {
        held = r.measureText("Gusty Gus", 80.0f).x;
        r.render(list());
    }
    EXPECT_FLOAT_EQ(held, own.back());

    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(r.measureText("Round 3", 24.0f).x, small);
        EXPECT_FLOAT_EQ(r.measureText("Round 3", 40.0f).x, large);
        r.render(list());
    }
}

TEST_F(SdlRendererTest, AMissingFontReportsOnceAndSkipsText) {
    SdlRendererOptions options;
    options.fontPath = "/nowhere/NoSuchFont.ttf";
    options.boldFontPath = "/nowhere/NoSuchFont-Bold.ttf";
    SdlRenderer& r = renderer(options);
    DrawList l = list(Color::black());
    l.addText(text("", 0, 0, 320, 40, 16), "Hello");
    l.add(box({100, 100}, {20, 20}, Color::red()));
    r.render(l);
    // A second frame gives a repeated report the chance to show up in the log.
    r.render(l);
    EXPECT_FALSE(r.hasFont());
    EXPECT_GT(r.measureText("Hello", 16).x, 0.0f); // an estimate keeps layouts going
    expectPixel(at(100, 100), 255, 0, 0);          // shapes still draw
    // Both font files are missing, yet one message is expected, naming the regular font. The
    // assertion stops the test before engineLog[0] could be read from an empty log.
    ASSERT_EQ(engineLog.size(), 1u);
    EXPECT_NE(engineLog[0].find("error: SdlRenderer: cannot open the font \"/nowhere/NoSuchFont.ttf\""),
              std::string::npos)
        << engineLog[0];
}

TEST_F(SdlRendererTest, RowsUnderAFullWidthBackdropAreNotClearedFirst) {
    SdlRenderer& r = renderer();
    DrawList l = list(Color::black());
    l.add(box({160, 50}, {400, 100}, Color::green())); // rows 0 to 100, wider than the viewport
    l.add(box({160, 150}, {320, 40}, Color::red()));   // rows 130 to 170
    l.add(box({100, 185}, {50, 10}, Color::blue()));   // not full width: drawn, but the clear still runs
    r.render(l);
    // The rows left to clear are 100 to 130 and 170 to 200, 60 in all; the black pixels checked
    // below at rows 115 and 190 come from these two gaps.
    EXPECT_EQ(r.lastFrameStats().clearedRows, 200 - 100 - 40);
    expectPixel(at(5, 50), 0, 255, 0);
    expectPixel(at(5, 115), 0, 0, 0);
    expectPixel(at(300, 150), 255, 0, 0);
    expectPixel(at(300, 190), 0, 0, 0);
    expectPixel(at(100, 185), 0, 0, 255);
}

TEST(BackdropRows, MergeTheLeadingFullWidthOpaqueBoxesOnly) {
    // Gives an upright box 1000 wide that covers the rows from centreY - height / 2 to centreY +
    // height / 2.
    const auto wide = [](float centreY, float height, Color color = Color::white()) {
        DrawCommand c;
        c.size = {1000, height};
        c.color = color;
        c.transform = {1, 0, 0, -1, 160, centreY};
        return c;
    };
    DrawList l;
    l.add(wide(150, 40));                       // rows 130–170
    l.add(wide(20, 40));                        // rows 0–40
    l.add(wide(45, 30));                        // rows 30–60, overlapping the last
    l.add(wide(100, 20, Color(1, 1, 1, 0.5f))); // translucent: the backdrop ends here
    l.add(wide(190, 20));                       // after it, so not counted
    std::vector<std::pair<int, int>> rows;
    backdropRows(l, 320, 200, rows);
    // The result is sorted from top to bottom whatever the list order, and 0 to 40 joins with 30
    // to 60 because they overlap.
    EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{{0, 60}, {130, 170}}));

    DrawCommand narrow = wide(20, 40);
    // Centred at 160 it covers x 10 to 310, leaving ten columns open on each side.
    narrow.size.x = 300; // does not reach across 320 pixels
    DrawList n;
    n.add(narrow);
    // The vector still holds the ranges of the first call, so this also checks that old results
    // are dropped.
    backdropRows(n, 320, 200, rows);
    EXPECT_TRUE(rows.empty());
}

// Textures are made in the target's byte order; colours must come out right in any order (the fixture's
// surface is ARGB, this one RGBA, the renderer's guess without a window).
TEST_F(SdlRendererTest, ImagesKeepTheirColoursOnATargetOfAnotherByteOrder) {
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(rgba);
    ASSERT_NE(sdl, nullptr);
    {
        // The inner block ends the engine renderer's life before the SDL renderer it uses is
        // destroyed. The options keep their default pixel format; the fixture's renderer() would
        // have filled in that of its ARGB surface.
        SdlRendererOptions options;
        SdlRenderer r(sdl, options);
        DrawList l = list(Color::black());
        DrawCommand b = box({80, 100}, {100, 80}, Color::fromRgba8(220, 30, 10));
        b.kind = ShapeKind::RoundedBox;
        b.cornerRadius = 12;
        l.add(b);
        DrawCommand half = box({230, 100}, {100, 80}, Color::fromRgba8(10, 200, 30, 128));
        half.kind = ShapeKind::RoundedBox;
        half.cornerRadius = 12;
        l.add(half);
        r.render(l);
        r.render(l); // the second frame draws both from images
        EXPECT_EQ(r.lastFrameStats().shapeImages, 2);
        SDL_RenderFlush(sdl);
        const auto pixel = [&](int x, int y) {
            Uint8 cr, cg, cb;
            // Dividing by 4 turns the pitch from bytes into 32-bit pixels.
            SDL_GetRGB(static_cast<const Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x], rgba->format, &cr,
                       &cg, &cb);
            return Pixel{cr, cg, cb};
        };
        expectPixel(pixel(80, 100), 220, 30, 10);
        // An alpha of 128 is about half, so over black (10, 200, 30) comes out as (5, 100, 15).
        expectPixel(pixel(230, 100), 5, 100, 15, 3);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(rgba);
}

} // namespace sdl_render_test
