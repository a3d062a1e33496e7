// Text drawn through SDL2_ttf: one texture per rendered line, kept while it is drawn and evicted after.
#pragma once

#include "engine/core/vector.h"
#include "engine/platform/sdl_render_pixel_format.h"
#include "engine/platform/sdl_render_region.h"
#include "engine/render/draw_list.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace engine {

class GameObject;

/// Lines of a text, each rendered once per (text, pixel size, colour, weight) into a texture: a static
/// text costs one texture copy per frame. Where the renderer tints textures for nothing (a GPU), lines
/// are rendered in white and take their colour and alpha from the texture's modulation, so that a text
/// whose colour changes from frame to frame (a button's fading tint) is not rendered anew each frame.
/// A text whose size keeps changing (one that pops in or zooms) would make a line for every pixel size it
/// passes through; with `scaleMovingText`, while its size moves it draws a line made at a nearby size,
/// scaled, and only once it has held still for a few frames is it made at its own size. Fonts are read
/// once from their file and opened per size as asked (the least recently used one is resized rather
/// than opened anew once many are open); widths measured are kept, and a layout that follows a text
/// through many sizes is given widths of lines at the step sizes, scaled, as the text draws.
class SdlTextCache {
public:
    /// `regularFont` and `boldFont` are TrueType files; a bold file that cannot be read falls back to
    /// the regular one, and a regular one that cannot be read logs one error and draws no text.
    /// `tintByTexture` unset: for accelerated renderers only (SDL's software renderer tints a texture in
    /// its slowest loop). `scaleMovingText` unset: the same (SDL's software renderer scales a texture
    /// without filtering, and far more slowly than it copies one).
    SdlTextCache(SDL_Renderer* renderer, SdlPixelFormats formats, std::string regularFont,
                 std::string boldFont, int keepFrames, std::optional<bool> tintByTexture = std::nullopt,
                 std::optional<bool> scaleMovingText = std::nullopt);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    /// Draws the lines of `text` aligned inside the command's rectangle.
    void draw(const DrawCommand& command, std::string_view text);
    /// The pixels draw() would cover (before any clip), rendering the lines it has not cached yet.
    PixelRect bounds(const DrawCommand& command, std::string_view text);
    /// Width of the widest line and lines × fontSize; an estimate when there is no font.
    Vector2 measure(std::string_view text, float fontSize, bool bold) const;
    /// Ends a frame: textures not drawn for `keepFrames` frames are destroyed.
    void endFrame();

    bool hasFont() const;
    std::size_t cachedLines() const { return entries_.size(); }
    /// Lines rendered into new textures since the cache was made (cache misses).
    long renderedLines() const { return rendered_; }
    /// Lines measured through the font since the cache was made (misses of the kept widths).
    long measuredLines() const { return measuredCount_; }

private:
    struct Key {
        std::string text;
        int pixelSize;
        std::uint32_t rgba;
        bool bold;
    };
    struct KeyView {
        std::string_view text;
        int pixelSize;
        std::uint32_t rgba;
        bool bold;
    };
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.pixelSize != b.pixelSize) return a.pixelSize < b.pixelSize;
            if (a.rgba != b.rgba) return a.rgba < b.rgba;
            if (a.bold != b.bold) return a.bold < b.bold;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int pixelSize = 0; // the size it was made at
        long lastUsed = 0;
    };
    /// The pixel size an object last drew its text at, and the frame that size last changed.
    struct Motion {
        int pixelSize = 0;
        int previousSize = 0;
        long changedAt = 0;
        long lastSeen = 0;
    };
    /// The last few pixel sizes a one-line text was measured at, and the frame each was last asked.
    struct MeasureMotion {
        static constexpr int Slots = 3;
        int sizes[Slots] = {};
        long asked[Slots] = {};
    };
    struct Face {
        std::vector<unsigned char> bytes; // the font file, read once
        bool tried = false;
        bool ok = false;
    };
    struct OpenFont {
        int pointSize;
        bool bold;
        _TTF_Font* font;
        long lastUsed;
    };

    const Face& face(bool bold) const;
    /// The font whose lines are about `pixelSize` pixels high, or null without a font file.
    _TTF_Font* font(int pixelSize, bool bold) const;
    const Entry* line(std::string_view text, int pixelSize, std::uint32_t rgba, bool bold);
    /// A line of a text whose size is moving: one kept at a size near enough to scale to `pixelSize`,
    /// or one made at a step size with room to move on (up when growing, down when shrinking).
    const Entry* movingLine(std::string_view text, int pixelSize, std::uint32_t rgba, bool bold,
                            bool growing);
    /// Whether the text `source` draws at `pixelSize` is changing size (and, in `growing`, which way).
    bool moving(const GameObject* source, int pixelSize, bool& growing);
    /// Whether a layout is following `text` through several sizes (and, in `growing`, which way): it
    /// was measured at three sizes in the last few frames.
    bool measuredMoving(std::string_view text, int pixelSize, bool bold, bool& growing) const;
    /// The width of one line of text as the font sets it at `pixelSize`, kept; none without a font.
    std::optional<float> lineWidth(std::string_view text, int pixelSize, bool bold) const;
    /// Destroys the entry's texture and takes its bytes off the count.
    void forget(Entry& entry);
    /// Calls `each(entry, destination)` for every line of `text` as draw() places it.
    template <class Each>
    void placeLines(const DrawCommand& command, std::string_view text, Each&& each);

    SDL_Renderer* renderer_;
    SdlPixelFormats formats_;
    std::string paths_[2];
    int keepFrames_;
    mutable Face faces_[2];
    mutable float heightPerPoint_ = 0.0f; // line height in pixels per point of size, measured once
    mutable std::vector<OpenFont> fonts_;
    mutable long fontClock_ = 0; // orders font uses, to close the least recent
    long frame_ = 0;
    std::map<Key, Entry, KeyLess> entries_;
    std::size_t bytes_ = 0; // pixels of the cached lines, 4 bytes each
    bool tintByTexture_ = false;
    mutable std::map<Key, float, KeyLess> measured_; // one line's width, by text, pixel size and weight
    mutable long measuredCount_ = 0;
    mutable std::map<Key, MeasureMotion, KeyLess> measureMotion_; // by text and weight (size 0)
    long rendered_ = 0;
    bool scaleMoving_ = false;
    std::map<const GameObject*, Motion> motion_;
};

} // namespace engine
