/*
 * Composes the banner and the interstitial from simple shapes and text, adding commands to a
 * DrawList from back to front: shadows first, then panels, then icon, labels and buttons. The
 * small helpers each fill in a DrawCommand, and the two public functions work out where things go.
 * The banner derives its whole arrangement from the strip it is given, while the interstitial
 * follows the rectangles of an InterstitialLayout. Nothing is kept between calls, so the countdown
 * and the creative are passed in for each drawing.
 */
#include "engine/ads/house_ad_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace engine {

namespace {

constexpr Color Ink = Color::fromRgba8(30, 36, 48);
constexpr Color Muted = Color::fromRgba8(104, 112, 128);
constexpr Color Badge = Color::fromRgba8(255, 196, 40);

// Moves from a (t = 0) to b (t = 1), alpha included; t is not clamped. Mixing an ad's colour with
// Ink gives the darker shades used for edges and lettering.
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Returns a command by value, so callers can set a material, radius or outline before adding it.
DrawCommand shapeAt(ShapeKind kind, Vector2 centre, Vector2 size, Color color) {
    DrawCommand c;
    c.kind = kind;
    c.transform = Affine2::translation(centre);
    c.size = size;
    c.color = color;
    return c;
}

void box(DrawList& out, const Rect& r, Color color, float radius = 0.0f) {
    DrawCommand c =
        shapeAt(radius > 0.0f ? ShapeKind::RoundedBox : ShapeKind::Box, r.center(), r.size(), color);
    // The radius is capped at half the shorter side, so corners can't overlap: a 20 by 10 box
    // asked for radius 8 gets 5.
    c.cornerRadius = std::min(radius, std::min(r.width, r.height) * 0.5f);
    out.add(c);
}

// Hands back the command inside the list, which lets the interstitial's rings set their clip after
// it has been added.
DrawCommand& circle(DrawList& out, Vector2 centre, float diameter, Color color) {
    return out.add(shapeAt(ShapeKind::Circle, centre, {diameter, diameter}, color));
}

// Text is placed by its rectangle rather than by a transform, and is centred vertically in it.
void text(DrawList& out, const Rect& r, std::string s, float size, Color color, bool bold,
          TextAlign align = TextAlign::Left) {
    DrawCommand c;
    c.rectX = r.x;
    c.rectY = r.y;
    c.rectW = r.width;
    c.rectH = r.height;
    c.fontSize = size;
    c.bold = bold;
    c.color = color;
    c.align = align;
    c.valign = TextVAlign::Middle;
    out.addText(c, std::move(s));
}

/// The advertised game's icon: a rounded tile holding a five-pointed star.
void icon(DrawList& out, const Rect& tile, Color tileColor, Color starColor) {
    box(out, tile, tileColor, tile.width * 0.24f);
    std::array<Vector2, 10> star{};
    const float outer = tile.width * 0.36f, inner = outer * 0.46f;
    // Ten points, 36 degrees apart, alternate between the outer and inner radius. The start at
    // minus 90 degrees points up, as y grows downwards: on a tile 100 wide the first point is (0,
    // -36) and the next lies 16.56 from the centre.
    for (std::size_t i = 0; i < star.size(); ++i) {
        const float angle = -1.5707963f + static_cast<float>(i) * 0.62831853f;
        const float radius = i % 2 == 0 ? outer : inner;
        star[i] = {std::cos(angle) * radius, std::sin(angle) * radius};
    }
    // A star with one point up reaches its full radius above the centre but only about 0.81 of it
    // below, so it is lowered by 3% of the tile to look centred. With radius 36 that is 36 up and
    // 29 down, evened out by a shift of 3.
    DrawCommand c =
        shapeAt(ShapeKind::Polygon, tile.center() + Vector2{0, tile.height * 0.03f}, {1, 1}, starColor);
    out.addPoints(c, star.data(), star.size());
}

/// The "Ad" mark every ad carries ("Test Ad" for a test device's).
void badge(DrawList& out, Vector2 topLeft, float density, bool test) {
    const float h = 14.0f * density;
    // drawBannerAd repeats these widths, and half of the height 14, to reserve room for the mark;
    // change them together.
    const Rect r{topLeft.x, topLeft.y, (test ? 52.0f : 24.0f) * density, h};
    box(out, r, Badge, 4.0f * density);
    text(out, r, test ? "Test Ad" : "Ad", h * 0.7f, Ink, true, TextAlign::Center);
}

void cross(DrawList& out, Vector2 centre, float size, float width, Color color) {
    const float d = size * 0.5f;
    // The sign flips the y coordinates, giving one falling and one rising diagonal about the
    // centre.
    for (const float s : {1.0f, -1.0f}) {
        const std::array<Vector2, 2> line{Vector2{-d, -d * s}, Vector2{d, d * s}};
        DrawCommand c = shapeAt(ShapeKind::Polyline, centre, {1, 1}, color);
        c.lineWidth = width;
        out.addPoints(c, line.data(), line.size());
    }
}

} // namespace

