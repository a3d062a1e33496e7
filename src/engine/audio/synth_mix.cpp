#include "engine/audio/synth_mix.h"

#include "engine/audio/synth_dsp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::synth {

void mixInto(Buffer& target, std::span<const float> source, long at, float gain) {
    const long size = static_cast<long>(target.size());
    const long first = std::max(0L, -at);
    const long last = std::min(static_cast<long>(source.size()), size - at);
    float* out = target.data() + at;
    const float* in = source.data();
    for (long i = first; i < last; ++i)
        out[i] += gain * in[i];
}

void mixWrapped(Buffer& target, std::span<const float> source, long at, float gain) {
    const long size = static_cast<long>(target.size());
    if (size == 0) return;
    at %= size;
    if (at < 0) at += size;
    long done = 0;
    const long total = static_cast<long>(source.size());
    while (done < total) {
        const long start = (at + done) % size;
        const long run = std::min(total - done, size - start);
        float* out = target.data() + start;
        const float* in = source.data() + done;
        for (long i = 0; i < run; ++i)
            out[i] += gain * in[i];
        done += run;
    }
}

// Eight partial results side by side, so the loops vectorise (a single running sum or maximum is a
// chain the compiler must keep in order).
constexpr std::size_t Partials = 8;

float peakOf(const Buffer& b) {
    float peak[Partials] = {};
    const std::size_t whole = b.size() / Partials * Partials;
    for (std::size_t i = 0; i < whole; i += Partials)
        for (std::size_t j = 0; j < Partials; ++j)
            peak[j] = std::max(peak[j], std::fabs(b[i + j]));
    float out = 0.0f;
    for (float p : peak)
        out = std::max(out, p);
    for (std::size_t i = whole; i < b.size(); ++i)
        out = std::max(out, std::fabs(b[i]));
    return out;
}

float rmsOf(const Buffer& b) {
    if (b.empty()) return 0.0f;
    float sum[Partials] = {};
    const std::size_t whole = b.size() / Partials * Partials;
    for (std::size_t i = 0; i < whole; i += Partials)
        for (std::size_t j = 0; j < Partials; ++j)
            sum[j] += b[i + j] * b[i + j];
    double total = 0.0;
    for (float s : sum)
        total += s;
    for (std::size_t i = whole; i < b.size(); ++i)
        total += static_cast<double>(b[i]) * b[i];
    return static_cast<float>(std::sqrt(total / static_cast<double>(b.size())));
}

void scale(Buffer& b, float gain) {
    for (float& v : b)
        v *= gain;
}

