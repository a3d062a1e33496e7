#include "engine/platform/sdl_text_cache.h"

#include "engine/core/debug.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Fonts open at once (one per size and weight in use); the least recently used closes first.
constexpr std::size_t MaxOpenFonts = 12;
// Beyond this many cached lines, or this many bytes of their pixels, the least recently drawn go even
// if they were drawn recently: a run of changing texts (a clock, typed lines) never piles up textures.
constexpr std::size_t MaxCachedLines = 1024;
constexpr std::size_t MaxCachedBytes = std::size_t{32} << 20;
constexpr int ReferencePointSize = 64;
// A text whose size has not changed for this many frames is made at its own size.
constexpr long SettleFrames = 8;
// How far a line made at another size may be scaled for a text whose size is moving: down keeps the
// glyphs sharp, up softens them, so it goes further down than up.
constexpr float MinMovingScale = 0.7f;
constexpr float MaxMovingScale = 1.15f;
// A growing text's line is made this much larger than asked, so that it serves the next frames too.
constexpr float GrowingHeadroom = 1.3f;
// Moving texts' lines are made at step sizes only, StepsPerDouble to each doubling of the size, so
// that the lines of nearby sizes are found by looking up a few steps.
constexpr int StepsPerDouble = 8;
constexpr int SmallestStep = 8;

/// The smallest step size at or above `size` (any whole size below the smallest step is a step).
int stepAtOrAbove(float size) {
    if (size <= static_cast<float>(SmallestStep)) return std::max(1, static_cast<int>(std::ceil(size)));
    const float k = std::ceil(std::log2(size / static_cast<float>(SmallestStep)) * StepsPerDouble - 1e-4f);
    return static_cast<int>(std::lround(SmallestStep * std::exp2(k / StepsPerDouble)));
}

/// The step size after `step`.
int stepAbove(int step) {
    return std::max(step + 1, stepAtOrAbove(static_cast<float>(step) + 0.5f));
}

/// A step size near `size` for which `kept(step)` holds: the smallest at or above it that scales down
/// no further than MinMovingScale, else the largest below it that scales up no further than
/// MaxMovingScale; 0 when there is none.
template <class Kept>
int keptStepNear(float size, int pixelSize, Kept&& kept) {
    for (int step = stepAtOrAbove(size); static_cast<float>(step) * MinMovingScale <= size;
         step = stepAbove(step))
        if (kept(step)) return step;
    int below = 0;
    for (int step = stepAtOrAbove(size / MaxMovingScale); step < pixelSize; step = stepAbove(step))
        if (kept(step)) below = step;
    return below;
}

// Red goes in the top byte and alpha in the lowest, the order line() unpacks. Channels are clamped
// first so that none spills into its neighbour: (1, 0.5, 0, 1) becomes 0xFF8000FF.
std::uint32_t packed(Color c) {
    const auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | channel(c.a);
}

/// Calls `each(line, index)` for the lines of `text` split at '\n'; returns the number of lines.
template <class Each>
int forEachLine(std::string_view text, Each&& each) {
    // Empty text still counts as one line, and a final '\n' adds an empty one: "a\n" calls `each`
    // with "a" and "" and returns 2.
    int index = 0;
    for (;;) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        each(line, index++);
        if (end == std::string_view::npos) return index;
        text.remove_prefix(end + 1);
    }
}

/// Number of code points, for the estimate used without a font.
std::size_t codePoints(std::string_view s) {
    // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts one per character, so
    // a two-byte "é" counts once.
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, SdlPixelFormats formats, std::string regularFont,
                           std::string boldFont, int keepFrames, std::optional<bool> tintByTexture,
                           std::optional<bool> scaleMovingText)
    : renderer_(renderer), formats_(formats), paths_{std::move(regularFont), std::move(boldFont)},
      keepFrames_(std::max(keepFrames, 1)) {
    // A GPU (or GL's own rasteriser) tints and fades a texture for nothing; SDL's software renderer
    // blends a texture-wide colour or alpha over per-pixel alpha in its slowest loop, so there the colour
    // and alpha go into the pixels.
    SDL_RendererInfo info{};
    const bool accelerated =
        renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    tintByTexture_ = tintByTexture.value_or(accelerated);
    scaleMoving_ = scaleMovingText.value_or(accelerated);
    // TTF_Init counts its callers; each cache holds one count.
    if (TTF_Init() != 0) Debug::logError(std::string("SdlRenderer: cannot start SDL_ttf: ") + TTF_GetError());
}