void drawBannerAd(DrawList& out, Rect strip, float density, const AdCreative& creative) {
    // The strip floats inside its slot, so it reads as a card rather than a bar glued to the edge.
    const float inset = 3.0f * density;
    const Rect r{strip.x + inset, strip.y + inset, strip.width - 2 * inset, strip.height - 2 * inset};
    const float radius = std::min(r.height * 0.3f, 10.0f * density);
    // The same card in a darker shade, 1.5 dp lower and drawn first, so only its bottom edge
    // shows.
    box(out, {r.x, r.y + 1.5f * density, r.width, r.height}, mix(creative.color, Ink, 0.6f), radius);
    DrawCommand back = shapeAt(ShapeKind::RoundedBox, r.center(), r.size(), creative.color);
    back.cornerRadius = radius;
    back.material = Material::Glossy;
    out.add(back);

    const float pad = r.height * 0.14f;
    const float tileSize = r.height - 2 * pad;
    const Rect tile{r.x + pad + 2.0f * density, r.y + pad, tileSize, tileSize};
    icon(out, tile, Color::white(), creative.color);

    const float actionH = r.height * 0.6f;
    // The button takes at most 24% of the card's width, which leaves room for the text on narrow
    // strips. At density 1 a 320 by 50 strip leaves a 314 by 44 card, and the button is 75.36 wide
    // rather than 95.04.
    const float actionW = std::min(r.width * 0.24f, actionH * 3.6f);
    const Rect action{r.xMax() - pad * 1.5f - actionW, r.center().y - actionH * 0.5f, actionW, actionH};
    out.add(shapeAt(ShapeKind::Capsule, action.center(), action.size(), Color::white()));
    text(out, action, creative.callToAction, actionH * 0.48f, mix(creative.color, Ink, 0.35f), true,
         TextAlign::Center);

    // The "Ad" mark sits just before the call to action, clear of the text.
    const float badgeScale = std::min(density, r.height / 38.0f);
    const float badgeW = (creative.test ? 52.0f : 24.0f) * badgeScale;
    badge(out, {action.x - pad - badgeW, r.center().y - 7.0f * badgeScale}, badgeScale, creative.test);

    const float textX = tile.xMax() + pad * 1.2f;
    // The text gets what is left between the icon and the mark, about 146 of the 314 in a 320 by
    // 50 strip at density 1. The floor of 0 stops a very narrow strip from giving a negative
    // width.
    const float textW = std::max(0.0f, action.x - 2 * pad - badgeW - textX);
    // The height is that of the inset card: a 50 high strip at density 1 leaves 44 and shows both
    // lines, a 32 high one leaves 26 and shows the title alone, in larger type.
    const bool twoLines = !creative.tagline.empty() && r.height >= 40.0f;
    if (twoLines) {
        text(out, {textX, r.y + r.height * 0.08f, textW, r.height * 0.48f}, creative.title, r.height * 0.36f,
             Color::white(), true);
        text(out, {textX, r.y + r.height * 0.52f, textW, r.height * 0.38f}, creative.tagline,
             r.height * 0.27f, Color::white().withAlpha(0.88f), false);
    } else {
        text(out, {textX, r.y, textW, r.height}, creative.title, r.height * 0.42f, Color::white(), true);
    }
}

