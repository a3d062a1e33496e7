// The advertising and store settings of a game (assets/settings.json) and their reader.
//
//   {
//     "ads": {
//       "appId": "ca-app-pub-<16 digits>~<10 digits>",
//       "bannerUnitId": "ca-app-pub-<16 digits>/<10 digits>",
//       "interstitialUnitIds": { "pickWeapon": "ca-app-pub-.../...", "over": "ca-app-pub-.../..." },
//       "testDeviceId": "<40 hexadecimal digits>"
//     },
//     "store": { "packageId": "com.example.game", "developerId": "Example+Studio" },
//     "localAdNetwork": {
//       "fillRate": 0.9, "loadDelaySeconds": 1.0, "closeDelaySeconds": 3.0,
//       "houseAds": [ { "title": "...", "tagline": "...", "packageId": "com.example.other", "color":
//       "#RRGGBB" } ]
//     }
//   }
//
// Every key is required and no other key is allowed, so a typing mistake is an error rather than a
// silently ignored setting.
#pragma once

#include "engine/core/color.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// One of the studio's other games, as the local network advertises it.
struct HouseAd {
    std::string title;
    std::string tagline;
    std::string packageId; // its store page
    Color color;
};

struct AdSettings {
    static constexpr const char* FileName = "settings.json";

    std::string appId;
    std::string bannerUnitId;
    std::string pickWeaponInterstitialUnitId;
    std::string overInterstitialUnitId;
    /// The developer's own device, which the framework's test mode adds to every request.
    std::string testDeviceId;
    /// This game's id in the store, and the studio's.
    std::string packageId;
    std::string developerId;

    // The local ad network.
    /// Share of requests that bring an ad, from 0 to 1.
    float fillRate = 1.0f;
    /// Seconds from a load to its answer.
    float loadDelay = 1.0f;
    /// Seconds an interstitial stays open before it can be closed.
    float closeDelay = 3.0f;
    /// What the network shows; with none it shows a plain "more games" ad for the developer page.
    std::vector<HouseAd> houseAds;
};

/// "market://details?id=" + `packageId`.
std::string storeDetailsUrl(const std::string& packageId);
/// "market://developer?id=" + `developerId`.
std::string storeDeveloperUrl(const std::string& developerId);

/// Reads settings from `text`; a fault throws LoadError naming `display`, the JSON pointer of the value
/// at fault and what is wrong with it.
AdSettings parseAdSettings(const std::string& text, const std::string& display);
/// Reads the file at `path` (LoadError when it is missing or broken).
AdSettings readAdSettings(const std::filesystem::path& path);

} // namespace engine
