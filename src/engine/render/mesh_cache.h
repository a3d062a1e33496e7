// Keeps the triangles of shapes drawn in recent frames, so that a shape drawn again as it was (or only
// moved or turned) is copied rather than tessellated anew.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/tessellate.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

/// A frame's UI, and a scene's shapes that only slide or turn (the world under a camera that pans, a
/// ragdoll's limbs, a crowd of one shape at many places), repeat the shapes of the frame before: the
/// cache finds each by everything that shapes its triangles but where it sits and which way it is
/// turned, and moves and turns the triangles it kept by the difference. Tessellation does not depend
/// on the turn: curves are cut by the shape's size on screen, the fringe is a pixel wide along the
/// outline whichever way it faces, and a glossy shape's bands follow its own top. Shapes that changed
/// are tessellated, and kept when drawn a second time. The triangles come out as the tessellator's,
/// moved (positions may differ in their last bits).
class MeshCache {
public:
    struct Stats {
        long hits = 0;   // commands copied from the cache
        long misses = 0; // commands tessellated
    };

    /// `keepFrames`: frames an entry survives without being drawn.
    explicit MeshCache(int keepFrames = 30, std::size_t maxVertices = 1u << 18)
        : keepFrames_(keepFrames), maxVertices_(maxVertices) {}

    /// As tessellator.append(command, list, out), through the cache.
    bool append(Tessellator& tessellator, const DrawCommand& command, const DrawList& list,
                TriangleMesh& out);
    /// Ends a frame: entries not drawn for `keepFrames` frames go.
    void endFrame();
    void clear();

    const Stats& stats() const { return stats_; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        DrawCommand command;         // as tessellated; its translation is where `mesh` sits
        std::vector<Vector2> points; // the command's, for polygons and polylines
        TriangleMesh mesh;           // indices from 0
        Vector2 lo, hi;              // the mesh's box
        bool blended = false;
        long lastUsed = 0;
    };

    /// Whether `command` is the entry's shape, but for its transform.
    static bool sameShape(const Entry& entry, const DrawCommand& command, const DrawList& list);
    /// The turn and zoom that take the entry's transform to `command`'s (the identity when they are the
    /// same), or none when `command`'s is not the entry's turned and scaled by a zoom the kept triangles
    /// may take.
    static std::optional<Affine2> turnOf(const Entry& entry, const DrawCommand& command);

    int keepFrames_;
    std::size_t maxVertices_;
    std::size_t vertices_ = 0; // held by all entries
    long frame_ = 0;
    TessellationOptions options_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    // Shapes tessellated once lately, by key and frame: a shape is kept from the second time it is
    // drawn, so that those that keep changing (a fighter's limbs) cost no copy.
    std::unordered_map<std::uint64_t, long> seen_;
    Stats stats_;
};

/// A hash of what shapes a command's triangles, leaving out its translation, the turn and scale of its
/// transform (and its source).
std::uint64_t shapeHash(const DrawCommand& command, const DrawList& list);

} // namespace engine
