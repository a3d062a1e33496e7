#include "ui_fixture.h"

#include "engine/ui/scroll_rect.h"

#include <cmath>

namespace ui_test {

namespace {

/// A carousel like the opponent picker: overrides the drag handlers and keeps the base behaviour.
class Carousel : public ScrollRect {
public:
    std::vector<std::string> calls;
    float dragged = 0.0f; // pixels, summed from each drag's delta

    void onBeginDrag(PointerEventData& e) override {
        calls.push_back("begin@" + std::to_string(static_cast<int>(e.pressPosition.x)));
        ScrollRect::onBeginDrag(e);
    }
    void onDrag(PointerEventData& e) override {
        if (calls.empty() || calls.back() != "drag") calls.push_back("drag");
        dragged += e.delta.x;
        ScrollRect::onDrag(e);
    }
    void onEndDrag(PointerEventData& e) override {
        ScrollRect::onEndDrag(e);
        calls.push_back(velocity().x < 0 ? "end moving left" : "end");
        setVelocity(velocity() * 2.0f); // a flick goes further
    }
};

} // namespace

/// A horizontal strip 2000 units long seen through a 600 × 200 window centred on the screen; its left
/// end starts at the window's left edge, so it may travel from 0 to -1400.
class ScrollTest : public UITest {
protected:
    GameObject* canvas = makeCanvas();
    GameObject* view = makeImage("ScrollView", canvas, {640, 360}, {600, 200});
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;

    ScrollTest() { build<ScrollRect>(); }

    template <class T>
    T* build() {
        if (scroll) runtime.destroyImmediate(scroll->gameObject()->transform()->getChild(0)->gameObject());
        if (scroll) runtime.destroyImmediate(scroll);
        auto* s = view->addComponent<T>();
        GameObject* strip = runtime.createGameObject("Content", view->transform());
        content = strip->addComponent<RectTransform>();
        content->anchorMin = content->anchorMax = {0, 0.5f};
        content->pivot = {0, 0.5f};
        content->sizeDelta = {2000, 200};
        s->content = content;
        s->vertical = false;
        scroll = s;
        return s;
    }

    float x() const { return content->anchoredPosition.x; }

    /// Presses at `from`, moves 20 px per frame by `steps` steps toward `dx`'s sign, and releases.
    void swipe(Vector2 from, float dx, int steps, int pointerId = 0) {
        down(from, pointerId);
        dragTo(from, from + Vector2{dx, 0}, steps, pointerId);
        up(from + Vector2{dx, 0}, pointerId);
    }

