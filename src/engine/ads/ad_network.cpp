/*
 * Plays the part of an ad network inside the game: requests are answered on its own clock, after a
 * set delay and at a set fill rate. Ads attach themselves and events name them by id, so an event
 * for a destroyed ad is dropped. Each earlyUpdate advances the clock, answers due requests, takes
 * the input meant for ads and then delivers the queued events. One interstitial at most is open,
 * held in open_, where 0 means none. Drawing and tapping share the same layout functions.
 */
#include "engine/ads/ad_network.h"

#include "engine/ads/banner_view.h"
#include "engine/ads/house_ad_art.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/core/errors.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

// Tolerance in seconds, so that rounding in the summed clock does not push an answer or the end of
// the countdown to a later frame.
constexpr double ClockEpsilon = 1e-6;

} // namespace

AdNetwork::AdNetwork(Runtime& runtime) : runtime_(runtime) {
    runtime.system<InputSystem>();
    runtime.system<RenderSystem>().addLayer(this, DrawOrder);
}

// As the UI system: systems go with their runtime in no set order, so the render system is not asked to
// drop the layer. Ads that outlive the network become inert.
AdNetwork::~AdNetwork() {
    for (Ad* ad : ads_)
        ad->network_ = nullptr;
}

// --- Settings ------------------------------------------------------------------------------------

void AdNetwork::configure(AdSettings settings) {
    settings_ = std::move(settings);
    // The setters run over the values just stored to bring them into range.
    setFillRate(settings_.fillRate);
    setLoadDelay(settings_.loadDelay);
    setCloseDelay(settings_.closeDelay);
}

void AdNetwork::loadSettings(const std::filesystem::path& file) {
    // With the error code, a path that cannot be checked counts as missing instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        runtime_.log(LogLevel::Warning, "Ads: no settings file " + file.string() +
                                            "; the local ad network runs with its defaults and no ad ids, "
                                            "so no ad will load");
        return;
    }
    configure(readAdSettings(file));
}

void AdNetwork::setFillRate(float rate) {
    // NaN and infinity become 1. The counts restart with the rate, so answers given under the old
    // rate do not weigh on the new one.
    settings_.fillRate = std::isfinite(rate) ? std::clamp(rate, 0.0f, 1.0f) : 1.0f;
    answered_ = filled_ = 0;
}

