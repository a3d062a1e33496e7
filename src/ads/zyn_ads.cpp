/*
 * Runs a game's ads on the engine's network. start() gets the application id from the subclass,
 * initialises the network and only then calls ZYNInit, because a request sent earlier would fail.
 * Loads take their request from createAdRequest, so test mode applies to those made after it is
 * switched on. Interstitials are looked up by name, while the banner is shown from its loaded
 * event.
 */
#include "ads/zyn_ads.h"

#include "engine/ads/ad_network.h"
#include "engine/core/errors.h"
#include "engine/core/runtime.h"
#include "framework/core/zyn_log.h"

ZYNAds::~ZYNAds() = default;

engine::AdNetwork& ZYNAds::adNetwork() const {
    return runtime().system<engine::AdNetwork>();
}

void ZYNAds::start() {
    setAppId();
    if (!appId) throw engine::InvalidOperationException("ADS: AppId  has not set !");
    adNetwork().initialize(*appId);
    // Set before ZYNInit, so a throw from ZYNInit does not keep update() from calling ZYNUpdate.
    initialised_ = true;
    ZYNInit();
}

engine::AdRequest ZYNAds::createAdRequest() {
    engine::AdRequest::Builder builder;
    if (isTest) {
        ZYNLog::log("Ads test - simulator");
        builder.addTestDevice(std::string(engine::AdRequest::TestDeviceSimulator));
        const std::string& device = adNetwork().settings().testDeviceId;
        if (!device.empty()) builder.addTestDevice(device);
    }
    return builder.build();
}

ZYNInterstitialAd& ZYNAds::lookUp(const std::string& id) {
    const auto it = interstitialMap.find(id);
    if (it == interstitialMap.end())
        throw engine::InvalidOperationException("ADS:Interstitial " + id + "  does not exist !");
    return it->second;
}

void ZYNAds::addInterstitial(const std::string& id, const std::string& interstitial_id) {
    if (interstitialMap.contains(id))
        throw engine::InvalidOperationException("ADS: Interstitial Id " + id + "  has exist !");
    // Built in place in the map's node: the type can be neither copied nor moved, and its handlers
    // hold its address.
    ZYNInterstitialAd& ad = interstitialMap.try_emplace(id, adNetwork(), interstitial_id).first->second;
    ad.load(createAdRequest());
}

void ZYNAds::load(const std::string& id) {
    ZYNInterstitialAd& ad = lookUp(id);
    if (!ad.isLoaded()) ad.load(createAdRequest());
}

void ZYNAds::show(const std::string& id) {
    ZYNInterstitialAd& ad = lookUp(id);
    if (ad.isLoaded())
        ad.show();
    else
        load(id);
}

void ZYNAds::createBanner(engine::AdSize size, engine::AdPosition pos) {
    bannerSize = size;
    bannerPos = pos;
    // Set aside before the new banner is assigned, which would otherwise destroy the old one.
    if (bannerView) replacedBanners_.push_back(std::move(bannerView));
    bannerView = std::make_unique<engine::BannerView>(adNetwork(), bannerUnitId, size, pos);
    bannerView->onAdLoaded.subscribe(this, &ZYNAds::HandleOnAdLoaded);
    bannerView->onAdFailedToLoad.subscribe(this, &ZYNAds::HandleOnAdFailedToLoad);
    bannerView->load(createAdRequest());
}

void ZYNAds::hideBanner() {
    if (!bannerView) throw engine::InvalidOperationException("ADS: Banner  has not created !");
    bannerView->hide();
}

void ZYNAds::showBanner() {
    if (!bannerView) throw engine::InvalidOperationException("ADS: Banner  has not created !");
    bannerView->show();
}

void ZYNAds::HandleOnAdLoaded(engine::Ad& /*sender*/, const engine::AdEventArgs& /*args*/) {
    showBanner();
}

void ZYNAds::HandleOnAdFailedToLoad(engine::Ad& /*sender*/, const engine::AdFailedToLoadEventArgs& /*args*/) {
}
