#include "engine/render/mesh_cache.h"

#include "engine/render/word_hasher.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace engine {

namespace {

// __builtin_bit_cast, not std::bit_cast: the web build's libc++ lacks the latter.
std::uint32_t bitsOf(float v) {
    return __builtin_bit_cast(std::uint32_t, v);
}

// The stretch of a transform is told apart in steps of 1/KeySteps in the key; close calls are settled by
// turnOf.
constexpr float KeySteps = 4096.0f;
// A shape's triangles are scaled for a zoom of at most this much either way (its fringe and curves then
// stay within a few percent of a pixel's tolerance of what tessellating it anew would make).
constexpr float MaxZoom = 1.04f;
// How far the turn between two transforms may be from a pure turn and zoom, relative to its size.
constexpr float Proportional = 1e-5f;

/// The command's points, or none when they reach past the pool (the shape then draws nothing).
const Vector2* pointsOf(const DrawCommand& c, const DrawList& list) {
    if (static_cast<std::size_t>(c.firstPoint) + c.pointCount > list.points.size()) return nullptr;
    return list.points.data() + c.firstPoint;
}

/// Floats compared by their bits: a cached shape is reused only for exactly the same numbers.
bool same(float a, float b) {
    return bitsOf(a) == bitsOf(b);
}

bool same(const Color& a, const Color& b) {
    return same(a.r, b.r) && same(a.g, b.g) && same(a.b, b.b) && same(a.a, b.a);
}

bool sameOptions(const TessellationOptions& a, const TessellationOptions& b) {
    return same(a.antiAliasWidth, b.antiAliasWidth) && same(a.curveTolerance, b.curveTolerance);
}

/// As the tessellator culls: the box misses the viewport or the command's clip.
bool outOfSight(Vector2 lo, Vector2 hi, const DrawCommand& c, const DrawList& list) {
    if (list.width > 0 && list.height > 0 &&
        (hi.x < 0 || hi.y < 0 || lo.x > static_cast<float>(list.width) ||
         lo.y > static_cast<float>(list.height)))
        return true;
    return c.clipped &&
           (hi.x < c.clipX || hi.y < c.clipY || lo.x > c.clipX + c.clipW || lo.y > c.clipY + c.clipH);
}

} // namespace

std::uint64_t shapeHash(const DrawCommand& c, const DrawList& list) {
    WordHasher h;
    h.word(static_cast<std::uint32_t>(c.kind) | static_cast<std::uint32_t>(c.material) << 8 |
           static_cast<std::uint32_t>(c.blendToEndColor) << 16 | static_cast<std::uint32_t>(c.clipped) << 17);
    // The transform's stretch and whether it mirrors, neither its turn nor its size on screen (a camera's
    // zoom scales the whole world): the lengths of the axes' images and the angle between them, which no
    // turn changes, relative to the area it scales by.
    const Affine2& m = c.transform;
    const float size = m.scale();
    if (size > 0.0f && std::isfinite(size)) {
        const float area = size * size;
        for (float v :
             {(m.a * m.a + m.b * m.b) / area, (m.a * m.c + m.b * m.d) / area, (m.c * m.c + m.d * m.d) / area})
            h.word(static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * KeySteps))));
        h.word(m.a * m.d - m.b * m.c < 0.0f ? 1u : 0u);
    } else {
        for (float v : {m.a, m.b, m.c, m.d})
            h.number(v);
    }
    for (float v : {c.size.x, c.size.y, c.cornerRadius, c.lineWidth, c.endLineWidth, c.outlineWidth})
        h.number(v);
    h.colour(c.color);
    h.colour(c.outlineColor);
    h.colour(c.endColor);
    if (c.clipped) {
        for (float v : {c.clipX, c.clipY, c.clipW, c.clipH})
            h.number(v);
    }
    h.word(c.pointCount);
    if (const Vector2* p = c.pointCount > 0 ? pointsOf(c, list) : nullptr) {
        for (std::uint32_t i = 0; i < c.pointCount; ++i) {
            h.number(p[i].x);
            h.number(p[i].y);
        }
    }
    return h.result();
}

