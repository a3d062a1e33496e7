#include "sdl_canvas.h"

#include "engine/platform/sdl_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sdl_render_test {

using namespace engine;

namespace {

constexpr int Width = 320;
constexpr int Height = 200;

/// When each part of the scripted scene changes, by frame. All along a limb turns, a ball rolls (under
/// a marker from frame 7), a trail flickers and the score ticks every ten frames.
struct Script {
    int frames = 66;
    int scrollFrom = 12, scrollTo = 18; // the scroll view's content moves
    int popupFrom = 20, popupTo = 30;   // a popup over everything appears, then goes
    int clipFrom = 25, clipTo = 27;     // the scroll view's clip narrows, its content holds still
    int decorationGoneFrom = 35;        // a piece of the backdrop disappears for good
    int letterboxTo = 46;               // the viewport, letterboxed so far, grows to the whole window
    int clearChangeFrom = 48;           // the camera's background colour changes
    int cameraFrom = 52, cameraTo = 58; // the camera pans: every world shape moves
};

/// A small game frame: a backdrop that leaves the clear colour showing at the bottom, static and moving
/// world shapes, a translucent panel over the movers, UI (a button, a title, the score), a clipped scroll
/// strip of cards with labels, a popup.
DrawList arena(int frame, const Script& s) {
    DrawList l;
    const bool letterboxed = frame < s.letterboxTo;
    l.width = letterboxed ? 300 : Width;
    l.height = letterboxed ? 190 : Height;
    l.clearColor = frame >= s.clearChangeFrom ? Color::fromRgba8(20, 60, 30) : Color::fromRgba8(30, 40, 80);
    const float pan =
        frame >= s.cameraFrom && frame < s.cameraTo ? 3.0f * static_cast<float>(frame - s.cameraFrom + 1) : 0;
    const auto world = [&](DrawCommand c) {
        c.transform.tx += pan;
        c.transform.ty += pan * 0.5f;
        return c;
    };
    // Backdrop: full-width bands (rectangle fills), a decoration, a rope (triangles), posts.
    l.add(world(shape(ShapeKind::Box, {160, 30}, {400, 60}, Color::fromRgba8(50, 70, 110))));
    l.add(world(shape(ShapeKind::Box, {160, 95}, {400, 70}, Color::fromRgba8(60, 80, 120))));
    l.add(world(shape(ShapeKind::Box, {160, 160}, {400, 60}, Color::fromRgba8(70, 55, 45))));
    if (frame < s.decorationGoneFrom)
        l.add(world(shape(ShapeKind::RoundedBox, {60, 95}, {50, 30}, Color::fromRgba8(90, 90, 140))));
    const Vector2 rope[] = {{10, 128}, {160, 134}, {310, 128}};
    DrawCommand line = world(shape(ShapeKind::Polyline, {0, 0}, {1, 1}, Color::fromRgba8(200, 40, 40)));
    line.transform.d = 1; // points in screen pixels
    line.lineWidth = 3;
    l.addPoints(line, rope, 3);
    l.add(world(shape(ShapeKind::Capsule, {250, 110}, {12, 60}, Color::fromRgba8(180, 180, 190), 25)));
    const Vector2 hexagon[] = {{0, -12}, {11, -6}, {11, 6}, {0, 12}, {-11, 6}, {-11, -6}};
    DrawCommand hex = world(shape(ShapeKind::Polygon, {290, 60}, {1, 1}, Color::fromRgba8(120, 200, 90)));
    l.addPoints(hex, hexagon, 6);

    // Movers: a turning limb, a rolling ball, a trail whose points change.
    l.add(world(shape(ShapeKind::Capsule, {150, 100}, {14, 56}, Color::fromRgba8(30, 30, 36),
                      7.0f * static_cast<float>(frame))));
    l.add(world(shape(ShapeKind::Circle, {40.0f + static_cast<float>((frame * 4) % 240), 120}, {22, 22},
                      Color::fromRgba8(220, 40, 40), 0, Material::Glossy)));
    const Vector2 trail[] = {{100, 70}, {120, 60.0f + static_cast<float>(frame % 7)}, {140, 72}};
    DrawCommand streak = world(shape(ShapeKind::Polyline, {0, 0}, {1, 1}, Color::fromRgba8(250, 220, 90)));
    streak.transform.d = 1;
    streak.lineWidth = 2;
    l.addPoints(streak, trail, 3);

    // Overlays: a translucent panel the limb passes under, a marker the ball rolls under from frame 7,
    // a glossy button and a title away from both.
    l.add(shape(ShapeKind::RoundedBox, {150, 100}, {90, 40}, Color(0.1f, 0.1f, 0.1f, 0.55f)));
    l.add(shape(ShapeKind::RoundedBox, {90, 128}, {16, 16}, Color::fromRgba8(250, 250, 120)));
    l.add(shape(ShapeKind::RoundedBox, {50, 22}, {80, 30}, Color::fromRgba8(240, 140, 30), 0,
                Material::Glossy));
    l.addText(label(10, 7, 80, 30, 14), "Play");
    l.addText(label(100, 4, 120, 30, 20), "Round 1");
    l.addText(label(230, 4, 80, 30, 14), "Score " + std::to_string(frame / 10));
    l.add(shape(ShapeKind::Circle, {300, 180}, {24, 24}, Color::white(), 0, Material::Outlined));

    // A scroll strip: a translucent tray, cards and labels cut by its clip.
    const float scroll =
        frame < s.scrollFrom ? 0.0f : 5.0f * static_cast<float>(std::min(frame, s.scrollTo) - s.scrollFrom);
    const float clipW = frame >= s.clipFrom && frame < s.clipTo ? 200.0f : 240.0f;
    l.add(shape(ShapeKind::RoundedBox, {140, 172}, {250, 40}, Color(0, 0, 0, 0.6f)));
    for (int i = 0; i < 6; ++i) {
        const float x = 40.0f + 48.0f * static_cast<float>(i) - scroll;
        DrawCommand card =
            shape(ShapeKind::RoundedBox, {x, 172}, {40, 32},
                  Color::fromRgba8(static_cast<std::uint8_t>(60 + 30 * i), 120, 200), 0, Material::Glossy);
        clipTo(card, 20, 154, clipW, 36);
        l.add(card);
        DrawCommand name = label(x - 20, 164, 40, 16, 11);
        clipTo(name, 20, 154, clipW, 36);
        l.addText(name, "No." + std::to_string(i + 1));
    }

    if (frame >= s.popupFrom && frame < s.popupTo) {
        l.add(shape(ShapeKind::RoundedBox, {160, 100}, {160, 90}, Color::fromRgba8(250, 250, 250)));
        l.addText(label(80, 80, 160, 40, 18, Color::black()), "Knockout!");
    }
    return l;
}

void setViewport(SdlCanvas& canvas, bool letterboxed) {
    const SDL_Rect box{10, 5, 300, 190};
    SDL_RenderSetViewport(canvas.sdl, letterboxed ? &box : nullptr);
}

} // namespace

