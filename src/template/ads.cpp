/*
 * Holds the ad service's three hooks as placeholders that throw, each message naming what a game
 * has to put in that hook's place.
 */
#include "template/ads.h"

#include "engine/core/errors.h"

namespace TEMPLATE {

void Ads::setAppId() {
    throw engine::NotImplementedException("TEMPLATE::Ads::setAppId: set the game's ad application id here");
}

void Ads::ZYNInit() {
    throw engine::NotImplementedException("TEMPLATE::Ads::ZYNInit: create the banner and interstitials here");
}

void Ads::ZYNUpdate() {
    throw engine::NotImplementedException(
        "TEMPLATE::Ads::ZYNUpdate: the game's per-frame ad logic goes here");
}

} // namespace TEMPLATE
