// The fight camera's framing: heads below the bars, the floor above the buttons, the view in the arena;
// and the camera in the boxing scene, which follows a fight and is home again on the menu.
#include "boxing_scene.h"

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/match/fight_camera.h"

#include <vector>

namespace match_test {
namespace {

using namespace MOKADO;

// The framing is tested first as plain arithmetic: limits, points and an aspect go into
// frameFight, and a shot comes out whose size is half the picture's height. Two helpers turn that
// shot into shares of the picture and into edges in the arena, so the expectations can be written
// as positions on screen. The later tests run the camera component in a whole scene, where it
// needs some frames to reach its view before it is read.
constexpr float Wide = 16.0f / 9.0f;

/// The share of the picture's height from its top at which height `y` shows.
float shareFromTop(const FightShot& shot, float y) {
    // With the centre at 2 and size 4 the picture spans -2 to 6: y = 6 gives 0, y = 2 gives 0.5
    // and y = -2 gives 1. A larger share is therefore lower on the screen.
    return (shot.centre.y + shot.size - y) / (2.0f * shot.size);
}

// Half the width is size times aspect. The small tolerance lets a view that rests exactly on an
// arena edge pass despite float rounding.
void expectInsideArena(const FightFraming& f, const FightShot& shot, float aspect) {
    EXPECT_GE(shot.centre.x - shot.size * aspect, f.arenaMin.x - 1e-4f);
    EXPECT_LE(shot.centre.x + shot.size * aspect, f.arenaMax.x + 1e-4f);
    EXPECT_GE(shot.centre.y - shot.size, f.arenaMin.y - 1e-4f);
    EXPECT_LE(shot.centre.y + shot.size, f.arenaMax.y + 1e-4f);
}

TEST(FightFramingTest, HeadsBelowTheBarsFloorAboveTheButtonsViewInsideTheArena) {
    const FightFraming f;
    const struct {
        const char* name;
        std::vector<engine::Vector2> points; // heads and trunks
        float aspect;
        // False where the fighters are so high that the view has to leave the floor's line to keep
        // them in the picture.
        bool floorOnItsLine;
    } cases[] = {
        {"standing in the middle",
         {{-1.5f, 2.35f}, {-1.5f, 1.65f}, {1.5f, 2.35f}, {1.5f, 1.65f}},
         Wide,
         true},
        {"in the left corner", {{-4.8f, 2.35f}, {-4.8f, 1.65f}, {-3.0f, 2.35f}, {-3.0f, 1.65f}}, Wide, true},
        {"a small hop", {{-1.0f, 2.8f}, {-1.0f, 2.1f}, {1.0f, 2.35f}, {1.0f, 1.65f}}, Wide, true},
        {"apart on a narrow screen",
         {{-4.5f, 2.35f}, {-4.5f, 1.65f}, {4.5f, 2.35f}, {4.5f, 1.65f}},
         1.2f,
         true},
        {"thrown high", {{0.0f, 4.3f}, {0.0f, 3.6f}, {1.0f, 2.35f}, {1.0f, 1.65f}}, Wide, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FightShot shot = frameFight(f, c.points, c.aspect);
        EXPECT_GE(shot.size, f.minSize);
        EXPECT_LE(shot.size, f.maxSize);
        expectInsideArena(f, shot, c.aspect);
        for (const engine::Vector2 p : c.points) {
            // The headroom is added above each point, so there must be space over a head as well
            // as the head itself being in view.
            EXPECT_GE(shareFromTop(shot, p.y + f.headroom), f.topLine - 1e-4f) << "below the bars";
            EXPECT_LE(shareFromTop(shot, p.y), f.floorLine + 1e-4f) << "above the buttons";
            // The share of the picture's width from its left edge: 0 is the left edge and 1 the
            // right, so each point must lie strictly between.
            const float x = (p.x - (shot.centre.x - shot.size * c.aspect)) / (2.0f * shot.size * c.aspect);
            EXPECT_GT(x, 0.0f);
            EXPECT_LT(x, 1.0f);
        }
        if (c.floorOnItsLine) {
            EXPECT_NEAR(shareFromTop(shot, f.floorY), f.floorLine, 1e-4f);
        } else {
            EXPECT_GT(shareFromTop(shot, f.floorY), f.floorLine) << "followed up, the floor below its line";
        }
    }
}

TEST(FightFramingTest, ZoomsOutAsTheyPartOrRiseAndFollowsTheMidpoint) {
    const FightFraming f;
    // Two fighters as head and trunk, the trunk 0.7 below. Only the first one's height varies; the
    // second stands at 2.35, so raising y1 alone tests the rise.
    const auto pair = [](float x1, float x2, float y1) {
        return std::vector<engine::Vector2>{{x1, y1}, {x1, y1 - 0.7f}, {x2, 2.35f}, {x2, 1.65f}};
    };
    // The narrow aspect makes the distance count: at size 4 the picture is 9.6 wide at 1.2 but
    // about 14.2 wide at 16:9, where eight units between fighters take up much less of it.
    const FightShot close = frameFight(f, pair(-0.5f, 0.5f, 2.35f), 1.2f);
    const FightShot apart = frameFight(f, pair(-4.0f, 4.0f, 2.35f), 1.2f);
    const FightShot risen = frameFight(f, pair(-0.5f, 0.5f, 3.2f), Wide);
    EXPECT_GT(apart.size, close.size);
    EXPECT_GT(risen.size, frameFight(f, pair(-0.5f, 0.5f, 2.35f), Wide).size);
    EXPECT_NEAR(frameFight(f, pair(1.0f, 3.0f, 2.35f), Wide).centre.x, 2.0f, 1e-4f);
    EXPECT_NEAR(frameFight(f, {}, Wide).centre.x, 0.0f, 1e-4f) << "no fighters: the arena's middle";
}

TEST(FightCameraTest, FollowsAFightAndGivesTheMenuItsHomeView) {
    BoxingScene s;
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->getComponent<FightCamera>(), nullptr);
    // Read on the menu, before the fight can change the zoom, to compare with after the return.
    const float home = camera->orthographicSize;
    // Both fighters start in the left corner: the camera pans after them.
    s.game->heroPosition = {-2.5f, 0.0f};
    s.game->enemyPosition = {-4.5f, 0.0f};
    // The start positions have to be set before this call, which places the fighters. Their
    // midpoint is then -3.5, well left of the arena's middle.
    s.fight();
    s.frames(90);
    EXPECT_LT(s.cameraPosition().x, -1.0f);
    EXPECT_GE(camera->orthographicSize, 3.5f);

    s.press("PauseButton");
    s.press("HomeButton");
    s.frames(2);
    EXPECT_EQ(s.screen(), "MainMenuPanel");
    EXPECT_EQ(s.cameraPosition(), s.game->cameraHome);
    EXPECT_FLOAT_EQ(camera->orthographicSize, home);
}

TEST(FightCameraTest, WithThePadsBesideThePictureTheFloorSitsLower) {
    BoxingScene s;
    const FightCamera* camera = engine::Camera::main()->getComponent<FightCamera>();
    s.fight();
    s.frames(60);
    // A phone's window has room for the pads in the bars; a 16:9 one has none.
    for (const bool room : {true, false, true}) {
        s.rt.system<engine::RenderSystem>().setRoomBeside(room ? engine::ViewportRoom{139, 139, 0, 0}
                                                               : engine::ViewportRoom{});
        // The new room reaches the camera's target through its frames, so some must pass before
        // the target is read.
        s.frames(2);
        const float line = room ? camera->dockedFloorLine : camera->floorLine;
        EXPECT_NEAR(shareFromTop(camera->target(), camera->floorY), line, 1e-3f) << "room beside: " << room;
    }
}

} // namespace
} // namespace match_test