void AdNetwork::setLoadDelay(float seconds) {
    settings_.loadDelay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

void AdNetwork::setCloseDelay(float seconds) {
    settings_.closeDelay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

void AdNetwork::initialize(std::string_view appId) {
    if (appId.empty()) {
        runtime_.log(LogLevel::Warning, "Ads: initialize with an empty application id; no ad will load");
        return;
    }
    // Requests made before this is set fail and are not retried. The id is only checked for being
    // empty, not kept.
    initialized_ = true;
}

// --- Ads -----------------------------------------------------------------------------------------

void AdNetwork::attach(Ad& ad) {
    // Ids count up and are not reused, so an event queued for a destroyed ad cannot reach a newer
    // one at the same address.
    ad.id_ = nextId_++;
    ads_.push_back(&ad);
}

void AdNetwork::detach(Ad& ad) {
    std::erase(ads_, &ad);
    // Destroying the open interstitial ends its showing without a closed event. If open_ kept its
    // id, show() would refuse every later interstitial.
    if (open_ == ad.id_) {
        open_ = 0;
        capturing_ = false;
    }
}

Ad* AdNetwork::find(std::uint64_t id) const {
    for (Ad* ad : ads_)
        if (ad->id_ == id) return ad;
    return nullptr;
}

void AdNetwork::post(const Ad& ad, EventKind kind, std::string message) {
    // Only queues: handlers run in deliverEvents, not inside the call that caused the event.
    events_.push_back({ad.id_, kind, std::move(message)});
}

void AdNetwork::request(Ad& ad, const AdRequest& request) {
    // Recorded before the checks below, so refused requests are listed too.
    sent_.push_back({ad.adUnitId(), ad.format(), request});
    if (request.isTestRequest() && !loggedTestRequest_) {
        loggedTestRequest_ = true;
        runtime_.log(LogLevel::Info, "Ads: test requests get test ads");
    }
    // Withdraws an earlier unanswered request, so that a refusal below is not followed by the
    // older one's answer.
    ad.requestPending_ = false;
    if (!initialized_) return post(ad, EventKind::FailedToLoad, "Ad network not initialised");
    if (ad.adUnitId().empty()) return post(ad, EventKind::FailedToLoad, "Invalid ad unit id");
    if (open_ == ad.id_) return post(ad, EventKind::FailedToLoad, "Ad is showing");
    // A second load before the first is answered replaces it.
    ad.requestPending_ = true;
    // A repeated request restarts the delay. Even with a delay of 0 the answer waits for an
    // earlyUpdate.
    ad.requestDue_ = clock_ + settings_.loadDelay;
    ad.pendingTestRequest_ = request.isTestRequest();
}

void AdNetwork::completeRequests() {
    // Earliest due first, so that answers come in the order of their requests.
    for (;;) {
        // The strict comparison gives equal due times to the ad attached first. The loop ends
        // because completeRequest clears the pending flag of the ad it is given.
        Ad* next = nullptr;
        for (Ad* ad : ads_)
            if (ad->requestPending_ && ad->requestDue_ <= clock_ + ClockEpsilon &&
                (!next || ad->requestDue_ < next->requestDue_))
                next = ad;
        if (!next) return;
        completeRequest(*next);
    }
}

void AdNetwork::completeRequest(Ad& ad) {
    ad.requestPending_ = false;
    ++answered_;
    // Spreads the fills evenly instead of drawing lots. At a rate of 0.5, request one fills (0 <
    // 0.5), request two does not (1 >= 1) and request three does (1 < 1.5). A refusal leaves
    // loaded_ as it was, so content from an earlier load stays usable.
    if (static_cast<double>(filled_) >=
        static_cast<double>(settings_.fillRate) * static_cast<double>(answered_))
        return post(ad, EventKind::FailedToLoad, "No fill");
    // Read before the increment, so fills step through the house ads in order: with three of them,
    // fills 0 to 3 show 0, 1, 2, 0.
    ad.creative_ = static_cast<std::size_t>(filled_);
    ++filled_;
    ad.loaded_ = true;
    ad.testAd_ = ad.pendingTestRequest_;
    post(ad, EventKind::Loaded);
}

void AdNetwork::show(InterstitialAd& ad) {
    if (!ad.isLoaded()) {
        runtime_.log(LogLevel::Warning,
                     "Ads: show() on an interstitial that has not loaded; nothing is shown");
        return;
    }
    if (open_ != 0) {
        runtime_.log(LogLevel::Warning, "Ads: show() while another interstitial is open; nothing is shown");
        return;
    }
    open_ = ad.id_;
    openedAt_ = clock_;
    // Makes swallowInput treat the next frame it handles as the first of this showing.
    capturing_ = false;
    post(ad, EventKind::Opening);
}

InterstitialAd* AdNetwork::openInterstitial() const {
    // The cast holds because open_ is given an id only in show(), which takes an InterstitialAd.
    return open_ ? static_cast<InterstitialAd*>(find(open_)) : nullptr;
}

int AdNetwork::closeCountdown() const {
    if (!open_) return 0;
    const double left = static_cast<double>(settings_.closeDelay) - (clock_ - openedAt_);
    // Rounds up, so the count stays at 1 until the delay is over: with a delay of 5 and 1.2
    // seconds gone, 3.8 reads as 4.
    return left <= ClockEpsilon ? 0 : static_cast<int>(std::ceil(left - ClockEpsilon));
}

void AdNetwork::close(InterstitialAd& open) {
    // Cleared before the closed event goes out, so its handler can load this ad again or show
    // another; request() refuses an ad that is open.
    open_ = 0;
    // Shown content is used up: the next showing needs a new load.
    open.loaded_ = false;
    post(open, EventKind::Closed);
}

void AdNetwork::closeInterstitial() {
    if (InterstitialAd* open = openInterstitial()) close(*open);
}

std::vector<const BannerView*> AdNetwork::visibleBanners() const {
    std::vector<const BannerView*> out;
    // Keeps the order of attaching, in which collect() draws; takeInput walks it backwards.
    for (const Ad* ad : ads_)
        if (ad->format() == AdFormat::Banner)
            if (const auto* banner = static_cast<const BannerView*>(ad); banner->isShowing())
                out.push_back(banner);
    return out;
}

std::pair<int, int> AdNetwork::viewport() const {
    const RenderSystem* render = runtime_.findSystem<RenderSystem>();
    return render ? std::pair{render->width(), render->height()}
                  : std::pair{RenderSystem::DefaultWidth, RenderSystem::DefaultHeight};
}

Rect AdNetwork::bannerRect(const BannerView& banner) const {
    const auto [w, h] = viewport();
    return engine::bannerRect(banner.size(), banner.position(), w, h);
}

InterstitialLayout AdNetwork::interstitialLayout() const {
    const auto [w, h] = viewport();
    return engine::interstitialLayout(w, h);
}

void AdNetwork::openUrl(const std::string& url) {
    runtime_.system<ApplicationSystem>().openURL(url);
}

// --- The frame -----------------------------------------------------------------------------------

void AdNetwork::earlyUpdate() {
    // Unscaled time keeps loads and the countdown running when the game's time scale is 0. A
    // negative step counts as 0, so the clock does not run back.
    clock_ += static_cast<double>(std::max(0.0f, runtime_.unscaledDeltaTime()));
    // Events go out last, so an answer given here and a close caused by this frame's tap are both
    // raised in the same frame.
    completeRequests();
    if (InputSystem* input = runtime_.findSystem<InputSystem>()) takeInput(*input);
    deliverEvents();
}

void AdNetwork::takeInput(InputSystem& input) {
    // An open interstitial takes the whole frame's input, so banners get no taps meanwhile.
    if (InterstitialAd* open = openInterstitial()) {
        takeInterstitialInput(input, *open);
        swallowInput(input); // the tap that closed it was for the ad too
        return;
    }
    capturing_ = false;
    bool tapped = false;
    for (const PointerEvent& e : input.pointerEvents()) {
        if (e.type != PointerEvent::Type::Down) continue;
        // Later banners draw on top, so they take the tap first.
        for (auto it = ads_.rbegin(); it != ads_.rend(); ++it) {
            if ((*it)->format() != AdFormat::Banner) continue;
            auto& banner = static_cast<BannerView&>(**it);
            if (banner.isShowing() && bannerRect(banner).contains(e.position)) {
                clickBanner(banner);
                tapped = true;
                break;
            }
        }
    }
    if (tapped) {
        // Drops the whole frame's input, not just this tap, so nothing beneath the banner reacts
        // to it.
        input.discardFrame();
        input.cancelPointers();
    }
}

void AdNetwork::clickBanner(BannerView& banner) {
    // These events are only queued, so the store page is opened before a handler hears of the
    // click.
    post(banner, EventKind::Opening);
    post(banner, EventKind::LeavingApplication);
    openUrl(storeDeveloperUrl(settings_.developerId));
    // The store opens outside the game, and the game is back as soon as the player returns.
    post(banner, EventKind::Closed);
}

void AdNetwork::takeInterstitialInput(InputSystem& input, InterstitialAd& open) {
    const InterstitialLayout layout = interstitialLayout();
    // Both ways of closing wait for the countdown, while a tap on the card counts from the start.
    const bool closable = closeCountdown() == 0;
    if (closable && input.getKeyDown(KeyCode::Escape)) return close(open);
    for (const PointerEvent& e : input.pointerEvents()) {
        if (e.type != PointerEvent::Type::Down) continue;
        // Tested before the card, so that closing wins where the two overlap. At 1000 by 1000 the
        // button reaches down to about 117 and the card starts at 100.
        if (closable && layout.closeButton.contains(e.position)) return close(open);
        if (layout.card.contains(e.position)) {
            post(open, EventKind::LeavingApplication);
            // The choice and the modulo must match creativeOf(), so that a tap opens the page of
            // the ad on screen. The interstitial stays open afterwards.
            const bool house = !settings_.houseAds.empty();
            openUrl(house ? storeDetailsUrl(
                                settings_.houseAds[open.creative_ % settings_.houseAds.size()].packageId)
                          : storeDeveloperUrl(settings_.developerId));
            return;
        }
    }
}

void AdNetwork::swallowInput(InputSystem& input) {
    input.discardFrame(); // this frame's input was the ad's
    // Held keys read released and held pointers cancelled, as when focus is lost: hotkeys and pressed
    // widgets let go without a click.
    input.releaseAllKeys();
    input.cancelPointers();
    if (!capturing_) {
        // The first frame: the UI and the game see those releases once.
        capturing_ = true;
        return;
    }
    // Gamepad buttons are let go before the last discard, so these releases are dropped with the
    // rest.
    for (int pad = 0; pad < InputSystem::MaxGamepads; ++pad)
        for (std::size_t b = 0; b < GamepadButtonCount; ++b)
            input.gamepadButton(pad, static_cast<GamepadButton>(b), false);
    input.discardFrame(); // and what was pressed since goes without a trace
}

void AdNetwork::deliverEvents() {
    // Index loop: handlers may cause more events, which come out in this same pass.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        // A copy, because a handler that causes another event can make the vector reallocate and
        // leave a reference dangling.
        const PendingEvent e = events_[i];
        switch (e.kind) {
        case EventKind::Loaded:
            raise(e.ad, &Ad::onAdLoaded, AdEventArgs{}, "loaded");
            break;
        case EventKind::FailedToLoad:
            raise(e.ad, &Ad::onAdFailedToLoad, AdFailedToLoadEventArgs{e.message}, "failed-to-load");
            break;
        case EventKind::Opening:
            raise(e.ad, &Ad::onAdOpening, AdEventArgs{}, "opening");
            break;
        case EventKind::Closed:
            raise(e.ad, &Ad::onAdClosed, AdEventArgs{}, "closed");
            break;
        case EventKind::LeavingApplication:
            raise(e.ad, &Ad::onAdLeavingApplication, AdEventArgs{}, "leaving-application");
            break;
        }
    }
    events_.clear();
}

template <class Args>
void AdNetwork::raise(std::uint64_t id, AdEvent<Args> Ad::*event, const Args& args, const char* name) {
    Ad* ad = find(id);
    if (!ad) return;
    // The snapshot shares ownership of the slots, so handlers may subscribe or unsubscribe during
    // the raise without disturbing the loop.
    for (const auto& slot : (ad->*event).snapshot()) {
        // A handler may destroy the ad (or another subscriber): look again before each call.
        ad = find(id);
        if (!ad) return;
        if (!slot->live()) continue;
        // Caught per handler, so one that throws does not keep the event from the others or stop
        // the queue.
        try {
            slot->handler(*ad, args);
        } catch (const std::exception& ex) {
            runtime_.log(LogLevel::Error, std::string("Ads: a ") + name + " handler threw: " + ex.what());
        } catch (...) {
            runtime_.log(LogLevel::Error,
                         std::string("Ads: a ") + name + " handler threw an unknown exception");
        }
    }
}

// --- Drawing -------------------------------------------------------------------------------------

AdCreative AdNetwork::creativeOf(const Ad& ad) const {
    AdCreative c;
    c.test = ad.testAd_;
    // Goes with the developer page that takeInterstitialInput opens when there are no house ads.
    if (settings_.houseAds.empty()) {
        c.title = "More games";
        c.tagline = "From the makers of this game";
        c.color = Color::fromRgba8(64, 120, 220);
        c.callToAction = "See all";
        return c;
    }
    // House ads leave callToAction at its default.
    const HouseAd& house = settings_.houseAds[ad.creative_ % settings_.houseAds.size()];
    c.title = house.title;
    c.tagline = house.tagline;
    c.color = house.color;
    return c;
}

void AdNetwork::collect(DrawList& out, int width, int height) {
    const float density = adDensity(width, height);
    for (const BannerView* banner : visibleBanners())
        drawBannerAd(out, engine::bannerRect(banner->size(), banner->position(), width, height), density,
                     creativeOf(*banner));
    // Drawn after the banners, so that it lies on top of them.
    if (const InterstitialAd* open = openInterstitial())
        drawInterstitialAd(out, width, height, engine::interstitialLayout(width, height), creativeOf(*open),
                           closeCountdown());
}

} // namespace engine
