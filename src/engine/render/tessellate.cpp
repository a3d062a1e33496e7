/*
 * Reduces a draw command to a closed outline or a line of points in screen pixels, fills that with
 * indexed triangles and, when antiAliasWidth is positive, wraps the result in a fading fringe. For
 * shapes, outline() leaves matching points in local_ and screen_, the material picks colours into
 * colors_, and the fill and fringe() read them. Polylines fill screen_ themselves and go through
 * strip() instead. These steps pass data through the Tessellator's scratch vectors, so each step
 * relies on what the one before it left there. Output is appended to the caller's mesh, so indices
 * are offset by the vertices already in it.
 */
#include "engine/render/tessellate.h"

#include "engine/core/mathf.h"
#include "engine/render/material_shading.h"
#include "engine/render/shape_outline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace engine {

namespace {

// Points closer than this (squared pixels) are one point: a zero-length edge makes only empty triangles.
constexpr float MergeDistance2 = 1e-4f;
// Thinner lines would vanish between pixel centres.
constexpr float MinimumHalfLineWidth = 0.5f;
// Caps how far a corner's point is pushed out, as a multiple of the half width or fringe width.
// The push is 1 / cos(half the turn): 1.41 for a right angle, reaching 2.5 at a turn of about 133
// degrees. screenBounds() and the polyline's cull margin use the same constant, so their boxes
// follow when it changes.
constexpr float MiterLimit = 2.5f;
constexpr float GlossLineWidthShare = 0.4f;
constexpr float GlossLineLightening = 0.45f;
// Rim width of an outlined polyline as a share of its starting width, used when the command gives
// no positive outlineWidth.
constexpr float LineOutlineShare = 0.25f;

/// v in [0, 1] to 0..255, rounding halves up as std::lround does (without its call: this runs for every
/// colour of every vertex). NaN gives 0.
std::uint8_t channel(float v) {
    const float x = Mathf::clamp01(v) * 255.0f;
    // Written as a negated comparison so that NaN ends here too; converting NaN to int is
    // undefined. As an example of the rounding below, v = 0.5 gives x = 127.5, whole = 127 and a
    // fraction of 0.5, so the result is 128.
    if (!(x > 0.0f)) return 0;
    const int whole = static_cast<int>(x); // exact: the fraction below comes out without rounding
    return static_cast<std::uint8_t>(x - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

Color lerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Looks only at vertices from `fromVertex` on, so the answer concerns one command even when the
// mesh already holds others. The fringe's outer vertices have alpha 0, so a command drawn with a
// fringe always counts as translucent.
bool anyTranslucent(const TriangleMesh& mesh, std::size_t fromVertex) {
    for (std::size_t i = fromVertex; i < mesh.vertices.size(); ++i)
        if (mesh.vertices[i].color.a != 255) return true;
    return false;
}

std::uint32_t addVertex(TriangleMesh& mesh, Vector2 p, Rgba8 c) {
    mesh.vertices.push_back({p.x, p.y, c});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

void addTriangle(TriangleMesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh.indices.push_back(a);
    mesh.indices.push_back(b);
    mesh.indices.push_back(c);
}

// `local` and `screen` must be different vectors, since `screen` is emptied before `local` is
// read. Points keep their order and count, so index i means the same point in both.
void toScreen(const Affine2& m, const std::vector<Vector2>& local, std::vector<Vector2>& screen) {
    screen.clear();
    for (Vector2 p : local)
        screen.push_back(m.apply(p));
}

/// True when the points' bounding box, grown by `margin`, misses the viewport or the command's clip.
bool culled(const Vector2* screen, std::size_t count, const DrawCommand& command, const DrawList& list,
            float margin) {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    // The running value goes first in std::min and std::max because they return their first
    // argument when the comparison with NaN fails; in the other order a NaN could enter the box.
    // With no points at all the box stays inverted and the test below reports it as culled.
    for (const Vector2& p : std::span(screen, count)) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // NaN coordinates (a degenerate transform) draw nothing rather than garbage.
    if (!(minX <= maxX) || !(minY <= maxY)) return true;
    minX -= margin;
    minY -= margin;
    maxX += margin;
    maxY += margin;
    // A list without a positive width and height has no viewport to test against. The comparisons
    // are strict, so a box that just touches an edge is kept.
    if (list.width > 0 && list.height > 0 &&
        (maxX < 0 || maxY < 0 || minX > static_cast<float>(list.width) ||
         minY > static_cast<float>(list.height)))
        return true;
    if (command.clipped && (maxX < command.clipX || maxY < command.clipY ||
                            minX > command.clipX + command.clipW || minY > command.clipY + command.clipH))
        return true;
    return false;
}

bool culled(const std::vector<Vector2>& screen, const DrawCommand& command, const DrawList& list,
            float margin) {
    return culled(screen.data(), screen.size(), command, list, margin);
}

/// True when the command's colours are all fully transparent: it would draw nothing at all.
bool invisible(const DrawCommand& command) {
    // Alpha is tested after rounding to 8 bits, the form in which it reaches the vertices: 0.001
    // becomes 0.255 and then 0, so such a command is skipped although its float alpha is not zero.
    if (Rgba8::from(command.color).a != 0) return false;
    if (command.material == Material::Outlined &&
        Rgba8::from(rimColor(command.color, command.outlineColor)).a != 0)
        return false;
    if (command.kind == ShapeKind::Polyline && command.blendToEndColor &&
        Rgba8::from(command.endColor).a != 0)
        return false;
    return true;
}

/// Grows `box` to take in `p`; false when `p` is not finite (and the box then says nothing).
bool encapsulateFinite(Bounds& box, Vector2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    box.encapsulate(p);
    return true;
}

} // namespace

Rgba8 Rgba8::from(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

float outlineWidthOf(const DrawCommand& command, Vector2 halfExtents) {
    float width =
        command.outlineWidth > 0.0f ? command.outlineWidth : defaultOutlineWidth(halfExtents * 2.0f);
    // A rim thinner than a pixel would flicker in and out of sight.
    const Affine2& m = command.transform;
    // Pixels per local unit along the less stretched axis, where the rim is thinnest on screen. At
    // a scale of 0.25 one pixel is 1 / 0.25 = 4 local units, so a width of 2 is raised to 4. An
    // axis collapsed to zero skips the step, which would divide by zero.
    const float unitMin = std::min(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    if (unitMin > 0.0f) width = std::max(width, 1.0f / unitMin);
    // Applied last so that it wins over the one-pixel minimum: an inset deeper than the smaller
    // half extent would pass the middle of the shape.
    return std::min(width, std::min(halfExtents.x, halfExtents.y));
}

// Uses a Tessellator of its own, so scratch buffers are allocated anew on each call, and the
// translucency result of append() is dropped.
TriangleMesh tessellate(const DrawCommand& command, const DrawList& list, TessellationOptions options) {
    TriangleMesh mesh;
    Tessellator(options).append(command, list, mesh);
    return mesh;
}

Bounds Tessellator::screenBounds(const DrawCommand& command, const DrawList& list) const {
    constexpr float Huge = std::numeric_limits<float>::max();
    // Starts inverted so that the first point sets both corners; returned untouched, it is also
    // the empty box.
    Bounds box{{Huge, Huge}, {-Huge, -Huge}};
    const Affine2& m = command.transform;
    float margin = options_.antiAliasWidth * MiterLimit;
    const auto pointsOf = [&]() -> const Vector2* {
        // Checks the whole range before a pointer is formed: firstPoint 90 with pointCount 20 in a
        // list of 100 points gives 110 > 100, hence null.
        if (static_cast<std::size_t>(command.firstPoint) + command.pointCount > list.points.size())
            return nullptr;
        return list.points.data() + command.firstPoint;
    };
    switch (command.kind) {
    case ShapeKind::Text:
        return box;
    case ShapeKind::Polyline: {
        const Vector2* p = pointsOf();
        if (!p || command.pointCount < 2) return box;
        for (std::uint32_t i = 0; i < command.pointCount; ++i)
            if (!encapsulateFinite(box, m.apply(p[i]))) return {{-Huge, -Huge}, {Huge, Huge}};
        const float endWidth = command.endLineWidth < 0.0f ? command.lineWidth : command.endLineWidth;
        // Takes the wider end and the same floor as appendPolyline(), so the box covers the line
        // at its thickest. A width of 0.4 at scale 1 has a half of 0.2, raised to 0.5, and adds
        // 0.5 * 2.5 = 1.25 pixels of margin.
        const float half =
            std::max(std::max(command.lineWidth, endWidth) * m.scale() * 0.5f, MinimumHalfLineWidth);
        margin += half * MiterLimit;
        break;
    }
    default: {
        // The local box of the outline; its corners under the transform hold the whole shape.
        Vector2 lo, hi;
        if (command.kind == ShapeKind::Polygon) {
            const Vector2* p = pointsOf();
            if (!p || command.pointCount < 3) return box;
            lo = hi = p[0];
            for (std::uint32_t i = 0; i < command.pointCount; ++i) {
                if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return {{-Huge, -Huge}, {Huge, Huge}};
                lo = {std::min(lo.x, p[i].x), std::min(lo.y, p[i].y)};
                hi = {std::max(hi.x, p[i].x), std::max(hi.y, p[i].y)};
            }
        } else {
            const Vector2 half =
                RoundedShape::of(command.kind, command.size, command.cornerRadius).halfExtents();
            if (!(half.x > 0.0f) || !(half.y > 0.0f)) return box;
            lo = -half;
            hi = half;
        }
        for (Vector2 corner : {lo, hi, Vector2{lo.x, hi.y}, Vector2{hi.x, lo.y}})
            if (!encapsulateFinite(box, m.apply(corner))) return {{-Huge, -Huge}, {Huge, Huge}};
        break;
    }
    }
    // The points may be finite while a huge or NaN line width makes the margin not so; the answer
    // is then the box over everything, as for points that are not finite.
    if (!std::isfinite(margin)) return {{-Huge, -Huge}, {Huge, Huge}};
    box.min = box.min - Vector2{margin, margin};
    box.max = box.max + Vector2{margin, margin};
    return box;
}

// Fills local_ and screen_ point for point, which lets the glossy material work out colours from
// local heights and apply them to screen_ by index. Callers that need the inset outline read
// local_ or o.shape afterwards, so both must be left alone until then.
bool Tessellator::outline(const DrawCommand& command, const DrawList& list, Outline& o) {
    const Affine2& m = command.transform;
    // Pixels per local unit along each local axis.
    const float unitX = std::hypot(m.a, m.b), unitY = std::hypot(m.c, m.d);
    local_.clear();
    if (command.kind == ShapeKind::Polygon) {
        if (command.pointCount < 3 ||
            static_cast<std::size_t>(command.firstPoint) + command.pointCount > list.points.size())
            return false;
        const auto first = list.points.begin() + command.firstPoint;
        local_.assign(first, first + command.pointCount);
        o.convex = isConvex(local_.data(), local_.size());
        Vector2 lo = local_.front(), hi = lo;
        for (Vector2 p : local_) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        o.half = (hi - lo) * 0.5f;
    } else {
        o.shape = RoundedShape::of(command.kind, command.size, command.cornerRadius);
        o.half = o.shape.halfExtents();
        // The negated form also turns away NaN sizes, which `<= 0` would let through.
        if (!(o.half.x > 0.0f) || !(o.half.y > 0.0f)) return false;
        const float radiusPixels = std::max(o.shape.radius.x * unitX, o.shape.radius.y * unitY);
        // The segment count comes from the radius in pixels, so a radius of 10 units at scale 3 is
        // divided up as a 30-pixel curve. The count is kept in `o` because the inset outline must
        // be built with the same one: ring() joins outer and inner points by index.
        o.perQuarter = circleSegments(radiusPixels, options_.curveTolerance) / 4;
        appendOutline(o.shape, o.perQuarter, directions_, local_);
    }
    toScreen(m, local_, screen_);
    return true;
}

bool Tessellator::solidShape(const DrawCommand& command, const DrawList& list, SolidShape& out) {
    // Both outlines are emptied before any return, so a true result without further work means
    // there is nothing to draw, and no points from an earlier command remain.
    out.outer.clear();
    out.inner.clear();
    if (command.kind == ShapeKind::Text || command.kind == ShapeKind::Polyline ||
        options_.antiAliasWidth > 0.0f)
        return false;
    if (command.material != Material::Flat && command.material != Material::Outlined) return false;
    const Rgba8 base = Rgba8::from(command.color);
    const Rgba8 rim = Rgba8::from(rimColor(command.color, command.outlineColor));
    // The fill is laid over a rim-coloured copy of the whole shape, so a translucent fill would
    // let the rim's colour through in the middle. A flat shape is a single layer and may be
    // translucent.
    if (command.material == Material::Outlined && (base.a != 255 || rim.a != 255)) return false;
    Outline o;
    if (!outline(command, list, o)) return true;
    if (!o.convex) return false;
    if (culled(screen_, command, list, 0.0f)) return true;
    if (command.material == Material::Flat) {
        // Copied rather than swapped out, so the caller's outline does not depend on screen_,
        // which the next command overwrites.
        out.outer = screen_;
        out.outerColor = base;
        return true;
    }
    // As append() draws an opaque outline: the whole shape in the rim's colour, the fill over it.
    out.outer = screen_;
    out.outerColor = rim;
    inner_.clear();
    const float width = outlineWidthOf(command, o.half);
    // Polygons have no RoundedShape, since outline() sets o.shape only for the other kinds, so
    // their inset is worked out from the points themselves.
    if (command.kind == ShapeKind::Polygon)
        insetPolygon(local_.data(), local_.size(), width, inner_);
    else
        appendOutline(o.shape.inset(width), o.perQuarter, directions_, inner_);
    toScreen(command.transform, inner_, out.inner);
    out.innerColor = base;
    return true;
}

// Rejects what cannot be seen in order of cost: colours first, then the four corners of the local
// box, then the real outline. Whatever is rejected leaves `out` as it was.
bool Tessellator::append(const DrawCommand& command, const DrawList& list, TriangleMesh& out) {
    if (command.kind == ShapeKind::Text || invisible(command)) return false;
    const std::size_t firstVertex = out.vertices.size();
    if (command.kind != ShapeKind::Polyline && command.kind != ShapeKind::Polygon) {
        // The corners of the shape's local box hold its outline: a box out of sight needs no outline.
        const Vector2 half = RoundedShape::of(command.kind, command.size, command.cornerRadius).halfExtents();
        const Affine2& m = command.transform;
        const Vector2 corners[4] = {m.apply(-half), m.apply(half), m.apply({-half.x, half.y}),
                                    m.apply({half.x, -half.y})};
        if (culled(corners, 4, command, list, options_.antiAliasWidth)) return false;
    }
    if (command.kind == ShapeKind::Polyline) {
        // The result can be ignored: appendPolyline() returns false only before it has added any
        // vertex, and the scan from firstVertex then finds nothing and gives false as well.
        appendPolyline(command, list, out);
        return anyTranslucent(out, firstVertex);
    }
    Outline o;
    if (!outline(command, list, o)) return false;
    if (culled(screen_, command, list, options_.antiAliasWidth)) return false;
    const Affine2& m = command.transform;
    const RoundedShape& shape = o.shape;
    const int perQuarter = o.perQuarter;
    const bool convex = o.convex;
    const Vector2 half = o.half;

    const Rgba8 base = Rgba8::from(command.color);
    const std::size_t n = screen_.size();
    switch (command.material) {
    case Material::Outlined: {
        const Rgba8 rim = Rgba8::from(rimColor(command.color, command.outlineColor));
        const float width = outlineWidthOf(command, half);
        inner_.clear();
        if (command.kind == ShapeKind::Polygon)
            insetPolygon(local_.data(), local_.size(), width, inner_);
        else
            appendOutline(shape.inset(width), perQuarter, directions_, inner_);
        toScreen(m, inner_, screenInner_);
        if (rim.a == 255 && base.a == 255) {
            // Opaque: the inner shape simply covers the middle of the outer one (fewer triangles).
            colors_.assign(n, rim);
            fill(screen_, colors_, convex, rim, out);
        } else {
            // With a translucent rim or fill the two must not overlap, or the blend would show
            // both colours in the middle. The ring covers only the space between the outlines and
            // the fill below covers the rest.
            ring(screen_, screenInner_, rim, out);
        }
        colors_.assign(screenInner_.size(), base);
        fill(screenInner_, colors_, convex, base, out);
        // The fill above left colors_ sized and coloured for the inner outline. The fringe runs
        // along screen_, so colors_ needs n entries again, in the rim's colour.
        colors_.assign(n, rim);
        break;
    }
    case Material::Glossy: {
        if (convex) {
            glossyBands(command, out);
            break;
        }
        // Not convex: one fan with the ramp's colour at every point.
        const float det = m.a * m.d - m.b * m.c;
        const float up = det < 0.0f ? 1.0f : -1.0f;
        float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
        for (Vector2 p : local_) {
            lo = std::min(lo, up * p.y);
            hi = std::max(hi, up * p.y);
        }
        // The floor keeps the division defined for an outline with no height, where hi equals lo.
        const float span = std::max(hi - lo, 1e-6f);
        colors_.clear();
        Vector2 centre{};
        for (Vector2 p : local_) {
            colors_.push_back(Rgba8::from(glossColor(command.color, (up * p.y - lo) / span)));
            centre += p;
        }
        centre = centre / static_cast<float>(local_.size());
        fill(screen_, colors_, false, Rgba8::from(glossColor(command.color, (up * centre.y - lo) / span)),
             out);
        break;
    }
    default:
        colors_.assign(n, base);
        fill(screen_, colors_, convex, base, out);
        break;
    }
    // colors_ now holds the colour of each outline point (glossyBands leaves the ramp's there).
    if (options_.antiAliasWidth > 0.0f) fringe(screen_, colors_, out);
    return anyTranslucent(out, firstVertex);
}

// Colours blend linearly between vertices, so a fill with only the outline's points would miss the
// ramp's changes in between. The outline is therefore cut into horizontal slices at the GlossBands
// heights, giving each cut vertices of its own, and every slice is filled as a convex polygon.
// Needs local_ and screen_ from outline(), and a convex outline.
void Tessellator::glossyBands(const DrawCommand& command, TriangleMesh& out) {
    const Affine2& m = command.transform;
    const float det = m.a * m.d - m.b * m.c;
    // Local "up" is the side the transform shows at the top of the screen when unrotated.
    const float up = det < 0.0f ? 1.0f : -1.0f;
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (Vector2 p : local_) {
        lo = std::min(lo, up * p.y);
        hi = std::max(hi, up * p.y);
    }
    const float span = std::max(hi - lo, 1e-6f);
    const auto heightOf = [&](Vector2 p) { return (up * p.y - lo) / span; };

    // The colour of every outline point, for the fringe.
    colors_.clear();
    for (Vector2 p : local_)
        colors_.push_back(Rgba8::from(glossColor(command.color, heightOf(p))));

    std::array<float, GlossBands.size() + 2> cuts{};
    cuts.front() = lo;
    cuts.back() = hi;
    for (std::size_t i = 0; i < GlossBands.size(); ++i)
        cuts[i + 1] = lo + GlossBands[i] * span;
    // The colour along each cut, for the points the clipping makes on it.
    std::array<Rgba8, GlossBands.size() + 2> cutColors{};
    for (std::size_t i = 0; i < cuts.size(); ++i)
        cutColors[i] = Rgba8::from(glossColor(command.color, (cuts[i] - lo) / span));

    for (std::size_t b = 0; b + 1 < cuts.size(); ++b) {
        const float bandLo = cuts[b], bandHi = cuts[b + 1];
        // Skips slices with no height, where there is nothing to fill.
        if (!(bandHi > bandLo)) continue;
        // Clip the convex outline to bandLo <= up·y <= bandHi (Sutherland–Hodgman, two planes); each
        // point keeps its colour: an outline point its own, a point made on a cut the cut's.
        band_ = local_;
        bandColors_ = colors_;
        for (int side = 0; side < 2; ++side) {
            clip_.clear();
            clipColors_.clear();
            const auto inside = [&](Vector2 p) {
                // Both tests include the limit, so neighbouring slices meet at the cut. A point
                // exactly on a cut may be added twice, as itself and as a crossing with t = 0;
                // dedupe() in fillConvex() drops the repeat.
                return side == 0 ? up * p.y >= bandLo : up * p.y <= bandHi;
            };
            const float limit = side == 0 ? bandLo : bandHi;
            const Rgba8 limitColor = cutColors[side == 0 ? b : b + 1];
            for (std::size_t i = 0; i < band_.size(); ++i) {
                const std::size_t j = (i + 1) % band_.size();
                const Vector2 a = band_[i], c = band_[j];
                const bool ina = inside(a), inc = inside(c);
                if (ina) {
                    clip_.push_back(a);
                    clipColors_.push_back(bandColors_[i]);
                }
                if (ina != inc) {
                    // The ends lie on different sides of the limit, so their heights differ and
                    // the divisor is not zero. An edge from height 0 to 10 cut at 4 gives t = 0.4.
                    const float t = (limit - up * a.y) / (up * c.y - up * a.y);
                    clip_.push_back(a + (c - a) * t);
                    clipColors_.push_back(limitColor);
                }
            }
            // The output of the first side becomes the input of the second; points and colours are
            // swapped together to stay matched by index.
            band_.swap(clip_);
            bandColors_.swap(clipColors_);
            if (band_.size() < 3) break;
        }
        if (band_.size() < 3) continue;
        toScreen(m, band_, screenInner_);
        fillConvex(screenInner_, bandColors_, out);
    }
}

void Tessellator::fill(const std::vector<Vector2>& points, const std::vector<Rgba8>& colors, bool convex,
                       Rgba8 centre, TriangleMesh& out) {
    if (convex)
        fillConvex(points, colors, out);
    else
        fillFan(points, colors, centre, out);
}

// The result lives in dedupePoints_ and dedupeColors_ until the next call, so a caller must be
// done with it before anything else dedupes.
std::size_t Tessellator::dedupe(const std::vector<Vector2>& points, const std::vector<Rgba8>& colors) {
    dedupePoints_.clear();
    dedupeColors_.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Compares with the last point kept, not the last one read, so a run of tiny steps cannot
        // vanish as a whole. For x = 0, 0.006 and 0.012 the second is dropped (0.000036) and the
        // third kept (0.000144 from the first).
        if (!dedupePoints_.empty() && (points[i] - dedupePoints_.back()).sqrMagnitude() < MergeDistance2)
            continue;
        dedupePoints_.push_back(points[i]);
        dedupeColors_.push_back(colors[i]);
    }
    // The outline is closed, so its end may repeat its start. Points are taken off the end,
    // leaving the first point and its colour in place.
    while (dedupePoints_.size() > 1 &&
           (dedupePoints_.back() - dedupePoints_.front()).sqrMagnitude() < MergeDistance2) {
        dedupePoints_.pop_back();
        dedupeColors_.pop_back();
    }
    return dedupePoints_.size();
}

void Tessellator::fillConvex(const std::vector<Vector2>& points, const std::vector<Rgba8>& colors,
                             TriangleMesh& out) {
    const std::size_t n = dedupe(points, colors);
    if (n < 3) return;
    // Zig-zag from the topmost point (leftmost among equals): every triangle then spans a thin slab of
    // the shape, whose bounding box a scanline rasteriser walks with little waste, where a fan's triangles
    // all reach across. Starting at the top-left corner also keeps an upright box's diagonal from top right
    // to bottom left, which SDL's software renderer does not turn into a (slower, blended) rectangle fill.
    std::size_t start = 0;
    for (std::size_t i = 1; i < n; ++i) {
        const Vector2 p = dedupePoints_[i], s = dedupePoints_[start];
        if (p.y < s.y || (p.y == s.y && p.x < s.x)) start = i;
    }
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (std::size_t i = 0; i < n; ++i)
        addVertex(out, dedupePoints_[i], dedupeColors_[i]);
    // `a` walks forward and `b` backward from the start, each triangle using the edge between them
    // and the next point on one side. For n = 4 and start = 0 this gives (0, 1, 3) and then (1, 2,
    // 3): n - 2 triangles, all wound the same way.
    std::size_t a = start, b = (start + n - 1) % n;
    bool forward = true;
    for (std::size_t t = 0; t + 2 < n; ++t) {
        if (forward) {
            const std::size_t next = (a + 1) % n;
            addTriangle(out, base + static_cast<std::uint32_t>(a), base + static_cast<std::uint32_t>(next),
                        base + static_cast<std::uint32_t>(b));
            a = next;
        } else {
            const std::size_t prev = (b + n - 1) % n;
            addTriangle(out, base + static_cast<std::uint32_t>(a), base + static_cast<std::uint32_t>(prev),
                        base + static_cast<std::uint32_t>(b));
            b = prev;
        }
        forward = !forward;
    }
}

void Tessellator::fillFan(const std::vector<Vector2>& points, const std::vector<Rgba8>& colors, Rgba8 centre,
                          TriangleMesh& out) {
    const std::size_t n = points.size();
    if (n < 3) return;
    // The area centroid lies inside every star-shaped outline that is star-shaped about it, which is what
    // filled polygons are asked to be.
    float area = 0.0f;
    Vector2 c{};
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const float cross = points[j].x * points[i].y - points[i].x * points[j].y;
        area += cross;
        c += (points[j] + points[i]) * cross;
    }
    // An outline without area has no centroid to divide for; nothing is added for it.
    if (std::fabs(area) < 1e-6f) return;
    c = c / (3.0f * area);
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    addVertex(out, c, centre);
    for (std::size_t i = 0; i < n; ++i)
        addVertex(out, points[i], colors[i]);
    for (std::uint32_t i = 0; i < n; ++i)
        addTriangle(out, base, base + 1 + i, base + 1 + (i + 1) % static_cast<std::uint32_t>(n));
}

// Joins outer[i] to inner[i], so both lists must run the same way from corresponding starts.
// Vertices alternate, outer at base + 2i and inner at base + 2i + 1, and the wrap of j to 0 closes
// the ring.
void Tessellator::ring(const std::vector<Vector2>& outer, const std::vector<Vector2>& inner, Rgba8 color,
                       TriangleMesh& out) {
    const std::size_t n = std::min(outer.size(), inner.size());
    if (n < 3) return;
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        addVertex(out, outer[i], color);
        addVertex(out, inner[i], color);
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t j = (i + 1) % static_cast<std::uint32_t>(n);
        addTriangle(out, base + 2 * i, base + 2 * j, base + 2 * i + 1);
        addTriangle(out, base + 2 * i + 1, base + 2 * j, base + 2 * j + 1);
    }
}

void Tessellator::fringe(const std::vector<Vector2>& points, const std::vector<Rgba8>& colors,
                         TriangleMesh& out) {
    // Repeated points must go first: a zero-length edge has no direction to take a normal from.
    const std::size_t n = dedupe(points, colors);
    if (n < 3) return;
    // Makes the normals point outward for either winding. On an edge running along +x with the
    // inside at larger y, (d.y, -d.x) is (0, -1), which is outward; listed in reverse the edge
    // gives (0, 1), and the factor -1 turns it back.
    const float orientation = signedArea2(dedupePoints_.data(), n) >= 0.0f ? 1.0f : -1.0f;
    // The outward normal of each edge, from point i to the next.
    edgeNormals_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 d = (dedupePoints_[(i + 1) % n] - dedupePoints_[i]).normalized();
        edgeNormals_.push_back(Vector2{d.y, -d.x} * orientation);
    }
    const float width = options_.antiAliasWidth;
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 p = dedupePoints_[i];
        const Vector2 n1 = edgeNormals_[(i + n - 1) % n], n2 = edgeNormals_[i];
        Vector2 bisector = (n1 + n2).normalized();
        // Two opposite normals cancel out where the outline folds back on itself, leaving no
        // bisector to follow.
        if (bisector == Vector2{}) bisector = n1;
        const float cosHalf = Vector2::dot(bisector, n1);
        // Lengthening the step at corners keeps the fringe `width` wide when measured across each
        // edge: at a right angle cosHalf is 0.707 and the step 1.41 * width. Very small or
        // negative cosines take the limit directly instead of being divided by.
        const float reach = width * std::min(cosHalf > 1e-3f ? 1.0f / cosHalf : MiterLimit, MiterLimit);
        // Only alpha drops to zero. With the colour kept, the fade does not darken towards black
        // on its way out.
        Rgba8 clear = dedupeColors_[i];
        clear.a = 0;
        addVertex(out, p, dedupeColors_[i]);
        addVertex(out, p + bisector * reach, clear);
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t j = (i + 1) % static_cast<std::uint32_t>(n);
        addTriangle(out, base + 2 * i, base + 2 * j, base + 2 * i + 1);
        addTriangle(out, base + 2 * i + 1, base + 2 * j, base + 2 * j + 1);
    }
}

