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
/// besides. A shape gets an image once its spec has been drawn in two frames running, so shapes that
/// change every frame (a shrinking bar, a fading spark) never churn textures.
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

    /// The image of `spec`, made now if the shape has proved stable; null while it has not, or when it is
    /// too large or too small to keep as an image.
    const Image* find(const ShapeImageSpec& spec);
    /// Copies `image` onto the renderer with the shape's centre at `centre` (to the nearest pixel).
    void copy(const Image& image, Vector2 centre);
    /// Ends a frame: images not drawn for `keepFrames` frames are destroyed.
    void endFrame();

    std::size_t images() const;

private:
    using Key = std::array<std::int32_t, 9>;
    static Key keyOf(const ShapeImageSpec& spec);
    void make(const ShapeImageSpec& spec, Image& image);
    static void release(Image& image);

    SDL_Renderer* renderer_;
    SdlPixelFormats formats_;
    int keepFrames_;
    long frame_ = 1;
    std::map<Key, Image> entries_;
    ShapeImage scratch_;
    std::vector<std::uint32_t> packed_;
};

} // namespace engine
