// An interstitial: a full-screen ad shown between moments of play, closed by the player.
#pragma once

#include "engine/ads/ad.h"

namespace engine {

/// One load brings content for one showing: after it closes, it must load again. While it is open it
/// covers the whole window above every screen and takes all input (see AdNetwork).
class InterstitialAd : public Ad {
public:
    InterstitialAd(AdNetwork& network, std::string adUnitId);

    /// Asks for content. Loading an interstitial that is open fails (failed-to-load, "Ad is showing").
    void load(const AdRequest& request) { sendRequest(request); }
    /// Opens it when loaded (opening follows); a warning and nothing else when it has not loaded or
    /// another interstitial is open.
    void show();
    /// Open on the screen.
    bool isShowing() const;
};

} // namespace engine
