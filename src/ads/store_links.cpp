/*
 * Builds store links from the package and developer ids in the ad network's settings, read afresh
 * on each call, and hands them to the platform to open. The conversion to web pages is separate:
 * neither opener calls it.
 */
#include "ads/store_links.h"

#include "engine/ads/ad_network.h"
#include "engine/ads/ad_settings.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"

#include <string_view>

void openGameStorePage(engine::Runtime& runtime) {
    engine::Application::openURL(
        engine::storeDetailsUrl(runtime.system<engine::AdNetwork>().settings().packageId));
}

void openDeveloperStorePage(engine::Runtime& runtime) {
    engine::Application::openURL(
        engine::storeDeveloperUrl(runtime.system<engine::AdNetwork>().settings().developerId));
}

std::string storeWebPage(const std::string& url) {
    constexpr std::string_view details = "market://details?id=";
    constexpr std::string_view developer = "market://developer?id=";
    // The prefix is 20 characters, so substr(20) keeps the id and whatever follows it, unescaped
    // and unchecked.
    if (url.starts_with(details))
        return "https://play.google.com/store/apps/details?id=" + url.substr(details.size());
    if (url.starts_with(developer))
        return "https://play.google.com/store/apps/developer?id=" + url.substr(developer.size());
    // Matching is case-sensitive and anchored at the start.
    return url;
}