    /// A finger moving left at 600 units a second for 0.4 s, then holding still for `rest` seconds and
    /// lifting, with the game at `fps` frames a second; gives the view's velocity in the last frame the
    /// finger held it and the content's position when it let go.
    struct Flick {
        float velocity, released;
    };
    Flick flickAt(int fps, float rest) {
        const float dt = 1.0f / static_cast<float>(fps);
        Vector2 at{900, 360};
        input.pointerDown(0, at);
        runtime.frame(dt);
        for (int i = 0; i < static_cast<int>(std::lround(0.4f * fps)); ++i) {
            at.x -= 600.0f * dt;
            input.pointerMove(0, at);
            runtime.frame(dt);
        }
        for (int i = 0; i < static_cast<int>(std::lround(rest * fps)); ++i)
            runtime.frame(dt);
        const float velocity = scroll->velocity().x;
        input.pointerUp(0, at);
        runtime.frame(dt);
        return {velocity, x()};
    }
};

TEST_F(ScrollTest, ReleasedDragCoastsTheSameWaySlowsDownAndStops) {
    swipe({900, 360}, -200, 10);
    const float released = x();
    EXPECT_LT(released, -150.0f);
    EXPECT_GT(released, -200.0f); // the first 20 px only crossed the drag threshold
    ASSERT_LT(scroll->velocity().x, -500.0f);
    EXPECT_EQ(scroll->velocity().y, 0.0f);

    float lastSpeed = -scroll->velocity().x, lastX = x();
    for (int i = 0; i < 30; ++i) {
        frame();
        EXPECT_LT(x(), lastX);
        // Deceleration rate 0.135 per second, applied per frame.
        EXPECT_NEAR(-scroll->velocity().x, lastSpeed * std::pow(0.135f, 1.0f / 60.0f), 0.01f);
        lastSpeed = -scroll->velocity().x;
        lastX = x();
    }
    runFrames(400);
    EXPECT_EQ(scroll->velocity(), Vector2{});
    const float rest = x();
    frame();
    EXPECT_EQ(x(), rest);
    EXPECT_GT(rest, -1400.0f);
}

TEST_F(ScrollTest, AFlickIsMeasuredByTimeSoItCoastsTheSameAtAnyFrameRate) {
    for (const int fps : {60, 30, 20, 10}) {
        SCOPED_TRACE(fps);
        content->anchoredPosition.x = 0;
        const Flick moving = flickAt(fps, 0.0f);
        EXPECT_NEAR(moving.velocity, -600.0f, 6.0f);
        runFrames(5);
        EXPECT_LT(x(), moving.released - 20.0f) << "the content coasts on";

        // A finger that stopped before it lifted flicks nothing, however few frames showed the stop.
        scroll->stopMovement();
        content->anchoredPosition.x = 0;
        const Flick stopped = flickAt(fps, 0.2f);
        EXPECT_EQ(stopped.velocity, 0.0f);
        runFrames(5);
        EXPECT_EQ(x(), stopped.released);
    }
}

TEST_F(ScrollTest, ElasticEndsStretchLessThanThePointerAndSpringBack) {
    down({700, 360});
    dragTo({700, 360}, {900, 360}, 10);
    const float stretched = x();
    EXPECT_GT(stretched, 20.0f);
    EXPECT_LT(stretched, 180.0f); // the pointer went 180 px past the threshold
    up({900, 360});

    float last = x();
    for (int i = 0; i < 60; ++i) {
        frame();
        EXPECT_LE(x(), last); // straight back, no bounce past the end
        EXPECT_GE(x(), 0.0f);
        last = x();
    }
    EXPECT_NEAR(x(), 0.0f, 0.5f);

    // And at the far end.
    content->anchoredPosition.x = -1500;
    runFrames(60);
    EXPECT_NEAR(x(), -1400.0f, 0.5f);
}

TEST_F(ScrollTest, ARestingViewSpringsBackWhenItsRectanglesChange) {
    content->anchoredPosition.x = -1400; // resting at the right end
    runFrames(30);
    ASSERT_EQ(x(), -1400.0f);

    content->sizeDelta.x = 1000; // the strip got shorter: the right end is now at -400
    runFrames(60);
    EXPECT_NEAR(x(), -400.0f, 0.5f);

    view->getComponent<RectTransform>()->sizeDelta.x = 800; // a wider window: the end moves to -200
    runFrames(60);
    EXPECT_NEAR(x(), -200.0f, 0.5f);

    // A change further up is not watched; markLayoutDirty asks for the check. Here the window
    // stretches with a frame around it.
    GameObject* frameObject = makeRect("Frame", canvas, {640, 360}, {600, 720});
    view->transform()->setParent(frameObject->transform(), false);
    auto* viewRect = view->getComponent<RectTransform>();
    viewRect->anchorMin = {0, 0.5f};
    viewRect->anchorMax = {1, 0.5f};
    viewRect->sizeDelta = {0, 200};
    viewRect->anchoredPosition = {};
    content->anchoredPosition.x = -1000;
    runFrames(60);
    ASSERT_NEAR(x(), -400.0f, 0.5f); // a 600 wide window on the 1000 long strip
    frameObject->getComponent<RectTransform>()->sizeDelta.x = 1000;
    scroll->markLayoutDirty();
    runFrames(60);
    EXPECT_NEAR(x(), 0.0f, 0.5f);
}

TEST_F(ScrollTest, ClampedContentNeverLeavesItsRange) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    swipe({700, 360}, 200, 10);
    EXPECT_EQ(x(), 0.0f);
    scroll->setVelocity({-100000, 0});
    runFrames(30);
    EXPECT_EQ(x(), -1400.0f);
}

TEST_F(ScrollTest, VelocityIsSettableAndStopMovementHaltsIt) {
    content->anchoredPosition.x = -700;
    scroll->setVelocity({-600, 0});
    frame();
    EXPECT_LT(x(), -705.0f);
    EXPECT_LT(scroll->velocity().x, -550.0f);
    scroll->stopMovement();
    const float stopped = x();
    runFrames(5);
    EXPECT_EQ(x(), stopped);
    EXPECT_EQ(scroll->velocity(), Vector2{});
}

TEST_F(ScrollTest, TouchingCoastingContentStopsIt) {
    content->anchoredPosition.x = -700;
    scroll->setVelocity({-900, 0});
    frame();
    down({640, 360});
    EXPECT_EQ(scroll->velocity(), Vector2{});
    const float held = x();
    runFrames(5);
    EXPECT_EQ(x(), held);
}

