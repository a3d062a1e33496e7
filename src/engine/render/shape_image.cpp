#include "engine/render/shape_image.h"

#include "engine/core/mathf.h"
#include "engine/render/material_shading.h"
#include "engine/render/shape_outline.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float Upright = 1e-4f; // how far off an axis a column may lean and still count as upright

/// Signed distance in pixels from `p` (relative to the centre) to the rounded shape; negative inside.
float signedDistance(Vector2 p, Vector2 core, Vector2 radius) {
    const float qx = std::fabs(p.x) - core.x, qy = std::fabs(p.y) - core.y;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    const float inside = std::min(std::max(qx, qy), 0.0f);
    if (radius.x <= 0.0f && radius.y <= 0.0f) return std::hypot(ox, oy) + inside;
    if (std::fabs(radius.x - radius.y) < 1e-3f) return std::hypot(ox, oy) + inside - radius.x;
    // An ellipse: the distance estimated from its implicit function and gradient (good to well under a
    // pixel near the edge, which is all the soft edge needs).
    const float nx = ox / radius.x, ny = oy / radius.y;
    const float k0 = std::hypot(nx, ny);
    const float k1 = std::hypot(nx / radius.x, ny / radius.y);
    if (k0 <= 0.0f || k1 <= 0.0f) return inside - std::min(radius.x, radius.y);
    return k0 * (k0 - 1.0f) / k1 + inside;
}

Rgba8 mix(Rgba8 a, Rgba8 b, float t) {
    const auto m = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(
            std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Color toColor(Rgba8 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

} // namespace

std::optional<ShapeImageParams> shapeImageParams(const DrawCommand& command) {
    if (command.kind != ShapeKind::Box && command.kind != ShapeKind::RoundedBox &&
        command.kind != ShapeKind::Circle && command.kind != ShapeKind::Capsule)
        return std::nullopt;
    const Affine2& m = command.transform;
    const float lenX = std::hypot(m.a, m.b), lenY = std::hypot(m.c, m.d);
    if (!(lenX > 0.0f) || !(lenY > 0.0f)) return std::nullopt;
    const bool upright = std::fabs(m.b) <= Upright * lenX && std::fabs(m.c) <= Upright * lenY;
    const bool orthogonal = std::fabs(m.a * m.c + m.b * m.d) <= Upright * lenX * lenY;
    const bool round = command.kind == ShapeKind::Circle && std::fabs(lenX - lenY) <= Upright * lenX &&
                       std::fabs(command.size.x - command.size.y) <= Upright * std::fabs(command.size.x);
    if (!(upright || (round && orthogonal))) return std::nullopt;

    ShapeImageParams params;
    params.kind = command.kind;
    params.material = command.material;
    const RoundedShape local = RoundedShape::of(command.kind, command.size, command.cornerRadius);
    params.core = {local.core.x * lenX, local.core.y * lenY};
    params.radius = {local.radius.x * lenX, local.radius.y * lenY};
    if (!(params.halfExtents().x > 0.0f) || !(params.halfExtents().y > 0.0f)) return std::nullopt;
    params.color = Rgba8::from(command.color);
    params.centre = m.apply({0, 0});
    if (command.material == Material::Outlined) {
        params.rim = Rgba8::from(rimColor(command.color, command.outlineColor));
        params.rimWidth = outlineWidthOf(command, local.halfExtents()) * std::min(lenX, lenY);
    }
    if (command.material == Material::Glossy) {
        // The local top as the tessellator takes it: +y when the transform turns y over, else −y.
        const float det = m.a * m.d - m.b * m.c;
        const float sign = det < 0.0f ? 1.0f : -1.0f;
        const float angle = std::atan2(m.d * sign, m.c * sign); // screen direction of the local top
        const float step = 2.0f * Mathf::PI / ShapeImageParams::UpSteps;
        params.upStep = static_cast<int>(std::lround(angle / step)) % ShapeImageParams::UpSteps;
        if (params.upStep < 0) params.upStep += ShapeImageParams::UpSteps;
    }
    return params;
}

void rasterizeShapeImage(const ShapeImageParams& params, ShapeImage& out) {
    const Vector2 half = params.halfExtents();
    // A pixel of margin for the soft edge, and an even size so that the centre sits on a pixel corner.
    out.width = 2 * static_cast<int>(std::ceil(half.x + 1.0f));
    out.height = 2 * static_cast<int>(std::ceil(half.y + 1.0f));
    out.centre = {out.width * 0.5f, out.height * 0.5f};
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), Rgba8{});

    const RoundedShape inner = RoundedShape{params.core, params.radius}.inset(params.rimWidth);
    const float upAngle = 2.0f * Mathf::PI * static_cast<float>(params.upStep) / ShapeImageParams::UpSteps;
    const Vector2 up{std::cos(upAngle), std::sin(upAngle)};
    // How far the shape reaches along `up`, so heights run from 0 at its bottom to 1 at its top.
    // (Shapes are upright or round, so this is exact.)
    const float reach = std::fabs(up.x) * half.x + std::fabs(up.y) * half.y;
    const Color base = toColor(params.color);

    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f - out.centre.x,
                            static_cast<float>(y) + 0.5f - out.centre.y};
            const float coverage = Mathf::clamp01(0.5f - signedDistance(p, params.core, params.radius));
            if (coverage <= 0.0f) continue;
            Rgba8 c = params.color;
            if (params.material == Material::Outlined) {
                const float fill = Mathf::clamp01(0.5f - signedDistance(p, inner.core, inner.radius));
                c = mix(params.rim, params.color, fill);
            } else if (params.material == Material::Glossy) {
                const float h = (Vector2::dot(p, up) / std::max(reach, 1e-3f) + 1.0f) * 0.5f;
                c = Rgba8::from(glossColor(base, h));
            }
            c.a = static_cast<std::uint8_t>(std::lround(c.a * coverage));
            out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                       static_cast<std::size_t>(x)] = c;
        }
}

} // namespace engine
