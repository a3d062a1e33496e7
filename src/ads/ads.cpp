#include "ads/ads.h"

#include "engine/ads/ad_network.h"
#include "engine/ads/ad_size.h"
#include "engine/core/runtime.h"
#include "framework/core/zyn_log.h"
#include "framework/core/zyn_singleton.h"

namespace MOKADO {

Ads::~Ads() = default;

engine::AdNetwork& Ads::adNetwork() const {
    return runtime().system<engine::AdNetwork>();
}

void Ads::awake() {
    if (!registerSingleton(inst, this)) return;
    const engine::AdSettings& settings = adNetwork().settings();
    APP_ID = settings.appId;
    ADS_BANNER = settings.bannerUnitId;
    ADS_INTERSTITIAL_PICK_WEAPON = settings.pickWeaponInterstitialUnitId;
    ADS_INTERSTITIAL_OVER = settings.overInterstitialUnitId;
}

void Ads::start() {
    if (inst.get() != this) return; // a later copy, on its way out
    adNetwork().initialize(APP_ID);
    RequestBanner();
    RequestInterstitial(ADS_INTERSTITIAL_PICK_WEAPON);
    RequestInterstitial(ADS_INTERSTITIAL_OVER);
}

// --- Interstitials -------------------------------------------------------------------------------

std::unique_ptr<engine::InterstitialAd>& Ads::slotFor(const std::string& adId) {
    return adId == ADS_INTERSTITIAL_OVER ? overInterstitialAd : pickWeaponInterstitialAd;
}

engine::InterstitialAd* Ads::GetInterstitialAdByAdId(const std::string& adId) const {
    return (adId == ADS_INTERSTITIAL_OVER ? overInterstitialAd : pickWeaponInterstitialAd).get();
}

engine::InterstitialAd& Ads::RequestInterstitial(const std::string& adUnitId) {
    auto ad = std::make_unique<engine::InterstitialAd>(adNetwork(), adUnitId);
    ad->onAdLoaded.subscribe(this, &Ads::HandleOnAdLoaded);
    ad->onAdFailedToLoad.subscribe(this, &Ads::HandleOnAdFailedToLoad);
    ad->onAdOpening.subscribe(this, &Ads::HandleOnAdOpened);
    ad->onAdClosed.subscribe(this, &Ads::HandleOnAdClosed);
    ad->onAdLeavingApplication.subscribe(this, &Ads::HandleOnAdLeavingApplication);
    ad->load(BuildRequest());
    std::unique_ptr<engine::InterstitialAd>& slot = slotFor(adUnitId);
    // The old one may be the sender of the event being handled: the network looks its ads up again
    // after every handler, so it raises nothing more for it once it is gone.
    if (slot) slot->destroy();
    slot = std::move(ad);
    return *slot;
}

bool Ads::IsLoadInterstitial(const std::string& adId) {
    const engine::InterstitialAd* ad = GetInterstitialAdByAdId(adId);
    const bool loaded = ad && ad->isLoaded();
    if (!loaded) RequestInterstitial(adId);
    const AdsMatch* m = match();
    return loaded && !(m && m->adsDebug());
}

void Ads::ShowInterstitial(const std::string& adsId) {
    engine::InterstitialAd* ad = GetInterstitialAdByAdId(adsId);
    if (!ad || !ad->isLoaded()) return;
    ad->show();
    // Recorded only for an interstitial that opened: its close asks for its replacement.
    if (ad->isShowing()) interstitialShowed = adsId;
}

engine::AdRequest Ads::BuildRequest() const {
    return engine::AdRequest();
}

void Ads::ProcessCloseAds() {
    if (AdsMatch* m = match()) m->resumeAfterAd(closeAdState);
}

// --- Banner --------------------------------------------------------------------------------------

void Ads::RequestBanner() {
    bannerView = std::make_unique<engine::BannerView>(adNetwork(), ADS_BANNER, engine::AdSize::SmartBanner,
                                                      engine::AdPosition::Top);
    bannerView->onAdLoaded.subscribe(this, &Ads::HandleOnAdLoadedBanner);
    bannerView->onAdFailedToLoad.subscribe(this, &Ads::HandleOnAdFailedToLoadBanner);
    bannerView->onAdOpening.subscribe(this, &Ads::HandleOnAdOpenedBanner);
    bannerView->onAdClosed.subscribe(this, &Ads::HandleOnAdClosedBanner);
    bannerView->onAdLeavingApplication.subscribe(this, &Ads::HandleOnAdLeavingApplicationBanner);
    bannerView->load(BuildRequest());
}

void Ads::ShowBanner() {
    bannerHidden_ = false;
    if (bannerView) bannerView->show();
}

void Ads::HideBanner() {
    bannerHidden_ = true;
    if (bannerView) bannerView->hide();
}

// --- Event handlers ------------------------------------------------------------------------------
// Their lines go to the framework's log, which the game leaves off: a run is not a stream of ad events.

void Ads::HandleOnAdLoadedBanner(engine::Ad& /*sender*/, const engine::AdEventArgs& /*args*/) {
    // A banner that arrives during a fight waits for the screen that hid it to show it again.
    if (bannerView && !bannerHidden_) bannerView->show();
    ZYNLog::log("HandleAdLoaded event received");
}

void Ads::HandleOnAdFailedToLoadBanner(engine::Ad& /*sender*/, const engine::AdFailedToLoadEventArgs& args) {
    ZYNLog::log("HandleFailedToReceiveAd event received with message: " + args.message);
}

void Ads::HandleOnAdOpenedBanner(engine::Ad& /*sender*/, const engine::AdEventArgs& /*args*/) {
    ZYNLog::log("HandleAdOpened event received");
}

void Ads::HandleOnAdClosedBanner(engine::Ad& /*sender*/, const engine::AdEventArgs& /*args*/) {
    ZYNLog::log("HandleAdClosed event received");
}

void Ads::HandleOnAdLeavingApplicationBanner(engine::Ad& /*sender*/, const engine::AdEventArgs& /*args*/) {
    ZYNLog::log("HandleAdLeavingApplication event received");
}

void Ads::HandleOnAdLoaded(engine::Ad& /*sender*/, const engine::AdEventArgs& /*args*/) {
    ZYNLog::log("HandleAdLoaded event received");
}

void Ads::HandleOnAdFailedToLoad(engine::Ad& /*sender*/, const engine::AdFailedToLoadEventArgs& args) {
    ZYNLog::log("HandleFailedToReceiveAd event received with message: " + args.message);
}

void Ads::HandleOnAdOpened(engine::Ad& /*sender*/, const engine::AdEventArgs& /*args*/) {
    ZYNLog::log("HandleAdOpened event received");
}

void Ads::HandleOnAdClosed(engine::Ad& /*sender*/, const engine::AdEventArgs& /*args*/) {
    // The sender is destroyed by its replacement's request: it is not touched after this line.
    RequestInterstitial(interstitialShowed);
    try {
        ProcessCloseAds();
    } catch (...) {
        // A match that cannot move on (a screen missing) is the runtime's to report; the event is
        // still logged.
        ZYNLog::log("HandleAdClosed event received");
        throw;
    }
    ZYNLog::log("HandleAdClosed event received");
}

void Ads::HandleOnAdLeavingApplication(engine::Ad& /*sender*/, const engine::AdEventArgs& /*args*/) {
    ZYNLog::log("HandleAdLeavingApplication event received");
}

} // namespace MOKADO