SdlTextCache::~SdlTextCache() {
    for (auto& [key, entry] : entries_)
        SDL_DestroyTexture(entry.texture);
    // Fonts close before TTF_Quit, and while faces_ still holds the bytes they read from, since
    // members are destroyed after this body.
    for (const OpenFont& f : fonts_)
        TTF_CloseFont(f.font);
    if (TTF_WasInit()) TTF_Quit();
}

// Setting `tried` before the attempt makes a failure stick: a missing file is logged once and not
// read again for each text.
const SdlTextCache::Face& SdlTextCache::face(bool bold) const {
    Face& f = faces_[bold ? 1 : 0];
    if (f.tried) return f;
    f.tried = true;
    const std::string& path = paths_[bold ? 1 : 0];
    std::ifstream in(path, std::ios::binary);
    if (in) f.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // SDL_RWFromConstMem does not copy, so `bytes` must stay unchanged while a font opened over it
    // is in use.
    SDL_RWops* rw =
        f.bytes.empty() ? nullptr : SDL_RWFromConstMem(f.bytes.data(), static_cast<int>(f.bytes.size()));
    TTF_Font* probe = rw ? TTF_OpenFontRW(rw, 1, ReferencePointSize) : nullptr;
    if (!probe) {
        // The reason is taken before `bytes` is cleared, because emptiness is what tells an
        // unreadable file from one SDL_ttf rejects.
        const std::string why = f.bytes.empty() ? "cannot read the file" : TTF_GetError();
        f.bytes.clear();
        if (bold) {
            Debug::logWarning("SdlRenderer: cannot open the bold font \"" + path + "\" (" + why +
                              "); bold text uses the regular font");
        } else {
            Debug::logError("SdlRenderer: cannot open the font \"" + path + "\" (" + why +
                            "); text will not be drawn (set SdlRendererOptions::fontPath)");
        }
        return f;
    }
    // Whichever face opens first sets the ratio for both weights, so regular and bold text of one
    // pixel size get the same point size.
    if (heightPerPoint_ <= 0.0f)
        heightPerPoint_ = static_cast<float>(TTF_FontHeight(probe)) / static_cast<float>(ReferencePointSize);
    TTF_CloseFont(probe);
    f.ok = true;
    return f;
}

bool SdlTextCache::hasFont() const {
    return face(false).ok;
}

TTF_Font* SdlTextCache::font(int pixelSize, bool bold) const {
    if (bold && !face(true).ok) bold = false;
    if (!face(false).ok) return nullptr;
    const Face& f = face(bold);
    const int points =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) / heightPerPoint_)));
    ++fontClock_;
    for (OpenFont& open : fonts_)
        if (open.pointSize == points && open.bold == bold) {
            open.lastUsed = fontClock_;
            return open.font;
        }
    if (fonts_.size() >= MaxOpenFonts) {
        // Resizing a font of the same weight spares reading the face again (and the auto-hinter's
        // analysis of it, which is most of opening one).
        const auto older = [bold](const OpenFont& a, const OpenFont& b) {
            if ((a.bold == bold) != (b.bold == bold)) return a.bold == bold;
            return a.lastUsed < b.lastUsed;
        };
        const auto oldest = std::min_element(fonts_.begin(), fonts_.end(), older);
        if (oldest->bold == bold && TTF_SetFontSize(oldest->font, points) == 0) {
            oldest->pointSize = points;
            oldest->lastUsed = fontClock_;
            return oldest->font;
        }
        TTF_CloseFont(oldest->font);
        fonts_.erase(oldest);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(f.bytes.data(), static_cast<int>(f.bytes.size()));
    TTF_Font* opened = rw ? TTF_OpenFontRW(rw, 1, points) : nullptr;
    if (!opened) return nullptr;
    TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    fonts_.push_back({points, bold, opened, fontClock_});
    return opened;
}

