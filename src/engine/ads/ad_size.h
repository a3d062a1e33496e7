// Banner sizes (in density-independent pixels) and where on the screen a banner sits.
#pragma once

namespace engine {

struct AdSize {
    /// A width that spans the whole screen; the height then follows the screen's height.
    static constexpr int FullWidth = -1;

    int width = 320;
    int height = 50;

    constexpr bool isFullWidth() const { return width == FullWidth; }
    constexpr bool operator==(const AdSize&) const = default;

    static const AdSize Banner;
    static const AdSize MediumRectangle;
    static const AdSize IABBanner;
    static const AdSize Leaderboard;
    /// The whole screen's width, 32, 50 or 90 dp high as the screen is short, medium or tall.
    static const AdSize SmartBanner;
};

inline constexpr AdSize AdSize::Banner{320, 50};
inline constexpr AdSize AdSize::MediumRectangle{300, 250};
inline constexpr AdSize AdSize::IABBanner{468, 60};
inline constexpr AdSize AdSize::Leaderboard{728, 90};
inline constexpr AdSize AdSize::SmartBanner{AdSize::FullWidth, 0};

enum class AdPosition { Top, Bottom };

} // namespace engine
