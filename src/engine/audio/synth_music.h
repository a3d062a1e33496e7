// The game's music: three seamless loops written for the synthesiser.
#pragma once

#include "engine/audio/synth_song.h"

namespace engine::synth {

constexpr int MusicTrackCount = 3;

/// 0: the menu theme, bright and bouncy, C major at 125 bpm. 1: the fight theme, driving, A minor
/// at 147 bpm. 2: a calm one, D major at 90 bpm with a lazy swing. Each lasts 20 seconds or more and
/// its end runs straight into its start.
/// The loop lives in `workspace.master` until the workspace renders the next.
const Buffer& renderMusic(int index, MixWorkspace& workspace);
/// Samples in the loop renderMusic makes for `index`, found from the score alone.
long musicLength(int index);

} // namespace engine::synth