void fadeEdges(Buffer& b, int in, int out) {
    const int n = static_cast<int>(b.size());
    in = std::min(in, n);
    out = std::min(out, n);
    for (int i = 0; i < in; ++i)
        b[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (int i = 0; i < out; ++i)
        b[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

namespace {
float bend(float v, float threshold, float room) {
    const float a = std::fabs(v);
    const float bent = threshold + room * std::tanh((a - threshold) / room);
    return v < 0.0f ? -bent : bent;
}
} // namespace

void softLimit(Buffer& b, float threshold, float ceiling) {
    scaleAndLimit(b, 1.0f, threshold, ceiling);
}

void scaleAndLimit(Buffer& b, float gain, float threshold, float ceiling) {
    // A mix only now and then goes over the threshold: scale a block at a time in a loop that
    // vectorises, and bend the few samples above it only in a block that has any.
    constexpr std::size_t Block = 64;
    const float room = ceiling - threshold;
    float* v = b.data();
    const std::size_t n = b.size();
    for (std::size_t start = 0; start < n; start += Block) {
        const std::size_t run = std::min(Block, n - start);
        float* block = v + start;
        // An integer "or", not a running maximum: the compiler vectorises that without fast-math.
        int over = 0;
        for (std::size_t i = 0; i < run; ++i) {
            block[i] *= gain;
            over |= std::fabs(block[i]) > threshold ? 1 : 0;
        }
        if (over == 0) continue;
        for (std::size_t i = 0; i < run; ++i)
            if (std::fabs(block[i]) > threshold) block[i] = bend(block[i], threshold, room);
    }
}

void loopedEcho(Buffer& b, int delay, float feedback, float wet, Buffer& line) {
    const long n = static_cast<long>(b.size());
    if (n < 4 || delay < 2 || delay >= n - 2) return;
    // line[i] is what the echo adds at sample i: the signal that entered the delay `delay` samples
    // ago (the dry sound plus the echo itself), through a [1/4 1/2 1/4] smoothing that darkens each
    // repeat. Every read is at least delay - 1 samples back, so runs shorter than that have no
    // dependency inside them and vectorise; nothing waits on the sample before, as a recursive
    // filter would.
    // A first pass over the loop's last stretch sets up the echoes that ring on past its end: after
    // `Repeats` of them they are below -80 dB, so that stretch is all the first pass needs. Only what
    // that pass reads before writing has to start at zero; every other entry is written before it is
    // read.
    constexpr long Repeats = 16;
    const long firstStart = std::max(0L, n - Repeats * delay);
    line.resize(static_cast<std::size_t>(n));
    std::fill(line.begin() + (firstStart > 0 ? std::max(0L, firstStart - delay - 1) : 0L),
              line.begin() + (firstStart > 0 ? firstStart : n), 0.0f);
    const auto wrap = [n](long k) { return k < 0 ? k + n : k >= n ? k - n : k; };
    // In the second pass, the echo goes into `b` as soon as no later read needs the dry sample
    // there (every read lies at most delay + 1 behind), while that stretch is still in the cache.
    long mixed = 0;
    const auto mixUpTo = [&](long end) {
        for (long k = mixed; k < end; ++k)
            b[k] += wet * line[k];
        mixed = std::max(mixed, end);
    };
    const auto run = [&](long first, bool mix) {
        for (long i = first; i < n;) {
            if (mix && i - delay - 2 - mixed >= 256) mixUpTo(i - delay - 2);
            const long from = wrap(i - delay);
            if (from >= 1 && from + 1 < n) {
                // Stop short of the end of the buffer for the reads, of the delay, and of the
                // writes: the reads never overlap what this run writes.
                long chunk = std::min({n - i, static_cast<long>(delay) - 1, n - 1 - from});
                if (from > i) chunk = std::min(chunk, from - 1 - i);
                if (chunk > 0) {
                    const float* __restrict dry = b.data() + from;
                    const float* __restrict echoes = line.data() + from;
                    float* __restrict out = line.data() + i;
                    for (long j = 0; j < chunk; ++j)
                        out[j] = 0.25f * (dry[j - 1] + feedback * echoes[j - 1]) +
                                 0.5f * (dry[j] + feedback * echoes[j]) +
                                 0.25f * (dry[j + 1] + feedback * echoes[j + 1]);
                    i += chunk;
                    continue;
                }
            }
            const auto in = [&](long k) { return b[k] + feedback * line[k]; };
            line[i] = 0.25f * in(wrap(from - 1)) + 0.5f * in(from) + 0.25f * in(wrap(from + 1));
            ++i;
        }
    };
    run(firstStart, false);
    run(0, true);
    mixUpTo(n);
}

std::vector<std::int16_t> toSamples(const Buffer& b) {
    std::vector<std::int16_t> samples(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Written so that the compiler vectorises it: clamp, then round half away from zero.
        const float v = std::min(32767.0f, std::max(-32767.0f, b[i] * 32767.0f));
        samples[i] = static_cast<std::int16_t>(static_cast<int>(v + (v < 0.0f ? -0.5f : 0.5f)));
    }
    return samples;
}

AudioClipPtr toClip(std::string name, const Buffer& b) {
    return makeAudioClip(std::move(name), SampleRate, 1, toSamples(b));
}

} // namespace engine::synth
