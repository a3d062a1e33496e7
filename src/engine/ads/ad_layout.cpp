#include "engine/ads/ad_layout.h"

#include <algorithm>

namespace engine {

float adDensity(int width, int height) {
    // The floor of 1 keeps the density above zero, as bannerRect divides by it. 1280 by 720 gives
    // 720 / 360 = 2.
    return static_cast<float>(std::max(1, std::min(width, height))) / 360.0f;
}

Rect bannerRect(AdSize size, AdPosition position, int width, int height) {
    const float density = adDensity(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    float stripW = 0.0f, stripH = 0.0f;
    if (size.isFullWidth()) {
        const float screenDp = h / density;
        stripW = w;
        // Never the 32 dp strip of short screens: the whole strip is the banner's button, and a phone
        // held landscape needs 41 dp of it for a finger's 44 CSS px.
        stripH = (screenDp <= 720.0f ? 50.0f : 90.0f) * density;
    } else {
        stripW = std::min(w, static_cast<float>(size.width) * density);
        stripH = std::min(h, static_cast<float>(size.height) * density);
    }
    const float x = (w - stripW) * 0.5f;
    return {x, position == AdPosition::Top ? 0.0f : h - stripH, stripW, stripH};
}

InterstitialLayout interstitialLayout(int width, int height) {
    const float density = adDensity(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    InterstitialLayout l;
    // Landscape, the card is a wide panel; portrait, it is as wide as the screen allows.
    const float cardH = std::min(h * 0.8f, w * 1.25f);
    const float cardW = std::min(w * 0.86f, cardH * 1.35f);
    l.card = {(w - cardW) * 0.5f, (h - cardH) * 0.5f, cardW, cardH};
    l.hero = {l.card.x, l.card.y, cardW, cardH * 0.56f};
    const float actionW = std::min(cardW * 0.5f, 220.0f * density);
    // The call to action and the close button take a finger: 44 CSS px on a phone held landscape.
    const float actionH = 48.0f * density;
    l.action = {l.card.center().x - actionW * 0.5f, l.card.yMax() - actionH - 16.0f * density, actionW,
                actionH};
    const float closeSize = 44.0f * density;
    const float margin = 10.0f * density;
    l.closeButton = {w - margin - closeSize, margin, closeSize, closeSize};
    return l;
}

} // namespace engine
