/*
 * Feeds a command's fixed fields into one running hasher, then its clip, text or points when it
 * has them. Text and points are read from the list's pools, so the list must be the one the
 * command's indices refer to.
 */
#include "engine/platform/sdl_render_command_hash.h"

#include "engine/render/word_hasher.h"

namespace engine {

std::uint64_t drawCommandHash(const DrawCommand& c, const DrawList& list) {
    WordHasher h;
    // One byte per enum: a value above 255 would spill into the next one's bits and let different
    // commands share a word.
    h.word(static_cast<std::uint32_t>(c.kind) | static_cast<std::uint32_t>(c.material) << 8 |
           static_cast<std::uint32_t>(c.align) << 16 | static_cast<std::uint32_t>(c.valign) << 24);
    h.word(static_cast<std::uint32_t>(c.blendToEndColor) | static_cast<std::uint32_t>(c.bold) << 1 |
           static_cast<std::uint32_t>(c.clipped) << 2);
    for (float v : {c.transform.a, c.transform.b, c.transform.c, c.transform.d, c.transform.tx,
                    c.transform.ty, c.size.x, c.size.y, c.cornerRadius, c.lineWidth, c.endLineWidth,
                    c.outlineWidth, c.fontSize, c.rectX, c.rectY, c.rectW, c.rectH})
        h.number(v);
    h.colour(c.color);
    h.colour(c.outlineColor);
    h.colour(c.endColor);
    // An unclipped command may carry any leftover clip numbers without changing its hash.
    if (c.clipped) {
        for (float v : {c.clipX, c.clipY, c.clipW, c.clipH})
            h.number(v);
    }
    if (c.kind == ShapeKind::Text) {
        if (c.textIndex < list.texts.size()) {
            const std::string& text = list.texts[c.textIndex];
            h.bytes(text.data(), text.size());
        } else {
            h.word(0xFFFFFFFFu); // no such text
        }
    } else if (c.pointCount > 0) {
        h.word(c.pointCount);
        // Points beyond the pool make the shape draw nothing; hash what is there.
        const std::size_t first = std::min<std::size_t>(c.firstPoint, list.points.size());
        // With firstPoint 10, pointCount 5 and 12 points in the pool, first is 10 and last 12, so
        // two points are hashed.
        const std::size_t last = std::min<std::size_t>(first + c.pointCount, list.points.size());
        h.word(static_cast<std::uint32_t>(last - first));
        for (std::size_t i = first; i < last; ++i) {
            h.number(list.points[i].x);
            h.number(list.points[i].y);
        }
    }
    return h.result();
}

} // namespace engine
