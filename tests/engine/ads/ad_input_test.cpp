/*
 * Checks who gets pointer and key input while ads are up: the ad, the UI, or game code that polls
 * the input. The fixture gathers button clicks in `clicks`, polled input in the probe and ad
 * events in `events`, beside the addresses opened. A test feeds raw input, lets frames run so that
 * it is handled, then compares these records. events.take() empties its list, so each comparison
 * covers just the steps since the last one.
 */
#include "ad_fixture.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button_hotkey.h"

#include <gtest/gtest.h>

namespace ads_test {

namespace {

/// Notes in its update what game code polling the input would see.
class InputProbe : public Component {
public:
    Lines seen;

protected:
    void update() override {
        if (Input::getKeyDown(KeyCode::Space)) seen.push_back("space down");
        if (Input::getKey(KeyCode::Space)) seen.push_back("space held");
        if (Input::getMouseButtonDown(0)) seen.push_back("mouse down");
        if (Input::touchCount() > 0) seen.push_back("touch");
    }
};

} // namespace

class AdInputTest : public AdTest {
protected:
    AdInputTest() {
        AdSettings settings;
        settings.developerId = "Test+Studio";
        // The only house ad configured, so the interstitial whose card is tapped below can only
        // lead to this package's store page.
        settings.houseAds = {{"Kite Duel", "Cut the strings", "com.studio.kite", Color::green()}};
        settings.loadDelay = LoadDelay;
        settings.closeDelay = CloseDelay;
        network.configure(settings);
        recordClicks(under, clicks);
        recordClicks(free, clicks);
        // Gives Space a click of its own, so a key that slips past an ad shows in `clicks` as well
        // as in the probe.
        free->gameObject()->addComponent<ButtonHotkey>()->key = KeyCode::Space;
    }

    // Declared ahead of the buttons because members initialise in this order and both buttons take
    // the canvas.
    GameObject* canvas = makeCanvas();
    Button* under = makeButton("Under", canvas, {640, 32}, {300, 60}); // beneath a top banner
    Button* free = makeButton("Free", canvas, {100, 400});             // beside an interstitial's card
    InputProbe* probe = runtime.createGameObject("probe")->addComponent<InputProbe>();
    Lines clicks;

