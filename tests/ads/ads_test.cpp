// The boxing game's ad controller over the local ad network, with a stand-in for the match it resumes.
#include "common/runtime_fixture.h"

#include "ads/ads.h"
#include "ads/zyn_ads.h"
#include "engine/ads/ad_network.h"
#include "engine/core/game_object.h"
#include "framework/core/zyn_log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using MOKADO::Ads;
using MOKADO::GameState;
using Lines = std::vector<std::string>;

constexpr const char* AppId = "ca-app-pub-1111222233334444~5555666677";
// Three distinct unit ids, so a test can tell from a sent request which of the controller's ads it
// was for.
constexpr const char* BannerId = "ca-app-pub-1111222233334444/0000000001";
constexpr const char* PickId = "ca-app-pub-1111222233334444/0000000002";
constexpr const char* OverId = "ca-app-pub-1111222233334444/0000000003";
// Seconds the local network takes to answer a request. runFor(LoadDelay) turns it into 0.5 * 60 =
// 30 frames.
constexpr float LoadDelay = 0.5f;

// The controller passes states through without reading them: any numbers do.
constexpr GameState SomeState = static_cast<GameState>(6);
// Differs from SomeState, so a test can tell a state set for the second ad from one left over from
// the first.
constexpr GameState OtherState = static_cast<GameState>(7);

/// The match as the controller sees it: a debug switch and a record of what it was asked to resume.
class FakeMatch : public engine::Component, public MOKADO::AdsMatch {
public:
    bool debug = false;
    std::vector<GameState> resumed;
    // Runs inside resumeAfterAd(), which lets a test look at the controller and the network at the
    // very moment the match resumes.
    std::function<void()> onResume;

    bool adsDebug() const override { return debug; }
    // The state is recorded before the callback runs. The callback is optional because calling an
    // empty std::function throws.
    void resumeAfterAd(GameState closeAdState) override {
        resumed.push_back(closeAdState);
        if (onResume) onResume();
    }
};

// Configures the network and binds a match before a controller exists, because a controller
// initialises the network and sends its requests in its first frame.
class AdsTest : public test_support::RuntimeTest {
protected:
    AdsTest() {
        engine::AdSettings settings;
        settings.appId = AppId;
        settings.bannerUnitId = BannerId;
        settings.pickWeaponInterstitialUnitId = PickId;
        settings.overInterstitialUnitId = OverId;
        settings.loadDelay = LoadDelay;
        settings.closeDelay = 0.0f;
        network.configure(settings);
        match = runtime.createGameObject("Game")->addComponent<FakeMatch>();
        // Bound on the class, not on an instance, so the match is in place for controllers that
        // the tests create later.
        Ads::bindMatch(match);
        // The event lines go to the framework's log, which the game leaves off.
        ZYNLog::enable();
    }
    // The log switch is static and outlives the fixture, so it is turned off again for the tests
    // that follow.
    ~AdsTest() override { ZYNLog::disable(); }

    // The runtime belongs to the base fixture and is built before this member, so the constructor
    // body can already configure the network.
    engine::AdNetwork& network = runtime.system<engine::AdNetwork>();
    FakeMatch* match = nullptr;

    /// The controller on a fresh object, started by one frame.
    Ads* startedAds() {
        // The component starts in the frame, not in addComponent(). A test that has to act before
        // the start adds the component itself.
        auto* ads = runtime.createGameObject("Ads")->addComponent<Ads>();
        runtime.frame(Frame60);
        return ads;
    }
    // The first frame sends the requests and the next 30 let the answers arrive. With an app id
    // and a full fill rate, the banner and both interstitials are loaded on return.
    Ads* loadedAds() {
        Ads* ads = startedAds();
        runFor(LoadDelay);
        return ads;
    }
    // Rounds to whole frames: 0.5 s gives 30 and 5 s gives 300. A plain cast would lose a frame
    // when the product falls just under a whole number.
    void runFor(float seconds) { runFrames(static_cast<int>(std::lround(seconds * 60.0f))); }
    // Counts what has been sent so far, answered or not, so tests compare it before and after a
    // step.
    std::size_t requests() const { return network.sentRequests().size(); }
    // Matches a part of the line, case included, and returns the whole lines in log order, so a
    // test can check their number, text and sequence.
    Lines logged(const std::string& text) const {
        Lines out;
        for (const std::string& line : engineLog)
            if (line.find(text) != std::string::npos) out.push_back(line);
        return out;
    }
    /// Closes the open interstitial; its events come out in the next frame.
    void closeOpen() {
        network.closeInterstitial();
        runtime.frame(Frame60);
    }
};