const SdlTextCache::Entry* SdlTextCache::line(std::string_view text, int pixelSize, std::uint32_t rgba,
                                              bool bold) {
    const KeyView key{text, pixelSize, rgba, bold};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return nullptr;
    const std::string owned(text);
    const SDL_Color colour{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                           static_cast<Uint8>(rgba >> 8), 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, owned.c_str(), colour);
    if (!rendered) return nullptr;
    // In the target's byte order, with the text's alpha folded into the glyphs' own: a texture-wide alpha
    // on top of per-pixel alpha would send every copy through SDL's slowest blending loop.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, formats_.withAlpha, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return nullptr;
    const std::uint32_t alpha = rgba & 0xFFu;
    if (alpha != 0xFFu && SDL_LockSurface(surface) == 0) {
        const int shift = formats_.shifts[3];
        for (int y = 0; y < surface->h; ++y) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                const std::uint32_t a = (row[x] >> shift & 0xFFu) * alpha / 255u;
                row[x] = (row[x] & ~(0xFFu << shift)) | a << shift;
            }
        }
        SDL_UnlockSurface(surface);
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, formats_.withAlpha, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    const int w = surface->w, h = surface->h;
    if (texture) SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch);
    // Filtered, for the moving texts that draw it scaled; drawn at its own size on whole pixels, each
    // pixel still samples one texel's centre.
    if (texture && scaleMoving_) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++rendered_;
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    while (!entries_.empty() && (entries_.size() >= MaxCachedLines || bytes_ + bytes > MaxCachedBytes)) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        // Lines drawn in this frame stay: dropping them would make them again next frame, and making
        // and dropping textures every frame is what makes a GL driver's memory grow.
        if (oldest->second.lastUsed >= frame_) break;
        forget(oldest->second);
        entries_.erase(oldest);
    }
    bytes_ += bytes;
    auto [it, inserted] =
        entries_.emplace(Key{owned, pixelSize, rgba, bold}, Entry{texture, w, h, pixelSize, frame_});
    return &it->second;
}

bool SdlTextCache::moving(const GameObject* source, int pixelSize, bool& growing) {
    if (!scaleMoving_ || !source) return false;
    const auto [it, fresh] = motion_.try_emplace(source);
    Motion& m = it->second;
    if (fresh) {
        m = {pixelSize, pixelSize, frame_ - SettleFrames, frame_};
        return false;
    }
    // Once a frame: bounds() and draw() may both ask.
    if (m.lastSeen != frame_) {
        m.lastSeen = frame_;
        if (pixelSize != m.pixelSize) {
            m.previousSize = m.pixelSize;
            m.pixelSize = pixelSize;
            m.changedAt = frame_;
        }
    }
    growing = m.pixelSize >= m.previousSize;
    return frame_ - m.changedAt < SettleFrames;
}

const SdlTextCache::Entry* SdlTextCache::movingLine(std::string_view text, int pixelSize, std::uint32_t rgba,
                                                    bool bold, bool growing) {
    const auto find = [&](int size) -> Entry* {
        const auto it = entries_.find(KeyView{text, size, rgba, bold});
        return it == entries_.end() ? nullptr : &it->second;
    };
    Entry* best = find(pixelSize);
    const float size = static_cast<float>(pixelSize);
    if (!best) {
        if (const int step = keptStepNear(size, pixelSize, find)) best = find(step);
    }
    if (best) {
        best->lastUsed = frame_;
        return best;
    }
    return line(text, stepAtOrAbove(growing ? size * GrowingHeadroom : size), rgba, bold);
}

