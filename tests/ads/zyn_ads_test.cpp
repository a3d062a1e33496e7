/*
 * Runs the framework's ad service through a small subclass over the local ad network of the test
 * runtime. The fixture configures the network and sets the static test mode and log switches
 * before and after a test, because they outlive it. A test adds the component, hands it a callback
 * and runs one frame, in which the service takes the app id, initialises the network and calls the
 * hook that runs the callback. Further frames let the answers arrive, and the tests then read the
 * sent requests, the log and the ad objects.
 */
#include "common/runtime_fixture.h"

#include "ads/zyn_ads.h"
#include "engine/ads/ad_network.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "framework/core/zyn_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

constexpr const char* ServiceAppId = "ca-app-pub-1111222233334444~5555666677";
constexpr const char* DeviceId = "0123456789ABCDEF0123456789ABCDEF01234567";
constexpr float ServiceLoadDelay = 0.5f;

/// A game's ad service as a test writes it: the hooks record their calls and run what the test gives.
class TestAds : public ZYNAds {
public:
    // Left empty, it plays a game that sets no app id, which makes the start fail.
    std::optional<std::string> appIdToSet = ServiceAppId;
    std::function<void(TestAds&)> init;
    Lines calls;
    bool initialisedAtInit = false;

    using ZYNAds::createAdRequest;
    using ZYNAds::createBanner;
    using ZYNAds::start;

protected:
    // Runs before the network is initialised, since the start needs the id for that and throws
    // when there is none.
    void setAppId() override {
        calls.push_back("setAppId");
        appId = appIdToSet;
        bannerUnitId = "ca-app-pub-1111222233334444/0000000001";
    }
    void ZYNInit() override {
        calls.push_back("ZYNInit");
        // Read inside the hook, because after the frame the network is initialised whatever the
        // order was.
        initialisedAtInit = adNetwork().isInitialized();
        if (init) init(*this);
    }
    void ZYNUpdate() override { calls.push_back("ZYNUpdate"); }
};

class ZYNAdsTest : public test_support::RuntimeTest {
protected:
    ZYNAdsTest() {
        // The flag is static and may have been left on by another test, so it is cleared at both
        // ends of this one.
        ZYNAds::isTest = false;
        ZYNLog::enable(); // so that "nothing logged" means the service wrote nothing
        engine::AdSettings settings;
        settings.testDeviceId = DeviceId;
        settings.loadDelay = ServiceLoadDelay;
        network.configure(settings);
    }
    ~ZYNAdsTest() override {
        ZYNAds::isTest = false;
        ZYNLog::disable();
    }

    engine::AdNetwork& network = runtime.system<engine::AdNetwork>();

    /// The service on a fresh object, started by one frame; `init` runs as its ZYNInit.
    TestAds* startedAds(std::function<void(TestAds&)> init = {}) {
        auto* ads = runtime.createGameObject("Ads")->addComponent<TestAds>();
        // Set after addComponent() but in time, because the hook that runs it is not called before
        // the frame below.
        ads->init = std::move(init);
        runtime.frame(Frame60);
        return ads;
    }
    // Static, so it can be passed to startedAds() as the callback or called directly. Adding an
    // interstitial also sends its first request.
    static void addOver(TestAds& ads) {
        ads.addInterstitial("over", "ca-app-pub-1111222233334444/0000000003");
    }
    void runFor(float seconds) { runFrames(static_cast<int>(std::lround(seconds * 60.0f))); }
    std::size_t requests() const { return network.sentRequests().size(); }
    Lines logged(const std::string& text) const {
        Lines out;
        for (const std::string& line : engineLog)
            if (line.find(text) != std::string::npos) out.push_back(line);
        return out;
    }
};

TEST_F(ZYNAdsTest, StartSetsTheAppIdInitialisesThenRunsZYNInitAndThenZYNUpdateEachFrame) {
    TestAds* ads = startedAds();
    runFrames(2);
    // Three updates: one in the frame that starts the service and two from runFrames(2).
    EXPECT_EQ(ads->calls, (Lines{"setAppId", "ZYNInit", "ZYNUpdate", "ZYNUpdate", "ZYNUpdate"}));
    EXPECT_TRUE(ads->initialisedAtInit);
}