struct CacheKeep {
    const char* name;
    int frames; // SdlRendererOptions::textKeepFrames
};

class SdlRendererBakingMatch : public ::testing::TestWithParam<CacheKeep> {};

// Short-lived caches drop the textures of baked texts and shapes while the layer holds them, so a
// rebuild draws them anew.
INSTANTIATE_TEST_SUITE_P(Caches, SdlRendererBakingMatch,
                         ::testing::Values(CacheKeep{"Lasting", 120}, CacheKeep{"Evicting", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole point of the layer: every frame, whatever changed, is the picture drawing it all would give.
TEST_P(SdlRendererBakingMatch, EveryFrameMatchesDrawingEverythingPixelForPixel) {
    SdlRendererOptions on, off;
    on.textKeepFrames = off.textKeepFrames = GetParam().frames;
    off.baking = false;
    SdlCanvas baked(Width, Height, on), live(Width, Height, off);
    if (!baked.ok() || !live.ok()) GTEST_SKIP() << "no SDL software renderer: " << SDL_GetError();
    ASSERT_TRUE(baked.renderer->baking());
    ASSERT_FALSE(live.renderer->baking());
    const Script script;
    int framesFromLayer = 0;
    bool rebuiltLast = false;
    for (int frame = 0; frame < script.frames; ++frame) {
        const bool letterboxed = frame < script.letterboxTo;
        setViewport(baked, letterboxed);
        setViewport(live, letterboxed);
        const DrawList list = arena(frame, script);
        baked.renderer->render(list);
        live.renderer->render(list);
        ASSERT_EQ(baked.differences(live), "") << "frame " << frame;

        const auto& stats = baked.renderer->lastFrameStats();
        EXPECT_EQ(stats.baked + stats.live, static_cast<int>(list.commands.size())) << "frame " << frame;
        EXPECT_EQ(live.renderer->lastFrameStats().baked, 0);
        if (stats.baked > 0) ++framesFromLayer;
        // A layer is made for a set that held for two frames, and holds at least the frame after.
        EXPECT_FALSE(stats.layerRebuilt && rebuiltLast) << "frame " << frame;
        rebuiltLast = stats.layerRebuilt;
        // Nothing repeats yet on the first two frames; the layer waits for a set seen twice.
        if (frame < 2) {
            EXPECT_EQ(stats.baked, 0) << "frame " << frame;
        }
        // The camera pans: the world moves, all drawn over it goes live with it, no layer is made.
        if (frame >= script.cameraFrom && frame < script.cameraTo) {
            EXPECT_EQ(stats.baked, 0) << "frame " << frame;
            EXPECT_FALSE(stats.layerRebuilt) << "frame " << frame;
        }
    }
    EXPECT_GE(framesFromLayer, script.frames * 2 / 3);
}

TEST(SdlRendererBaking, TheLayerIsDrawnOnceAndReusedUnderWhatMoves) {
    SdlCanvas canvas(Width, Height);
    if (!canvas.ok()) GTEST_SKIP() << "no SDL software renderer: " << SDL_GetError();
    const Script script;
    std::vector<SdlRenderer::FrameStats> stats;
    for (int frame = 0; frame < 10; ++frame) {
        canvas.renderer->render(arena(frame, script));
        stats.push_back(canvas.renderer->lastFrameStats());
    }
    // Live: the limb, the ball and the trail, and the panel drawn over the limb. The rest is baked, up
    // to frame 7, when the ball comes under the marker.
    const int commands = stats.back().baked + stats.back().live;
    EXPECT_EQ(stats[1].baked, 0);
    EXPECT_TRUE(stats[2].layerRebuilt);
    EXPECT_EQ(stats[2].live, 4);
    for (int frame = 3; frame < 7; ++frame) {
        const SdlRenderer::FrameStats& f = stats[static_cast<std::size_t>(frame)];
        EXPECT_FALSE(f.layerRebuilt) << "frame " << frame;
        EXPECT_EQ(f.baked, commands - 4) << "frame " << frame;
        // The baked texts cost nothing more.
        EXPECT_EQ(f.texts, 0) << "frame " << frame;
    }
    // The marker has to go over the ball now: that layer will not do, and one without it is made.
    EXPECT_EQ(stats[7].baked, 0);
    EXPECT_TRUE(stats[8].layerRebuilt);
    EXPECT_EQ(stats[8].live, 5);
    EXPECT_FALSE(stats[9].layerRebuilt);
    EXPECT_EQ(stats[9].live, 5);
}

TEST(SdlRendererBaking, SwitchedOffItDrawsEverythingEveryFrame) {
    SdlRendererOptions off;
    off.baking = false;
    SdlCanvas canvas(Width, Height, off);
    if (!canvas.ok()) GTEST_SKIP() << "no SDL software renderer: " << SDL_GetError();
    const Script script;
    for (int frame = 0; frame < 6; ++frame) {
        const DrawList list = arena(frame, script);
        canvas.renderer->render(list);
        EXPECT_EQ(canvas.renderer->lastFrameStats().live, static_cast<int>(list.commands.size()));
        EXPECT_EQ(canvas.renderer->lastFrameStats().baked, 0);
        EXPECT_FALSE(canvas.renderer->lastFrameStats().layerRebuilt);
    }
}

TEST(SdlRendererBaking, ADiscardedLayerIsRebuiltAndStillRight) {
    SdlRendererOptions off;
    off.baking = false;
    SdlCanvas baked(Width, Height), live(Width, Height, off);
    if (!baked.ok() || !live.ok()) GTEST_SKIP() << "no SDL software renderer: " << SDL_GetError();
    const Script script;
    for (int frame = 0; frame < 8; ++frame) {
        if (frame == 5) baked.renderer->discardLayer();
        const DrawList list = arena(frame, script);
        baked.renderer->render(list);
        live.renderer->render(list);
        ASSERT_EQ(baked.differences(live), "") << "frame " << frame;
        if (frame == 5) {
            EXPECT_TRUE(baked.renderer->lastFrameStats().layerRebuilt);
        }
    }
}

} // namespace sdl_render_test
