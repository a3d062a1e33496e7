/*
 * Checks the ad network from request to picture: when a load is answered, which requests fill, how
 * an interstitial opens and is used up, where banners sit and what is drawn. An interstitial's
 * show and close take hold at once, while the events they and load cause wait for the start of a
 * later frame; the tests therefore act, run frames and only then take the events. Tests that need
 * a network not yet initialised, or one that dies early, build a harness of their own beside the
 * fixture's.
 */
#include "ad_fixture.h"

#include "engine/ads/ad_layout.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"

#include <gtest/gtest.h>

namespace ads_test {

namespace {

/// Writes "update" into a list in its update, to place ad events within the frame.
class UpdateProbe : public Component {
public:
    Lines* lines = nullptr;

protected:
    void update() override { lines->push_back("update"); }
};

} // namespace

using AdNetworkTest = AdTest;

TEST_F(AdNetworkTest, LoadIsAnsweredAfterTheDelayAtTheStartOfAFrameNeverFromInsideLoad) {
    auto ad = interstitial();
    // Shares the ad events' list, so that one comparison shows which came first within a frame.
    runtime.createGameObject("probe")->addComponent<UpdateProbe>()->lines = &events.lines;
    frame();
    events.take();

    ad->load(AdRequest());
    EXPECT_TRUE(events.lines.empty());
    // One frame short of the delay, so the load must still be waiting.
    runFor(LoadDelay - 1.0f / 60.0f);
    EXPECT_FALSE(ad->isLoaded());
    // Clears the probe's entries from the waiting frames; what follows is one frame's record.
    events.take();
    frame();
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(events.take(), (Lines{"over:loaded", "update"}));
}

TEST_F(AdNetworkTest, InterstitialOpensClosesAndMustLoadAgain) {
    auto ad = loadedInterstitial();
    EXPECT_EQ(network.openInterstitial(), nullptr);

    ad->show();
    EXPECT_TRUE(ad->isShowing()); // drawn from this frame on; its event comes next frame
    EXPECT_TRUE(events.lines.empty());
    frame();
    EXPECT_EQ(events.take(), Lines{"over:opening"});
    EXPECT_EQ(network.openInterstitial(), ad.get());

    network.closeInterstitial();
    EXPECT_EQ(network.openInterstitial(), nullptr);
    frame();
    EXPECT_EQ(events.take(), Lines{"over:closed"});
    EXPECT_FALSE(ad->isLoaded());

    ad->show(); // used up
    frame();
    EXPECT_EQ(network.openInterstitial(), nullptr);
    EXPECT_TRUE(events.lines.empty());
}

TEST_F(AdNetworkTest, ShowOnlyOpensALoadedInterstitialAndOneAtATime) {
    auto first = interstitial("first");
    first->show();
    frame();
    EXPECT_EQ(network.openInterstitial(), nullptr);

    first->load(AdRequest());
    auto second = interstitial("second");
    second->load(AdRequest());
    runFor(LoadDelay);
    events.take();
    first->show();
    // Both are loaded; the earlier call wins and the later one gets no event, not even a failure.
    second->show();
    frame();
    EXPECT_EQ(network.openInterstitial(), first.get());
    EXPECT_EQ(events.take(), Lines{"first:opening"});

    first->load(AdRequest()); // an open interstitial cannot load
    frame();
    EXPECT_EQ(events.take(), Lines{"first:failed Ad is showing"});
}

TEST_F(AdNetworkTest, FillRateDecidesWhichRequestsFillByAFixedRule) {
    struct Case {
        float rate;
        std::string answers; // L loaded, F failed, for ten requests in a row
    };
    // In each row the number filled after n requests is n times the rate, rounded up, so the first
    // request fills at any rate above 0. At 0.25 that count is 1 for requests 1 to 4, 2 for 5 to 8
    // and 3 from 9 on, which puts an L at 1, 5 and 9.
    for (const Case& c : {Case{1.0f, "LLLLLLLLLL"}, Case{0.0f, "FFFFFFFFFF"}, Case{0.5f, "LFLFLFLFLF"},
                          Case{0.9f, "LLLLLLLLLF"}, Case{0.25f, "LFFFLFFFLF"}}) {
        SCOPED_TRACE(c.rate);
        network.setFillRate(c.rate);
        auto ad = interstitial();
        std::string answers;
        for (int i = 0; i < 10; ++i) {
            ad->load(AdRequest());
            // Each request has to be answered before the next load, which would otherwise replace
            // it and cost an answer.
            runFor(LoadDelay);
            const Lines lines = events.take();
            ASSERT_EQ(lines.size(), 1u);
            answers += lines[0] == "over:loaded" ? "L" : lines[0] == "over:failed No fill" ? "F" : "?";
        }
        EXPECT_EQ(answers, c.answers);
    }
}

TEST_F(AdNetworkTest, RequestsThatCannotBeServedFailWithAMessage) {
    struct Case {
        const char* what;
        bool initialise;
        std::string unitId;
        std::string message;
    };
    for (const Case& c : {Case{"before initialize", false, "ca-app-pub-1/2", "Ad network not initialised"},
                          Case{"empty unit id", true, "", "Invalid ad unit id"}}) {
        SCOPED_TRACE(c.what);
        // The fixture's network is already initialised, so each case starts from a runtime of its
        // own.
        test_support::RuntimeHarness h;
        auto& n = h.runtime.system<AdNetwork>();
        if (c.initialise) n.initialize(TestAppId);
        InterstitialAd ad(n, c.unitId);
        Lines lines;
        auto sub = ad.onAdFailedToLoad.subscribe(
            [&lines](Ad&, const AdFailedToLoadEventArgs& e) { lines.push_back(e.message); });
        ad.load(AdRequest());
        EXPECT_TRUE(lines.empty());
        h.runFrames(1);
        EXPECT_EQ(lines, Lines{c.message});
        // A request is recorded even when it is refused.
        EXPECT_EQ(n.sentRequests().size(), 1u);
    }
}

TEST_F(AdNetworkTest, AnEmptyApplicationIdLeavesTheNetworkUninitialised) {
    test_support::RuntimeHarness h;
    auto& n = h.runtime.system<AdNetwork>();
    n.initialize("");
    EXPECT_FALSE(n.isInitialized());
    // The harness's log sink puts "warning: " in front; the rest is the network's own text.
    EXPECT_EQ(h.engineLog, Lines{"warning: Ads: initialize with an empty application id; no ad will load"});
}

TEST_F(AdNetworkTest, RequestsAreRecordedWithTheirTestDevicesAndNoIdIsLogged) {
    auto ad = interstitial();
    ad->load(AdRequest());
    ad->load(AdRequest::Builder().addTestDevice("SIMULATOR").addTestDevice("ABC").build());
    ad->load(AdRequest::Builder().addTestDevice("SIMULATOR").build());
    ASSERT_EQ(network.sentRequests().size(), 3u);
    EXPECT_EQ(network.sentRequests()[0].adUnitId, ad->adUnitId());
    EXPECT_EQ(network.sentRequests()[0].format, AdFormat::Interstitial);
    EXPECT_FALSE(network.sentRequests()[0].request.isTestRequest());
    EXPECT_EQ(network.sentRequests()[1].request.testDevices(), (Lines{"SIMULATOR", "ABC"}));
    runFor(LoadDelay);
    // A second load before the answer replaced the first: one answer.
    EXPECT_EQ(events.take(), Lines{"over:loaded"});
    // Two of the three requests name test devices, yet the notice appears once.
    EXPECT_EQ(engineLog, Lines{"Ads: test requests get test ads"});
    for (const std::string& line : engineLog)
        EXPECT_EQ(line.find("ca-app-pub"), std::string::npos);
}

TEST_F(AdNetworkTest, BannerShowsOnceBothShownAndLoadedAndSitsAtItsEdge) {
    auto top = banner();
    top->load(AdRequest());
    top->show();
    EXPECT_TRUE(network.visibleBanners().empty());
    runFor(LoadDelay);
    EXPECT_EQ(events.take(), Lines{"banner:loaded"});
    EXPECT_EQ(network.visibleBanners(), std::vector<const BannerView*>{top.get()});
    top->hide();
    EXPECT_TRUE(network.visibleBanners().empty());

    struct Case {
        AdSize size;
        AdPosition position;
        int width, height;
        Rect expected;
    };
    // A dp is 2 pixels at 1280 by 720 and 4 at 2560 by 1440. A smart banner spans the width and is
    // 50 dp high, so 100 or 200 pixels, except on the tall screen. The plain banner is 320 by 50
    // dp, here 640 by 100 pixels, and centred: x is (1280 - 640) / 2 = 320, and y at the bottom is
    // 720 - 100 = 620.
    for (const Case& c : {
             Case{AdSize::SmartBanner, AdPosition::Top, 1280, 720, {0, 0, 1280, 100}},
             Case{AdSize::SmartBanner, AdPosition::Bottom, 1280, 720, {0, 620, 1280, 100}},
             Case{AdSize::SmartBanner, AdPosition::Top, 2560, 1440, {0, 0, 2560, 200}},
             Case{AdSize::SmartBanner, AdPosition::Top, 720, 1280, {0, 0, 720, 100}},
             Case{AdSize::SmartBanner, AdPosition::Top, 720, 1600, {0, 0, 720, 180}}, // tall: 90 dp
             Case{AdSize::Banner, AdPosition::Bottom, 1280, 720, {320, 620, 640, 100}},
         }) {
        // The rectangle follows the viewport of the moment, and the banner needs neither load nor
        // show to have one.
        render.setViewportSize(c.width, c.height);
        BannerView b(network, "ca-app-pub-1111222233334444/1", c.size, c.position);
        EXPECT_EQ(network.bannerRect(b), c.expected) << c.width << "x" << c.height;
    }
}

TEST(AdLayoutTest, EveryPlaceToTapTakesAFingerOnAPhone) {
    // A phone held landscape, 844 x 390 CSS px at 3 pixels each: the 16:9 picture is 2080 x 1170 pixels,
    // and a finger wants 44 CSS px both ways.
    constexpr int Width = 2080, Height = 1170;
    constexpr float Finger = 44.0f * 3.0f;
    const InterstitialLayout l = interstitialLayout(Width, Height);
    for (const auto& [what, r] :
         {std::pair{"banner", bannerRect(AdSize::SmartBanner, AdPosition::Top, Width, Height)},
          std::pair{"call to action", l.action}, std::pair{"close button", l.closeButton}}) {
        EXPECT_GE(r.width, Finger) << what;
        EXPECT_GE(r.height, Finger) << what;
    }
    // No overlap, so a tap on the close button can never count as one on the card.
    EXPECT_TRUE(l.closeButton.intersection(l.card).empty());
}

TEST_F(AdNetworkTest, ShownAdsDrawAboveTheUIWithinTheirPlace) {
    GameObject* canvas = makeCanvas();
    makeButton("Play", canvas, {640, 360});
    auto top = banner();
    top->load(AdRequest());
    top->show();
    runFor(LoadDelay);

    const Rect strip = network.bannerRect(*top);
    const DrawList& banner = render.buildFrame();
    ASSERT_FALSE(banner.commands.empty());
    // Ad commands carry no source object, UI commands do. Starting at the list's size stands for
    // "none found"; with UI, UI, ad, ad the loop ends at 2, and min keeps it there for the later
    // ones.
    std::size_t firstAd = banner.commands.size();
    for (std::size_t i = 0; i < banner.commands.size(); ++i)
        if (!banner.commands[i].source) firstAd = std::min(firstAd, i);
    ASSERT_LT(firstAd, banner.commands.size());
    // Commands are painted in list order, so the ads are on top if no command with a source
    // follows the first ad's.
    for (std::size_t i = firstAd; i < banner.commands.size(); ++i) {
        const DrawCommand& c = banner.commands[i];
        EXPECT_EQ(c.source, nullptr) << "the UI drew above the banner at command " << i;
        // Text is placed by its rectangle and shapes by their transform, so the point to test is
        // found differently for each; only that point, not the whole extent, is checked against
        // the strip.
        if (c.kind == ShapeKind::Text)
            EXPECT_TRUE(strip.contains({c.rectX + c.rectW * 0.5f, c.rectY + c.rectH * 0.5f}))
                << banner.texts[c.textIndex];
        else
            EXPECT_TRUE(strip.contains({c.transform.tx, c.transform.ty}));
    }
    EXPECT_NE(std::find(banner.texts.begin(), banner.texts.end(), "More games"), banner.texts.end());

    auto ad = loadedInterstitial();
    ad->show();
    // Built without running a frame after show(): the overlay has to be there at once.
    const DrawList& open = render.buildFrame();
    // The dimmed backdrop covers the whole window first; the countdown stands in for the close button.
    const auto backdrop = std::find_if(open.commands.begin(), open.commands.end(), [](const DrawCommand& c) {
        return c.kind == ShapeKind::Box && c.size == Vector2{1280, 720};
    });
    ASSERT_NE(backdrop, open.commands.end());
    for (auto it = backdrop; it != open.commands.end(); ++it)
        EXPECT_EQ(it->source, nullptr);
    EXPECT_NE(std::find(open.texts.begin(), open.texts.end(), "3"), open.texts.end());
    runFor(CloseDelay);
    const DrawList& closable = render.buildFrame();
    // 1 is the last number the countdown shows, so its absence means the countdown is gone.
    EXPECT_EQ(std::find(closable.texts.begin(), closable.texts.end(), "1"), closable.texts.end());
    EXPECT_GE(std::count_if(closable.commands.begin(), closable.commands.end(),
                            [](const DrawCommand& c) { return c.kind == ShapeKind::Polyline; }),
              2); // the cross
}

TEST_F(AdNetworkTest, AdsCarryTheStudiosGamesInTurnAndMarkTestAds) {
    AdSettings settings;
    settings.houseAds = {{"Kite Duel", "Cut the strings", "com.studio.kite", Color::green()},
                         {"Rooftop Rally", "Race", "com.studio.rally", Color::red()}};
    settings.loadDelay = LoadDelay;
    network.configure(settings);
    auto first = banner();
    first->load(AdRequest::Builder().addTestDevice("SIMULATOR").build());
    first->show();
    runFor(LoadDelay);
    const DrawList& a = render.buildFrame();
    EXPECT_NE(std::find(a.texts.begin(), a.texts.end(), "Kite Duel"), a.texts.end());
    EXPECT_NE(std::find(a.texts.begin(), a.texts.end(), "Test Ad"), a.texts.end());

    // A new load moves on to the next game while the banner stays shown; no second show() is
    // needed.
    first->load(AdRequest());
    runFor(LoadDelay);
    const DrawList& b = render.buildFrame();
    EXPECT_NE(std::find(b.texts.begin(), b.texts.end(), "Rooftop Rally"), b.texts.end());
    // The mark belongs to the request: this one names no test device, so it is gone although the
    // same banner had it before.
    EXPECT_EQ(std::find(b.texts.begin(), b.texts.end(), "Test Ad"), b.texts.end());
}

TEST_F(AdNetworkTest, AdsOutlivingTheirNetworkAreInert) {
    // Declared outside the block, so it outlives the harness whose runtime holds its network.
    std::unique_ptr<InterstitialAd> survivor;
    {
        test_support::RuntimeHarness h;
        auto& n = h.runtime.system<AdNetwork>();
        n.initialize(TestAppId);
        survivor = std::make_unique<InterstitialAd>(n, "ca-app-pub-1/2");
        survivor->load(AdRequest());
    }
    EXPECT_TRUE(survivor->isDestroyed());
    // Both calls have to notice that the network is gone and do nothing; using it would touch a
    // destroyed object.
    survivor->load(AdRequest());
    survivor->show();
    EXPECT_FALSE(survivor->isShowing());
}

} // namespace ads_test
