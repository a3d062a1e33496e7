/*
 * Builds a banner on top of Ad, which receives the network, unit and format.
 */
#include "engine/ads/banner_view.h"

namespace engine {

BannerView::BannerView(AdNetwork& network, std::string adUnitId, AdSize size, AdPosition position)
    : Ad(network, std::move(adUnitId), AdFormat::Banner), size_(size), position_(position) {}

} // namespace engine
