// A runtime with the drawing components registered, a main camera, and helpers to read frames and meshes.
#pragma once

#include "common/runtime_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_components.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tessellate.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace render_test {

using namespace engine;

/// 1280×720 viewport, camera at the origin showing 10 world units of height: 72 pixels per unit.
class RenderTest : public test_support::RuntimeTest {
protected:
    RenderTest() {
        registerRenderComponents(runtime.registry());
        renderSystem().setViewportSize(1280, 720);
    }

    RenderSystem& renderSystem() { return runtime.system<RenderSystem>(); }

    Camera* makeCamera(Vector2 at = {}, float orthographicSize = 5.0f) {
        GameObject* go = runtime.createGameObject("Main Camera");
        go->setTag("MainCamera");
        go->transform()->setPosition(at);
        auto* camera = go->addComponent<Camera>();
        camera->orthographicSize = orthographicSize;
        return camera;
    }

    SpriteRenderer* makeSprite(const std::string& name, Vector2 at = {}, int sortingOrder = 0) {
        GameObject* go = runtime.createGameObject(name);
        go->transform()->setPosition(at);
        auto* sprite = go->addComponent<SpriteRenderer>();
        sprite->sortingOrder = sortingOrder;
        return sprite;
    }

    /// The names of the objects that drew each command of the frame, in drawing order.
    std::vector<std::string> drawnBy(const DrawList& list) const {
        std::vector<std::string> names;
        for (const DrawCommand& c : list.commands)
            names.push_back(c.source ? c.source->name() : "?");
        return names;
    }
};

// --- Mesh geometry -------------------------------------------------------------------------------------

inline float cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

inline Vector2 at(const TriangleMesh& m, std::size_t index) {
    const Vertex& v = m.vertices[m.indices[index]];
    return {v.x, v.y};
}

/// Sum of the (unsigned) areas of the triangles.
inline float meshArea(const TriangleMesh& m) {
    float sum = 0.0f;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3)
        sum += std::fabs(cross(at(m, t), at(m, t + 1), at(m, t + 2))) * 0.5f;
    return sum;
}

/// Barycentric weights of p in the triangle starting at index t, or nothing when p lies outside.
inline std::optional<std::array<float, 3>> weightsIn(const TriangleMesh& m, std::size_t t, Vector2 p) {
    const Vector2 a = at(m, t), b = at(m, t + 1), c = at(m, t + 2);
    const float area = cross(a, b, c);
    if (std::fabs(area) < 1e-9f) return std::nullopt;
    const float w0 = cross(b, c, p) / area, w1 = cross(c, a, p) / area, w2 = cross(a, b, p) / area;
    constexpr float eps = -1e-5f;
    if (w0 < eps || w1 < eps || w2 < eps) return std::nullopt;
    return std::array<float, 3>{w0, w1, w2};
}

/// How many triangles contain `p` (1 inside a simple fill, 0 outside; more where layers stack). The point
/// is nudged by an odd fraction of a pixel so that samples on a grid never sit on a shared edge.
inline int coverage(const TriangleMesh& m, Vector2 p) {
    p += Vector2{0.00137f, 0.00291f};
    int n = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3)
        if (weightsIn(m, t, p)) ++n;
    return n;
}

/// The colour a painter would see at `p`: the last triangle drawn there, its vertex colours interpolated.
inline std::optional<Color> colorAt(const TriangleMesh& m, Vector2 p) {
    std::optional<Color> seen;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const auto w = weightsIn(m, t, p);
        if (!w) continue;
        Color c{0, 0, 0, 0};
        for (int k = 0; k < 3; ++k) {
            const Rgba8 v = m.vertices[m.indices[t + static_cast<std::size_t>(k)]].color;
            c.r += (*w)[static_cast<std::size_t>(k)] * v.r / 255.0f;
            c.g += (*w)[static_cast<std::size_t>(k)] * v.g / 255.0f;
            c.b += (*w)[static_cast<std::size_t>(k)] * v.b / 255.0f;
            c.a += (*w)[static_cast<std::size_t>(k)] * v.a / 255.0f;
        }
        seen = c;
    }
    return seen;
}

inline float brightness(Color c) {
    return c.r + c.g + c.b;
}

} // namespace render_test
