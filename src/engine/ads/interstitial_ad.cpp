/*
 * Forwards showing and the open check to the ad's network, which tracks the open interstitial;
 * without a network, nothing shows and isShowing is false.
 */
#include "engine/ads/interstitial_ad.h"

#include "engine/ads/ad_network.h"

namespace engine {

InterstitialAd::InterstitialAd(AdNetwork& network, std::string adUnitId)
    : Ad(network, std::move(adUnitId), AdFormat::Interstitial) {}

void InterstitialAd::show() {
    if (AdNetwork* n = network()) n->show(*this);
}

bool InterstitialAd::isShowing() const {
    const AdNetwork* n = network();
    return n && n->openInterstitial() == this;
}

} // namespace engine
