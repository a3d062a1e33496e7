// A runtime with the local ad network (made first, as the game makes it), the UI on a 1280×720
// viewport, and a recorder of ad events as "name:event" lines.
#pragma once

#include "common/runtime_fixture.h"

#include "engine/ads/ad_network.h"
#include "engine/ads/banner_view.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace ads_test {

using namespace engine;

inline constexpr const char* TestAppId = "ca-app-pub-1111222233334444~5555666677";
// Thirty frames at 60 a second; a load is answered in the thirtieth.
inline constexpr float LoadDelay = 0.5f;
// 180 frames, during which an open interstitial shows 3, 2, 1 and the player cannot close it.
inline constexpr float CloseDelay = 3.0f;

/// Writes what the ads it watches raise into one list, in order.
struct AdEventLog {
    std::vector<std::string> lines;
    // Holding the handles keeps the recorder subscribed. The handlers capture `this`, so the log
    // must stay at one address for as long as they can be called.
    std::vector<AdSubscription> subscriptions;

    // Call it as soon as the ad is made: handlers run in the order they subscribed, so the
    // recorder then notes an event before a test's handler can destroy the ad.
    void watch(Ad& ad, const std::string& name) {
        // Makes a handler for one event name. The strings are captured by value because the
        // caller's `name` may be gone when the event is raised.
        const auto line = [this, name](const std::string& what) {
            return [this, name, what](Ad&, const AdEventArgs&) { lines.push_back(name + ":" + what); };
        };
        subscriptions.push_back(ad.onAdLoaded.subscribe(line("loaded")));
        subscriptions.push_back(
            ad.onAdFailedToLoad.subscribe([this, name](Ad&, const AdFailedToLoadEventArgs& e) {
                lines.push_back(name + ":failed " + e.message);
            }));
        subscriptions.push_back(ad.onAdOpening.subscribe(line("opening")));
        subscriptions.push_back(ad.onAdClosed.subscribe(line("closed")));
        subscriptions.push_back(ad.onAdLeavingApplication.subscribe(line("leaving")));
    }
    /// The lines since the last call.
    std::vector<std::string> take() {
        // The swap leaves `lines` empty, so the next check sees only what was raised after this
        // one.
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
};

using Lines = std::vector<std::string>;

// Ads are made by the helpers but owned by the test as locals, so they go before `events` and the
// systems; their handles in `events` then merely turn inactive.
class AdTest : public test_support::RuntimeTest {
protected:
    AdTest() {
        registerUIComponents(runtime.registry());
        render.setViewportSize(1280, 720);
        network.initialize(TestAppId);
        network.setLoadDelay(LoadDelay);
        network.setCloseDelay(CloseDelay);
    }

    // Members are initialised in the order they are declared, so this is the order in which the
    // systems are asked for; keep the network ahead of the others.
    AdNetwork& network = runtime.system<AdNetwork>();
    RenderSystem& render = runtime.system<RenderSystem>();
    InputSystem& input = runtime.system<InputSystem>();
    UISystem& ui = runtime.system<UISystem>();
    AdEventLog events;

    void frame() { runtime.frame(Frame60); }
    /// Whole frames for `seconds` of game time.
    void runFor(float seconds) { runFrames(static_cast<int>(std::lround(seconds * 60.0f))); }

    // `name` is both the tail of the unit id and the prefix of the recorded lines. The ad is
    // watched but not yet loaded.
    std::unique_ptr<InterstitialAd> interstitial(const std::string& name = "over") {
        auto ad = std::make_unique<InterstitialAd>(network, "ca-app-pub-1111222233334444/" + name);
        events.watch(*ad, name);
        return ad;
    }
    std::unique_ptr<BannerView> banner(AdSize size = AdSize::SmartBanner,
                                       AdPosition position = AdPosition::Top) {
        auto ad =
            std::make_unique<BannerView>(network, "ca-app-pub-1111222233334444/9999999999", size, position);
        events.watch(*ad, "banner");
        return ad;
    }
    /// An interstitial that has loaded, with its events taken.
    std::unique_ptr<InterstitialAd> loadedInterstitial(const std::string& name = "over") {
        auto ad = interstitial(name);
        ad->load(AdRequest());
        runFor(LoadDelay);
        // Empties the whole log, so lines of other ads raised during these frames are lost too;
        // take them first if they matter.
        events.take();
        return ad;
    }
    /// ...and is open, its opening taken.
    std::unique_ptr<InterstitialAd> openInterstitial() {
        auto ad = loadedInterstitial();
        ad->show();
        // The opening event is raised by the frame after show, so one frame of the countdown has
        // already passed on return.
        frame();
        events.take();
        return ad;
    }

    // Down and up both arrive before the frame runs, so press and release fall within a single
    // frame.
    void tap(Vector2 at, int pointerId = 0) {
        input.pointerDown(pointerId, at);
        input.pointerUp(pointerId, at);
        frame();
    }

    GameObject* makeCanvas() {
        GameObject* go = runtime.createGameObject("Canvas");
        go->addComponent<RectTransform>();
        go->addComponent<Canvas>();
        return go;
    }
    /// A button of `size` pixels centred at `centre` (screen pixels, y down) on a canvas of scale 1.
    Button* makeButton(const std::string& name, GameObject* canvas, Vector2 centre,
                       Vector2 size = {200, 80}) {
        GameObject* go = runtime.createGameObject(name, canvas->transform());
        auto* rt = go->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = size;
        // With both anchors at the bottom left corner, y counts upwards: a centre 32 pixels below
        // the top becomes 688. The 720 is fixed, so `centre` is right only on the fixture's own
        // viewport height.
        rt->anchoredPosition = {centre.x, 720.0f - centre.y};
        go->addComponent<Image>();
        return go->addComponent<Button>();
    }
    // `clicks` is held by reference and must outlive the last click; the name is copied.
    static void recordClicks(Button* button, Lines& clicks) {
        const std::string name = button->gameObject()->name();
        button->onClick.addListener([&clicks, name] { clicks.push_back(name); });
    }

    // The list grows through the whole test and is not emptied by reading, unlike the event log.
    const std::vector<std::string>& openedUrls() { return runtime.system<ApplicationSystem>().openedUrls(); }
};

} // namespace ads_test