TEST_F(ZYNAdsTest, MisuseFailsWithItsExactMessage) {
    struct Case {
        const char* what;
        std::function<void(TestAds&)> act;
        std::string message;
    };
    // The messages are compared whole, so their doubled spaces and the space before the "!" are
    // part of what is checked.
    const std::vector<Case> cases{
        {"no app id",
         [](TestAds& a) {
             a.appIdToSet.reset();
             a.start();
         },
         "ADS: AppId  has not set !"},
        {"name in use",
         [](TestAds& a) {
             addOver(a);
             addOver(a);
         },
         "ADS: Interstitial Id over  has exist !"},
        {"load of an unknown name", [](TestAds& a) { a.load("pick"); },
         "ADS:Interstitial pick  does not exist !"},
        {"show of an unknown name", [](TestAds& a) { a.show("pick"); },
         "ADS:Interstitial pick  does not exist !"},
        {"hide before a banner", [](TestAds& a) { a.hideBanner(); }, "ADS: Banner  has not created !"},
        {"show before a banner", [](TestAds& a) { a.showBanner(); }, "ADS: Banner  has not created !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestAds* ads = runtime.createGameObject("Ads")->addComponent<TestAds>();
        try {
            // Called directly and not through a frame, because the runtime turns an exception from
            // the start into a log line, as the next test shows, and nothing would reach the
            // catch.
            c.act(*ads);
            ADD_FAILURE() << "no error";
        } catch (const engine::InvalidOperationException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(ZYNAdsTest, StartWithoutAnAppIdNeitherInitialisesNorRunsZYNInit) {
    auto* ads = runtime.createGameObject("Ads")->addComponent<TestAds>();
    ads->appIdToSet.reset();
    runtime.frame(Frame60);
    EXPECT_FALSE(network.isInitialized());
    // The exception leaves the start right after the first hook, and the frame runs no ZYNUpdate
    // either.
    EXPECT_EQ(ads->calls, (Lines{"setAppId"}));
    EXPECT_EQ(logged("ADS: AppId  has not set !").size(), 1u);
}

TEST_F(ZYNAdsTest, SecondInterstitialUnderANameInUseLeavesTheFirstInPlace) {
    TestAds* ads = startedAds(addOver);
    const ZYNInterstitialAd* first = &ads->interstitialMap.at("over");
    EXPECT_THROW(ads->addInterstitial("over", "ca-app-pub-1111222233334444/0000000009"),
                 engine::InvalidOperationException);
    ASSERT_EQ(ads->interstitialMap.size(), 1u);
    // The same entry with the same unit, and a single request in all: the refusal comes before
    // anything is changed or sent.
    EXPECT_EQ(&ads->interstitialMap.at("over"), first);
    EXPECT_EQ(first->adsUnit, "ca-app-pub-1111222233334444/0000000003");
    EXPECT_EQ(requests(), 1u);
}

TEST_F(ZYNAdsTest, ShowLoadsWhatHasNotLoadedAndShowsOnlyWhatHas) {
    TestAds* ads = startedAds(addOver);
    ads->show("over"); // its first request is still under way: a new one goes out, nothing opens
    EXPECT_EQ(requests(), 2u);
    runFor(ServiceLoadDelay);
    EXPECT_EQ(network.openInterstitial(), nullptr); // nothing shows by itself

    ads->load("over"); // loaded: no request
    EXPECT_EQ(requests(), 2u);
    ads->show("over");
    // Opened by the second show(), which finds it loaded and so adds no request to the two already
    // sent: one from adding it and one from the first show().
    EXPECT_EQ(network.openInterstitial(), ads->interstitialMap.at("over").interstitial.get());
    EXPECT_EQ(requests(), 2u);
}

TEST_F(ZYNAdsTest, TestModeAddsTheSimulatorAndTheDevelopersDeviceAndSaysSo) {
    TestAds* ads = startedAds();
    EXPECT_TRUE(ads->createAdRequest().testDevices().empty());
    EXPECT_TRUE(logged("Ads test").empty());

    // The mode is read when a request is built, not when the service starts, so the running
    // service answers differently from here on.
    ZYNAds::enableTest();
    EXPECT_EQ(ads->createAdRequest().testDevices(), (Lines{"SIMULATOR", DeviceId}));
    EXPECT_EQ(logged("Ads test"), Lines{"Ads test - simulator"});

    addOver(*ads); // every request of the service is built so
    EXPECT_EQ(network.sentRequests().back().request.testDevices(), (Lines{"SIMULATOR", DeviceId}));
}

TEST_F(ZYNAdsTest, FailedLoadIsLoggedAndALaterLoadRequestsAgain) {
    // Set before the service starts, so the request sent from its ZYNInit is already the one that
    // fails.
    network.setFillRate(0.0f);
    TestAds* ads = startedAds(addOver);
    runFor(ServiceLoadDelay);
    EXPECT_EQ(logged("Interstitial Load Fail"), Lines{"Interstitial Load Fail:No fill"});
    EXPECT_FALSE(ads->interstitialMap.at("over").isLoaded());

    network.setFillRate(1.0f);
    ads->load("over");
    // The failed first request and this one: the failure itself caused no retry.
    EXPECT_EQ(requests(), 2u);
    runFor(ServiceLoadDelay);
    EXPECT_TRUE(ads->interstitialMap.at("over").isLoaded());
}

TEST_F(ZYNAdsTest, BannerShowsItselfOnceLoadedAndFollowsHideAndShow) {
    TestAds* ads = startedAds(
        [](TestAds& a) { a.createBanner(engine::AdSize::SmartBanner, engine::AdPosition::Bottom); });
    ASSERT_NE(ads->bannerView, nullptr);
    EXPECT_EQ(ads->bannerPos, engine::AdPosition::Bottom);
    EXPECT_EQ(ads->bannerSize, engine::AdSize::SmartBanner);
    // The unit id comes from setAppId(), which has run by the time the callback creates the
    // banner.
    EXPECT_EQ(ads->bannerView->adUnitId(), ads->bannerUnitId);
    EXPECT_TRUE(network.visibleBanners().empty());
    runFor(ServiceLoadDelay);
    EXPECT_TRUE(ads->bannerView->isShowing());

    ads->hideBanner();
    EXPECT_FALSE(ads->bannerView->isShowing());
    ads->showBanner();
    EXPECT_TRUE(ads->bannerView->isShowing());
}

TEST_F(ZYNAdsTest, FailedBannerIsIgnored) {
    network.setFillRate(0.0f);
    TestAds* ads =
        startedAds([](TestAds& a) { a.createBanner(engine::AdSize::Banner, engine::AdPosition::Top); });
    runFor(ServiceLoadDelay);
    // The view stays in place after the failure and is merely not shown, so it can still be asked.
    EXPECT_FALSE(ads->bannerView->isShowing());
    EXPECT_TRUE(logged("error").empty());
}

} // namespace
