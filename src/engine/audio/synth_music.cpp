/*
 * Holds three tracks as code: each theme function fills a Song with its step length, bar count,
 * chords, instruments and step patterns, and an index picks among them. Rendering builds the
 * chosen Song afresh on every call and mixes it in the caller's workspace, while asking for a
 * length builds the Song and renders nothing. Nothing is kept here between calls, so the only
 * storage carried from one track to the next is that workspace.
 */
#include "engine/audio/synth_music.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine::synth {

namespace {

using Bus = Song::Bus;

constexpr float MusicRms = 0.15f;

/// Sixteenth-note length in samples for a tempo that divides the sample rate evenly, so that every
/// bar starts on a whole sample.
constexpr int stepAt(int bpm) {
    // A quarter note lasts 60 / bpm seconds and a sixteenth a quarter of that, hence 15 / bpm:
    // 0.12 s at 125 bpm. Multiplying before dividing keeps the integer division exact for the
    // tempos checked below.
    return SampleRate * 15 / bpm;
}
// Lists the tempos the themes use. A new tempo belongs here too, since stepAt() would otherwise
// drop the remainder silently and the track would run slightly fast.
static_assert(SampleRate * 15 % 125 == 0 && SampleRate * 15 % 147 == 0 && SampleRate * 15 % 90 == 0);

// Twelve bars of 16 steps at 0.12 s make the 23.04 s loop. The chord line has one chord per bar,
// so changing the bar count means changing the chords, melody and drum ranges with it.
Song menuTheme() {
    Song song(stepAt(125), 12); // 23.0 s
    song.chords("C G Am F  C G Am F  F G Am G");

    // The filter opens at the strike and settles: a 440 Hz note starts near 1400 + 440 + 2500 =
    // 4340 Hz and falls toward 1840 Hz. Two-step notes last 0.24 s, so they are released before
    // the vibrato delay has passed.
    Instrument lead;
    lead.wave = Wave::Square;
    lead.amp = {0.004f, 0.25f, 0.6f, 0.09f};
    lead.cutoffHz = 1400.0f;
    lead.keyTrack = 1.0f;
    lead.cutoffEnvHz = 2500.0f;
    lead.filterDecay = 0.12f;
    lead.vibratoCents = 12.0f;
    lead.vibratoHz = 5.5f;
    lead.vibratoDelay = 0.25f;
    // Each quoted row is one bar: its lengths add up to 16 when a note without a number takes the
    // length before it, as in 2+2+4+2+2+4 for the first.
    song.melody(lead,
                "e5:2 g5 c6:4 b5:2 g5 e5:4 "
                "d5:2 g5 b5:4 a5:2 g5 d5:4 "
                "c5:2 e5 a5:4 g5:2 e5 c5 e5 "
                "f5:4 a5 g5 .:4 "
                "e5:2 g5 c6:4 d6:2 c6 g5:4 "
                "b5:2 a5 g5 a5 b5:4 d6 "
                "c6:3 b5:1 a5:4 e5:2 a5 c6:4 "
                "a5:4 c6 g5:8 "
                "a5:2 a5 c6 a5 g5:4 f5 "
                "g5:2 g5 b5 g5 d6:8 "
                "e6:4 d6:2 c6 b5 a5 e5:4 "
                "b5:4 a5:2 g5 d5:4 f5:2 g5",
                0.42f);
    song.echo(Bus::Lead, 3, 0.3f, 0.25f);

    Instrument pluck;
    pluck.wave = Wave::Saw;
    // With a sustain of 0 the note dies away even while held, which gives the plucked shape.
    pluck.amp = {0.002f, 0.18f, 0.0f, 0.08f};
    pluck.cutoffHz = 700.0f;
    pluck.resonance = 0.9f;
    pluck.cutoffEnvHz = 3000.0f;
    pluck.filterDecay = 0.08f;
    song.arpeggio(pluck, "1:2 2 3 4 5 4 3 2", 60, 0.4f);

    Instrument pad;
    pad.wave = Wave::Saw;
    pad.detuneCents = 12.0f;
    pad.amp = {0.12f, 0.5f, 0.8f, 0.2f};
    pad.cutoffHz = 1100.0f;
    pad.resonance = 0.6f;
    song.comp(pad, "x:16", 55, 0.12f);

    Instrument bass;
    bass.wave = Wave::Saw;
    bass.subLevel = 0.5f;
    bass.amp = {0.003f, 0.2f, 0.6f, 0.05f};
    bass.cutoffHz = 300.0f;
    bass.cutoffEnvHz = 1500.0f;
    bass.filterDecay = 0.09f;
    bass.resonance = 1.1f;
    bass.drive = 0.5f;
    song.bassline(bass, "R:2 .:1 R:1 O:2 R:2 .:1 R:1 5:2 O:2 R:2", 36, 0.5f);

    const float drums = 0.6f;
    // The open hat sounds on step 14, counted from 0, where the closed hat has already stopped.
    // This groove covers bars 0 to 10 and the fill below takes bar 11, which leads back to the
    // loop's start.
    song.drums({{Drum::Kick, "X.......x.x....."},
                {Drum::Snare, "....X.......X..."},
                {Drum::ClosedHat, "x.x.x.x.x.x.x..."},
                {Drum::OpenHat, "..............x."}},
               drums, 0, 11);
    song.drums({{Drum::Kick, "X.......x.x....."},
                {Drum::Snare, "....X.......xxXX"},
                {Drum::ClosedHat, "x.x.x.x.x.x....."}},
               drums, 11, 1);
    song.drums({{Drum::Crash, "X..............."}}, drums * 0.5f, 0, 1);
    song.drums({{Drum::Crash, "X..............."}}, drums * 0.4f, 8, 1);
    return song;
}

// Sixteen bars of 16 steps at 147 bpm, about 0.102 s a step. Chords and melody rows both number
// sixteen, one per bar.
Song fightTheme() {
    Song song(stepAt(147), 16); // 26.1 s
    song.chords("Am F G Am  Am F G E  Dm Am Dm E  F G Am E");
    DrumKit kit;
    kit.kickHz = 52.0f;
    kit.kickDecay = 0.18f;
    kit.snareToneHz = 210.0f;
    kit.snareDecay = 0.14f;
    song.setDrumKit(kit);

    Instrument lead;
    lead.wave = Wave::Saw;
    lead.detuneCents = 8.0f;
    lead.amp = {0.003f, 0.3f, 0.75f, 0.07f};
    lead.cutoffHz = 900.0f;
    lead.keyTrack = 1.5f;
    lead.cutoffEnvHz = 3000.0f;
    lead.filterDecay = 0.15f;
    lead.drive = 0.6f;
    lead.vibratoCents = 15.0f;
    lead.vibratoHz = 6.0f;
    lead.vibratoDelay = 0.2f;
    song.melody(lead,
                "a4:3 c5 e5:2 a5:4 g5:2 e5 "
                "f5:3 e5 c5:2 a4:4 c5:2 f5 "
                "g5:3 f5 d5:2 b4:4 d5:2 g5 "
                "e5:6 .:2 e5 d5 c5 b4 "
                "a4:3 c5 e5:2 a5:4 b5:2 c6 "
                "c6:3 b5 a5:2 f5:4 a5:2 c6 "
                "b5:3 a5 g5:2 d5:4 g5:2 b5 "
                "g#5:8 e5:4 b4 "
                "d5:2 f5 a5:4 f5:2 d5 a4:4 "
                "c5:2 e5 a5:4 e5:2 c5 a4:4 "
                "d5:2 f5 a5 d6 c6:4 a5 "
                "b5:4 g#5 e5 d5 "
                "c5:2 f5 a5 c6 a5 f5 c5:4 "
                "d5:2 g5 b5 d6 b5 g5 d5:4 "
                "e5:2 a5 c6 e6 c6:4 a5 "
                "b5:4 g#5:2 e5 g#5:4 b5",
                0.5f);
    song.echo(Bus::Lead, 3, 0.2f, 0.15f);

    Instrument stab;
    stab.wave = Wave::Saw;
    stab.detuneCents = 10.0f;
    stab.amp = {0.002f, 0.15f, 0.3f, 0.1f};
    stab.cutoffHz = 900.0f;
    stab.cutoffEnvHz = 2500.0f;
    stab.filterDecay = 0.1f;
    // The stabs fall on steps 0, 6 and 10, each together with a kick of the main groove, so moving
    // one pattern means moving the other.
    song.comp(stab, "x:2 .:4 x:2 .:2 x:2 .:4", 57, 0.3f);

    Instrument bass;
    bass.wave = Wave::Saw;
    bass.subLevel = 0.6f;
    bass.amp = {0.002f, 0.15f, 0.7f, 0.04f};
    bass.cutoffHz = 250.0f;
    bass.cutoffEnvHz = 1800.0f;
    bass.filterDecay = 0.07f;
    bass.resonance = 1.3f;
    bass.drive = 1.2f;
    song.bassline(bass, "R:2 R O R R R O R:1 R", 33, 0.42f);

    const float drums = 0.55f;
    // The main beat for `bars` bars from bar `first`. Bars 7 and 15 are left out of its two calls
    // because each has a fill of its own; overlapping ranges would stack two patterns on the same
    // bar.
    const auto groove = [&](int first, int bars) {
        song.drums({{Drum::Kick, "X.....x.X.x....."},
                    {Drum::Snare, "....X.......X..."},
                    {Drum::ClosedHat, "xgxgxgxgxgxgxgxg"}},
                   drums, first, bars);
    };
    groove(0, 7);
    song.drums({{Drum::Kick, "X.....x.X.x....."},
                {Drum::Snare, "....X.......gxXX"},
                {Drum::ClosedHat, "xgxgxgxgxgxg...."}},
               drums, 7, 1);
    groove(8, 7);
    // Kick and snare thin out and the hats stop after step 7, leaving the second half of the bar
    // to the toms, high then mid, before the loop restarts on a crash.
    song.drums({{Drum::Kick, "X.....x.X......."},
                {Drum::Snare, "....X..........."},
                {Drum::TomHigh, "........X.X....."},
                {Drum::TomMid, "............X.X."},
                {Drum::ClosedHat, "xgxgxgxg........"}},
               drums, 15, 1);
    song.drums({{Drum::Crash, "X..............."}}, drums * 0.5f, 0, 1);
    song.drums({{Drum::Crash, "X..............."}}, drums * 0.5f, 8, 1);
    return song;
}

// Eight bars of 16 steps at 90 bpm, a sixth of a second each.
Song calmTheme() {
    Song song(stepAt(90), 8); // 21.3 s
    song.setSwing(0.22f);
    song.chords("Dmaj7 Bm7 Gmaj7 A7  Dmaj7 F#m7 Gmaj7 A7");
    DrumKit kit;
    kit.kickHz = 48.0f;
    kit.kickDecay = 0.25f;
    kit.snareToneHz = 200.0f;
    kit.brightness = 0.7f;
    song.setDrumKit(kit);

    Instrument flute;
    flute.wave = Wave::Triangle;
    flute.noiseLevel = 0.03f;
    flute.amp = {0.05f, 0.4f, 0.8f, 0.14f};
    flute.cutoffHz = 2500.0f;
    flute.vibratoCents = 18.0f;
    flute.vibratoHz = 5.0f;
    flute.vibratoDelay = 0.3f;
    song.melody(flute,
                "a5:6 f#5:2 e5:4 d5 "
                "f#5:6 d5:2 b4:8 "
                "b4:2 d5 f#5:4 e5:2 d5 b4:4 "
                "c#5:6 e5:2 a5:8 "
                "a5:6 b5:2 a5:4 f#5 "
                "e5:6 f#5:2 c#5:8 "
                "d5:4 e5 f#5 b5 "
                "a5:6 g5:2 e5:4 c#5",
                0.5f);
    song.echo(Bus::Lead, 3, 0.35f, 0.3f);

    // The brightness fades with a 0.35 s time constant, faster than the 1.2 s of the level, so a
    // held chord mellows before it dies. Six steps are 1.0 s before swing, when the level is still
    // about 43%.
    Instrument piano;
    piano.kind = Instrument::Kind::ElectricPiano;
    piano.amp = {0.002f, 1.2f, 0.0f, 0.15f};
    piano.fmIndex = 2.2f;
    piano.fmDecay = 0.35f;
    song.comp(piano, "x:6 x x:4", 57, 0.16f);
    song.echo(Bus::Chords, 6, 0.25f, 0.2f);

    Instrument bass;
    bass.wave = Wave::Triangle;
    bass.subLevel = 0.3f;
    bass.amp = {0.01f, 0.5f, 0.7f, 0.1f};
    bass.cutoffHz = 600.0f;
    song.bassline(bass, "R:6 R:2 5:4 O:2 5", 38, 0.45f);

    const float drums = 0.4f;
    song.drums({{Drum::Kick, "X.........x....."},
                {Drum::Rim, "....x.......x..."},
                {Drum::ClosedHat, "x...x...x...x..."},
                {Drum::Shaker, "xgxgxgxgxgxgxgxg"}},
               drums, 0, 7);
    song.drums({{Drum::Kick, "X.........x...x."},
                {Drum::Rim, "....x.......x.gx"},
                {Drum::ClosedHat, "x...x...x...x..."},
                {Drum::Shaker, "xgxgxgxgxgxg...."}},
               drums, 7, 1);
    return song;
}

Song composeMusic(int index) {
    switch (index) {
    case 0:
        return menuTheme();
    case 1:
        return fightTheme();
    case 2:
        return calmTheme();
    default:
        // Also reached by negative indices.
        throw std::out_of_range("no music track " + std::to_string(index));
    }
}

} // namespace

// A bad index throws before the workspace is touched. `song` is destroyed on return, so the buffer
// handed back must not be one that it owns.
const Buffer& renderMusic(int index, MixWorkspace& workspace) {
    Song song = composeMusic(index);
    // Room for the longest track from the first, so that a later, longer one does not move every
    // loop-long buffer to fresh memory (finding and first touching it is what costs).
    if (workspace.master.capacity() == 0) {
        long longest = 0;
        // Composes the other tracks only to measure them. Each index below MusicTrackCount
        // therefore needs a case in composeMusic(), or the first render into an empty workspace
        // throws whichever track was asked for.
        for (int i = 0; i < MusicTrackCount; ++i)
            longest = std::max(longest, i == index ? song.length() : composeMusic(i).length());
        workspace.reserve(static_cast<std::size_t>(longest));
    }
    return song.render(MusicRms, workspace);
}

// The length in samples, at the cost of composing the whole song; throws for an unknown index as
// renderMusic() does.
long musicLength(int index) {
    return composeMusic(index).length();
}

} // namespace engine::synth
