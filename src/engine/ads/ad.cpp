/*
 * Ties an ad to its network: construction attaches it, destroy() detaches it once, and a null
 * network_ then makes further requests do nothing.
 */
#include "engine/ads/ad.h"

#include "engine/ads/ad_network.h"

namespace engine {

Ad::Ad(AdNetwork& network, std::string adUnitId, AdFormat format)
    : network_(&network), adUnitId_(std::move(adUnitId)), format_(format) {
    network.attach(*this);
}

Ad::~Ad() {
    destroy();
}

void Ad::destroy() {
    if (!network_) return;
    network_->detach(*this);
    network_ = nullptr;
    loaded_ = false;
    requestPending_ = false;
}

void Ad::sendRequest(const AdRequest& request) {
    if (network_) network_->request(*this, request);
}

} // namespace engine
