#include "engine/audio/synth_instruments.h"

#include "engine/audio/synth_hits.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>
#include <utility>

namespace engine::synth {

namespace {

constexpr float LowestBandHz = 20.0f;
constexpr float HighestHarmonicHz = 10000.0f;
// Enough for a bright bass; the filters take everything above long before.
constexpr int MostHarmonics = 64;
constexpr int ControlBlock = 32; // samples between updates of filter and pitch modulation

float harmonicAmplitude(Wave wave, int n) {
    switch (wave) {
    case Wave::Sine:
        return n == 1 ? 1.0f : 0.0f;
    case Wave::Triangle:
        return n % 2 == 0 ? 0.0f : ((n / 2) % 2 == 0 ? 1.0f : -1.0f) / static_cast<float>(n * n);
    case Wave::Square:
        return n % 2 == 0 ? 0.0f : 1.0f / static_cast<float>(n);
    case Wave::Saw:
        break;
    }
    return 1.0f / static_cast<float>(n);
}

/// out = tone × a linear-attack, exponential decay/release envelope released at `gate`. The
/// exponential stages go a block at a time, from the level at the block's start and a table of the
/// per-sample factor's powers, so no sample waits on the one before.
void applyEnvelope(float* out, const float* tone, int n, const Envelope& e, int gate) {
    constexpr int Block = 64;
    gate = std::min(gate, n);
    const int attackSamples = std::max(1, samplesOf(e.attack));
    const int attack = std::min(attackSamples, gate);
    const float attackStep = 1.0f / static_cast<float>(attackSamples);
    int i = 0;
    for (; i < attack; ++i)
        out[i] = tone[i] * static_cast<float>(i + 1) * attackStep;
    const auto powersOf = [](float k, float(&powers)[Block]) {
        float p = 1.0f;
        for (float& v : powers)
            v = p *= k;
        return p;
    };
    // Decay toward the sustain level: the distance above it shrinks by `decay` each sample.
    float decayPowers[Block];
    const float decayBlock = powersOf(decayPerSample(e.decay), decayPowers);
    const float sustain = e.sustain;
    float above = static_cast<float>(attack) * attackStep - sustain;
    while (i < gate) {
        const int run = std::min(Block, gate - i);
        for (int j = 0; j < run; ++j)
            out[i + j] = tone[i + j] * (sustain + above * decayPowers[j]);
        above *= run == Block ? decayBlock : decayPowers[run - 1];
        i += run;
    }
    float level = gate > attack ? sustain + above : static_cast<float>(attack) * attackStep;
    float releasePowers[Block];
    const float releaseBlock = powersOf(decayPerSample(e.release), releasePowers);
    while (i < n) {
        const int run = std::min(Block, n - i);
        for (int j = 0; j < run; ++j)
            out[i + j] = tone[i + j] * level * releasePowers[j];
        level *= run == Block ? releaseBlock : releasePowers[run - 1];
        i += run;
    }
}

int tailOf(const Envelope& e) {
    // Down to about -43 dB after the gate, under everything else in a mix; the last samples are
    // faded to zero so the cut is never heard as a click.
    return samplesOf(e.release * 5.0f) + 1;
}

// Four voices side by side in vector registers (GCC and Clang vector extensions): one instruction
// moves all four filters on by a sample.
constexpr int Lanes = 4;
using F4 = float __attribute__((vector_size(16)));
using U4 = std::uint32_t __attribute__((vector_size(16)));
using I4 = std::int32_t __attribute__((vector_size(16)));

struct LaneState {
    const Wavetable* table[Lanes];
    const Wavetable* sine[Lanes];
    float hz[Lanes];
    float filterEnv[Lanes];
    float vibPhase[Lanes];
    U4 phase[3]; // first oscillator, second, sub
    U4 noise;
    F4 b0, b1, b2, a1, a2, x1, x2, y1, y2;
};

/// Each lane's table entry at its phase. The indices go through memory: taking them out of a vector
/// register one by one costs more shuffles than the loads themselves.
inline F4 gather(const float* const (&tables)[Lanes], U4 phase) {
    alignas(16) std::uint32_t index[Lanes];
    const U4 at = phase >> (32 - Wavetable::Bits);
    std::memcpy(index, &at, sizeof index);
    return F4{tables[0][index[0]], tables[1][index[1]], tables[2][index[2]], tables[3][index[3]]};
}

/// `count` samples of every lane with the block's increments, to out[lane][0..count); one copy per
/// combination of parts in use, so the loop holds no tests.
template <bool Two, bool Sub, bool WithNoise, bool Drive>
void laneBlock(LaneState& s, float* const (&out)[Lanes], const U4 (&inc)[3], int count, float subLevel,
               float noiseLevel, float driveGain, float driveNorm) {
    // Locals, so that nothing has to be reloaded after each store through the float pointers.
    U4 p0 = s.phase[0], p1 = s.phase[1], p2 = s.phase[2], noise = s.noise;
    F4 x1 = s.x1, x2 = s.x2, y1 = s.y1, y2 = s.y2;
    const F4 b0 = s.b0, b1 = s.b1, b2 = s.b2, a1 = s.a1, a2 = s.a2;
    const float* data[Lanes] = {s.table[0]->data(), s.table[1]->data(), s.table[2]->data(),
                                s.table[3]->data()};
    const float* sineData[Lanes] = {s.sine[0]->data(), s.sine[1]->data(), s.sine[2]->data(),
                                    s.sine[3]->data()};
    for (int i = 0; i < count; ++i) {
        p0 += inc[0];
        F4 x = gather(data, p0);
        if constexpr (Two) {
            p1 += inc[1];
            x = 0.5f * (x + gather(data, p1));
        }
        if constexpr (Sub) {
            p2 += inc[2];
            x += subLevel * gather(sineData, p2);
        }
        if constexpr (WithNoise) {
            // __builtin_bit_cast, not std::bit_cast: the web build's libc++ lacks the latter.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            x += noiseLevel * (1.0f / 2147483648.0f) *
                 __builtin_convertvector(__builtin_bit_cast(I4, noise), F4);
        }
        const F4 early = b0 * x + b1 * x1 + b2 * x2 - a2 * y2;
        F4 y = early - a1 * y1;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        if constexpr (Drive) {
            const F4 v = y * driveGain;
            const F4 magnitude = __builtin_bit_cast(F4, __builtin_bit_cast(U4, v) & 0x7FFFFFFFu);
            y = v / (1.0f + magnitude) * driveNorm;
        }
        for (int l = 0; l < Lanes; ++l)
            out[l][i] = y[l];
    }
    s.phase[0] = p0;
    s.phase[1] = p1;
    s.phase[2] = p2;
    s.noise = noise;
    s.x1 = x1;
    s.x2 = x2;
    s.y1 = y1;
    s.y2 = y2;
}

using LaneKernel = void (*)(LaneState&, float* const (&)[Lanes], const U4 (&)[3], int, float, float, float,
                            float);

template <int... Flags>
constexpr std::array<LaneKernel, sizeof...(Flags)> laneKernels(std::integer_sequence<int, Flags...>) {
    return {&laneBlock<(Flags & 1) != 0, (Flags & 2) != 0, (Flags & 4) != 0, (Flags & 8) != 0>...};
}

/// Up to four tones of a subtractive voice side by side, each to its own length.
void renderSubtractiveLanes(const Instrument& in, const ToneRequest* requests, int count, TableBank& tables) {
    static constexpr auto Kernels = laneKernels(std::make_integer_sequence<int, 16>{});
    const bool two = in.detuneCents != 0.0f;
    const LaneKernel kernel = Kernels[(two ? 1 : 0) | (in.subLevel > 0.0f ? 2 : 0) |
                                      (in.noiseLevel > 0.0f ? 4 : 0) | (in.drive > 0.0f ? 8 : 0)];
    const float spread = std::pow(2.0f, in.detuneCents / 1200.0f);
    LaneState s{};
    // Lanes past `count` repeat the first tone and write nowhere: four lanes always run.
    const ToneRequest* lane[Lanes];
    int samples = 0;
    for (int l = 0; l < Lanes; ++l) {
        lane[l] = &requests[l < count ? l : 0];
        samples = std::max(samples, lane[l]->samples);
        s.hz[l] = lane[l]->hz;
        s.table[l] = &tables.table(in.wave, lane[l]->hz * (1.0f + in.vibratoCents / 1200.0f));
        s.sine[l] = &tables.table(Wave::Sine, lane[l]->hz);
        s.filterEnv[l] = 1.0f;
        s.vibPhase[l] = 0.0f;
        // The second oscillator starts a third of a turn on, so the pair does not start by doubling.
        s.phase[1][l] = 0x5555'5555u;
        s.noise[l] = lane[l]->seed ? lane[l]->seed : 0x9E3779B9u;
    }
    const float filterEnvBlock = std::pow(decayPerSample(in.filterDecay), static_cast<float>(ControlBlock));
    const float vibratoStart = in.vibratoDelay * SampleRateF;
    const float vibratoRamp = 0.15f * SampleRateF;
    const float driveGain = 1.0f + in.drive;
    const float driveNorm = (1.0f + driveGain) / driveGain;
    float spare[Lanes][ControlBlock];
    for (int start = 0; start < samples; start += ControlBlock) {
        const int run = std::min(ControlBlock, samples - start);
        U4 inc[3];
        float* out[Lanes];
        for (int l = 0; l < Lanes; ++l) {
            LowpassBiquad f;
            f.set(in.cutoffHz + in.keyTrack * s.hz[l] + in.cutoffEnvHz * s.filterEnv[l], in.resonance);
            s.filterEnv[l] *= filterEnvBlock;
            s.b0[l] = f.b0;
            s.b1[l] = f.b1;
            s.b2[l] = f.b2;
            s.a1[l] = f.a1;
            s.a2[l] = f.a2;
            float bend = 1.0f;
            if (in.vibratoCents > 0.0f && static_cast<float>(start) > vibratoStart) {
                const float depth = std::min(1.0f, (static_cast<float>(start) - vibratoStart) / vibratoRamp);
                // Cents to a frequency ratio, to first order: ln 2 / 1200 per cent.
                bend = 1.0f + depth * in.vibratoCents * 0.00057762f * sinTurns(s.vibPhase[l]);
                s.vibPhase[l] += in.vibratoHz * ControlBlock / SampleRateF;
            }
            const float hz = s.hz[l] * bend;
            inc[0][l] = Wavetable::increment(two ? hz / spread : hz);
            inc[1][l] = Wavetable::increment(hz * spread);
            inc[2][l] = Wavetable::increment(hz * 0.5f);
            // A lane whose tone ends inside this block (or that is only filling in) writes aside.
            const bool whole = l < count && start + run <= lane[l]->samples;
            out[l] = whole ? lane[l]->out + start : spare[l];
        }
        kernel(s, out, inc, run, in.subLevel, in.noiseLevel, driveGain, driveNorm);
        for (int l = 0; l < count; ++l)
            if (out[l] == spare[l] && start < lane[l]->samples)
                std::copy_n(spare[l], lane[l]->samples - start, lane[l]->out + start);
    }
}

void renderElectricPiano(const Instrument& in, float hz, TableBank& tables, std::span<float> out) {
    const Wavetable& sine = tables.table(Wave::Sine, hz);
    const Wavetable::Phase inc = Wavetable::increment(hz);
    const Wavetable::Phase incTine = Wavetable::increment(hz * 7.0f);
    Wavetable::Phase pc = 0, pm = 0, pt = 0;
    float index = in.fmIndex / static_cast<float>(TwoPi); // radians to turns
    const float indexDecay = decayPerSample(in.fmDecay);
    // A faint, fast-dying partial high above: the tine's knock at the strike.
    float tine = hz * 7.0f < Nyquist ? 0.12f : 0.0f;
    const float tineDecay = decayPerSample(0.03f);
    constexpr float TurnsPerPhase = 1.0f / 4294967296.0f;
    for (float& v : out) {
        const float modulator = sine.at(pm += inc);
        pc += inc;
        v = sine.atTurns(static_cast<float>(pc) * TurnsPerPhase + (index + 0.003f) * modulator) +
            tine * sine.at(pt += incTine);
        index *= indexDecay;
        tine *= tineDecay;
    }
}

} // namespace

const Wavetable& TableBank::table(Wave wave, float hz) {
    // A sine has no harmonics to keep below Nyquist: one table serves every band.
    const int band = wave == Wave::Sine
                         ? 0
                         : std::clamp(static_cast<int>(std::log2(std::max(hz, LowestBandHz) / LowestBandHz)),
                                      0, Bands - 1);
    return table(wave, band);
}

int TableBank::harmonicsIn(Wave wave, int band) {
    if (wave == Wave::Sine) return 1;
    const float top = LowestBandHz * std::pow(2.0f, static_cast<float>(band + 1));
    return std::clamp(static_cast<int>(HighestHarmonicHz / top), 1, MostHarmonics);
}

const Wavetable& TableBank::table(Wave wave, int band) {
    const auto w = static_cast<std::size_t>(wave);
    const auto b = static_cast<std::size_t>(band);
    if (!tables_[w][b]) {
        if (sine_.empty()) sine_ = Wavetable::fundamental();
        // A band's harmonics are those of the band above it (higher notes, fewer harmonics) and some
        // more: start from that band's sum, so each harmonic is added once across all bands.
        int done = 0;
        if (wave != Wave::Sine && band + 1 < Bands) {
            table(wave, band + 1);
            sums_[w][b] = sums_[w][b + 1];
            done = harmonicsIn(wave, band + 1);
        } else {
            sums_[w][b].assign(Wavetable::Size, 0.0f);
        }
        Wavetable::addHarmonics(sums_[w][b], sine_, done + 1, harmonicsIn(wave, band),
                                [wave](int k) { return harmonicAmplitude(wave, k); });
        tables_[w][b] = std::make_unique<Wavetable>(Wavetable::normalised(sums_[w][b]));
    }
    return *tables_[w][b];
}

void renderTones(const Instrument& instrument, std::span<const ToneRequest> requests, TableBank& tables) {
    if (instrument.kind == Instrument::Kind::ElectricPiano) {
        for (const ToneRequest& r : requests)
            renderElectricPiano(instrument, r.hz, tables,
                                std::span<float>(r.out, static_cast<std::size_t>(r.samples)));
        return;
    }
    // Longest first, four at a time: each group runs as long as its longest, so similar lengths
    // waste least.
    std::vector<ToneRequest> sorted(requests.begin(), requests.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ToneRequest& a, const ToneRequest& b) { return a.samples > b.samples; });
    for (std::size_t first = 0; first < sorted.size(); first += Lanes)
        renderSubtractiveLanes(instrument, sorted.data() + first,
                               static_cast<int>(std::min<std::size_t>(Lanes, sorted.size() - first)), tables);
}

