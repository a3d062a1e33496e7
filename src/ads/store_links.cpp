/*
 * Builds a store address from an id in the ad network's settings and has the platform open it. The
 * settings are read at each call, so a later configure() counts.
 */
#include "ads/store_links.h"

#include "engine/ads/ad_network.h"
#include "engine/ads/ad_settings.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"

void openGameStorePage(engine::Runtime& runtime) {
    engine::Application::openURL(
        engine::storeDetailsUrl(runtime.system<engine::AdNetwork>().settings().packageId));
}

void openDeveloperStorePage(engine::Runtime& runtime) {
    engine::Application::openURL(
        engine::storeDeveloperUrl(runtime.system<engine::AdNetwork>().settings().developerId));
}
