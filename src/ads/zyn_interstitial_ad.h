// One interstitial of the framework's ad service, with its ad-unit id and handlers.
#pragma once

#include "engine/ads/ad_event.h"
#include "engine/ads/interstitial_ad.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AdNetwork;
class AdRequest;
} // namespace engine

/// Owned by the ad service's map, which never moves it; the interstitial dies with it, and so do the
/// subscriptions of its handlers.
class ZYNInterstitialAd {
public:
    /// Creates the interstitial for `adsUnit` and subscribes the five handlers to its events.
    ZYNInterstitialAd(engine::AdNetwork& network, std::string adsUnit);
    ZYNInterstitialAd(const ZYNInterstitialAd&) = delete;
    ZYNInterstitialAd& operator=(const ZYNInterstitialAd&) = delete;

    void load(const engine::AdRequest& rq);
    bool isLoaded() const;
    /// Shows it and answers true.
    bool show();

    /// Logs "Interstitial Load Fail:" and the network's message through ZYNLog.
    void HandleOnAdFailedToLoad(engine::Ad& sender, const engine::AdFailedToLoadEventArgs& args);
    void HandleOnAdLoaded(engine::Ad& sender, const engine::AdEventArgs& args);
    void HandleOnAdOpened(engine::Ad& sender, const engine::AdEventArgs& args);
    void HandleOnAdClosed(engine::Ad& sender, const engine::AdEventArgs& args);
    void HandleOnAdLeavingApplication(engine::Ad& sender, const engine::AdEventArgs& args);

    std::string adsUnit;
    std::unique_ptr<engine::InterstitialAd> interstitial;

private:
    std::vector<engine::AdSubscription> subscriptions_;
};
