// The framework's ad service: a component a game derives once to show a banner and interstitials.
#pragma once

#include "ads/zyn_interstitial_ad.h"
#include "engine/ads/ad_request.h"
#include "engine/ads/ad_size.h"
#include "engine/ads/banner_view.h"
#include "engine/core/component.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AdNetwork;
}

/// On start it asks the subclass for the application id, initialises the runtime's ad network with it
/// and lets the subclass create its banner and interstitials (ZYNInit); then ZYNUpdate runs every
/// frame. Misuse raises engine::InvalidOperationException with the messages below.
class ZYNAds : public engine::Component {
public:
    ~ZYNAds() override;

    /// Test mode for every ad request of the program; stays on once switched on.
    static inline bool isTest = false;
    static void enableTest() { isTest = true; }

    std::string bannerUnitId;
    /// Set by setAppId; none fails the start.
    std::optional<std::string> appId;
    /// What the last createBanner was given.
    engine::AdPosition bannerPos = engine::AdPosition::Top;
    engine::AdSize bannerSize = engine::AdSize::SmartBanner;
    std::unique_ptr<engine::BannerView> bannerView;
    /// The interstitials by the game's own names; it only grows.
    std::map<std::string, ZYNInterstitialAd> interstitialMap;

    /// Creates, loads and registers an interstitial for the ad unit `interstitial_id` under `id`.
    /// A name in use fails with "ADS: Interstitial Id <id>  has exist !" and keeps the first.
    void addInterstitial(const std::string& id, const std::string& interstitial_id);
    /// Loads the named interstitial unless it has loaded already. An unknown name fails with
    /// "ADS:Interstitial <id>  does not exist !".
    void load(const std::string& id);
    /// Shows the named interstitial when it has loaded, else loads it (nothing shows by itself later).
    void show(const std::string& id);
    /// Fail with "ADS: Banner  has not created !" before createBanner.
    void hideBanner();
    void showBanner();

    /// The banner's loaded event: shows it.
    void HandleOnAdLoaded(engine::Ad& sender, const engine::AdEventArgs& args);
    /// The banner's failed-to-load event: a banner that brings nothing is ignored.
    void HandleOnAdFailedToLoad(engine::Ad& sender, const engine::AdFailedToLoadEventArgs& args);

protected:
    /// Sets appId (and bannerUnitId when the game has a banner).
    virtual void setAppId() = 0;
    /// Runs once, right after the ad network is initialised: create the banner, add the interstitials.
    virtual void ZYNInit() = 0;
    virtual void ZYNUpdate() = 0;

    /// A new request; in test mode it names the simulator and the developer's device as test devices.
    engine::AdRequest createAdRequest();
    /// Creates the banner for bannerUnitId and loads it; it shows itself once loaded.
    void createBanner(engine::AdSize size, engine::AdPosition pos);
    engine::AdNetwork& adNetwork() const;

    /// Fails with "ADS: AppId  has not set !" when setAppId leaves appId none.
    void start() override;
    /// ZYNUpdate, once the start went through: a service that failed to start does nothing more.
    void update() override {
        if (initialised_) ZYNUpdate();
    }

private:
    ZYNInterstitialAd& lookUp(const std::string& id);

    // The service never releases a banner it made: one replaced by a later createBanner lives on with
    // the component, as it always has.
    std::vector<std::unique_ptr<engine::BannerView>> replacedBanners_;
    bool initialised_ = false;
};
