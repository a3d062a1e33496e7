#include "engine/platform/sdl_render_bake_plan.h"
#include "engine/platform/sdl_render_region.h"

#include <gtest/gtest.h>

#include <vector>

namespace sdl_render_test {

using namespace engine;
using Action = SdlBakePlanner::Action;

namespace {

/// A command known by its hash, in a 20×20 cell of a grid so that commands overlap only when asked to.
SdlBakePlanner::Command at(std::uint64_t hash, int cell) {
    return {hash, PixelRect{cell * 30, 0, cell * 30 + 20, 20}};
}

const SdlBakePlanner::Backdrop screen{0x203050FFu, 320, 200, 320, 200};

std::vector<int> flags(const SdlBakePlanner& planner) {
    return {planner.baked().begin(), planner.baked().end()};
}

} // namespace

TEST(SdlBakePlanner, BakesWhatHeldStillOnceItHeldForTwoFrames) {
    SdlBakePlanner planner;
    const std::vector<SdlBakePlanner::Command> frame{at(1, 0), at(2, 1), at(3, 2), at(4, 3), at(5, 4)};
    EXPECT_EQ(planner.plan(frame, screen), Action::DrawLive); // nothing seen before
    EXPECT_EQ(planner.plan(frame, screen), Action::DrawLive); // static now, but not yet seen bakeable twice
    EXPECT_EQ(planner.plan(frame, screen), Action::RebuildLayer);
    EXPECT_EQ(flags(planner), (std::vector<int>{1, 1, 1, 1, 1}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(planner.plan(frame, screen), Action::UseLayer);
    EXPECT_EQ(planner.layer(), (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
}

// What is drawn live before a static command keeps it live where they overlap, so the layer never ends
// up under something it should cover.
TEST(SdlBakePlanner, AStaticCommandOverAMovingOneStaysLive) {
    SdlBakePlanner planner;
    std::vector<int> baked;
    for (std::uint64_t frame = 0; frame < 4; ++frame) {
        planner.plan({at(1, 0), at(100 + frame, 1), at(2, 1), at(3, 2), at(4, 3), at(5, 4)}, screen);
        baked = flags(planner);
    }
    // Before the mover: baked. Over it: live. Beside it, though after it: baked.
    EXPECT_EQ(baked, (std::vector<int>{1, 0, 0, 1, 1, 1}));

    // The mover comes over what the layer holds: the layer will not do this frame.
    EXPECT_EQ(planner.plan({at(1, 0), at(200, 3), at(2, 1), at(3, 2), at(4, 3), at(5, 4)}, screen),
              Action::DrawLive);
}

TEST(SdlBakePlanner, EachOfLastFramesCommandsMakesOneRepeatStatic) {
    SdlBakePlanner planner;
    // A second copy of command 1 appears over the first: the first is still the one seen before.
    planner.plan({at(1, 0), at(2, 1), at(3, 2), at(4, 3)}, screen);
    planner.plan({at(1, 0), at(1, 0), at(2, 1), at(3, 2), at(4, 3)}, screen);
    EXPECT_EQ(planner.plan({at(1, 0), at(1, 0), at(2, 1), at(3, 2), at(4, 3)}, screen), Action::RebuildLayer);
    EXPECT_EQ(flags(planner), (std::vector<int>{1, 0, 1, 1, 1}));
}

TEST(SdlBakePlanner, ALayerIsForItsBackdropAndNotWorthFewCommands) {
    SdlBakePlanner planner;
    const std::vector<SdlBakePlanner::Command> frame{at(1, 0), at(2, 1), at(3, 2), at(4, 3)};
    for (int i = 0; i < 4; ++i)
        planner.plan(frame, screen);
    ASSERT_EQ(planner.plan(frame, screen), Action::UseLayer);
    SdlBakePlanner::Backdrop darker = screen;
    darker.clearColour = 0x101010FFu;
    EXPECT_EQ(planner.plan(frame, darker), Action::DrawLive);
    EXPECT_EQ(planner.plan(frame, darker), Action::RebuildLayer);
    SdlBakePlanner::Backdrop wider = darker;
    wider.width = wider.listWidth = 400;
    EXPECT_EQ(planner.plan(frame, wider), Action::DrawLive);

    SdlBakePlanner few;
    const std::vector<SdlBakePlanner::Command> three{at(1, 0), at(2, 1), at(3, 2)};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(few.plan(three, screen), Action::DrawLive);
}

// A backdrop that changes every third frame would have the layer redrawn for two frames of use each
// time; the rebuild budget keeps that to one in RebuildFrames.
TEST(SdlBakePlanner, RebuildsStayWithinTheirBudgetWhenTheStillPartKeepsChanging) {
    SdlBakePlanner planner;
    int rebuilds = 0;
    constexpr int Frames = 240;
    for (int frame = 0; frame < Frames; ++frame) {
        const SdlBakePlanner::Command backdrop{1000 + static_cast<std::uint64_t>(frame / 3),
                                               {0, 0, 320, 200}};
        if (planner.plan({backdrop, at(1, 0), at(2, 1), at(3, 2), at(4, 3)}, screen) == Action::RebuildLayer)
            ++rebuilds;
    }
    EXPECT_GT(rebuilds, 0);
    EXPECT_LE(rebuilds, Frames / SdlBakePlanner::RebuildFrames + 2);
}

// A part that rests for a moment (a foot on the floor) must not churn a layer that still fits.
TEST(SdlBakePlanner, ALargerSetReplacesAFittingLayerOnlyOnceItHasSettled) {
    SdlBakePlanner planner;
    std::vector<SdlBakePlanner::Command> frame{at(1, 0), at(2, 1), at(3, 2), at(4, 3), at(99, 4)};
    for (int i = 0; i < 3; ++i) {
        frame[4].hash = 100 + static_cast<std::uint64_t>(i); // moving
        planner.plan(frame, screen);
    }
    ASSERT_EQ(planner.layer().size(), 4u);
    frame[4].hash = 7; // comes to rest
    int frames = 0;
    while (planner.plan(frame, screen) != Action::RebuildLayer && frames < 100)
        ++frames;
    EXPECT_GE(frames, SdlBakePlanner::SettleFrames);
    EXPECT_LE(frames, SdlBakePlanner::SettleFrames + 2);
    EXPECT_EQ(planner.layer().size(), 5u);
}

TEST(PixelRegion, StaysACoverOfAllItWasGivenWhileMerging) {
    PixelRegion region;
    std::vector<PixelRect> added;
    // Two clusters of small rectangles, more than the region keeps apart.
    for (int i = 0; i < 12; ++i) {
        added.push_back({10 + 3 * i, 10 + 2 * i, 20 + 3 * i, 20 + 2 * i});
        added.push_back({250 + 2 * i, 150 - 3 * i, 258 + 2 * i, 160 - 3 * i});
        region.add(added[added.size() - 2]);
        region.add(added.back());
    }
    EXPECT_LE(region.rects().size(), PixelRegion::MaxRects);
    for (const PixelRect& r : added)
        EXPECT_TRUE(region.intersects(r));
    // Between the clusters stays free: they were not merged into one box.
    EXPECT_FALSE(region.intersects({150, 60, 170, 80}));
    EXPECT_FALSE(region.intersects({}));
    region.clear();
    EXPECT_FALSE(region.intersects(added.front()));
}

} // namespace sdl_render_test
