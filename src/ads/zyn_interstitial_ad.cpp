/*
 * Wraps one engine interstitial and routes its five events to this object's member functions.
 * Loading, readiness and showing pass straight through, and only the failed-load handler acts, by
 * logging the message.
 */
#include "ads/zyn_interstitial_ad.h"

#include "engine/ads/ad_request.h"
#include "framework/core/zyn_log.h"

// The interstitial is built from the member adsUnit, since the parameter has been moved from by
// then. This relies on adsUnit being declared before interstitial in the class.
ZYNInterstitialAd::ZYNInterstitialAd(engine::AdNetwork& network, std::string adsUnit_)
    : adsUnit(std::move(adsUnit_)), interstitial(std::make_unique<engine::InterstitialAd>(network, adsUnit)) {
    // The handlers are this object's: the subscriptions end with it, and so does the interstitial.
    const auto bind = [this](auto method) {
        // The generic args lets one helper wrap both the plain handlers and the failed-load one,
        // whose argument type differs.
        return [this, method](engine::Ad& sender, const auto& args) { (this->*method)(sender, args); };
    };
    // This class is no component, so it must keep the returned subscription: dropping it would
    // unsubscribe the handler at once.
    subscriptions_.push_back(interstitial->onAdLoaded.subscribe(bind(&ZYNInterstitialAd::HandleOnAdLoaded)));
    subscriptions_.push_back(
        interstitial->onAdFailedToLoad.subscribe(bind(&ZYNInterstitialAd::HandleOnAdFailedToLoad)));
    subscriptions_.push_back(interstitial->onAdOpening.subscribe(bind(&ZYNInterstitialAd::HandleOnAdOpened)));
    subscriptions_.push_back(interstitial->onAdClosed.subscribe(bind(&ZYNInterstitialAd::HandleOnAdClosed)));
    subscriptions_.push_back(interstitial->onAdLeavingApplication.subscribe(
        bind(&ZYNInterstitialAd::HandleOnAdLeavingApplication)));
}

void ZYNInterstitialAd::load(const engine::AdRequest& rq) {
    interstitial->load(rq);
}

bool ZYNInterstitialAd::isLoaded() const {
    return interstitial->isLoaded();
}

bool ZYNInterstitialAd::show() {
    interstitial->show();
    // The answer is constant and does not tell whether the ad appeared; ask isLoaded() first.
    return true;
}

void ZYNInterstitialAd::HandleOnAdFailedToLoad(engine::Ad& /*sender*/,
                                               const engine::AdFailedToLoadEventArgs& args) {
    ZYNLog::log("Interstitial Load Fail:" + args.message);
}

void ZYNInterstitialAd::HandleOnAdLoaded(engine::Ad& /*sender*/, const engine::AdEventArgs& /*args*/) {}
void ZYNInterstitialAd::HandleOnAdOpened(engine::Ad& /*sender*/, const engine::AdEventArgs& /*args*/) {}
void ZYNInterstitialAd::HandleOnAdClosed(engine::Ad& /*sender*/, const engine::AdEventArgs& /*args*/) {}
void ZYNInterstitialAd::HandleOnAdLeavingApplication(engine::Ad& /*sender*/,
                                                     const engine::AdEventArgs& /*args*/) {}