bool Tessellator::appendPolyline(const DrawCommand& command, const DrawList& list, TriangleMesh& out) {
    if (command.pointCount < 2 ||
        static_cast<std::size_t>(command.firstPoint) + command.pointCount > list.points.size())
        return false;
    const Affine2& m = command.transform;
    screen_.clear();
    lengths_.clear();
    for (std::uint32_t i = 0; i < command.pointCount; ++i) {
        const Vector2 p = m.apply(list.points[command.firstPoint + i]);
        // Points are merged in screen space before normals are taken, since a segment without
        // length has no normal. The number of points kept can therefore be smaller than
        // pointCount, and everything below goes by n.
        if (!screen_.empty() && (p - screen_.back()).sqrMagnitude() < MergeDistance2) continue;
        // Distance along the line so far, pushed before the point because it measures from
        // screen_.back(). Points (0,0), (3,4), (3,10) give 0, 5 and 11, so the middle one sits at
        // t = 5 / 11 for both width and colour.
        lengths_.push_back(screen_.empty() ? 0.0f : lengths_.back() + (p - screen_.back()).magnitude());
        screen_.push_back(p);
    }
    const std::size_t n = screen_.size();
    if (n < 2) return false;
    const float scale = m.scale();
    const float startWidth = command.lineWidth;
    const float endWidth = command.endLineWidth < 0.0f ? startWidth : command.endLineWidth;
    const float total = std::max(lengths_.back(), 1e-6f);
    const float maxHalf = std::max(startWidth, endWidth) * scale * 0.5f;
    if (culled(screen_, command, list, maxHalf * MiterLimit + options_.antiAliasWidth)) return false;

    // Per point: the mitred normal (unit normal scaled by the miter length) and the colour.
    normals_.clear();
    colors_.clear();
    const auto normalOf = [](Vector2 a, Vector2 b) {
        const Vector2 d = (b - a).normalized();
        return Vector2{-d.y, d.x};
    };
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 normal;
        if (i == 0) {
            normal = normalOf(screen_[0], screen_[1]);
        } else if (i + 1 == n) {
            normal = normalOf(screen_[n - 2], screen_[n - 1]);
        } else {
            const Vector2 n1 = normalOf(screen_[i - 1], screen_[i]),
                          n2 = normalOf(screen_[i], screen_[i + 1]);
            Vector2 bisector = (n1 + n2).normalized();
            if (bisector == Vector2{}) bisector = n1; // the line turns straight back
            const float cosHalf = Vector2::dot(bisector, n1);
            // The longer normal at a join keeps the strip at full width on both sides of the bend.
            // The line's two ends use their segment's plain unit normal.
            normal = bisector * std::min(cosHalf > 1e-3f ? 1.0f / cosHalf : MiterLimit, MiterLimit);
        }
        normals_.push_back(normal);
        const float t = lengths_[i] / total;
        const Color c =
            command.blendToEndColor ? lerpColor(command.color, command.endColor, t) : command.color;
        colors_.push_back(Rgba8::from(c));
    }
    const auto halfWidthAt = [&](std::size_t i) {
        const float t = lengths_[i] / total;
        // Width runs linearly with distance: from 4 to 2 at t = 0.5 and scale 2 the half width is
        // 3 * 2 * 0.5 = 3 pixels.
        return std::max((startWidth + (endWidth - startWidth) * t) * scale * 0.5f, MinimumHalfLineWidth);
    };
    halfWidths_.clear();
    for (std::size_t i = 0; i < n; ++i)
        halfWidths_.push_back(halfWidthAt(i));

    switch (command.material) {
    case Material::Outlined: {
        const Rgba8 rim = Rgba8::from(rimColor(command.color, command.outlineColor));
        float rimPixels =
            (command.outlineWidth > 0.0f ? command.outlineWidth : LineOutlineShare * startWidth) * scale;
        rimPixels = std::max(rimPixels, 1.0f);
        spareColors_.assign(n, rim);
        // strip() takes its colours from colors_, so the line's own are parked in spareColors_
        // while the full-width strip is drawn in the rim's colour. The second swap brings them
        // back for the narrower strip, which must come later to lie on top.
        colors_.swap(spareColors_);
        strip(out, 1.0f, 0.0f);
        colors_.swap(spareColors_);
        strip(out, 1.0f, rimPixels);
        colors_.assign(n, rim); // the fringe takes the rim's colour
        break;
    }
    case Material::Glossy: {
        strip(out, 1.0f, 0.0f);
        spareColors_.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const float t = lengths_[i] / total;
            const Color c =
                command.blendToEndColor ? lerpColor(command.color, command.endColor, t) : command.color;
            spareColors_.push_back(Rgba8::from(lightenedColor(c, GlossLineLightening)));
        }
        colors_.swap(spareColors_);
        strip(out, GlossLineWidthShare, 0.0f);
        // Puts the unlightened colours back, because the fringe below borders the wide strip and
        // not the highlight.
        colors_.swap(spareColors_);
        break;
    }
    default:
        strip(out, 1.0f, 0.0f);
        break;
    }
    if (options_.antiAliasWidth > 0.0f) {
        // The strip's outline: down the left side, back up the right.
        screenInner_.clear();
        spareColors_.clear();
        for (std::size_t i = 0; i < n; ++i) {
            screenInner_.push_back(screen_[i] + normals_[i] * halfWidths_[i]);
            spareColors_.push_back(colors_[i]);
        }
        // Counts down from n - 1 to 0 without an unsigned index passing below zero. For three
        // points the outline is left 0, 1, 2 and then right 2, 1, 0; fringe() closes it, so the
        // line's two ends are softened too.
        for (std::size_t i = n; i-- > 0;) {
            screenInner_.push_back(screen_[i] - normals_[i] * halfWidths_[i]);
            spareColors_.push_back(colors_[i]);
        }
        fringe(screenInner_, spareColors_, out);
    }
    return true;
}

// Reads screen_, normals_, halfWidths_ and colors_ by the same index, so all four must hold one
// entry per point.
void Tessellator::strip(TriangleMesh& out, float halfWidthScale, float halfWidthInset) {
    const std::size_t n = screen_.size();
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The floor keeps a rim wider than the line from turning the strip inside out: a half
        // width of 0.5 less an inset of 1 would be -0.5, and becomes 0.25.
        const float half = std::max(halfWidths_[i] * halfWidthScale - halfWidthInset, 0.25f);
        addVertex(out, screen_[i] + normals_[i] * half, colors_[i]);
        addVertex(out, screen_[i] - normals_[i] * half, colors_[i]);
    }
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        addTriangle(out, base + 2 * i, base + 2 * i + 1, base + 2 * i + 2);
        addTriangle(out, base + 2 * i + 1, base + 2 * i + 3, base + 2 * i + 2);
    }
}

} // namespace engine