    static Vector2 centreOf(const Component* c) {
        return c->gameObject()->getComponent<RectTransform>()->screenRect().center();
    }
    // Down and up arrive before the same frame, so that one frame has to see the whole press.
    void press(KeyCode key) {
        input.keyDown(key);
        input.keyUp(key);
        frame();
    }
};

TEST_F(AdInputTest, BannerTapOpensTheStudiosPageAndNeverReachesTheUIBelow) {
    auto top = banner();
    top->load(AdRequest());
    top->show();
    runFor(LoadDelay);
    // Drops banner:loaded, leaving the next take to the tap alone.
    events.take();

    tap(centreOf(under));
    EXPECT_EQ(events.take(), (Lines{"banner:opening", "banner:leaving", "banner:closed"}));
    EXPECT_EQ(openedUrls(), Lines{"market://developer?id=Test+Studio"});
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(probe->seen.empty());

    tap(centreOf(free)); // elsewhere the UI works as ever
    EXPECT_EQ(clicks, Lines{"Free"});

    // A finger held elsewhere when the banner is tapped is cancelled, not clicked.
    input.pointerDown(1, centreOf(free));
    // The press has to land on "Free" in a frame of its own before the banner tap can cancel it.
    frame();
    tap(network.bannerRect(*top).center());
    input.pointerUp(1, centreOf(free));
    frame();
    EXPECT_EQ(clicks, Lines{"Free"});

    top->hide();
    tap(centreOf(under));
    EXPECT_EQ(clicks, (Lines{"Free", "Under"}));
    // Two: the first banner tap and the one made while the finger was held. The tap after hide()
    // went to "Under".
    EXPECT_EQ(openedUrls().size(), 2u);
}

TEST_F(AdInputTest, OpenInterstitialTakesEveryPointerAndKeyUntilItCloses) {
    auto ad = openInterstitial();
    probe->seen.clear();

    tap(centreOf(free));
    tap(centreOf(under));
    press(KeyCode::Space); // the hotkey of "Free"
    input.pointerDown(InputSystem::MousePointerId, centreOf(free));
    frame();
    input.pointerUp(InputSystem::MousePointerId, centreOf(free));
    frame();
    EXPECT_TRUE(clicks.empty());
    // front() is evaluated only when the check fails, and then the list has an entry.
    EXPECT_TRUE(probe->seen.empty()) << probe->seen.front();
    EXPECT_TRUE(events.lines.empty());

    network.closeInterstitial();
    frame();
    tap(centreOf(free));
    press(KeyCode::Space);
    EXPECT_EQ(clicks, (Lines{"Free", "Free"}));
}

TEST_F(AdInputTest, WhatIsHeldWhenItOpensLetsGoWithoutAClick) {
    auto ad = loadedInterstitial();
    input.pointerDown(0, centreOf(free));
    input.keyDown(KeyCode::Space);
    frame();
    // Without a real press to let go of, the checks below would prove nothing.
    ASSERT_TRUE(free->isPressed());

    ad->show();
    frame();
    EXPECT_FALSE(free->isPressed());
    EXPECT_FALSE(input.getKey(KeyCode::Space));
    // The releases come while the ad is open; neither may finish the click, then or after closing.
    input.pointerUp(0, centreOf(free));
    input.keyUp(KeyCode::Space);
    frame();
    network.closeInterstitial();
    frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(AdInputTest, CloseButtonWorksOnlyAfterTheCountdown) {
    auto ad = openInterstitial(); // one frame since it opened
    const Vector2 close = network.interstitialLayout().closeButton.center();
    int elapsed = 1;
    struct Step {
        int frames; // since it opened
        int countdown;
    };
    // The countdown is the seconds left, rounded up: of 3 seconds at 60 frames a second, frame 59
    // leaves just over 2 and reads 3, while frame 60 leaves 2. The runs between steps are 0, 58,
    // 1, 60 and 59 frames.
    for (const Step& s : {Step{1, 3}, Step{59, 3}, Step{60, 2}, Step{120, 1}, Step{179, 1}}) {
        runFrames(s.frames - elapsed);
        elapsed = s.frames;
        EXPECT_EQ(network.closeCountdown(), s.countdown) << s.frames;
        EXPECT_FALSE(network.canCloseInterstitial());
    }
    tap(close); // frame 180: the countdown ends at the start of this frame
    EXPECT_EQ(network.openInterstitial(), nullptr);
    EXPECT_EQ(events.take(), Lines{"over:closed"});

    auto second = loadedInterstitial("pick");
    second->show();
    frame();
    // The countdown starts anew with this opening, so this early neither the tap nor the back key
    // closes it.
    tap(close);
    press(KeyCode::Escape);
    EXPECT_EQ(network.openInterstitial(), second.get());
    runFor(CloseDelay);
    press(KeyCode::Escape); // the back key, once it may close
    EXPECT_EQ(network.openInterstitial(), nullptr);
    EXPECT_EQ(events.take(), (Lines{"pick:opening", "pick:closed"}));
}

TEST_F(AdInputTest, CardTapLeavesForTheAdvertisedGamesStorePageAndStaysOpen) {
    auto ad = openInterstitial();
    tap(network.interstitialLayout().action.center());
    EXPECT_EQ(events.take(), Lines{"over:leaving"});
    EXPECT_EQ(openedUrls(), Lines{"market://details?id=com.studio.kite"});
    // Unlike the banner's tap, which ends in a closed event, this one leaves the ad open.
    EXPECT_EQ(network.openInterstitial(), ad.get());

    tap({20, 700}); // the dimmed backdrop does nothing
    EXPECT_TRUE(events.lines.empty());
    EXPECT_EQ(openedUrls().size(), 1u);
}

TEST_F(AdInputTest, OverlaysFollowTheViewport) {
    render.setViewportSize(2560, 1440);
    auto ad = openInterstitial();
    const InterstitialLayout layout = network.interstitialLayout();
    EXPECT_EQ(layout.closeButton.width, 176.0f); // 44 dp at 4 pixels a dp
    EXPECT_TRUE(layout.card.contains({1280, 720}));
    runFor(CloseDelay);
    tap(layout.closeButton.center());
    EXPECT_EQ(network.openInterstitial(), nullptr);
}

} // namespace ads_test
