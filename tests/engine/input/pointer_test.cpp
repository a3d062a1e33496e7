/*
 * Checks what raw pointer, key, wheel and pad reports turn into once a frame has run. The tests
 * report to the input system, run a frame and then read the outcome, from the system itself or
 * through the static Input calls, which show the same state. Reports made between two frames
 * belong to the later one. Events, wheel movement and the began or ended state of a touch or
 * button last for one frame, so they have to be read before the next one runs, while whatever is
 * held down carries over.
 */
#include "input_fixture.h"

#include <vector>

namespace input_test {

namespace {

using Type = PointerEvent::Type;

// Lists the phases in touch index order, which need not match the finger ids. The mouse is not
// among them, as it is no touch.
std::vector<PointerPhase> phases(const InputSystem& in) {
    std::vector<PointerPhase> out;
    for (int i = 0; i < in.touchCount(); ++i)
        out.push_back(in.getTouch(i).phase);
    return out;
}

} // namespace

// The steps share one input system and build on each other: finger 0 and key Z stay down from one
// row to a later one, so the order of the rows matters.
TEST_F(InputTest, TheLastKindOfInputIsAFingerOrTheKeysAndThePadNeverTheMouse) {
    EXPECT_EQ(input.lastInputKind(), InputKind::Keyboard);
    const struct {
        const char* what;
        void (*report)(InputSystem&);
        InputKind after;
    } steps[] = {
        {"finger",
         [](InputSystem& in) {
             in.pointerDown(0, {10, 10});
         },
         InputKind::Touch},
        {"finger held and moved",
         [](InputSystem& in) {
             in.pointerMove(0, {20, 10});
         },
         InputKind::Touch},
        {"key", [](InputSystem& in) { in.keyDown(KeyCode::Z); }, InputKind::Keyboard},
        {"finger lifted",
         [](InputSystem& in) {
             // Letting go is not a fresh use of the finger: the key came last, so it stays
             // Keyboard.
             in.pointerUp(0, {20, 10});
         },
         InputKind::Keyboard},
        {"second finger",
         [](InputSystem& in) {
             in.pointerDown(1, {10, 10});
         },
         InputKind::Touch},
        {"mouse",
         [](InputSystem& in) {
             // The kind stays what the second finger made it, as a mouse press leaves it alone.
             in.pointerDown(InputSystem::MousePointerId, {5, 5});
         },
         InputKind::Touch},
        {"key released", [](InputSystem& in) { in.keyUp(KeyCode::Z); }, InputKind::Touch},
        {"pad button", [](InputSystem& in) { in.gamepadButton(0, GamepadButton::South, true); },
         InputKind::Keyboard},
        {"third finger",
         [](InputSystem& in) {
             // Back to Touch, so that the stick rows can show a change. 0.3 off centre is too
             // little and -0.8 is enough, so it is the size of the push that counts, not its sign.
             in.pointerDown(2, {10, 10});
         },
         InputKind::Touch},
        {"stick barely off centre", [](InputSystem& in) { in.gamepadAxis(0, 0, 0.3f); }, InputKind::Touch},
        {"stick pushed", [](InputSystem& in) { in.gamepadAxis(0, 0, -0.8f); }, InputKind::Keyboard},
    };
    for (const auto& step : steps) {
        input.newFrame();
        step.report(input);
        frame();
        EXPECT_EQ(input.lastInputKind(), step.after) << step.what;
    }
}

TEST_F(InputTest, PointerEventsOfAFrameKeepTheirOrder) {
    input.pointerDown(0, {10, 20});
    input.pointerMove(0, {15, 20});
    input.pointerDown(1, {300, 40});
    // Finger 0 lifts after finger 1 lands, so the events keep one sequence across fingers and are
    // not grouped by finger.
    input.pointerUp(0, {18, 22});
    input.pointerMove(7, {1, 1}); // a finger that is not down moves nothing
    input.pointerUp(7, {1, 1});
    frame();
    const std::vector<PointerEvent> expected{{Type::Down, 0, {10, 20}},
                                             {Type::Move, 0, {15, 20}},
                                             {Type::Down, 1, {300, 40}},
                                             {Type::Up, 0, {18, 22}}};
    EXPECT_EQ(input.pointerEvents(), expected);

    frame();
    EXPECT_TRUE(input.pointerEvents().empty());
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    input.pointerDown(0, {100, 100});
    frame();
    EXPECT_EQ(phases(input), std::vector<PointerPhase>{PointerPhase::Began});
    // A new touch has no earlier position to differ from, so its delta is zero.
    EXPECT_EQ(Input::getTouch(0).deltaPosition, Vector2{});

    frame();
    EXPECT_EQ(phases(input), std::vector<PointerPhase>{PointerPhase::Stationary});

    // Two moves in one frame become one change, measured from the last frame: (100, 100) to (110,
    // 90) is (10, -10), not the last leg's (6, -7).
    input.pointerMove(0, {104, 97});
    input.pointerMove(0, {110, 90});
    frame();
    EXPECT_EQ(phases(input), std::vector<PointerPhase>{PointerPhase::Moved});
    EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vector2{10, -10}));
    EXPECT_EQ(Input::getTouch(0).position, (Vector2{110, 90}));

    // The lifted finger is still listed for one frame, as Ended, and is gone in the frame after.
    input.pointerUp(0, {110, 90});
    frame();
    EXPECT_EQ(phases(input), std::vector<PointerPhase>{PointerPhase::Ended});

    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::getTouch(0).fingerId, -1); // out of range: an empty touch
}

