// Layers of struck sounds, shared by the drum kit and the effects: a sine falling in pitch, and
// decaying filtered noise, each added into a buffer from its start.
#pragma once

#include "engine/audio/synth_dsp.h"
#include "engine/audio/synth_mix.h"

#include <cstdint>

namespace engine::synth {

enum class NoiseBand { Low, Pass, High };

/// A sine falling from `fromHz` toward `toHz` (time constant `sweep`), its level `gain` decaying
/// with time constant `decay`: the body of kicks, toms and thumps.
void addSweep(Buffer& out, float fromHz, float toHz, float sweep, float decay, float gain);
/// Noise through a state-variable filter at `hz`, decaying from `gain` with time constant `decay`.
void addNoise(Buffer& out, Noise& noise, NoiseBand band, float hz, float q, float decay, float gain);
/// As above, with noise of its own.
void addNoise(Buffer& out, std::uint32_t seed, NoiseBand band, float hz, float q, float decay, float gain);

} // namespace engine::synth