TEST_F(AdsTest, StartInitialisesThenRequestsTheTopBannerThenPickWeaponThenOverWithPlainRequests) {
    ZYNAds::enableTest(); // the framework's test mode is not the controller's
    Ads* ads = startedAds();
    // Turned off before the first assertion: the flag is static, and a failed ASSERT leaves the
    // test early, which would carry test mode into later tests.
    ZYNAds::isTest = false;

    EXPECT_TRUE(network.isInitialized());
    EXPECT_EQ(ads->APP_ID, AppId);
    EXPECT_EQ(Ads::ADS_INTERSTITIAL_OVER, OverId);
    // Must be an ASSERT, because the lines below index the first three requests.
    ASSERT_EQ(requests(), 3u);
    const auto& sent = network.sentRequests();
    EXPECT_EQ(sent[0].adUnitId, BannerId);
    EXPECT_EQ(sent[0].format, engine::AdFormat::Banner);
    EXPECT_EQ(sent[1].adUnitId, PickId);
    EXPECT_EQ(sent[2].adUnitId, OverId);
    for (const auto& r : sent)
        EXPECT_FALSE(r.request.isTestRequest()) << r.adUnitId;
    ASSERT_NE(ads->bannerView, nullptr);
    EXPECT_EQ(ads->bannerView->size(), engine::AdSize::SmartBanner);
    EXPECT_EQ(ads->bannerView->position(), engine::AdPosition::Top);

    // Nothing asks for the banner here: it shows itself once loaded, while the two interstitials
    // wait to be shown.
    runFor(LoadDelay);
    EXPECT_TRUE(ads->bannerView->isShowing());
    EXPECT_TRUE(ads->pickWeaponInterstitialAd->isLoaded());
    EXPECT_TRUE(ads->overInterstitialAd->isLoaded());
    EXPECT_EQ(logged("HandleAdLoaded event received").size(), 3u);
}

TEST_F(AdsTest, EventLinesStayOutOfTheLogWhileTheFrameworksLogIsOff) {
    // The fixture has turned the log on, so it goes off here, before the controller starts and its
    // three load events occur.
    ZYNLog::disable();
    loadedAds();
    EXPECT_TRUE(logged("event received").empty());
}

// An id that is not the over id falls back to the pick weapon interstitial, even an unknown or
// empty one, so a mistyped id yields an ad and not null.
TEST_F(AdsTest, OnlyTheOverIdSelectsTheOverInterstitial) {
    Ads* ads = startedAds();
    const struct {
        std::string id;
        engine::InterstitialAd* expected;
    } cases[] = {{OverId, ads->overInterstitialAd.get()},
                 {PickId, ads->pickWeaponInterstitialAd.get()},
                 {"ca-app-pub-1111222233334444/0000000009", ads->pickWeaponInterstitialAd.get()},
                 {"", ads->pickWeaponInterstitialAd.get()}};
    for (const auto& c : cases)
        EXPECT_EQ(ads->GetInterstitialAdByAdId(c.id), c.expected) << "id " << c.id;
}

