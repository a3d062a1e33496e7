/*
 * Decides for each frame which draw commands come from a prepared layer and which are drawn live.
 * A command whose hash was also in the previous frame is static, and it can be baked only if no
 * live command before it overlaps its bounds, so drawing the baked ones first keeps the picture.
 * The layer in use is kept while its sequence still fits, and replaced by a candidate found in
 * earlier frames.
 */
#include "engine/platform/sdl_render_bake_plan.h"

#include <algorithm>

namespace engine {

void SdlBakePlanner::markStatic(const std::vector<Command>& commands) {
    order_.clear();
    for (std::size_t i = 0; i < commands.size(); ++i)
        order_.emplace_back(commands[i].hash, static_cast<std::uint32_t>(i));
    // By hash, then by position: of several equal commands the earliest count as the repeated ones, which
    // leaves the most to bake.
    std::sort(order_.begin(), order_.end());
    static_.assign(commands.size(), 0);
    std::size_t p = 0;
    // Both lists are sorted, so one walk pairs them, and each old entry is used once: a hash seen
    // twice last frame and three times now marks two commands.
    for (const auto& [hash, index] : order_) {
        while (p < previous_.size() && previous_[p] < hash)
            ++p;
        if (p < previous_.size() && previous_[p] == hash) {
            static_[index] = 1;
            ++p;
        }
    }
    previous_.clear();
    for (const auto& entry : order_)
        previous_.push_back(entry.first);
}

// Needs static_ from markStatic for the same list. A static command that overlaps a live one turns
// live itself and can block later ones.
void SdlBakePlanner::bakeAll(const std::vector<Command>& commands, std::vector<char>& flags,
                             std::vector<std::uint64_t>& sequence) {
    flags.assign(commands.size(), 0);
    sequence.clear();
    live_.clear();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (static_[i] && !live_.intersects(commands[i].bounds)) {
            flags[i] = 1;
            sequence.push_back(commands[i].hash);
        } else {
            live_.add(commands[i].bounds);
        }
    }
}

// True only if the whole sequence is found in order; on false, `flags` may be partly set.
bool SdlBakePlanner::bakeExactly(const std::vector<Command>& commands,
                                 const std::vector<std::uint64_t>& sequence, std::vector<char>& flags) {
    flags.assign(commands.size(), 0);
    live_.clear();
    std::size_t next = 0;
    // Taking each match as soon as it comes is never worse than leaving it live: a live command only adds
    // to what later ones must avoid.
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (next < sequence.size() && static_[i] && commands[i].hash == sequence[next] &&
            !live_.intersects(commands[i].bounds)) {
            flags[i] = 1;
            ++next;
        } else {
            live_.add(commands[i].bounds);
        }
    }
    return next == sequence.size();
}

SdlBakePlanner::Action SdlBakePlanner::plan(const std::vector<Command>& commands, const Backdrop& backdrop) {
    // A rebuild costs RebuildFrames of credit, earned one per frame and capped at two rebuilds'
    // worth.
    credit_ = std::min(credit_ + 1, 2 * RebuildFrames);
    markStatic(commands);
    bakeAll(commands, idealFlags_, ideal_);

    Action action = Action::DrawLive;
    const bool layerFits = hasLayer_ && layerBackdrop_ == backdrop && bakeExactly(commands, layer_, baked_);
    if (layerFits) action = Action::UseLayer;

    // A layer that fits gives way only to a larger candidate that has stayed unchanged for
    // SettleFrames.
    const bool wanted = !layerFits || (candidateAge_ >= SettleFrames && candidate_.size() > layer_.size());
    if (wanted && candidate_.size() >= MinBaked && candidateBackdrop_ == backdrop &&
        credit_ >= RebuildFrames && !(hasLayer_ && candidate_ == layer_ && layerBackdrop_ == backdrop) &&
        bakeExactly(commands, candidate_, tryFlags_)) {
        credit_ -= RebuildFrames;
        hasLayer_ = true;
        layer_ = candidate_;
        layerBackdrop_ = backdrop;
        baked_.swap(tryFlags_);
        action = Action::RebuildLayer;
    }
    // Clears what a failed bakeExactly may have left.
    if (action == Action::DrawLive) baked_.assign(commands.size(), 0);
    bakedCount_ = static_cast<std::size_t>(std::count(baked_.begin(), baked_.end(), 1));

    // Updated after the decision, so a rebuild uses a sequence from an earlier frame.
    if (candidateBackdrop_ == backdrop && candidate_ == ideal_) {
        ++candidateAge_;
    } else {
        candidate_.swap(ideal_);
        candidateBackdrop_ = backdrop;
        candidateAge_ = 1;
    }
    return action;
}

void SdlBakePlanner::dropLayer() {
    hasLayer_ = false;
    layer_.clear();
}

} // namespace engine