template <class Each>
void SdlTextCache::placeLines(const DrawCommand& command, std::string_view text, Each&& each) {
    if (text.empty() || command.fontSize <= 0.0f || command.color.a <= 0.0f) return;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(command.fontSize)));
    // Tinted by the texture's modulation, a fading text is one texture rather than one per step of its fade.
    const std::uint32_t rgba = tintByTexture_ ? 0xFFFFFFFFu : packed(command.color);
    bool growing = true;
    const bool movingSize = moving(command.source, pixelSize, growing);
    const float lineHeight = command.fontSize;
    const int lines = forEachLine(text, [](std::string_view, int) {});
    const float total = lineHeight * static_cast<float>(lines);
    float top = command.rectY;
    if (command.valign == TextVAlign::Middle)
        top += (command.rectH - total) * 0.5f;
    else if (command.valign == TextVAlign::Bottom)
        top += command.rectH - total;
    forEachLine(text, [&](std::string_view lineText, int index) {
        if (lineText.empty()) return;
        const Entry* e = movingSize ? movingLine(lineText, pixelSize, rgba, command.bold, growing)
                                    : line(lineText, pixelSize, rgba, command.bold);
        if (!e) return;
        // A line made at another size is drawn at the size asked, smoothly as it moves.
        const float scale =
            e->pixelSize == pixelSize ? 1.0f : command.fontSize / static_cast<float>(e->pixelSize);
        const float w = static_cast<float>(e->width) * scale, h = static_cast<float>(e->height) * scale;
        float left = command.rectX;
        if (command.align == TextAlign::Center)
            left += (command.rectW - w) * 0.5f;
        else if (command.align == TextAlign::Right)
            left += command.rectW - w;
        const float y = top + lineHeight * static_cast<float>(index) + (lineHeight - h) * 0.5f;
        if (scale != 1.0f) {
            each(*e, SDL_FRect{left, y, w, h});
            return;
        }
        // Whole pixels and the texture's own size keep the glyphs crisp.
        each(*e, SDL_FRect{std::round(left), std::round(y), w, h});
    });
}

void SdlTextCache::draw(const DrawCommand& command, std::string_view text) {
    const std::uint32_t rgba = packed(command.color);
    placeLines(command, text, [&](const Entry& e, const SDL_FRect& dst) {
        if (tintByTexture_) {
            SDL_SetTextureColorMod(e.texture, static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                                   static_cast<Uint8>(rgba >> 8));
            SDL_SetTextureAlphaMod(e.texture, static_cast<Uint8>(rgba & 0xFFu));
        }
        SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
    });
}

PixelRect SdlTextCache::bounds(const DrawCommand& command, std::string_view text) {
    PixelRect box;
    placeLines(command, text, [&](const Entry&, const SDL_FRect& dst) {
        box = box.united({static_cast<int>(std::floor(dst.x)), static_cast<int>(std::floor(dst.y)),
                          static_cast<int>(std::ceil(dst.x + dst.w)),
                          static_cast<int>(std::ceil(dst.y + dst.h))});
    });
    return box;
}

bool SdlTextCache::measuredMoving(std::string_view text, int pixelSize, bool bold, bool& growing) const {
    if (!scaleMoving_) return false;
    auto it = measureMotion_.find(KeyView{text, 0, 0, bold});
    if (it == measureMotion_.end()) {
        if (measureMotion_.size() >= MaxCachedLines) measureMotion_.clear();
        it = measureMotion_.emplace(Key{std::string(text), 0, 0, bold}, MeasureMotion{}).first;
    }
    MeasureMotion& m = it->second;
    constexpr int Slots = MeasureMotion::Slots;
    // The size's own slot, else the one asked least recently; and the size asked last before this one.
    int slot = -1, oldest = 0, latest = -1;
    for (int i = 0; i < Slots; ++i) {
        if (m.sizes[i] == pixelSize) slot = i;
        if (m.asked[i] < m.asked[oldest]) oldest = i;
        if (m.sizes[i] > 0 && m.sizes[i] != pixelSize && (latest < 0 || m.asked[i] > m.asked[latest]))
            latest = i;
    }
    if (slot < 0) slot = oldest;
    m.sizes[slot] = pixelSize;
    m.asked[slot] = frame_;
    growing = latest < 0 || pixelSize >= m.sizes[latest];
    // Two objects showing one text at two sizes are not moving; a text asked at a third size within a few
    // frames is.
    int recent = 0;
    for (int i = 0; i < Slots; ++i)
        if (m.sizes[i] > 0 && frame_ - m.asked[i] < SettleFrames) ++recent;
    return recent == Slots;
}

