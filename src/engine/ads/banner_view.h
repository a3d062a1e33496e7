// A banner: a strip of the screen at the top or bottom that shows an ad unit's content.
#pragma once

#include "engine/ads/ad.h"
#include "engine/ads/ad_size.h"

namespace engine {

/// Starts hidden: it is on screen while it is both shown and loaded, so a banner shown before its
/// content arrives appears when it does, and one that is hidden stays hidden when it loads. A tap on it
/// raises opening, leaving-application and closed (the store opens outside the game) and never reaches
/// what is below.
class BannerView : public Ad {
public:
    BannerView(AdNetwork& network, std::string adUnitId, AdSize size, AdPosition position);

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    /// Asks for content; a banner keeps what it shows until new content has arrived.
    void load(const AdRequest& request) { sendRequest(request); }
    void show() { visible_ = true; }
    void hide() { visible_ = false; }
    /// Shown, loaded and not destroyed: on screen.
    bool isShowing() const { return visible_ && isLoaded() && !isDestroyed(); }

private:
    AdSize size_;
    AdPosition position_;
    bool visible_ = false;
};

} // namespace engine
