// The local ad network: serves the studio's own ads with no internet, so the whole ad flow runs for real.
//
// When things happen, on the network's clock (unscaled game time, so the virtual clock headless):
// - initialize(appId) must come first; a request before it fails with "Ad network not initialised".
// - A load answers after the load delay: it fills (loaded) or not (failed to load, "No fill") by the
//   fill rate, with a fixed rule rather than the shared random generator, so that ad settings never
//   change the course of a seeded game: request n fills while fewer than fillRate × n have filled.
// - Every event is raised from earlyUpdate, never from inside an operation that caused it (load, show,
//   a tap): a frame's events come out before any component's update, in the order they happened, and
//   events that handlers cause come out in the same pass. An ad destroyed meanwhile raises nothing.
// - Taps on ads are taken in earlyUpdate, which runs after the input system's and before the UI's
//   (the network's order() puts it there, whenever it is made). A tap on a banner
//   opens the studio's page in the store and drops the frame's input (its key presses too), so nothing
//   below the strip is pressed (any other finger held then is cancelled). While an interstitial is open it
//   takes every pointer and key: the frame's input is dropped before the UI and the game see it, and what was
//   held when it opened ends as if focus had been lost (keys released, pointers cancelled).
// - An open interstitial closes from its close button once the close delay has passed (the key
//   Escape does the same), or from closeInterstitial(). A tap on its card opens the advertised game's
//   store page and leaves it open.
//
// The ads draw above the UI as a layer of the render system, scaled to the viewport.
#pragma once

#include "engine/ads/ad.h"
#include "engine/ads/ad_layout.h"
#include "engine/ads/ad_request.h"
#include "engine/ads/ad_settings.h"
#include "engine/core/engine_system.h"
#include "engine/render/render_system.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;
class BannerView;
class InterstitialAd;
class InputSystem;
struct AdCreative;

class AdNetwork : public EngineSystem, public DrawLayer {
public:
    /// Above the UI (UISystem::DrawOrder) and anything else a game draws over the world.
    static constexpr int DrawOrder = 1000;

    explicit AdNetwork(Runtime& runtime);
    ~AdNetwork() override;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // --- Settings --------------------------------------------------------------------------------
    void configure(AdSettings settings);
    /// Reads `file` (see AdSettings). A missing file leaves the built-in defaults (no ad ids, so game
    /// code's requests fail and no ad appears) with a warning: a game without ads still runs. A broken
    /// file throws LoadError.
    void loadSettings(const std::filesystem::path& file);
    const AdSettings& settings() const { return settings_; }
    /// Share of requests that fill, 0 to 1; changing it starts the count of fills afresh.
    void setFillRate(float rate);
    void setLoadDelay(float seconds);
    void setCloseDelay(float seconds);

    // --- The advertising interface ---------------------------------------------------------------
    /// Starts the network for an application. An empty id leaves it uninitialised (with a warning).
    void initialize(std::string_view appId);
    bool isInitialized() const { return initialized_; }

    // --- What tests and the platform ask ---------------------------------------------------------
    struct SentRequest {
        std::string adUnitId;
        AdFormat format;
        AdRequest request;
    };
    /// Every request sent, in order (ids stay in memory; none is ever logged).
    const std::vector<SentRequest>& sentRequests() const { return sent_; }
    /// The banners on screen, in the order they were made (later ones on top).
    std::vector<const BannerView*> visibleBanners() const;
    /// The interstitial that is open, or null.
    InterstitialAd* openInterstitial() const;
    /// Whole seconds left before the open interstitial can be closed; 0 when it can (or none is open).
    int closeCountdown() const;
    bool canCloseInterstitial() const { return openInterstitial() && closeCountdown() == 0; }
    /// Closes the open interstitial whatever its countdown says (the closed event follows).
    void closeInterstitial();
    /// The banner's strip on the current viewport.
    Rect bannerRect(const BannerView& banner) const;
    InterstitialLayout interstitialLayout() const;

    int order() const override { return OverlayOrder; }
    void earlyUpdate() override;
    void collect(DrawList& out, int width, int height) override;

private:
    friend class Ad;
    friend class InterstitialAd;

    enum class EventKind { Loaded, FailedToLoad, Opening, Closed, LeavingApplication };
    struct PendingEvent {
        std::uint64_t ad;
        EventKind kind;
        std::string message;
    };

    void attach(Ad& ad);
    void detach(Ad& ad);
    void request(Ad& ad, const AdRequest& request);
    void show(InterstitialAd& ad);
    void post(const Ad& ad, EventKind kind, std::string message = {});
    Ad* find(std::uint64_t id) const;

    void completeRequests();
    void completeRequest(Ad& ad);
    void takeInput(InputSystem& input);
    void takeInterstitialInput(InputSystem& input, InterstitialAd& open);
    void clickBanner(BannerView& banner);
    void close(InterstitialAd& open);
    /// Keeps the frame's input from the UI and the game while an interstitial is open.
    void swallowInput(InputSystem& input);
    void deliverEvents();
    template <class Args>
    void raise(std::uint64_t id, AdEvent<Args> Ad::*event, const Args& args, const char* name);
    void openUrl(const std::string& url);
    AdCreative creativeOf(const Ad& ad) const;
    std::pair<int, int> viewport() const;

    Runtime& runtime_;
    AdSettings settings_;
    bool initialized_ = false;
    std::vector<Ad*> ads_; // by creation
    std::uint64_t nextId_ = 1;
    std::vector<SentRequest> sent_;
    std::vector<PendingEvent> events_;
    double clock_ = 0.0;
    long answered_ = 0; // requests answered since the fill rate was set
    long filled_ = 0;
    std::uint64_t open_ = 0; // the open interstitial's id, 0 for none
    double openedAt_ = 0.0;
    bool capturing_ = false; // the open interstitial has taken the input since a frame before this one
    bool loggedTestRequest_ = false;
};

} // namespace engine
