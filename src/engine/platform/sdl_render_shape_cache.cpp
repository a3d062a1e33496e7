/*
 * Draws repeated shapes by copying a texture instead of rasterizing them again. find() looks a
 * shape up by its rounded parameters and decides whether an image is worth making yet; make()
 * builds it, with a separate middle where that pays, and copy() puts it on the target. Ages are
 * counted in frames, which only endFrame() advances, so it has to run once after each frame's
 * calls to find(). An image from find() should be used before the next find() or endFrame(), since
 * either may evict it.
 */
#include "engine/platform/sdl_render_shape_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Smaller shapes cost little as triangles; beyond these an image costs more memory than it saves.
constexpr float MinimumSide = 6.0f;
constexpr float MaximumSide = 2048.0f;
constexpr float MaximumArea = 512.0f * 512.0f;
constexpr std::size_t MaxImages = 512;
// Sizes within an eighth of a pixel share an image.
constexpr float KeyScale = 8.0f;
// Below this many pixels a separate middle saves less than the extra copies cost.
constexpr int MinimumMiddleArea = 1024;

std::int32_t packed(Rgba8 c) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(c.r) << 24 |
                                     static_cast<std::uint32_t>(c.g) << 16 |
                                     static_cast<std::uint32_t>(c.b) << 8 | c.a);
}
// 10.0 and 10.05 both give 80, while 10.1 gives 81.
std::int32_t quantised(float v) {
    return static_cast<std::int32_t>(std::lround(v * KeyScale));
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    int area() const { return w * h; }
};

/// The largest of two bands of pixels whose alpha is all `alpha`: across the middle row, grown up and
/// down, and down the middle column, grown left and right.
Rect fullyCovered(const ShapeImage& image, std::uint8_t alpha) {
    const auto full = [&](int x, int y) {
        return image
                   .pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)]
                   .a == alpha;
    };
    // Grows from `from` both ways while `ok` holds and returns a half-open range: starting at 5
    // with 3 to 8 passing, it gives {3, 9}. If the start itself fails, the range is empty.
    const auto run = [](int from, int limit, auto&& ok) {
        int lo = from, hi = from;
        if (!ok(from)) return std::pair{from, from};
        while (lo > 0 && ok(lo - 1))
            --lo;
        while (hi + 1 < limit && ok(hi + 1))
            ++hi;
        return std::pair{lo, hi + 1};
    };
    // Both bands start at the centre pixel. If that pixel has another alpha, each band has no
    // width or no height, and the area comes out as 0.
    const int cx = image.width / 2, cy = image.height / 2;
    Rect best;
    {
        // Plain copies: clang 14 cannot capture structured bindings in a lambda.
        const auto xs = run(cx, image.width, [&](int x) { return full(x, cy); });
        const int x0 = xs.first, x1 = xs.second;
        const auto rowFull = [&](int y) {
            for (int x = x0; x < x1; ++x)
                if (!full(x, y)) return false;
            return true;
        };
        const auto [y0, y1] = run(cy, image.height, rowFull);
        best = {x0, y0, x1 - x0, y1 - y0};
    }
    {
        const auto ys = run(cy, image.height, [&](int y) { return full(cx, y); });
        const int y0 = ys.first, y1 = ys.second;
        const auto columnFull = [&](int x) {
            for (int y = y0; y < y1; ++y)
                if (!full(x, y)) return false;
            return true;
        };
        const auto [x0, x1] = run(cx, image.width, columnFull);
        const Rect tall{x0, y0, x1 - x0, y1 - y0};
        // A hard-edged 100 × 40 box with corners cut 10 deep has a wide band of 100 × 20 = 2000
        // pixels and a tall one of 80 × 40 = 3200, so the tall one wins.
        if (tall.area() > best.area()) best = tall;
    }
    return best;
}
} // namespace

