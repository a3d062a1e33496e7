// The synthesiser's instruments: pitched voices (a tone per pitch, shaped into notes) and a drum kit.
#pragma once

#include "engine/audio/synth_dsp.h"
#include "engine/audio/synth_mix.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine::synth {

enum class Wave { Sine, Triangle, Square, Saw };

/// Band-limited tables of each wave, one per octave band so that no harmonic of any note reaches
/// the Nyquist frequency (no aliasing at 22 kHz), made when first asked for. One bank serves every
/// song of a run.
class TableBank {
public:
    /// The table for notes at `hz`.
    const Wavetable& table(Wave wave, float hz);

private:
    static constexpr int Bands = 10;
    static int harmonicsIn(Wave wave, int band);
    const Wavetable& table(Wave wave, int band);

    std::vector<float> sine_; // one cycle, made with the first table
    std::array<std::array<std::unique_ptr<Wavetable>, Bands>, 4> tables_;
    std::array<std::array<std::vector<float>, Bands>, 4> sums_; // tables_ before scaling to peak 1
};

/// Seconds, except `sustain`, a level from 0 to 1. The attack is linear, decay and release are
/// exponential with these time constants.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.2f;
    float sustain = 0.7f;
    float release = 0.08f;
};

/// A pitched voice. Subtractive: one or two (detuned) table oscillators, an optional sine an octave
/// below and noise, through a resonant low-pass with its own decaying envelope. Electric piano: a
/// two-operator FM tone whose brightness decays with the note.
struct Instrument {
    enum class Kind { Subtractive, ElectricPiano };
    Kind kind = Kind::Subtractive;
    Wave wave = Wave::Saw;
    float detuneCents = 0.0f; // spread of the two oscillators; 0 uses one
    float subLevel = 0.0f;
    float noiseLevel = 0.0f;
    Envelope amp;
    float cutoffHz = 8000.0f;
    float resonance = 0.707f;
    float keyTrack = 0.0f;    // the cutoff rises by this many times the note's frequency
    float cutoffEnvHz = 0.0f; // added to the cutoff at the start of the note, then decaying
    float filterDecay = 0.1f;
    float vibratoCents = 0.0f;
    float vibratoHz = 5.0f;
    float vibratoDelay = 0.2f;
    float drive = 0.0f;   // 0 clean; 1 and more saturate
    float fmIndex = 0.0f; // electric piano: brightness at the strike
    float fmDecay = 0.3f; // and how fast it mellows
};

/// One tone to render: its pitch, the seed of its noise, and where its `samples` go.
struct ToneRequest {
    float hz;
    int samples;
    std::uint32_t seed;
    float* out;
};

/// The instrument's sound at each requested pitch, before the amplitude envelope. A tone does not
/// depend on how long its note is held (the filter sweep and vibrato run from the note's start), so a
/// song renders one tone per pitch, as long as its longest note, and cuts every note from it
/// (shapeNote). Tones are rendered four at a time in lock-step: each sample of a voice waits on its
/// filter's previous sample, and four independent voices keep the processor busy meanwhile.
void renderTones(const Instrument& instrument, std::span<const ToneRequest> requests, TableBank& tables);

/// Samples of a note held for `gate`, with its release.
int noteLength(const Instrument& instrument, int gate);
/// Writes the note held for `gate` samples, with its envelope, from `tone` to `out` (room for
/// noteLength() samples); returns how many it wrote (fewer when the tone is shorter).
int shapeNote(std::span<const float> tone, const Instrument& instrument, int gate, float* out);

enum class Drum { Kick, Snare, ClosedHat, OpenHat, Rim, TomHigh, TomMid, TomLow, Crash, Shaker };
constexpr int DrumCount = 10;

/// What makes one song's kit its own.
struct DrumKit {
    float kickHz = 50.0f; // where the kick's pitch sweep lands
    float kickDecay = 0.22f;
    float snareToneHz = 190.0f;
    float snareDecay = 0.12f;
    float brightness = 1.0f; // hats and cymbals: 1 bright, lower darker
};

/// One hit at full velocity.
Buffer renderDrum(Drum drum, const DrumKit& kit, std::uint32_t seed);

} // namespace engine::synth
