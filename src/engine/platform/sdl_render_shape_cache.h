// Images of shapes that repeat from frame to frame, as SDL textures: a few copies instead of triangles.
#pragma once

#include "engine/platform/sdl_render_pixel_format.h"
#include "engine/render/shape_image.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// For SDL's software renderer, where copying an image costs a fraction of filling the triangles of the
/// same shape (each triangle there is queued, clipped and set up on its own) and gives smooth edges
/// besides. A shape gets its image the first time it is drawn, so the first frame looks like the ones
/// after, unless the object that draws it drew a new shape in the frame before too: such an object is
/// changing its shapes (a shrinking bar, fading sparks), and its shapes get images only once drawn in two
/// frames running, so they never churn textures.
///
/// A large image is copied in parts: its fully covered middle from a texture without an alpha channel
/// (copied without blending when the shape is opaque, else with one alpha for the whole part, both far
/// cheaper than blending pixel by pixel), and only the frame around it pixel by pixel.
class SdlShapeCache {
public:
    struct Image {
        SDL_Texture* texture = nullptr; // the whole image, alpha per pixel
        SDL_Texture* middle = nullptr;  // the fully covered middle, no alpha channel; null when small
        int width = 0, height = 0;
        int middleX = 0, middleY = 0, middleW = 0, middleH = 0;
        float centreX = 0, centreY = 0;
        long lastSeen = 0;
    };

    SdlShapeCache(SDL_Renderer* renderer, SdlPixelFormats formats, int keepFrames);
    ~SdlShapeCache();
    SdlShapeCache(const SdlShapeCache&) = delete;
    SdlShapeCache& operator=(const SdlShapeCache&) = delete;

    /// The image of `params`, drawn by `source` (any tag for the drawing object, never dereferenced), made
    /// now unless `source` is changing its shapes and this one has not proved stable yet; `stable` says
    /// the caller knows it has. Null without an image, or when the shape is too large or too small to
    /// keep as one.
    const Image* find(const ShapeImageParams& params, const void* source, bool stable = false);
    /// Copies `image` onto the renderer with the shape's centre at `centre` (to the nearest pixel).
    void copy(const Image& image, Vector2 centre);
    /// Ends a frame: images not drawn for `keepFrames` frames are destroyed.
    void endFrame();

    std::size_t images() const;

private:
    using Key = std::array<std::int32_t, 9>;
    static Key keyOf(const ShapeImageParams& params);
    void make(const ShapeImageParams& params, Image& image);
    static void release(Image& image);

    /// Whether `source` drew a shape not seen before in the last frame.
    bool changing(const void* source) const;

    SDL_Renderer* renderer_;
    SdlPixelFormats formats_;
    int keepFrames_;
    long frame_ = 1;
    std::map<Key, Image> entries_;
    std::vector<const void*> changedLastFrame_; // sorted
    std::vector<const void*> changedThisFrame_;
    ShapeImage scratch_;
    std::vector<std::uint32_t> packed_;
};

} // namespace engine