// The layout has to be made for the same width and height, since these set the backdrop and the
// density while `l` places everything else. This only draws; secondsLeft chooses what the close
// button shows.
void drawInterstitialAd(DrawList& out, int width, int height, const InterstitialLayout& l,
                        const AdCreative& creative, int secondsLeft) {
    const float density = adDensity(width, height);
    box(out, {0, 0, static_cast<float>(width), static_cast<float>(height)},
        Color(0.02f, 0.03f, 0.06f, 0.78f));

    const float radius = 18.0f * density;
    const float shadow = 6.0f * density;
    box(out, {l.card.x, l.card.y + shadow, l.card.width, l.card.height}, Color(0, 0, 0, 0.35f), radius);
    box(out, l.card, Color::white(), radius);

    // The coloured upper part: rounded at the top only, with soft rings behind the icon.
    box(out, l.hero, creative.color, radius);
    // A square strip as high as the radius covers the two rounded lower corners, so the colour
    // meets the white part in a straight line.
    box(out, {l.hero.x, l.hero.yMax() - radius, l.hero.width, radius}, creative.color);
    const Vector2 heroCentre = l.hero.center();
    const float heroH = l.hero.height;
    // Offsets are fractions of the hero's width and height, diameters of its height. In a 300 by
    // 200 hero the first ring is centred 108 left of and 50 below the middle and is 220 across, so
    // it runs past the edges and needs the clip.
    for (const auto& [offset, diameter, alpha] :
         std::array<std::tuple<Vector2, float, float>, 3>{{{{-0.36f, 0.25f}, 1.10f, 0.10f},
                                                           {{0.40f, 0.25f}, 1.40f, 0.08f},
                                                           {{0.0f, 0.0f}, 0.78f, 0.14f}}}) {
        DrawCommand& ring = circle(out, heroCentre + Vector2{offset.x * l.hero.width, offset.y * heroH},
                                   heroH * diameter, Color::white().withAlpha(alpha));
        ring.clipped = true;
        ring.clipX = l.hero.x;
        ring.clipY = l.hero.y;
        ring.clipW = l.hero.width;
        ring.clipH = l.hero.height;
    }
    const float tileSize = heroH * 0.5f;
    const Rect tile{heroCentre.x - tileSize * 0.5f, heroCentre.y - tileSize * 0.5f, tileSize, tileSize};
    box(out, {tile.x, tile.y + 4.0f * density, tile.width, tile.height}, Color(0, 0, 0, 0.18f),
        tile.width * 0.24f);
    icon(out, tile, Color::white(), creative.color);

    const float pad = 20.0f * density;
    // The gap between hero and button is shared out by fractions: the title box spans 0.08 to 0.58
    // of it and the tagline box 0.52 to 0.88. The boxes overlap slightly, but the lettering is
    // smaller than its box and centred in it.
    const float below = l.action.y - l.hero.yMax();
    const Rect titleRect{l.card.x + pad, l.hero.yMax() + below * 0.08f, l.card.width - 2 * pad, below * 0.5f};
    text(out, titleRect, creative.title, std::min(below * 0.36f, 30.0f * density), Ink, true,
         TextAlign::Center);
    if (!creative.tagline.empty())
        text(out, {titleRect.x, titleRect.yMax() - below * 0.06f, titleRect.width, below * 0.36f},
             creative.tagline, std::min(below * 0.22f, 17.0f * density), Muted, false, TextAlign::Center);

    // A darker capsule 3 dp lower gives the button a visible lower edge, as on the banner card.
    out.add(shapeAt(ShapeKind::Capsule, l.action.center() + Vector2{0, 3.0f * density}, l.action.size(),
                    mix(creative.color, Ink, 0.45f)));
    DrawCommand action = shapeAt(ShapeKind::Capsule, l.action.center(), l.action.size(), creative.color);
    action.material = Material::Glossy;
    out.add(action);
    text(out, l.action, creative.callToAction, l.action.height * 0.44f, Color::white(), true,
         TextAlign::Center);

    // The mark is set in by 0.7 of the corner radius on both axes, to stay within the card's
    // rounded corner.
    badge(out, {l.card.x + radius * 0.7f, l.card.y + radius * 0.7f}, density, creative.test);

    // The close button: a countdown until the ad may be closed, then a cross.
    const Vector2 c = l.closeButton.center();
    const float d = l.closeButton.width;
    DrawCommand button = shapeAt(ShapeKind::Circle, c, {d, d}, Color(0.05f, 0.06f, 0.1f, 0.75f));
    button.material = Material::Outlined;
    button.outlineColor = Color::white().withAlpha(0.85f);
    button.outlineWidth = 1.5f * density;
    out.add(button);
    // Zero or less draws the cross, so the number shown never goes below 1.
    if (secondsLeft > 0)
        text(out, l.closeButton, std::to_string(secondsLeft), d * 0.48f, Color::white(), true,
             TextAlign::Center);
    else
        cross(out, c, d * 0.36f, 2.2f * density, Color::white());
}

} // namespace engine