int noteLength(const Instrument& instrument, int gate) {
    return std::max(gate, 1) + tailOf(instrument.amp);
}

int shapeNote(std::span<const float> tone, const Instrument& instrument, int gate, float* out) {
    gate = std::max(gate, 1);
    const int length =
        static_cast<int>(std::min(tone.size(), static_cast<std::size_t>(noteLength(instrument, gate))));
    applyEnvelope(out, tone.data(), length, instrument.amp, gate);
    // The last samples fade to zero, so the cut at the end of the tail is never heard.
    const int fade = std::min(64, length);
    for (int i = 0; i < fade; ++i)
        out[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return length;
}

// --- Drums ---------------------------------------------------------------------------------------

namespace {

/// Six detuned square waves, the metallic core of hats and cymbals. Integer phases: a square is the
/// sign of its phase, and the six go side by side in vector registers.
void metal(Buffer& out, float baseHz, float decay, float gain) {
    static constexpr float Ratios[6] = {1.0f, 1.342f, 1.2312f, 1.6532f, 1.9523f, 2.1523f};
    constexpr int Oscillators = 8; // two silent, for whole vectors
    std::uint32_t phase[Oscillators] = {};
    std::uint32_t inc[Oscillators] = {};
    float weight[Oscillators] = {};
    for (int o = 0; o < 6; ++o) {
        inc[o] = Wavetable::increment(baseHz * Ratios[o]);
        weight[o] = 1.0f;
    }
    float level = gain / 6.0f;
    const float k = decayPerSample(decay);
    Svf hp;
    hp.set(6000.0f, 0.8f);
    for (float& v : out) {
        float x = 0.0f;
        for (int o = 0; o < Oscillators; ++o) {
            phase[o] += inc[o];
            x += (phase[o] < 0x8000'0000u ? weight[o] : -weight[o]);
        }
        hp.process(x);
        v += level * hp.high;
        level *= k;
    }
}

void attack(Buffer& out, int samples) {
    for (int i = 0; i < samples && i < static_cast<int>(out.size()); ++i)
        out[i] *= static_cast<float>(i) / static_cast<float>(samples);
}

} // namespace

Buffer renderDrum(Drum drum, const DrumKit& kit, std::uint32_t seed) {
    Noise noise(seed);
    Buffer out;
    const auto sized = [&](float seconds) { out.assign(static_cast<std::size_t>(samplesOf(seconds)), 0.0f); };
    switch (drum) {
    case Drum::Kick:
        sized(kit.kickDecay * 2.2f);
        addSweep(out, kit.kickHz * 3.2f, kit.kickHz, 0.03f, kit.kickDecay, 1.0f);
        addNoise(out, noise, NoiseBand::Low, 1800.0f, 0.7f, 0.004f, 0.35f);
        for (float& v : out)
            v = softClip(v * 1.6f) * 1.4f;
        attack(out, 16);
        break;
    case Drum::Snare:
        sized(kit.snareDecay * 2.6f);
        addSweep(out, kit.snareToneHz * 1.4f, kit.snareToneHz, 0.01f, 0.05f, 0.55f);
        addSweep(out, kit.snareToneHz * 1.8f, kit.snareToneHz * 1.75f, 0.01f, 0.03f, 0.25f);
        addNoise(out, noise, NoiseBand::Pass, 4200.0f * kit.brightness, 0.6f, kit.snareDecay, 0.9f);
        addNoise(out, noise, NoiseBand::High, 7000.0f * kit.brightness, 0.7f, kit.snareDecay * 0.6f, 0.35f);
        attack(out, 12);
        break;
    case Drum::ClosedHat:
        sized(0.09f);
        metal(out, 330.0f * kit.brightness, 0.02f, 0.7f);
        addNoise(out, noise, NoiseBand::High, 8000.0f * kit.brightness, 0.7f, 0.018f, 0.5f);
        attack(out, 8);
        break;
    case Drum::OpenHat:
        sized(0.55f);
        metal(out, 330.0f * kit.brightness, 0.14f, 0.6f);
        addNoise(out, noise, NoiseBand::High, 7500.0f * kit.brightness, 0.7f, 0.12f, 0.45f);
        attack(out, 8);
        break;
    case Drum::Rim:
        sized(0.07f);
        addSweep(out, 1900.0f, 1650.0f, 0.002f, 0.012f, 0.6f);
        addSweep(out, 520.0f, 480.0f, 0.002f, 0.015f, 0.4f);
        addNoise(out, noise, NoiseBand::Pass, 3000.0f, 1.2f, 0.006f, 0.6f);
        attack(out, 6);
        break;
    case Drum::TomHigh:
    case Drum::TomMid:
    case Drum::TomLow: {
        const float hz = drum == Drum::TomHigh ? 200.0f : drum == Drum::TomMid ? 150.0f : 110.0f;
        sized(0.45f);
        addSweep(out, hz * 1.6f, hz, 0.05f, 0.16f, 0.9f);
        addNoise(out, noise, NoiseBand::Pass, 1500.0f, 0.8f, 0.03f, 0.25f);
        attack(out, 12);
        break;
    }
    case Drum::Crash:
        sized(1.8f);
        metal(out, 420.0f * kit.brightness, 0.6f, 0.5f);
        addNoise(out, noise, NoiseBand::High, 6500.0f * kit.brightness, 0.5f, 0.55f, 0.6f);
        addNoise(out, noise, NoiseBand::Pass, 4000.0f * kit.brightness, 0.8f, 0.35f, 0.3f);
        attack(out, 20);
        break;
    case Drum::Shaker: {
        sized(0.09f);
        addNoise(out, noise, NoiseBand::Pass, 5500.0f * kit.brightness, 1.1f, 0.03f, 0.8f);
        attack(out, samplesOf(0.012f));
        break;
    }
    }
    fadeEdges(out, 0, 48);
    return out;
}

} // namespace engine::synth