std::optional<float> SdlTextCache::lineWidth(std::string_view text, int pixelSize, bool bold) const {
    if (auto it = measured_.find(KeyView{text, pixelSize, 0, bold}); it != measured_.end()) return it->second;
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return std::nullopt;
    ++measuredCount_;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h) != 0) return std::nullopt;
    if (measured_.size() >= MaxCachedLines) measured_.clear();
    measured_.insert_or_assign(Key{std::string(text), pixelSize, 0, bold}, static_cast<float>(w));
    return static_cast<float>(w);
}

Vector2 SdlTextCache::measure(std::string_view text, float fontSize, bool bold) const {
    if (text.empty() || fontSize <= 0.0f) return {};
    // Without a font, about what DejaVu Sans takes, so layouts still hold together.
    const auto estimate = [&](std::string_view lineText) {
        return 0.55f * fontSize * static_cast<float>(codePoints(lineText));
    };
    // Layouts ask for the same sizes every frame, and asking the font costs a pass over its glyphs. The
    // font is opened at whole pixel sizes, so a width holds for any size that rounds to the same.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize)));
    if (text.find('\n') == std::string_view::npos) {
        if (auto it = measured_.find(KeyView{text, pixelSize, 0, bold}); it != measured_.end())
            return {it->second, fontSize};
        // A layout following a label that grows or shrinks (a name zooming in) would ask the font at a
        // new size every frame, and a new size loads every glyph anew: it gets the width at a nearby
        // step size, scaled, as the label itself is drawn from a line made at a step size.
        bool growing = true;
        if (measuredMoving(text, pixelSize, bold, growing)) {
            const auto kept = [&](int step) { return measured_.count(KeyView{text, step, 0, bold}) > 0; };
            int step = keptStepNear(fontSize, pixelSize, kept);
            if (step == 0) step = stepAtOrAbove(growing ? fontSize * GrowingHeadroom : fontSize);
            if (const std::optional<float> w = lineWidth(text, step, bold))
                return {*w * fontSize / static_cast<float>(step), fontSize};
            return {estimate(text), fontSize};
        }
        return {lineWidth(text, pixelSize, bold).value_or(estimate(text)), fontSize};
    }
    // A wrapped text's lines are kept one by one, so that a layout asking for it every frame asks the
    // font once.
    float widest = 0.0f;
    const int lines = forEachLine(text, [&](std::string_view lineText, int) {
        if (!lineText.empty())
            widest = std::max(widest, lineWidth(lineText, pixelSize, bold).value_or(estimate(lineText)));
    });
    return {widest, fontSize * static_cast<float>(lines)};
}

void SdlTextCache::endFrame() {
    ++frame_;
    for (auto it = motion_.begin(); it != motion_.end();)
        it = frame_ - it->second.lastSeen > keepFrames_ ? motion_.erase(it) : std::next(it);
    for (auto it = measureMotion_.begin(); it != measureMotion_.end();) {
        const long* asked = it->second.asked;
        it = frame_ - *std::max_element(asked, asked + MeasureMotion::Slots) > keepFrames_
                 ? measureMotion_.erase(it)
                 : std::next(it);
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames_) {
            forget(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlTextCache::forget(Entry& entry) {
    SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
    bytes_ -=
        std::min(bytes_, static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height) * 4);
}

} // namespace engine
