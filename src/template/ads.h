// The template's ad service: where a new game fills in its ad account, and a reminder until it does.
#pragma once

#include "ads/zyn_ads.h"

namespace TEMPLATE {

/// Starts nothing: its first-frame and per-frame callbacks replace the base's, so no ad is initialised
/// or requested. The three hooks raise engine::NotImplementedException for a game to fill in.
class Ads : public ZYNAds {
protected:
    void start() override {}
    void update() override {}
    void setAppId() override;
    void ZYNInit() override;
    void ZYNUpdate() override;
};

} // namespace TEMPLATE
