// A piece of music for the synthesiser: a chord per bar, parts that play notes and drums, rendered
// as one seamless loop.
//
// Notes are written as text so that a tune reads like a tune: "e5:2 g5 c6:4 . b5:2", a note name
// with its octave (middle C is c4) and a length in sixteenths that carries on until changed, "." a
// rest. Chords are names, one per bar: "C G Am F", "Dmaj7 Bm7 A7 Esus4". Each pitch of a part is
// rendered once, each length of note is cut from it once, and copies are mixed wherever the note is
// played, into a buffer that wraps round: tails at the end of the loop ring on into its start.
#pragma once

#include "engine/audio/synth_instruments.h"
#include "engine/audio/synth_mix.h"

#include <map>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace engine::synth {

/// What the songs of one run share: the wavetables, and the loop-long buffers, so that the memory for
/// them is found (and first touched, which is what costs) once rather than once per song.
struct MixWorkspace {
    TableBank tables;
    Buffer master;
    Buffer buses[4]; // the buses with an echo
    Buffer echoLine;
    Buffer tones; // every tone of the part being rendered, end to end
    Buffer notes; // the note being mixed

    /// Room in every loop-long buffer for a song of `samples`; reserved memory is not touched, so the
    /// buses a song does not echo cost nothing.
    void reserve(std::size_t samples) {
        master.reserve(samples);
        for (Buffer& b : buses)
            b.reserve(samples);
        echoLine.reserve(samples);
    }
};

class Song {
public:
    enum class Bus { Drums, Bass, Chords, Lead };

    /// `stepSamples` is one sixteenth note; a bar is 16 of them.
    Song(int stepSamples, int bars);

    long length() const { return static_cast<long>(stepSamples_) * 16 * bars_; }

    /// Every odd sixteenth comes this fraction of a step late (0 straight, 0.3 a lazy shuffle).
    void setSwing(float fraction) { swing_ = fraction; }
    void setDrumKit(const DrumKit& kit) { kit_ = kit; }
    /// One chord name per bar; a shorter list repeats.
    void chords(std::string_view names);

    /// A tune over the whole song; its lengths must add up to the song's sixteenths.
    void melody(const Instrument& instrument, std::string_view notes, float gain, Bus bus = Bus::Lead);
    /// A bass figure of chord degrees, repeated each bar in [firstBar, firstBar + bars): "R" root,
    /// "3", "5", "7" (the seventh, or the octave for a triad), "O" octave, "." rest. Roots sit at
    /// `lowestRoot` or up to 11 semitones above it.
    void bassline(const Instrument& instrument, std::string_view pattern, int lowestRoot, float gain,
                  int firstBar = 0, int bars = -1);
    /// Chord tones in turn, "1:2 2 3 4 5": 1 is the lowest tone of the chord voiced in the octave from
    /// `voicingLow`; numbers past the chord's size climb octaves.
    void arpeggio(const Instrument& instrument, std::string_view pattern, int voicingLow, float gain,
                  int firstBar = 0, int bars = -1);
    /// Whole chords, "x:4 .:2 x:2 ...", voiced as for arpeggio.
    void comp(const Instrument& instrument, std::string_view pattern, int voicingLow, float gain,
              int firstBar = 0, int bars = -1, Bus bus = Bus::Chords);
    /// Drum lines of 16 characters per bar (a longer line spans bars), repeated over the bars:
    /// 'X' accent, 'x' hit, 'g' ghost, '.' nothing.
    void drums(std::initializer_list<std::pair<Drum, std::string_view>> lines, float gain, int firstBar = 0,
               int bars = -1);

    /// Echo on one bus: repeats every `delaySteps` sixteenths.
    void echo(Bus bus, int delaySteps, float feedback, float wet);
    void setBusGain(Bus bus, float gain) { busGain_[static_cast<std::size_t>(bus)] = gain; }

    /// The mixed loop at `targetRms`, soft-limited below full scale; it lives in `workspace.master`
    /// until the workspace renders the next song.
    const Buffer& render(float targetRms, MixWorkspace& workspace);

private:
    struct Part {
        Instrument instrument;
        Bus bus;
        float gain;
        float articulation; // fraction of a note's length that it is held
    };
    struct NoteEvent {
        int part;
        int midi;
        long start;
        int gate;
        float velocity;
    };
    struct DrumEvent {
        Drum drum;
        long start;
        float velocity;
        float gain;
    };
    struct Echo {
        Bus bus;
        int delaySteps;
        float feedback, wet;
    };
    struct Chord {
        int root = 0; // pitch class
        std::vector<int> intervals;
    };

    int addPart(const Instrument& instrument, Bus bus, float gain, float articulation);
    long stepStart(long step) const;
    std::pair<int, int> barRange(int firstBar, int bars) const;
    const Chord& chordAt(long step) const;
    std::vector<int> voicing(const Chord& chord, int low) const;
    void addNote(int part, int midi, long step, int steps, float velocity);

    int stepSamples_;
    int bars_;
    float swing_ = 0.0f;
    DrumKit kit_;
    std::vector<Chord> chords_;
    std::vector<Part> parts_;
    std::vector<NoteEvent> notes_;
    std::vector<DrumEvent> hits_;
    std::vector<Echo> echoes_;
    float busGain_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace engine::synth
