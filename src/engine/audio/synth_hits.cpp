/*
 * Layers decaying sweeps and filtered noise onto what a buffer already holds, over its full
 * length, so the caller sizes it first and calls can stack.
 */
#include "engine/audio/synth_hits.h"

namespace engine::synth {

void addSweep(Buffer& out, float fromHz, float toHz, float sweep, float decay, float gain) {
    float phase = 0.0f;
    // Only the distance above toHz decays: from 170 to 55 Hz it starts at 115 and is about 42
    // after `sweep` seconds, giving 97 Hz.
    float excess = fromHz - toHz;
    const float sweepK = decayPerSample(sweep);
    const float decayK = decayPerSample(decay);
    float level = gain;
    for (float& v : out) {
        v += level * sinTurns(advance(phase, (toHz + excess) / SampleRateF));
        excess *= sweepK;
        level *= decayK;
    }
}

// Advances the caller's generator, so a second layer drawn from it continues the sequence.
void addNoise(Buffer& out, Noise& noise, NoiseBand band, float hz, float q, float decay, float gain) {
    Svf f;
    f.set(hz, q);
    const float k = decayPerSample(decay);
    float level = gain;
    for (float& v : out) {
        f.process(noise.next());
        v += level * (band == NoiseBand::Low ? f.low : band == NoiseBand::Pass ? f.band : f.high);
        level *= k;
    }
}

void addNoise(Buffer& out, std::uint32_t seed, NoiseBand band, float hz, float q, float decay, float gain) {
    Noise noise(seed);
    addNoise(out, noise, band, hz, q, decay, gain);
}

} // namespace engine::synth