std::optional<Affine2> MeshCache::turnOf(const Entry& e, const DrawCommand& c) {
    const Affine2 &m = c.transform, &n = e.command.transform;
    if (same(m.a, n.a) && same(m.b, n.b) && same(m.c, n.c) && same(m.d, n.d)) return Affine2{};
    const float det = n.a * n.d - n.b * n.c;
    if (!(std::fabs(det) > 0.0f) || !std::isfinite(det)) return std::nullopt;
    // m's linear part after the inverse of n's.
    const Affine2 q{(m.a * n.d - m.c * n.b) / det, (m.b * n.d - m.d * n.b) / det,
                    (m.c * n.a - m.a * n.c) / det, (m.d * n.a - m.b * n.c) / det};
    const float zoom = q.scale();
    if (!(zoom <= MaxZoom && zoom >= 1.0f / MaxZoom)) return std::nullopt;
    // A turn and a zoom only: [zoom·cos −zoom·sin; zoom·sin zoom·cos].
    const float tolerance = Proportional * zoom;
    if (!(std::fabs(q.a - q.d) <= tolerance) || !(std::fabs(q.b + q.c) <= tolerance)) return std::nullopt;
    return q;
}

bool MeshCache::sameShape(const Entry& e, const DrawCommand& c, const DrawList& list) {
    const DrawCommand& k = e.command;
    if (c.kind != k.kind || c.material != k.material || c.blendToEndColor != k.blendToEndColor ||
        c.clipped != k.clipped || c.pointCount != k.pointCount)
        return false;
    if (!same(c.size.x, k.size.x) || !same(c.size.y, k.size.y) || !same(c.cornerRadius, k.cornerRadius) ||
        !same(c.lineWidth, k.lineWidth) || !same(c.endLineWidth, k.endLineWidth) ||
        !same(c.outlineWidth, k.outlineWidth))
        return false;
    if (!same(c.color, k.color) || !same(c.outlineColor, k.outlineColor) || !same(c.endColor, k.endColor))
        return false;
    if (c.clipped && (!same(c.clipX, k.clipX) || !same(c.clipY, k.clipY) || !same(c.clipW, k.clipW) ||
                      !same(c.clipH, k.clipH)))
        return false;
    if (c.pointCount == 0) return true;
    const Vector2* p = pointsOf(c, list);
    if (!p || e.points.size() != c.pointCount) return false;
    for (std::uint32_t i = 0; i < c.pointCount; ++i)
        if (!same(p[i].x, e.points[i].x) || !same(p[i].y, e.points[i].y)) return false;
    return true;
}