// A touch has one phase per frame, so a tap that starts and ends between two frames is spread over
// two, or its beginning would never be seen.
TEST_F(InputTest, TapWithinOneFrameShowsBeganThenEnded) {
    input.pointerDown(2, {5, 5});
    input.pointerUp(2, {5, 5});
    frame();
    EXPECT_EQ(phases(input), std::vector<PointerPhase>{PointerPhase::Began});
    frame();
    EXPECT_EQ(phases(input), std::vector<PointerPhase>{PointerPhase::Ended});
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ADiscardedFrameLeavesNoTraceButWhatIsHeld) {
    input.pointerDown(0, {10, 10}); // held on
    input.pointerDown(2, {5, 5});   // a tap within the frame
    input.pointerUp(2, {5, 5});
    input.keyDown(KeyCode::A);
    input.mouseScroll({0, 1});
    frame();
    // Called after the frame, it drops what that frame showed: events, key edges, the wheel and
    // the finished tap. The key and finger still held down stay.
    input.discardFrame();
    EXPECT_TRUE(input.pointerEvents().empty());
    EXPECT_FALSE(input.getKeyDown(KeyCode::A));
    EXPECT_TRUE(input.getKey(KeyCode::A));
    EXPECT_EQ(input.mouseScrollDelta(), Vector2{});
    // Stops here if there is no touch, as the next line reads the first one.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).fingerId, 0);

    frame(); // the tap shows no end later either; the held finger goes on
    EXPECT_EQ(phases(input), std::vector<PointerPhase>{PointerPhase::Stationary});
}

TEST_F(InputTest, MouseIsNoTouchAndFingersSimulateTheMouseUnlessTurnedOff) {
    input.pointerDown(InputSystem::MousePointerId, {40, 50});
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::getMouseButton(1)); // no other button is reported
    EXPECT_EQ(Input::mousePosition(), (Vector2{40, 50}));

    input.pointerDown(0, {1, 2});
    input.pointerDown(1, {3, 4});
    input.pointerMove(InputSystem::MousePointerId, {60, 70});
    input.pointerUp(InputSystem::MousePointerId, {60, 70});
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);
    // The real mouse was down when the fingers landed, so neither drives it.
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    // Two fingers are still down, but they do not take over the button when the real mouse lets go
    // of it.
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{60, 70}));

    input.pointerUp(0, {1, 2});
    input.pointerUp(1, {3, 4});
    // The first frame shows both fingers as Ended and the second clears them, so the next finger
    // counts as the first one down.
    frames(2);
    input.pointerDown(3, {9, 8}); // the first finger down drives the mouse
    frame();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{9, 8}));
    // Lifted away from where it landed, so the mouse position must follow the release as well.
    input.pointerUp(3, {11, 8});
    frame();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{11, 8}));

    // With the simulation off the finger leaves the mouse button alone but is still a touch.
    input.setSimulateMouseWithTouches(false);
    input.pointerDown(0, {1, 1});
    frame();
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, CancelEndsEveryHeldPointerAsCanceled) {
    input.pointerDown(InputSystem::MousePointerId, {1, 1});
    input.pointerDown(0, {10, 10});
    input.pointerDown(1, {20, 20});
    input.pointerUp(1, {20, 20});
    frame();
    // Cancels what is held at this moment, each at its last position and in the order it was put
    // down. Finger 1 is up already and gets no event.
    input.cancelPointers();
    frame();
    const std::vector<PointerEvent> expected{{Type::Cancel, InputSystem::MousePointerId, {1, 1}},
                                             {Type::Cancel, 0, {10, 10}}};
    EXPECT_EQ(input.pointerEvents(), expected);
    // Finger 1 was lifted already: its tap shows as Ended, not Canceled.
    EXPECT_EQ(phases(input), (std::vector<PointerPhase>{PointerPhase::Canceled, PointerPhase::Ended}));
    // For the mouse a cancel reads as a release, so code that waits for the button to come up is
    // not left hanging.
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(0));
}

TEST_F(InputTest, ASecondDownOfAHeldPointerIsAMove) {
    input.pointerDown(0, {0, 0});
    // No release came in between, so this adds a move to the same touch and not a second touch
    // with the same id.
    input.pointerDown(0, {5, 0});
    frame();
    const std::vector<PointerEvent> expected{{Type::Down, 0, {0, 0}}, {Type::Move, 0, {5, 0}}};
    EXPECT_EQ(input.pointerEvents(), expected);
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, MouseWheelAddsUpWithinAFrame) {
    // Each report is added to the frame's total, 1 + 2 = 3, and a frame without reports starts
    // again from zero.
    input.mouseScroll({0, 1});
    input.mouseScroll({0, 2});
    frame();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 3}));
    frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2{});
}

} // namespace input_test
