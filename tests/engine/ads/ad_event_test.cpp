/*
 * Takes ads through load, show, close and destroy, and checks who hears an event while
 * subscriptions, components, ads and handlers come and go. Ad events are raised by later frames
 * and not by the call that causes them, so a test makes its calls, runs frames and then reads what
 * was recorded. The fixture's recorder subscribes as an ad is made, ahead of the handlers added
 * here, and counts as a subscriber too.
 */
#include "ad_fixture.h"

#include "engine/core/game_object.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ads_test {

namespace {

/// A component that hears an ad's loaded event through a member function.
class Listener : public Component {
public:
    Lines* lines = nullptr;
    std::function<void()> action;

    // The last four characters of the unit id stand for the ad, "0001" for ".../0001"; a shorter
    // id would make substr throw. The line is written before `action` runs, so it is kept even
    // when the action throws.
    void onLoaded(Ad& sender, const AdEventArgs&) {
        lines->push_back(gameObject()->name() + " heard " +
                         sender.adUnitId().substr(sender.adUnitId().size() - 4));
        if (action) action();
    }
};

} // namespace

class AdEventTest : public AdTest {
protected:
    Lines heard;

    Listener* listener(const std::string& name) {
        auto* l = runtime.createGameObject(name)->addComponent<Listener>();
        l->lines = &heard;
        return l;
    }
    // Goes through the concrete type to call load; an ad of neither kind would only see time pass.
    // The frames of LoadDelay run here, so the answer has been raised on return.
    void load(Ad& ad) {
        if (auto* i = dynamic_cast<InterstitialAd*>(&ad)) i->load(AdRequest());
        if (auto* b = dynamic_cast<BannerView*>(&ad)) b->load(AdRequest());
        runFor(LoadDelay);
    }
};

TEST_F(AdEventTest, SubscriptionEndsWhenResetOrDestroyedAndMayOutliveTheAd) {
    auto ad = interstitial();
    int calls = 0;
    AdSubscription kept = ad->onAdLoaded.subscribe([&calls](Ad&, const AdEventArgs&) { ++calls; });
    {
        // Ends at the closing brace, before the first load, so its 100 never reaches `calls`.
        AdSubscription dropped =
            ad->onAdLoaded.subscribe([&calls](Ad&, const AdEventArgs&) { calls += 100; });
    }
    EXPECT_EQ(ad->onAdLoaded.subscriberCount(), 2u); // the fixture's recorder and `kept`
    load(*ad);
    EXPECT_EQ(calls, 1);

    // The move hands the registration over: resetting `moved` ends it, and the second load leaves
    // `calls` at 1.
    AdSubscription moved = std::move(kept);
    EXPECT_TRUE(moved.active());
    moved.reset();
    EXPECT_FALSE(moved.active());
    load(*ad);
    EXPECT_EQ(calls, 1);

    AdSubscription late = ad->onAdLoaded.subscribe([](Ad&, const AdEventArgs&) {});
    ad.reset();
    EXPECT_FALSE(late.active());
    late.reset(); // the event is gone: nothing to do
}

TEST_F(AdEventTest, DestroyedComponentIsNeverCalledEvenWithinTheSameDelivery) {
    auto ad = interstitial("0001");
    Listener* first = listener("first");
    Listener* second = listener("second");
    Listener* gone = listener("gone");
    // No handle is kept for a component's handler: the subscription lasts until the component is
    // destroyed.
    ad->onAdLoaded.subscribe(first, &Listener::onLoaded);
    ad->onAdLoaded.subscribe(second, &Listener::onLoaded);
    ad->onAdLoaded.subscribe(gone, &Listener::onLoaded);
    // Runs inside the delivery, before the turn of `second`, which must then be skipped.
    first->action = [&] { runtime.destroy(second); }; // memory lives on until the frame ends
    runtime.destroy(gone->gameObject());
    load(*ad);
    EXPECT_EQ(heard, Lines{"first heard 0001"});
    EXPECT_EQ(ad->onAdLoaded.subscriberCount(), 2u); // the recorder and `first`
}