bool MeshCache::append(Tessellator& tessellator, const DrawCommand& command, const DrawList& list,
                       TriangleMesh& out) {
    const float tx = command.transform.tx, ty = command.transform.ty;
    // Text makes no triangles; a position that is not a number is the tessellator's to refuse.
    if (command.kind == ShapeKind::Text || !std::isfinite(tx) || !std::isfinite(ty))
        return tessellator.append(command, list, out);
    if (!sameOptions(options_, tessellator.options())) {
        clear();
        options_ = tessellator.options();
    }
    const std::uint64_t key = shapeHash(command, list);
    const auto found = entries_.find(key);
    const std::optional<Affine2> turn = found != entries_.end() && sameShape(found->second, command, list)
                                            ? turnOf(found->second, command)
                                            : std::nullopt;
    if (turn) {
        Entry& e = found->second;
        e.lastUsed = frame_;
        ++stats_.hits;
        // Where the kept triangles go: turned and zoomed about the shape's origin, then moved.
        const float ox = e.command.transform.tx, oy = e.command.transform.ty;
        const Affine2& q = *turn;
        const auto place = [&](float x, float y) {
            const float rx = x - ox, ry = y - oy;
            return Vector2{tx + q.a * rx + q.c * ry, ty + q.b * rx + q.d * ry};
        };
        Vector2 lo = place(e.lo.x, e.lo.y), hi = lo;
        for (const Vector2 corner : {place(e.hi.x, e.lo.y), place(e.lo.x, e.hi.y), place(e.hi.x, e.hi.y)}) {
            lo = {std::min(lo.x, corner.x), std::min(lo.y, corner.y)};
            hi = {std::max(hi.x, corner.x), std::max(hi.y, corner.y)};
        }
        if (outOfSight(lo, hi, command, list)) return false;
        const std::size_t base = out.vertices.size(), firstIndex = out.indices.size();
        out.vertices.resize(base + e.mesh.vertices.size());
        Vertex* v = out.vertices.data() + base;
        if (q.a == 1.0f && q.b == 0.0f && q.c == 0.0f && q.d == 1.0f) {
            const float dx = tx - ox, dy = ty - oy;
            for (const Vertex& from : e.mesh.vertices)
                *v++ = {from.x + dx, from.y + dy, from.color};
        } else {
            for (const Vertex& from : e.mesh.vertices) {
                const Vector2 p = place(from.x, from.y);
                *v++ = {p.x, p.y, from.color};
            }
        }
        out.indices.resize(firstIndex + e.mesh.indices.size());
        std::uint32_t* i = out.indices.data() + firstIndex;
        const auto shift = static_cast<std::uint32_t>(base);
        for (std::uint32_t from : e.mesh.indices)
            *i++ = from + shift;
        return e.blended;
    }
    ++stats_.misses;
    const std::size_t base = out.vertices.size(), firstIndex = out.indices.size();
    const bool blended = tessellator.append(command, list, out);
    const std::size_t made = out.vertices.size() - base;
    // Nothing made (out of sight, or nothing to draw) is not kept: moved, the shape may show.
    if (made == 0 || out.indices.size() == firstIndex) return blended;
    if (found != entries_.end()) {
        vertices_ -= found->second.mesh.vertices.size();
        entries_.erase(found);
    }
    const auto [at, first] = seen_.try_emplace(key, frame_);
    if (first) return blended;
    at->second = frame_;
    if (vertices_ + made > maxVertices_) return blended;
    Entry e;
    e.command = command;
    e.command.source = nullptr;
    if (command.pointCount > 0) {
        const Vector2* p = pointsOf(command, list);
        e.points.assign(p, p + command.pointCount);
    }
    e.mesh.vertices.assign(out.vertices.begin() + static_cast<std::ptrdiff_t>(base), out.vertices.end());
    e.mesh.indices.assign(out.indices.begin() + static_cast<std::ptrdiff_t>(firstIndex), out.indices.end());
    const auto shift = static_cast<std::uint32_t>(base);
    for (std::uint32_t& i : e.mesh.indices)
        i -= shift;
    e.lo = e.hi = {e.mesh.vertices.front().x, e.mesh.vertices.front().y};
    for (const Vertex& v : e.mesh.vertices) {
        e.lo = {std::min(e.lo.x, v.x), std::min(e.lo.y, v.y)};
        e.hi = {std::max(e.hi.x, v.x), std::max(e.hi.y, v.y)};
    }
    e.blended = blended;
    e.lastUsed = frame_;
    vertices_ += made;
    entries_.emplace(key, std::move(e));
    return blended;
}

void MeshCache::endFrame() {
    ++frame_;
    for (auto it = seen_.begin(); it != seen_.end();)
        it = frame_ - it->second > keepFrames_ ? seen_.erase(it) : std::next(it);
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames_) {
            vertices_ -= it->second.mesh.vertices.size();
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshCache::clear() {
    entries_.clear();
    seen_.clear();
    vertices_ = 0;
}

} // namespace engine