// An entry seen in a frame is already one frame old when that frame's endFrame() checks it, so
// keeping for 0 frames would drop it before a second sighting could prove it.
SdlShapeCache::SdlShapeCache(SDL_Renderer* renderer, SdlPixelFormats formats, int keepFrames)
    : renderer_(renderer), formats_(formats), keepFrames_(std::max(keepFrames, 2)) {}

SdlShapeCache::~SdlShapeCache() {
    for (auto& [key, image] : entries_)
        release(image);
}

void SdlShapeCache::release(Image& image) {
    if (image.texture) SDL_DestroyTexture(image.texture);
    if (image.middle) SDL_DestroyTexture(image.middle);
    image.texture = image.middle = nullptr;
}

// Entries without a texture only remember when a shape was seen.
std::size_t SdlShapeCache::images() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const auto& e) { return e.second.texture != nullptr; }));
}

// The rim's colour and upStep count only for the material named beside each; elsewhere they become
// 0, so shapes differing in nothing else share an image. Anything new that alters the pixels has
// to join the key, or a shape would be given another's image.
SdlShapeCache::Key SdlShapeCache::keyOf(const ShapeImageParams& s) {
    return {static_cast<std::int32_t>(s.kind) << 8 | static_cast<std::int32_t>(s.material),
            quantised(s.core.x),
            quantised(s.core.y),
            quantised(s.radius.x),
            quantised(s.radius.y),
            quantised(s.rimWidth),
            packed(s.color),
            s.material == Material::Outlined ? packed(s.rim) : 0,
            s.material == Material::Glossy ? s.upStep : 0};
}

// The search needs the sorted order that endFrame() leaves.
bool SdlShapeCache::changing(const void* source) const {
    return std::binary_search(changedLastFrame_.begin(), changedLastFrame_.end(), source);
}

const SdlShapeCache::Image* SdlShapeCache::find(const ShapeImageParams& params, const void* source,
                                                bool stable) {
    // Half extents are doubled to get sides. A 400 × 700 shape passes both side limits but is
    // refused for its 280000 pixels, above 262144.
    const Vector2 half = params.halfExtents();
    if (std::min(half.x, half.y) * 2.0f < MinimumSide || std::max(half.x, half.y) * 2.0f > MaximumSide ||
        half.x * half.y * 4.0f > MaximumArea)
        return nullptr;
    const Key key = keyOf(params);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // Room is made before the new entry goes in, so the count stays within MaxImages.
        if (entries_.size() >= MaxImages) {
            auto oldest =
                std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
                    return a.second.lastSeen < b.second.lastSeen;
                });
            release(oldest->second);
            entries_.erase(oldest);
        }
        it = entries_.emplace(key, Image{}).first;
        it->second.lastSeen = frame_;
        // A source that also brought a new key last frame is probably animating, and its image
        // would be used once. A shape that starts growing gets an image in its first frame, then
        // null while each frame brings another size. One that changes just once gets its new image
        // at once, because lastSeen, set above, passes the test below.
        const bool wait = !stable && changing(source);
        changedThisFrame_.push_back(source);
        if (wait) return nullptr;
    }
    Image& image = it->second;
    if (!image.texture) {
        // Seen before: an image pays off only if it was also drawn in the frame just gone.
        const bool proven = stable || image.lastSeen >= frame_ - 1;
        image.lastSeen = frame_;
        if (!proven) return nullptr;
        make(params, image);
        // The entry stays without a texture, so a later call can try again.
        if (!image.texture) return nullptr;
    }
    image.lastSeen = frame_;
    return &image;
}

