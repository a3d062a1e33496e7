// Which commands of a frame go into the cached layer of what holds still, and when to redraw that layer.
#pragma once

#include "engine/platform/sdl_render_region.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

/// Frame to frame bookkeeping, apart from any drawing. A command is static when one with the same hash
/// was drawn in the frame before (each of last frame's counting once). A static command can be baked
/// when nothing drawn live before it in this frame touches its bounds, so drawing the layer first and
/// the live commands over it, in their order, paints what drawing them all in order would.
///
/// The layer is drawn only for a set of commands that could be baked in the last frame and still can
/// (a set seen once is never drawn for nothing), of at least `MinBaked` commands. While the layer in
/// hand still fits, a larger set replaces it only once it has held for `SettleFrames` frames, so parts
/// that rest for a moment (a foot on the floor) do not churn it. Rebuilds draw on a budget that refills
/// by one every `RebuildFrames` frames and holds at most two, so a scene that keeps changing falls back
/// to drawing live instead of redrawing the layer frame after frame.
class SdlBakePlanner {
public:
    struct Command {
        std::uint64_t hash = 0;
        PixelRect bounds; // every pixel the command may touch; empty when it draws nothing
    };
    /// What decides a layer's pixels besides its commands: the clear colour, the viewport's size and the
    /// size the list was made for (shapes outside it are not drawn).
    struct Backdrop {
        std::uint32_t clearColour = 0;
        int width = 0, height = 0;
        int listWidth = 0, listHeight = 0;
        bool operator==(const Backdrop&) const = default;
    };
    enum class Action {
        DrawLive,     // no usable layer: clear and draw every command
        UseLayer,     // copy the layer, then draw the commands not baked
        RebuildLayer, // draw the baked commands into the layer first, then as UseLayer
    };

    static constexpr std::size_t MinBaked = 4;
    static constexpr int SettleFrames = 30;
    static constexpr int RebuildFrames = 4;

    /// Plans this frame. After it, baked()[i] tells whether command i is in the layer.
    Action plan(const std::vector<Command>& commands, const Backdrop& backdrop);
    const std::vector<char>& baked() const { return baked_; }
    std::size_t bakedCount() const { return bakedCount_; }
    /// The hashes the layer holds, in drawing order.
    const std::vector<std::uint64_t>& layer() const { return layer_; }
    /// Forgets the layer, as when its texture could not be made or was lost.
    void dropLayer();

private:
    void markStatic(const std::vector<Command>& commands);
    /// Bakes every static command it can; fills `flags` and returns the hashes baked, in order.
    void bakeAll(const std::vector<Command>& commands, std::vector<char>& flags,
                 std::vector<std::uint64_t>& sequence);
    /// Bakes exactly `sequence` (in order) if it can this frame; false when some of it cannot be.
    bool bakeExactly(const std::vector<Command>& commands, const std::vector<std::uint64_t>& sequence,
                     std::vector<char>& flags);

    std::vector<std::uint64_t> previous_; // last frame's hashes, sorted
    std::vector<std::pair<std::uint64_t, std::uint32_t>> order_;
    std::vector<char> static_;
    PixelRegion live_;

    std::vector<std::uint64_t> candidate_; // what could have been baked last frame
    Backdrop candidateBackdrop_;
    int candidateAge_ = 0; // frames in a row, up to the last, that could have baked just that
    std::vector<std::uint64_t> ideal_;
    std::vector<char> idealFlags_, tryFlags_;

    bool hasLayer_ = false;
    std::vector<std::uint64_t> layer_;
    Backdrop layerBackdrop_;
    int credit_ = 2 * RebuildFrames; // a rebuild costs RebuildFrames

    std::vector<char> baked_;
    std::size_t bakedCount_ = 0;
};

} // namespace engine
