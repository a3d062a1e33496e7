/*
 * Checks how ZYNTouch follows the first pointer in world space, with touch_0 for where it began
 * and touch_1 for where it is now. The fixture opens the scene-loaded gate and creates the main
 * camera before the tracker. Tests report pointer events in pixels to the InputSystem and then run
 * a frame, with newFrame called first to separate one batch of events from the next. Further tests
 * close the gate or remove the camera.
 */
#include "framework/behaviours/zyn_touch.h"

#include "behaviour_fixture.h"

#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "framework/core/zyn_game.h"

#include <functional>
#include <vector>

namespace behaviours_test {
namespace {

using engine::InputSystem;
using engine::Vector2;
using engine::Vector3;

// The default 1280 x 720 viewport through a camera of half height 5 at (0, 0, -10): 72 pixels a unit.
Vector2 screenAt(float x, float y) {
    // Pixel y grows downward, hence the minus: world (1, 2) becomes pixel (712, 216). The scale is
    // 720 / (2 * 5) = 72.
    return {640.0f + 72.0f * x, 360.0f - 72.0f * y};
}

class ZYNTouchTest : public BehaviourTest {
protected:
    ZYNTouchTest() {
        ZYNGame::isSceenLoaded = true;
        runtime.createGameObject("Main Camera")
            ->addComponent<engine::Camera>()
            ->transform()
            ->setPosition({0, 0, -10});
        tracker = make<ZYNTouch>("Tracker");
    }
    // The flag is static and outlives the fixture, so it is put back for tests that run later in
    // the same process.
    ~ZYNTouchTest() override { ZYNGame::isSceenLoaded = false; }

    InputSystem& input = runtime.system<InputSystem>();
    ZYNTouch* tracker = nullptr;
};

struct TouchStep {
    const char* what;
    std::function<void(InputSystem&)> report;
    bool isTouched;
    Vector3 touch0, touch1;
};

TEST_F(ZYNTouchTest, FollowsTheFirstTouchThroughItsPhases) {
    // The steps run on one tracker, so each expected pair builds on the rows before it and the
    // order matters. The z of -10 equals the camera's own.
    const std::vector<TouchStep> script{
        {"began", [](InputSystem& in) { in.pointerDown(0, screenAt(1, 2)); }, true, {1, 2, -10}, {1, 2, -10}},
        {"moved", [](InputSystem& in) { in.pointerMove(0, screenAt(3, 1)); }, true, {1, 2, -10}, {3, 1, -10}},
        {"second finger: the first is stationary",
         [](InputSystem& in) { in.pointerDown(1, screenAt(5, 5)); },
         true,
         {1, 2, -10},
         {3, 1, -10}},
        {"ended keeps the positions",
         [](InputSystem& in) {
             // The first finger lifts at (4, 0), but touch_1 stays at (3, 1): an ended touch only
             // clears isTouched.
             in.pointerUp(1, screenAt(5, 5));
             in.pointerUp(0, screenAt(4, 0));
         },
         false,
         {1, 2, -10},
         {3, 1, -10}},
        {"no touch", [](InputSystem&) {}, false, {1, 2, -10}, {3, 1, -10}},
        {"began again",
         [](InputSystem& in) { in.pointerDown(0, screenAt(-1, -1)); },
         true,
         {-1, -1, -10},
         {-1, -1, -10}},
        {"cancelled still tracks",
         [](InputSystem& in) {
             // The last move still reaches touch_1, and isTouched stays true because cancelling
             // does not count as lifting. The next touch therefore begins while one is still
             // tracked and changes touch_1 only, leaving the start at (-1, -1).
             in.pointerMove(0, screenAt(-2, -2));
             in.cancelPointers();
         },
         true,
         {-1, -1, -10},
         {-2, -2, -10}},
        {"a new touch keeps the old start",
         [](InputSystem& in) { in.pointerDown(0, screenAt(2, 2)); },
         true,
         {-1, -1, -10},
         {2, 2, -10}},
        {"only an ended touch stops it",
         [](InputSystem& in) { in.pointerUp(0, screenAt(2, 2)); },
         false,
         {-1, -1, -10},
         {2, 2, -10}},
    };
    for (const TouchStep& step : script) {
        SCOPED_TRACE(step.what);
        input.newFrame();
        step.report(input);
        runtime.frame(Frame60);
        EXPECT_EQ(tracker->isTouched, step.isTouched);
        EXPECT_EQ(tracker->touch_0, step.touch0);
        EXPECT_EQ(tracker->touch_1, step.touch1);
    }
}

TEST_F(ZYNTouchTest, WaitsForTheSceneToLoad) {
    ZYNGame::isSceenLoaded = false;
    input.pointerDown(0, screenAt(1, 1));
    runtime.frame(Frame60);
    EXPECT_FALSE(tracker->isTouched);

    ZYNGame::isSceenLoaded = true;
    // Begins a new input frame, so the pointer now reports a move and its beginning is past.
    input.newFrame();
    input.pointerMove(0, screenAt(2, 2));
    runtime.frame(Frame60);
    EXPECT_FALSE(tracker->isTouched) << "a touch that began behind the gate is not picked up by its moves";
    // Still the zero vector: the move to (2, 2) was not recorded either.
    EXPECT_EQ(tracker->touch_1, Vector3{});
}

TEST_F(ZYNTouchTest, WithoutAMainCameraSaysSoOnceAndTracksNothing) {
    // The camera has to be gone before the first frame, or the tracker could still use it.
    runtime.destroyImmediate(engine::Camera::main()->gameObject());
    // A pointer goes down in each of the three frames, yet the warning may appear only once.
    for (int i = 0; i < 3; ++i) {
        input.newFrame();
        input.pointerDown(0, screenAt(1, 1));
        runtime.frame(Frame60);
    }
    EXPECT_FALSE(tracker->isTouched);
    EXPECT_EQ(logged("warning: ZYNTouch on \"Tracker\": no main camera"), 1);
}

} // namespace
} // namespace behaviours_test