// Leaves `image.texture` null on failure, which find() checks; the middle is optional, and copy()
// manages without it.
void SdlShapeCache::make(const ShapeImageParams& params, Image& image) {
    rasterizeShapeImage(params, scratch_);
    packed_.resize(scratch_.pixels.size());
    for (std::size_t i = 0; i < packed_.size(); ++i)
        packed_[i] = formats_.pack(scratch_.pixels[i]);
    const int pitch = scratch_.width * 4;
    image.texture = SDL_CreateTexture(renderer_, formats_.withAlpha, SDL_TEXTUREACCESS_STATIC, scratch_.width,
                                      scratch_.height);
    if (!image.texture) return;
    SDL_UpdateTexture(image.texture, nullptr, packed_.data(), pitch);
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    image.width = scratch_.width;
    image.height = scratch_.height;
    image.centreX = scratch_.centre.x;
    image.centreY = scratch_.centre.y;

    // One alpha over the whole middle is what lets it skip per-pixel blending; an outline whose rim and
    // fill differ in alpha has none.
    if (params.material == Material::Outlined && params.rim.a != params.color.a) return;
    const Rect middle = fullyCovered(scratch_, params.color.a);
    // A middle of 32 × 32 is just large enough.
    if (middle.area() < MinimumMiddleArea) return;
    image.middle =
        SDL_CreateTexture(renderer_, formats_.withoutAlpha, SDL_TEXTUREACCESS_STATIC, middle.w, middle.h);
    if (!image.middle) return;
    // Starts at the middle's first pixel but steps by the whole image's pitch, so the rest of each
    // row is skipped. In an image 100 wide, a middle at (10, 5) starts 510 pixels in.
    SDL_UpdateTexture(image.middle, nullptr,
                      packed_.data() +
                          static_cast<std::size_t>(middle.y) * static_cast<std::size_t>(scratch_.width) +
                          static_cast<std::size_t>(middle.x),
                      pitch);
    // The middle's format carries no alpha, so a translucent colour's alpha is applied to the
    // texture as a whole; an opaque one can simply overwrite.
    if (params.color.a == 255) {
        SDL_SetTextureBlendMode(image.middle, SDL_BLENDMODE_NONE);
    } else {
        SDL_SetTextureBlendMode(image.middle, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(image.middle, params.color.a);
    }
    image.middleX = middle.x;
    image.middleY = middle.y;
    image.middleW = middle.w;
    image.middleH = middle.h;
}

// Rounds to whole pixels and never scales: a centre at 100.3 with centreX 12.5 puts the left edge
// at 88.
void SdlShapeCache::copy(const Image& image, Vector2 centre) {
    const int left = static_cast<int>(std::lround(centre.x - image.centreX));
    const int top = static_cast<int>(std::lround(centre.y - image.centreY));
    if (!image.middle) {
        const SDL_Rect dst{left, top, image.width, image.height};
        SDL_RenderCopy(renderer_, image.texture, nullptr, &dst);
        return;
    }
    const SDL_Rect middle{image.middleX, image.middleY, image.middleW, image.middleH};
    const SDL_Rect dstMiddle{left + middle.x, top + middle.y, middle.w, middle.h};
    SDL_RenderCopy(renderer_, image.middle, nullptr, &dstMiddle);
    // The frame: full-width strips above and below the middle, and its two sides.
    const SDL_Rect parts[4] = {{0, 0, image.width, middle.y},
                               {0, middle.y + middle.h, image.width, image.height - middle.y - middle.h},
                               {0, middle.y, middle.x, middle.h},
                               {middle.x + middle.w, middle.y, image.width - middle.x - middle.w, middle.h}};
    for (const SDL_Rect& part : parts) {
        if (part.w <= 0 || part.h <= 0) continue;
        const SDL_Rect dst{left + part.x, top + part.y, part.w, part.h};
        SDL_RenderCopy(renderer_, image.texture, &part, &dst);
    }
}

void SdlShapeCache::endFrame() {
    ++frame_;
    std::sort(changedThisFrame_.begin(), changedThisFrame_.end());
    changedThisFrame_.erase(std::unique(changedThisFrame_.begin(), changedThisFrame_.end()),
                            changedThisFrame_.end());
    // Swapping lets both lists keep their memory from frame to frame.
    changedLastFrame_.swap(changedThisFrame_);
    changedThisFrame_.clear();
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With keepFrames_ at 2, an entry last seen in frame 10 survives while frame_ is 12 and
        // goes when it becomes 13.
        if (frame_ - it->second.lastSeen > keepFrames_) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
