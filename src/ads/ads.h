// The boxing game's ad controller: the banner at the top and the over and pick-weapon interstitials.
#pragma once

#include "ads/ads_match.h"
#include "engine/ads/ad_event.h"
#include "engine/ads/ad_request.h"
#include "engine/ads/banner_view.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

#include <concepts>
#include <memory>
#include <string>

namespace engine {
class AdNetwork;
}

namespace MOKADO {

/// A singleton that survives scene loads, reached through Ads::inst. On its first frame it initialises
/// the runtime's ad network with APP_ID, requests the banner (shown at the top once loaded) and one
/// interstitial of each ad unit. The ids come from the ad settings (assets/settings.json). Every ad
/// event is written to the engine's log, whatever ZYNLog says.
///
/// A screen that wants the over interstitial asks IsLoadInterstitial(ADS_INTERSTITIAL_OVER); when it
/// answers true it sets closeAdState and calls ShowInterstitial(ADS_INTERSTITIAL_OVER). When the player
/// closes it, a fresh interstitial of that unit is requested and the match is moved on to closeAdState
/// (ProcessCloseAds).
class Ads : public engine::Component {
public:
    ~Ads() override;

    static inline engine::Handle<Ads> inst;

    /// What the match resumes to when an interstitial closes; kept until a screen sets it again. A new
    /// controller holds the state numbered 0, which resumes nothing; scenes start it at GS_MAIN_MENU.
    GameState closeAdState{};
    std::string APP_ID;
    std::string ADS_BANNER;
    static inline std::string ADS_INTERSTITIAL_PICK_WEAPON;
    static inline std::string ADS_INTERSTITIAL_OVER;
    std::unique_ptr<engine::BannerView> bannerView;
    std::unique_ptr<engine::InterstitialAd> pickWeaponInterstitialAd;
    std::unique_ptr<engine::InterstitialAd> overInterstitialAd;
    /// The ad unit of the interstitial last opened.
    std::string interstitialShowed;

    /// Binds the match that closing interstitials resume and whose debug switch IsLoadInterstitial
    /// reads. The binding ends when `match` is destroyed; without one, debug reads off and a close
    /// resumes nothing.
    template <class T>
    requires std::derived_from<T, engine::Component> && std::derived_from<T, AdsMatch>
    static void bindMatch(T* match) {
        matchOwner_ = match;
        match_ = match;
    }

    /// True when the interstitial `adId` selects has loaded and the match's debug switch is off. One
    /// that has not loaded (still loading included) is replaced by a fresh request, debug or not.
    bool IsLoadInterstitial(const std::string& adId);
    /// Opens the interstitial `adId` selects when it has loaded, and records `adsId` in
    /// interstitialShowed; otherwise (or while another interstitial is open) does nothing.
    void ShowInterstitial(const std::string& adsId);
    /// overInterstitialAd for ADS_INTERSTITIAL_OVER, pickWeaponInterstitialAd for any other id; null
    /// before the first request.
    engine::InterstitialAd* GetInterstitialAdByAdId(const std::string& adId) const;
    /// Creates, subscribes and loads a new interstitial for `adUnitId` and puts it in its slot in place
    /// of the old one, which is destroyed.
    engine::InterstitialAd& RequestInterstitial(const std::string& adUnitId);
    /// Creates the banner for ADS_BANNER, full width at the top, and loads it.
    void RequestBanner();
    /// A plain request, with no test devices.
    engine::AdRequest BuildRequest() const;
    /// The banner shows while a screen wants it; these do nothing to a banner not yet made, but a
    /// banner made or loaded later follows the last of them.
    void ShowBanner();
    void HideBanner();
    /// Moves the bound match on to closeAdState after an interstitial closed.
    void ProcessCloseAds();

    void HandleOnAdLoadedBanner(engine::Ad& sender, const engine::AdEventArgs& args);
    void HandleOnAdFailedToLoadBanner(engine::Ad& sender, const engine::AdFailedToLoadEventArgs& args);
    void HandleOnAdOpenedBanner(engine::Ad& sender, const engine::AdEventArgs& args);
    void HandleOnAdClosedBanner(engine::Ad& sender, const engine::AdEventArgs& args);
    void HandleOnAdLeavingApplicationBanner(engine::Ad& sender, const engine::AdEventArgs& args);
    void HandleOnAdLoaded(engine::Ad& sender, const engine::AdEventArgs& args);
    void HandleOnAdFailedToLoad(engine::Ad& sender, const engine::AdFailedToLoadEventArgs& args);
    void HandleOnAdOpened(engine::Ad& sender, const engine::AdEventArgs& args);
    /// Requests a fresh interstitial for interstitialShowed, then ProcessCloseAds.
    void HandleOnAdClosed(engine::Ad& sender, const engine::AdEventArgs& args);
    void HandleOnAdLeavingApplication(engine::Ad& sender, const engine::AdEventArgs& args);

protected:
    /// The singleton steps; the kept instance takes the ad ids from the ad settings.
    void awake() override;
    void start() override;

private:
    engine::AdNetwork& adNetwork() const;
    std::unique_ptr<engine::InterstitialAd>& slotFor(const std::string& adId);
    static AdsMatch* match() { return matchOwner_ ? match_ : nullptr; }

    static inline engine::Handle<engine::Component> matchOwner_;
    static inline AdsMatch* match_ = nullptr;
    bool bannerHidden_ = false; // a screen hid the banner: it stays hidden when it loads
};

} // namespace MOKADO
