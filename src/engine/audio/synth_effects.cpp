#include "engine/audio/synth_effects.h"

#include "engine/audio/synth_dsp.h"
#include "engine/audio/synth_hits.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine::synth {

namespace {

Buffer silence(float seconds) {
    return Buffer(static_cast<std::size_t>(samplesOf(seconds)), 0.0f);
}

/// Scales to `peak`, then ramps the first `attack` and last `release` seconds so nothing clicks.
Buffer finish(Buffer b, float peak, float attack, float release) {
    const float p = peakOf(b);
    if (p > 0.0f) scale(b, peak / p);
    fadeEdges(b, samplesOf(attack), samplesOf(release));
    return b;
}

} // namespace

Buffer renderClick() {
    Buffer b = silence(ClickSeconds);
    addSweep(b, 2600.0f, 1500.0f, 0.006f, 0.007f, 1.0f);
    addSweep(b, 700.0f, 600.0f, 0.01f, 0.01f, 0.35f);
    addNoise(b, 11, NoiseBand::Pass, 4000.0f, 0.9f, 0.002f, 0.8f);
    return finish(std::move(b), 0.6f, 0.0007f, 0.01f);
}

Buffer renderTick() {
    Buffer b = silence(TickSeconds);
    addSweep(b, 1250.0f, 1050.0f, 0.004f, 0.008f, 1.0f);
    addSweep(b, 2900.0f, 2800.0f, 0.002f, 0.003f, 0.4f);
    addNoise(b, 23, NoiseBand::Pass, 2500.0f, 1.2f, 0.0015f, 0.7f);
    return finish(std::move(b), 0.5f, 0.0007f, 0.01f);
}

Buffer renderPunch() {
    Buffer b = silence(PunchSeconds);
    addSweep(b, 170.0f, 55.0f, 0.025f, 0.07f, 1.0f);
    addNoise(b, 31, NoiseBand::Pass, 1200.0f, 0.8f, 0.025f, 1.6f);
    addNoise(b, 37, NoiseBand::High, 3000.0f, 0.7f, 0.008f, 0.6f);
    for (float& v : b)
        v = softClip(2.0f * v);
    return finish(std::move(b), 0.9f, 0.001f, 0.03f);
}

Buffer renderKick() {
    Buffer b = silence(KickSeconds);
    addSweep(b, 130.0f, 40.0f, 0.04f, 0.12f, 1.2f);
    addSweep(b, 95.0f, 85.0f, 0.02f, 0.08f, 0.4f);
    addNoise(b, 41, NoiseBand::Pass, 700.0f, 0.7f, 0.04f, 1.4f);
    addNoise(b, 43, NoiseBand::High, 2500.0f, 0.7f, 0.006f, 0.4f);
    for (float& v : b)
        v = softClip(1.8f * v);
    return finish(std::move(b), 0.95f, 0.0015f, 0.05f);
}

Buffer renderKnee() {
    Buffer b = silence(KneeSeconds);
    addSweep(b, 260.0f, 90.0f, 0.015f, 0.06f, 1.0f);
    addNoise(b, 53, NoiseBand::Pass, 2000.0f, 1.5f, 0.03f, 1.5f);
    // The crunch: a few sharp grains at irregular spacing in the first 45 ms.
    Noise grains(59);
    Svf f;
    f.set(3500.0f, 1.0f);
    const int span = samplesOf(0.045f);
    float gate = 0.0f;
    for (int i = 0; i < span; ++i) {
        if (grains.next() > 0.93f) gate = 1.0f;
        f.process(grains.next());
        b[static_cast<std::size_t>(i)] += 0.9f * gate * f.band * (1.0f - static_cast<float>(i) / span);
        gate *= 0.86f;
    }
    for (float& v : b)
        v = softClip(2.2f * v);
    return finish(std::move(b), 0.9f, 0.001f, 0.03f);
}

Buffer renderBell() {
    struct Partial {
        float ratio, gain, decay;
    };
    // A struck dome bell: inharmonic partials, the high ones dying first; the pair near the
    // fundamental beats slowly, which is what makes it ring rather than beep.
    static constexpr Partial Partials[] = {
        {0.5f, 0.25f, 1.4f}, {1.0f, 1.0f, 1.0f},   {1.004f, 0.6f, 1.0f},
        {2.0f, 0.5f, 0.8f},  {2.41f, 0.45f, 0.6f}, {2.98f, 0.35f, 0.5f},
        {3.9f, 0.3f, 0.35f}, {5.32f, 0.2f, 0.25f}, {6.8f, 0.12f, 0.18f},
    };
    constexpr float Fundamental = 740.0f;
    constexpr float Strikes[] = {0.0f, BellLastStrike / 2, BellLastStrike};
    const float ringSeconds = BellRingSeconds;

    // A rotating phasor per partial: a complex multiply per sample instead of a sine. The partials
    // go side by side (padded to 12 with silent ones), so the compiler turns each step into a few
    // vector operations and no partial waits on another.
    constexpr int Slots = 12;
    static_assert(std::size(Partials) <= Slots);
    float re[Slots] = {}, im[Slots] = {}, cr[Slots] = {}, ci[Slots] = {};
    for (std::size_t p = 0; p < std::size(Partials); ++p) {
        const double w = TwoPi * Fundamental * Partials[p].ratio / SampleRate;
        const float k = decayPerSample(Partials[p].decay);
        re[p] = Partials[p].gain;
        cr[p] = static_cast<float>(std::cos(w)) * k;
        ci[p] = static_cast<float>(std::sin(w)) * k;
    }
    Buffer strike = silence(ringSeconds);
    for (float& v : strike) {
        float sum = 0.0f;
        for (int p = 0; p < Slots; ++p)
            sum += im[p];
        v = sum;
        for (int p = 0; p < Slots; ++p) {
            const float nre = re[p] * cr[p] - im[p] * ci[p];
            im[p] = re[p] * ci[p] + im[p] * cr[p];
            re[p] = nre;
        }
    }
    addNoise(strike, 61, NoiseBand::Pass, 3000.0f, 0.9f, 0.004f, 0.8f);
    // Each strike dies away to nothing before its buffer ends, or the later ones would stop with a click.
    fadeEdges(strike, samplesOf(0.001f), samplesOf(0.8f));

    Buffer b = silence(BellSeconds);
    for (float at : Strikes)
        mixInto(b, strike, samplesOf(at), 1.0f - at * 0.15f);
    return finish(std::move(b), 0.8f, 0.001f, 0.4f);
}

Buffer renderWhoosh() {
    Buffer b = silence(WhooshSeconds);
    Noise noise(71);
    Svf band, body;
    const int n = static_cast<int>(b.size());
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n); // 0..1
        if (i % 16 == 0) {
            // Up fast to the peak of the swing, then down slower as the air settles.
            const float hz =
                t < 0.55f ? 300.0f + 1500.0f * (t / 0.55f) : 1800.0f - 1100.0f * ((t - 0.55f) / 0.45f);
            band.set(hz, 1.2f);
            body.set(hz * 0.5f, 0.6f);
        }
        const float x = noise.next();
        band.process(x);
        body.process(x);
        const float swell =
            t < 0.55f ? std::sin(1.5707963f * t / 0.55f) : std::cos(1.5707963f * (t - 0.55f) / 0.45f);
        b[static_cast<std::size_t>(i)] = swell * swell * (band.band + 0.5f * body.low);
    }
    return finish(std::move(b), 0.6f, 0.005f, 0.02f);
}

} // namespace engine::synth
