// The synthesiser's building blocks: a fast sine, noise, band-limited wavetables and filters.
//
// Everything here is plain arithmetic on floats with state held in small structs, so that a render loop
// is a tight loop the compiler can keep in registers: no per-sample std::function, no libm call per
// sample (filter coefficients are worked out per block of samples), no shared random generator (the
// noise has its own seed, so a clip is the same bytes on every run).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine::synth {

/// Every built-in clip is mono at this rate: half the data of 44.1 kHz, and the device backend
/// resamples to whatever the hardware runs at.
constexpr int SampleRate = 22050;
constexpr float SampleRateF = static_cast<float>(SampleRate);
constexpr float Nyquist = SampleRateF * 0.5f;
constexpr double TwoPi = 6.283185307179586;

/// sin(2π·turns) for any `turns`, within 4e-6 of the true value (degree-9 odd polynomial on a
/// quarter wave).
inline float sinTurns(float turns) {
    // A truncating conversion, not std::floor: without SSE4.1 floor is a library call, and this runs
    // for every sample of every sine.
    float t = turns - static_cast<float>(static_cast<int>(turns));
    if (t < 0.0f) t += 1.0f;   // [0, 1)
    float y = 2.0f * t - 1.0f; // [-1, 1): sin(2πt) = -sin(πy)
    if (y > 0.5f)
        y = 1.0f - y;
    else if (y < -0.5f)
        y = -1.0f - y;
    const float z = 3.14159265f * y; // [-π/2, π/2]
    const float z2 = z * z;
    const float s =
        z * (1.0f + z2 * (-1.0f / 6 + z2 * (1.0f / 120 + z2 * (-1.0f / 5040 + z2 * (1.0f / 362880)))));
    return -s;
}

inline float midiToHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

/// A multiplier that takes a value to 1/e of itself in `seconds` when applied once per sample.
inline float decayPerSample(float seconds) {
    return seconds <= 0.0f ? 0.0f : std::exp(-1.0f / (seconds * SampleRateF));
}

inline int samplesOf(float seconds) {
    return static_cast<int>(std::lround(seconds * SampleRateF));
}

/// White noise in [-1, 1), xorshift32 with its own seed.
struct Noise {
    std::uint32_t state = 0x9E3779B9u;
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(static_cast<std::int32_t>(state)) * (1.0f / 2147483648.0f);
    }
};

/// One cycle of a periodic wave, band-limited by construction (a sum of sine harmonics). It is read
/// at the nearest entry, without interpolation: with 8192 entries the error is below -60 dB, under
/// the filters every voice runs through, and a read is then one shift and one load.
class Wavetable {
public:
    static constexpr int Bits = 13;
    static constexpr int Size = 1 << Bits;

    /// One cycle of a sine, the raw material of additive().
    static std::vector<float> fundamental() {
        std::vector<float> sine(Size);
        for (int i = 0; i < Size; ++i)
            sine[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(TwoPi * i / Size));
        return sine;
    }

    /// Adds harmonics first..last with amplitudes amplitude(n) (a callable taking int) to `sum`, a
    /// cycle of Size samples. Harmonic n at entry i is `sine` (from fundamental()) at entry n·i,
    /// wrapped: one table serves every harmonic, with no accumulated rounding. A sum of sines is odd
    /// about the cycle's start, so only the first half is summed and the second half mirrors it.
    template <class Amplitude>
    static void addHarmonics(std::vector<float>& sum, const std::vector<float>& sine, int first, int last,
                             Amplitude amplitude) {
        constexpr int Half = Size / 2;
        for (int n = first; n <= last; ++n) {
            const float a = amplitude(n);
            if (a == 0.0f) continue;
            unsigned at = 0;
            for (int i = 0; i <= Half; ++i, at += static_cast<unsigned>(n))
                sum[static_cast<std::size_t>(i)] += a * sine[at & (Size - 1)];
        }
        for (int i = Half + 1; i < Size; ++i)
            sum[static_cast<std::size_t>(i)] = -sum[static_cast<std::size_t>(Size - i)];
    }

    /// A cycle of Size samples (from addHarmonics), scaled to peak 1.
    static Wavetable normalised(std::vector<float> cycle) {
        float peak = 0.0f;
        for (float v : cycle)
            peak = std::max(peak, std::fabs(v));
        if (peak > 0.0f)
            for (float& v : cycle)
                v /= peak;
        Wavetable w;
        w.table_ = std::move(cycle);
        return w;
    }

    /// A phase as a 32-bit fraction of a turn: it wraps by itself, and its top bits are the index.
    using Phase = std::uint32_t;
    static Phase increment(float hz) {
        const double turns = std::clamp(static_cast<double>(hz) / SampleRate, 0.0, 0.5);
        return static_cast<Phase>(turns * 4294967296.0);
    }
    float at(Phase phase) const { return table_[phase >> (32 - Bits)]; }
    /// The Size entries, for a loop that reads several tables side by side.
    const float* data() const { return table_.data(); }
    /// `phase` in turns, any value.
    float atTurns(float turns) const {
        float t = turns - static_cast<float>(static_cast<int>(turns));
        if (t < 0.0f) t += 1.0f;
        return table_[static_cast<std::size_t>(t * Size) & (Size - 1)];
    }

private:
    std::vector<float> table_;
};

/// Advances a phase in turns and wraps it into [0, 1); `increment` is below 1 (below Nyquist).
inline float advance(float& phase, float increment) {
    phase += increment;
    if (phase >= 1.0f) phase -= 1.0f;
    return phase;
}

/// A state-variable filter (trapezoidal, so it stays stable when the cutoff moves every block).
struct Svf {
    float g = 0.0f, k = 1.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
    float ic1 = 0.0f, ic2 = 0.0f;
    float low = 0.0f, band = 0.0f, high = 0.0f;

    /// `q` 0.5 is soft, 0.707 flat, higher rings.
    void set(float hz, float q) {
        const float c = std::clamp(hz, 10.0f, Nyquist * 0.95f);
        g = std::tan(3.14159265f * c / SampleRateF);
        k = 1.0f / q;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    void process(float x) {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
};

/// A resonant low-pass biquad in direct form 1, written so that each sample waits on only one
/// multiply and one subtract of the sample before (the state-variable filter waits on about twice
/// that): this is the filter every synthesised note runs through, so its latency is the note's cost.
/// Stable when its cutoff moves every block of samples, as a filter sweep does.
struct LowpassBiquad {
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;

    void set(float hz, float q) {
        const float c = std::clamp(hz, 10.0f, Nyquist * 0.9f);
        const float w = static_cast<float>(TwoPi) * c / SampleRateF;
        const float cw = std::cos(w);
        const float alpha = std::sin(w) / (2.0f * q);
        const float norm = 1.0f / (1.0f + alpha);
        b0 = 0.5f * (1.0f - cw) * norm;
        b1 = (1.0f - cw) * norm;
        b2 = b0;
        a1 = -2.0f * cw * norm;
        a2 = (1.0f - alpha) * norm;
    }
    float process(float x) {
        const float early = b0 * x + b1 * x1 + b2 * x2 - a2 * y2;
        const float y = early - a1 * y1;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

/// Gentle saturation, 1:1 near zero.
inline float softClip(float x) {
    return x / (1.0f + std::fabs(x));
}

} // namespace engine::synth
