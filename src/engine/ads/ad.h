// What banners and interstitials share: the ad-unit id, the five events and the link to the network.
#pragma once

#include "engine/ads/ad_event.h"

#include <cstdint>
#include <string>

namespace engine {

class AdNetwork;
class AdRequest;

enum class AdFormat { Banner, Interstitial };

/// An ad is made for one ad unit and belongs to whoever made it; it is neither copied nor moved, so
/// it is the same sender in every event. Destroying it (destroy() or its destructor) drops its pending
/// request and takes it off the screen, and none of its events is raised again.
class Ad {
public:
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;
    virtual ~Ad();

    const std::string& adUnitId() const { return adUnitId_; }
    AdFormat format() const { return format_; }
    /// True once a request has brought content (an interstitial's is used up by showing it).
    bool isLoaded() const { return loaded_; }
    /// True once destroy() was called, or its network is gone: every operation then does nothing.
    bool isDestroyed() const { return network_ == nullptr; }
    void destroy();

    AdEvent<AdEventArgs> onAdLoaded;
    AdEvent<AdFailedToLoadEventArgs> onAdFailedToLoad;
    AdEvent<AdEventArgs> onAdOpening;
    AdEvent<AdEventArgs> onAdClosed;
    AdEvent<AdEventArgs> onAdLeavingApplication;

protected:
    Ad(AdNetwork& network, std::string adUnitId, AdFormat format);
    /// Sends `request`; the answer comes as loaded or failed-to-load (see AdNetwork for when).
    void sendRequest(const AdRequest& request);
    AdNetwork* network() const { return network_; }

private:
    friend class AdNetwork;

    AdNetwork* network_;
    std::string adUnitId_;
    AdFormat format_;
    std::uint64_t id_ = 0; // the network's name for it: events are queued by id, never by pointer
    bool loaded_ = false;
    bool requestPending_ = false;
    double requestDue_ = 0.0; // on the network's clock
    bool pendingTestRequest_ = false;
    bool testAd_ = false;      // the content came from a test request
    std::size_t creative_ = 0; // which of the studio's games the content shows
};

} // namespace engine