TEST_F(AdEventTest, AdDestroyedByItsOwnHandlerRaisesNothingMore) {
    // As a game replaces the interstitial that has just closed with a fresh one.
    auto ad = openInterstitial();
    auto replacement = std::unique_ptr<InterstitialAd>();
    int after = 0;
    auto replace = ad->onAdClosed.subscribe([&](Ad&, const AdEventArgs&) {
        replacement = interstitial("next");
        ad.reset();
    });
    // Subscribed after `replace`, so its turn would come once the ad is gone. The recorder came
    // before both and still writes "over:closed".
    auto late = ad->onAdClosed.subscribe([&after](Ad&, const AdEventArgs&) { ++after; });
    ad->load(AdRequest()); // queues "Ad is showing" behind nothing yet
    network.closeInterstitial();
    frame();
    EXPECT_EQ(ad, nullptr);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(events.take(), (Lines{"over:failed Ad is showing", "over:closed"}));
    replacement->load(AdRequest());
    runFor(LoadDelay);
    EXPECT_EQ(events.take(), Lines{"next:loaded"});
}

TEST_F(AdEventTest, DestroyedAdDropsItsRequestAndLeavesTheScreen) {
    auto pending = interstitial("pending");
    pending->load(AdRequest());
    pending->destroy();
    EXPECT_TRUE(pending->isDestroyed());

    auto open = openInterstitial();
    auto top = banner();
    top->load(AdRequest());
    top->show();
    runFor(LoadDelay);
    // Drops the banner's "loaded" line, so the empty list below shows that destroying an open ad
    // raises no closed event.
    events.take();
    open->destroy();
    top->destroy();
    frame();
    EXPECT_EQ(network.openInterstitial(), nullptr);
    EXPECT_TRUE(network.visibleBanners().empty());
    EXPECT_TRUE(events.lines.empty());

    // The input is the game's again at once.
    Lines clicks;
    Button* button = makeButton("Play", makeCanvas(), {640, 360});
    recordClicks(button, clicks);
    tap({640, 360});
    EXPECT_EQ(clicks, Lines{"Play"});
}

TEST_F(AdEventTest, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
    auto ad = interstitial();
    auto throwing =
        ad->onAdLoaded.subscribe([](Ad&, const AdEventArgs&) { throw std::runtime_error("boom"); });
    Listener* l = listener("after");
    l->action = [] { throw std::runtime_error("bang"); };
    // The first throwing handler is a plain function and this one a component's member; both kinds
    // must be caught for `counted` to run.
    ad->onAdLoaded.subscribe(l, &Listener::onLoaded);
    int later = 0;
    auto counted = ad->onAdLoaded.subscribe([&later](Ad&, const AdEventArgs&) { ++later; });
    load(*ad);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(events.take(), Lines{"over:loaded"});
    ASSERT_EQ(engineLog.size(), 2u);
    EXPECT_EQ(engineLog[0], "error: Ads: a loaded handler threw: boom");
    EXPECT_NE(engineLog[1].find("bang"), std::string::npos) << engineLog[1];
}

TEST_F(AdEventTest, HandlerSubscribedDuringARaiseHearsTheNextOne) {
    auto ad = interstitial();
    int inner = 0;
    std::vector<AdSubscription> added;
    auto outer = ad->onAdLoaded.subscribe([&](Ad& sender, const AdEventArgs&) {
        // The handle must be kept or the new subscription would end at once. The second raise adds
        // another handler, and `inner` is 1 and not 2 because that one waits for a third raise.
        added.push_back(sender.onAdLoaded.subscribe([&inner](Ad&, const AdEventArgs&) { ++inner; }));
    });
    load(*ad);
    EXPECT_EQ(inner, 0);
    load(*ad);
    EXPECT_EQ(inner, 1);
}

} // namespace ads_test
