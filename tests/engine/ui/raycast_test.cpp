/*
 * Checks which object events.raycast() returns for a screen point when graphics overlap, within
 * one canvas and across several. The answer follows the drawing order: what is drawn last is hit
 * first, leaving out whatever is hidden or isn't a raycast target. The tests change one property
 * at a time and ask again at the same point, without running a frame between.
 */
#include "ui_fixture.h"

#include "engine/ui/text.h"

namespace ui_test {

TEST_F(UITest, TopmostGraphicUnderThePointerIsHit) {
    GameObject* canvas = makeCanvas();
    GameObject* back = makeImage("Back", canvas, {640, 360}, {600, 400});
    GameObject* left = makeImage("Left", back, {200, 200}, {300, 200});   // children draw over their parent
    GameObject* right = makeImage("Right", back, {300, 200}, {300, 200}); // later siblings over earlier ones
    auto* label =
        makeRect("Label", right, {150, 100}, {100, 40})->addComponent<Text>(); // not a raycast target
    label->setText("Go");

    // Canvas units: Back covers x 340..940, y 160..560; Left x 390..690 and Right x 490..790, y 260..460.
    EXPECT_EQ(events.raycast(screen({600, 360})), right) << "Left and Right overlap here";
    EXPECT_EQ(events.raycast(screen({300, 360})), nullptr) << "outside Back";
    EXPECT_EQ(events.raycast(screen({750, 360})), right);
    EXPECT_EQ(events.raycast(screen({640, 200})), back);
    // The label's centre is Right's lower-left corner (490, 260) plus (150, 100), which is (640,
    // 360), so Right lies directly beneath it.
    EXPECT_EQ(events.raycast(centreOf(label)), right) << "the label lets the press through";
    EXPECT_EQ(events.raycast(screen({1000, 600})), nullptr);

    // From here the same point is peeled layer by layer, each in a different way: a graphic that
    // is no target, an inactive object, and a disabled Image.
    right->getComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(events.raycast(screen({600, 360})), left);
    left->setActive(false);
    EXPECT_EQ(events.raycast(screen({600, 360})), back);
    back->getComponent<Image>()->setEnabled(false);
    EXPECT_EQ(events.raycast(screen({600, 360})), nullptr);
}

TEST_F(UITest, HigherSortingOrderCanvasIsOnTop) {
    GameObject* popupCanvas = makeCanvas("Popup", 5);
    GameObject* popup = makeImage("Dialog", popupCanvas, {640, 360}, {400, 300});
    GameObject* hudCanvas = makeCanvas("Hud", 0); // made later, but below
    GameObject* hud = makeImage("Pad", hudCanvas, {640, 360}, {1280, 720});

    EXPECT_EQ(events.raycast(screen({640, 360})), popup);
    // Dialog covers x 440 to 840 and y 210 to 510, so this point misses it and falls through to
    // the canvas below.
    EXPECT_EQ(events.raycast(screen({100, 100})), hud);

    // Below the Hud's 0, so the Pad, which fills the screen, now covers the dialog.
    popupCanvas->getComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(events.raycast(screen({640, 360})), hud);
    popupCanvas->getComponent<Canvas>()->sortingOrder = 5;
    // The order is back at 5, so only the disabled Canvas can explain that the Pad is hit.
    popupCanvas->getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(events.raycast(screen({640, 360})), hud);
    hudCanvas->setActive(false);
    EXPECT_EQ(events.raycast(screen({640, 360})), nullptr);
}

TEST_F(UITest, EqualSortingOrdersStackByWhenTheCanvasWasEnabled) {
    // Both canvases keep the same default order, which leaves the time of enabling as the
    // tie-break.
    GameObject* first = makeCanvas("First");
    makeImage("A", first, {640, 360}, {100, 100});
    GameObject* second = makeCanvas("Second");
    GameObject* b = makeImage("B", second, {640, 360}, {100, 100});
    EXPECT_EQ(events.raycast(screen({640, 360})), b);

    first->setActive(false);
    first->setActive(true); // enabled again: now the newest
    EXPECT_EQ(events.raycast(screen({640, 360}))->name(), "A");
}

} // namespace ui_test