TEST_F(AdsTest, IsLoadInterstitialIsReadyOnlyWhenLoadedAndNotDebugAndReplacesWhatHasNotLoaded) {
    const struct {
        const char* what;
        bool debug;
        bool loaded;
        bool ready;
    } cases[] = {{"loaded", false, true, true},
                 {"loaded, debug", true, true, false},
                 {"still loading", false, false, false},
                 {"still loading, debug", true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ads* ads = startedAds();
        // Without this wait the request is one frame old and still under way, which is the "still
        // loading" state of the table.
        if (c.loaded) runFor(LoadDelay);
        match->debug = c.debug;
        // Serves as an address to compare, since the object it points to may be gone after the ask
        // below.
        const engine::InterstitialAd* before = ads->overInterstitialAd.get();
        const std::size_t sent = requests();
        // The log runs on across the rows, so the count is taken afresh in each. After two loaded
        // rows of three lines it is 6 here, and 9 are expected once the third row's ads have
        // loaded.
        const std::size_t loadedLines = logged("HandleAdLoaded").size();

        EXPECT_EQ(ads->IsLoadInterstitial(OverId), c.ready);
        // Debug changes the answer but not the loading: a loaded interstitial sends nothing, and
        // one still loading is requested again in either mode.
        EXPECT_EQ(requests(), sent + (c.loaded ? 0u : 1u));
        EXPECT_EQ(ads->overInterstitialAd.get() == before, c.loaded);
        if (!c.loaded) {
            EXPECT_EQ(network.sentRequests().back().adUnitId, OverId);
            // The earlier request died with its interstitial: one answer comes, for the new one.
            runFor(LoadDelay);
            EXPECT_TRUE(ads->overInterstitialAd->isLoaded());
            EXPECT_EQ(logged("HandleAdLoaded").size(), loadedLines + 1 + 2); // + banner and pick weapon
        }
        // The controller has to go before the next row starts its own, because a second one beside
        // a living first removes its own object.
        runtime.destroyImmediate(ads->gameObject());
    }
}

TEST_F(AdsTest, ShowInterstitialOpensOnlyALoadedOneAndRecordsWhatItOpened) {
    Ads* ads = startedAds();
    ads->ShowInterstitial(OverId); // still loading
    EXPECT_EQ(network.openInterstitial(), nullptr);
    EXPECT_EQ(ads->interstitialShowed, "");
    // Still the three requests of the start: showing an interstitial that has not loaded neither
    // opens nor requests one.
    EXPECT_EQ(requests(), 3u);

    runFor(LoadDelay);
    ads->ShowInterstitial(OverId);
    EXPECT_EQ(network.openInterstitial(), ads->overInterstitialAd.get());
    EXPECT_EQ(ads->interstitialShowed, OverId);

    ads->ShowInterstitial(PickId); // loaded, but one is open already: it stays closed
    EXPECT_FALSE(ads->pickWeaponInterstitialAd->isShowing());
    // A refused show must not overwrite the record, which still names the ad that is open.
    EXPECT_EQ(ads->interstitialShowed, OverId);
}

TEST_F(AdsTest, ClosingRequestsAFreshOneOfTheSameUnitBeforeTheMatchResumes) {
    Ads* ads = loadedAds();
    const engine::InterstitialAd* pick = ads->pickWeaponInterstitialAd.get();
    std::string lastRequestAtResume;
    bool freshAtResume = false;
    // The checks are made from inside the resume, because once the frame is over the order of
    // request and resume can no longer be told.
    match->onResume = [&] {
        lastRequestAtResume = network.sentRequests().back().adUnitId;
        // Neither loaded nor showing means a new interstitial whose request is still under way,
        // not the one just closed.
        freshAtResume = !ads->overInterstitialAd->isLoaded() && !ads->overInterstitialAd->isShowing();
    };
    ads->closeAdState = SomeState;
    ads->ShowInterstitial(OverId);
    // Gives the opened event a frame to come out before the close, as the order of the last two
    // log lines below expects.
    runtime.frame(Frame60);
    closeOpen();

    EXPECT_EQ(match->resumed, std::vector<GameState>{SomeState});
    EXPECT_EQ(lastRequestAtResume, OverId);
    EXPECT_TRUE(freshAtResume);
    // Three from the start and one for the replacement.
    EXPECT_EQ(requests(), 4u);
    EXPECT_EQ(ads->pickWeaponInterstitialAd.get(), pick);
    EXPECT_EQ(ads->closeAdState, SomeState); // kept for the next one
    const Lines events = logged("event received");
    // Guards the size() - 2 below, which would wrap round on an unsigned size under 2.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], "HandleAdOpened event received");
    EXPECT_EQ(events.back(), "HandleAdClosed event received");

    runFor(LoadDelay); // the replacement can be shown in turn
    EXPECT_TRUE(ads->IsLoadInterstitial(OverId));
    // A different state for the second ad shows that the value is read again at its close and not
    // kept from the first.
    ads->closeAdState = OtherState;
    ads->ShowInterstitial(OverId);
    runtime.frame(Frame60);
    closeOpen();
    EXPECT_EQ(match->resumed, (std::vector<GameState>{SomeState, OtherState}));
}

TEST_F(AdsTest, ClosingThePickWeaponInterstitialReplacesThatOneOnly) {
    Ads* ads = loadedAds();
    const engine::InterstitialAd* over = ads->overInterstitialAd.get();
    ads->ShowInterstitial(PickId);
    runtime.frame(Frame60);
    closeOpen();
    EXPECT_EQ(network.sentRequests().back().adUnitId, PickId);
    EXPECT_EQ(ads->pickWeaponInterstitialAd->adUnitId(), PickId);
    // The same address and still loaded: closing one interstitial leaves the other and its
    // finished load untouched.
    EXPECT_EQ(ads->overInterstitialAd.get(), over);
    EXPECT_TRUE(over->isLoaded());
    // closeAdState was not set in this test, so the number of resumes is checked and not the
    // value.
    EXPECT_EQ(match->resumed.size(), 1u);
}

TEST_F(AdsTest, FailedLoadsAreLoggedNotRetriedAndTheNextAskRequestsAgain) {
    network.setFillRate(0.0f);
    Ads* ads = startedAds();
    // 300 frames are ten load delays, time enough for a retry to show up as a fourth request.
    runFor(5.0f);
    EXPECT_EQ(logged("HandleFailedToReceiveAd"),
              Lines(3, "HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_EQ(requests(), 3u);
    EXPECT_FALSE(ads->bannerView->isShowing());

    network.setFillRate(1.0f);
    // The ask answers for the present moment, so it is false although it sends the new request;
    // the same ask is true after the load delay.
    EXPECT_FALSE(ads->IsLoadInterstitial(OverId));
    EXPECT_EQ(requests(), 4u);
    runFor(LoadDelay);
    EXPECT_TRUE(ads->IsLoadInterstitial(OverId));
    EXPECT_TRUE(logged("error").empty());
}

TEST_F(AdsTest, WithoutAnAppIdNothingLoadsAndNothingBreaks) {
    // A copy of the fixture's settings, so the app id is the one thing that differs, and it is set
    // before the controller starts.
    engine::AdSettings settings = network.settings();
    settings.appId.clear();
    network.configure(settings);
    Ads* ads = startedAds();
    runFor(LoadDelay);
    EXPECT_FALSE(network.isInitialized());
    // The three requests are still answered, each with a failure event, so the controller goes
    // through its ordinary failure path.
    EXPECT_EQ(logged("with message: Ad network not initialised").size(), 3u);
    EXPECT_FALSE(ads->IsLoadInterstitial(OverId));
    ads->ShowInterstitial(OverId);
    EXPECT_EQ(network.openInterstitial(), nullptr);
    EXPECT_TRUE(logged("error").empty());
}

TEST_F(AdsTest, EveryHandlerWritesItsLineToTheLog) {
    Ads* ads = startedAds();
    // The banner also serves as the sender for the interstitial handlers, because the expected
    // lines depend on the handler and its arguments, not on the sender.
    engine::Ad& sender = *ads->bannerView;
    const engine::AdEventArgs none;
    const engine::AdFailedToLoadEventArgs failed{"Network error"};
    const struct {
        std::function<void()> raise;
        std::string line;
    } cases[] = {
        {[&] { ads->HandleOnAdLoadedBanner(sender, none); }, "HandleAdLoaded event received"},
        {[&] { ads->HandleOnAdFailedToLoadBanner(sender, failed); },
         "HandleFailedToReceiveAd event received with message: Network error"},
        {[&] { ads->HandleOnAdOpenedBanner(sender, none); }, "HandleAdOpened event received"},
        {[&] { ads->HandleOnAdClosedBanner(sender, none); }, "HandleAdClosed event received"},
        {[&] { ads->HandleOnAdLeavingApplicationBanner(sender, none); },
         "HandleAdLeavingApplication event received"},
        {[&] { ads->HandleOnAdLoaded(sender, none); }, "HandleAdLoaded event received"},
        {[&] { ads->HandleOnAdFailedToLoad(sender, failed); },
         "HandleFailedToReceiveAd event received with message: Network error"},
        {[&] { ads->HandleOnAdOpened(sender, none); }, "HandleAdOpened event received"},
        {[&] { ads->HandleOnAdLeavingApplication(sender, none); },
         "HandleAdLeavingApplication event received"},
    };
    for (const auto& c : cases) {
        // Drops the lines of the start and of the previous row, so the comparison with the whole
        // log also catches an extra line.
        engineLog.clear();
        c.raise();
        EXPECT_EQ(engineLog, Lines{c.line});
    }
    // None of the nine handlers above resumes the match, the banner's close included; that happens
    // when an interstitial closes.
    EXPECT_TRUE(match->resumed.empty());
}

TEST_F(AdsTest, BannerFollowsShowAndHideAndOneHiddenBeforeItLoadsStaysHidden) {
    // Added by hand and not through startedAds(), because the show and hide calls have to come
    // before the first frame.
    auto* ads = runtime.createGameObject("Ads")->addComponent<Ads>();
    ads->ShowBanner(); // no banner yet: nothing to do
    ads->HideBanner(); // a fight screen before the first frame
    runtime.frame(Frame60);
    runFor(LoadDelay);
    EXPECT_TRUE(ads->bannerView->isLoaded());
    // Loaded but not showing: the hide made before the banner existed was remembered and outweighs
    // showing on load.
    EXPECT_FALSE(ads->bannerView->isShowing());

    ads->ShowBanner();
    EXPECT_TRUE(ads->bannerView->isShowing());
    ads->HideBanner();
    EXPECT_FALSE(ads->bannerView->isShowing());
    EXPECT_TRUE(network.visibleBanners().empty());
    ads->ShowBanner();
    EXPECT_EQ(network.visibleBanners(), std::vector<const engine::BannerView*>{ads->bannerView.get()});
}

TEST_F(AdsTest, ASecondControllerRemovesItsOwnObjectAndTheFirstStays) {
    Ads* first = startedAds();
    // A handle, because the copy's memory is gone once the frame has destroyed it.
    engine::Handle<engine::GameObject> copy = runtime.createGameObject("Ads (2)");
    copy->addComponent<Ads>();
    // This one frame starts the copy, lets it find the first controller in place, and carries out
    // its removal.
    runtime.frame(Frame60);
    EXPECT_FALSE(copy);
    EXPECT_EQ(Ads::inst.get(), first);
    // Still the first controller's three: the copy left before it requested anything.
    EXPECT_EQ(requests(), 3u);
}

TEST_F(AdsTest, WithoutAMatchDebugReadsOffAndACloseResumesNothing) {
    // The fixture's binding was made earlier, so the controller has to notice that its match is
    // gone. The match pointer must not be used after this.
    runtime.destroyImmediate(match->gameObject());
    Ads* ads = loadedAds();
    EXPECT_TRUE(ads->IsLoadInterstitial(OverId));
    ads->closeAdState = SomeState;
    ads->ShowInterstitial(OverId);
    runtime.frame(Frame60);
    closeOpen();
    // The replacement is requested although there is no match to resume.
    EXPECT_EQ(network.sentRequests().back().adUnitId, OverId);
    EXPECT_EQ(logged("HandleAdClosed event received").size(), 1u);
    EXPECT_TRUE(logged("error").empty());
}

} // namespace