TEST_F(ScrollTest, DragStartedOnACardScrollsAndNeverClicksIt) {
    Button* card = makeButton("Card", content->gameObject(), {300, 100}, {200, 180});
    std::vector<std::string> clicks;
    recordClicks(card, clicks);

    down(centreOf(card));
    EXPECT_TRUE(card->isPressed());
    dragTo(centreOf(card), centreOf(card) - Vector2{150, 0}, 5);
    EXPECT_FALSE(card->isPressed()) << "the scroll view took the pointer";
    EXPECT_TRUE(scroll->isDragging());
    up(centreOf(card)); // released over the card, which has moved along with the content
    EXPECT_TRUE(clicks.empty());
    EXPECT_LT(x(), -100.0f);

    // A jitter under the threshold is still a tap.
    scroll->stopMovement();
    runFrames(60);
    const Vector2 at = centreOf(card);
    down(at);
    moveTo(at + Vector2{6, 4});
    up(at + Vector2{6, 4});
    EXPECT_EQ(clicks, std::vector<std::string>{"Card"});
}

TEST_F(ScrollTest, DragThresholdGrowsWithTheCanvasScale) {
    render.setViewportSize(2560, 1440); // scale 2: the view is now centred at (1280, 720)
    down({1400, 720});
    moveTo({1385, 720}); // 15 px: past 10, short of 20
    EXPECT_FALSE(scroll->isDragging());
    moveTo({1370, 720});
    EXPECT_TRUE(scroll->isDragging());
    moveTo({1330, 720}); // 40 px more on screen is 20 canvas units
    EXPECT_NEAR(x(), -20.0f, 1e-3f);
    up({1330, 720});
}

TEST_F(ScrollTest, DerivedViewsOverrideTheDragAndKeepScrolling) {
    auto* carousel = build<Carousel>();
    swipe({900, 360}, -200, 10);
    EXPECT_EQ(carousel->calls, (std::vector<std::string>{"begin@900", "drag", "end moving left"}));
    EXPECT_EQ(carousel->dragged, -200.0f);
    EXPECT_LT(x(), -150.0f);
    EXPECT_LT(carousel->velocity().x, -1000.0f); // doubled by the override
}

TEST_F(ScrollTest, SecondFingerCannotHijackADrag) {
    down({900, 360}, 0);
    dragTo({900, 360}, {800, 360}, 5, 0);
    const float one = x();
    down({500, 360}, 1);
    dragTo({500, 360}, {700, 360}, 5, 1); // pulls the other way
    EXPECT_EQ(x(), one);
    up({700, 360}, 1);
    EXPECT_TRUE(scroll->isDragging());
    up({800, 360}, 0);
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollTest, NormalizedPositionMapsTheEnds) {
    EXPECT_EQ(scroll->normalizedPosition().x, 0.0f);
    scroll->setHorizontalNormalizedPosition(1.0f);
    EXPECT_EQ(x(), -1400.0f);
    scroll->setHorizontalNormalizedPosition(0.5f);
    EXPECT_EQ(x(), -700.0f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
}

TEST_F(ScrollTest, MouseWheelScrollsTheViewUnderTheMouse) {
    scroll->scrollSensitivity = 50;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    input.pointerMove(InputSystem::MousePointerId, {640, 360});
    input.mouseScroll({0, 1});
    frame();
    EXPECT_EQ(x(), -50.0f);
    input.mouseScroll({0, -3}); // past the left end: clamped
    frame();
    EXPECT_EQ(x(), 0.0f);
    input.pointerMove(InputSystem::MousePointerId, {100, 100}); // not over the view
    input.mouseScroll({0, 1});
    frame();
    EXPECT_EQ(x(), 0.0f);
}

TEST_F(ScrollTest, ContentOutsideTheViewportIsClippedAndCannotBePressed) {
    Button* visible = makeButton("Visible", content->gameObject(), {100, 100}, {150, 150});
    Button* hidden = makeButton("Hidden", content->gameObject(), {900, 100}, {150, 150}); // beyond the view
    const std::vector<DrawCommand> drawn = drawnBy(hidden->gameObject());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0].clipped);
    EXPECT_EQ(drawn[0].clipX, 340.0f);
    EXPECT_EQ(drawn[0].clipY, 260.0f);
    EXPECT_EQ(drawn[0].clipW, 600.0f);
    EXPECT_EQ(drawn[0].clipH, 200.0f);
    EXPECT_FALSE(drawnBy(view).at(0).clipped) << "the viewport's own background is not clipped";

    EXPECT_EQ(events.raycast(centreOf(visible)), visible->gameObject());
    EXPECT_EQ(events.raycast(centreOf(hidden)), nullptr);
}

} // namespace ui_test
