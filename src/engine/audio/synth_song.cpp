/*
 * Turns text patterns into timed note and drum events, then mixes them into one loop. The pattern
 * methods split their text into tokens, look up chords, and store events whose start in samples is
 * already fixed, so chords and swing must be set before them. render then sorts the notes by part,
 * pitch and gate, so that each tone and each note length is made once and mixed wherever it is
 * played. Echoed buses are mixed and echoed before the rest joins them in the master buffer.
 * Malformed text throws while the song is being composed.
 */
#include "engine/audio/synth_song.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <stdexcept>
#include <string>
#include <tuple>

namespace engine::synth {

namespace {

/// Tones rendered at once: renderTones runs four side by side.
constexpr std::size_t ToneGroup = 4;

// The symbol is a view into the caller's text, so a token must not outlive that text.
struct Token {
    std::string_view symbol;
    int steps;
};

/// "sym:len sym sym:len" with lengths carried over; throws on a malformed length.
std::vector<Token> tokens(std::string_view text) {
    std::vector<Token> out;
    // The length in force until a word changes it, one sixteenth at the start. "e5:2 g5 c6:4 ."
    // gives lengths 2, 2, 4 and 4: rests take part in the carrying too.
    int steps = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        // The cast matters: std::isspace is undefined for a negative char.
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        // Trailing blanks end here rather than yielding an empty last token.
        if (i == text.size()) break;
        std::size_t end = i;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        std::string_view word = text.substr(i, end - i);
        i = end;
        if (const std::size_t colon = word.find(':'); colon != std::string_view::npos) {
            const std::string_view len = word.substr(colon + 1);
            // Digits are checked first because std::stoi alone would accept "+4" or stop quietly
            // at the x of "4x".
            if (len.empty() ||
                !std::all_of(len.begin(), len.end(), [](char c) { return c >= '0' && c <= '9'; }))
                throw std::invalid_argument("bad note length in \"" + std::string(word) + "\"");
            steps = std::stoi(std::string(len));
            // A length of zero would leave the step counters of the pattern methods standing
            // still.
            if (steps <= 0) throw std::invalid_argument("empty note length in \"" + std::string(word) + "\"");
            word = word.substr(0, colon);
        }
        out.push_back({word, steps});
    }
    return out;
}

int totalSteps(const std::vector<Token>& ts) {
    int sum = 0;
    for (const Token& t : ts)
        sum += t.steps;
    return sum;
}

/// Semitone of a note letter with an optional '#' or 'b' after it, and how many characters it used.
std::pair<int, std::size_t> pitchClass(std::string_view s) {
    static constexpr int Letters[7] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    // Reached by a word such as ":4", which tokens passes on with an empty symbol.
    if (s.empty()) throw std::invalid_argument("missing note name");
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    if (letter < 'a' || letter > 'g') throw std::invalid_argument("bad note name \"" + std::string(s) + "\"");
    int pc = Letters[letter - 'a'];
    std::size_t used = 1;
    // Only the second character can be an accidental, so a leading b is always the note: "bb" is
    // 11 - 1 = 10. What follows the used characters is left to the caller, as an octave or a chord
    // quality.
    if (s.size() > 1 && s[1] == '#') {
        ++pc;
        ++used;
    } else if (s.size() > 1 && s[1] == 'b') {
        --pc;
        ++used;
    }
    return {(pc + 12) % 12, used};
}

/// "c4" is middle C, MIDI 60.
int midiOf(std::string_view note) {
    const auto [pc, used] = pitchClass(note);
    const std::string_view octave = note.substr(used);
    // Exactly one digit may follow the name, so a missing octave, "c10" and "c4x" all throw.
    if (octave.size() != 1 || octave[0] < '0' || octave[0] > '8')
        throw std::invalid_argument("note \"" + std::string(note) + "\" needs an octave from 0 to 8");
    // Octave 0 starts at MIDI 12, hence the + 1: "g#5" is 12 * 6 + 8 = 80.
    return 12 * (octave[0] - '0' + 1) + pc;
}

float velocityOf(char c) {
    switch (c) {
    case 'X':
        return 1.0f;
    case 'x':
        return 0.78f;
    case 'g':
        return 0.4f;
    case '.':
        return 0.0f;
    default:
        throw std::invalid_argument(std::string("bad drum hit '") + c + "'");
    }
}

} // namespace

Song::Song(int stepSamples, int bars) : stepSamples_(stepSamples), bars_(bars) {
    if (stepSamples <= 0 || bars <= 0) throw std::invalid_argument("a song needs a tempo and bars");
}

// Replaces the earlier list. Notes already added keep the pitches they were given from the old
// chords. A length after a chord name is parsed but not used: each name stands for one bar.
void Song::chords(std::string_view names) {
    chords_.clear();
    for (const Token& t : tokens(names)) {
        Chord c;
        const auto [pc, used] = pitchClass(t.symbol);
        c.root = pc;
        const std::string_view quality = t.symbol.substr(used);
        // Each quality lists at least three intervals in the order root, third (or its
        // substitute), fifth. bassline reads entries 1 and 2 without checking, so a new quality
        // must keep to this.
        if (quality.empty())
            c.intervals = {0, 4, 7};
        else if (quality == "m")
            c.intervals = {0, 3, 7};
        else if (quality == "7")
            c.intervals = {0, 4, 7, 10};
        else if (quality == "maj7")
            c.intervals = {0, 4, 7, 11};
        else if (quality == "m7")
            c.intervals = {0, 3, 7, 10};
        else if (quality == "sus4")
            c.intervals = {0, 5, 7};
        else if (quality == "sus2")
            c.intervals = {0, 2, 7};
        else if (quality == "dim")
            c.intervals = {0, 3, 6};
        else
            throw std::invalid_argument("unknown chord \"" + std::string(t.symbol) + "\"");
        chords_.push_back(std::move(c));
    }
}

// Returns an index rather than a pointer, because parts_ may move as it grows.
int Song::addPart(const Instrument& instrument, Bus bus, float gain, float articulation) {
    parts_.push_back({instrument, bus, gain, articulation});
    return static_cast<int>(parts_.size()) - 1;
}

long Song::stepStart(long step) const {
    long start = step * stepSamples_;
    // With steps of 1000 samples and a swing of 0.22, step 3 starts at 3220 and step 4 at 4000.
    // The value is stored in the event, so a later setSwing does not move notes already added.
    if (step % 2 == 1) start += std::lround(swing_ * static_cast<float>(stepSamples_));
    return start;
}

std::pair<int, int> Song::barRange(int firstBar, int bars) const {
    // A negative count means the rest of the song: in 16 bars, (8, -1) gives [8, 16). The end is
    // exclusive.
    if (bars < 0) bars = bars_ - firstBar;
    if (firstBar < 0 || bars <= 0 || firstBar + bars > bars_)
        throw std::invalid_argument("bars out of the song");
    return {firstBar, firstBar + bars};
}

const Song::Chord& Song::chordAt(long step) const {
    if (chords_.empty()) throw std::logic_error("the song has no chords");
    // Sixteen steps to a bar, and the list starts again when it runs out: with four chords, step
    // 70 is in bar 4 and gets chord 0.
    return chords_[static_cast<std::size_t>(step / 16) % chords_.size()];
}

std::vector<int> Song::voicing(const Chord& chord, int low) const {
    std::vector<int> tones;
    for (int interval : chord.intervals) {
        // Moves each tone into the twelve semitones from `low`. The remainder of a negative number
        // is negative in C++, hence the second + 12 and % 12. For G from 60, the tones come out as
        // 67, 71 and 62.
        int midi = low + ((chord.root + interval - low) % 12 + 12) % 12;
        tones.push_back(midi);
    }
    // Sorting makes tone 1 the lowest one sounding, which need not be the root: G from 60 becomes
    // 62, 67, 71.
    std::sort(tones.begin(), tones.end());
    return tones;
}

void Song::addNote(int part, int midi, long step, int steps, float velocity) {
    // How long the note is held, never under one sample. Four steps of 1000 samples at an
    // articulation of 0.9 give 3600. Swing shifts only the start and leaves this length alone.
    const int gate =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(steps * stepSamples_) *
                                                 parts_[static_cast<std::size_t>(part)].articulation)));
    notes_.push_back({part, midi, stepStart(step), gate, velocity});
}

void Song::melody(const Instrument& instrument, std::string_view notes, float gain, Bus bus) {
    const std::vector<Token> ts = tokens(notes);
    // Checked before the part is added. A tune of the wrong length would leave the loop's end
    // silent or run over into its start.
    if (totalSteps(ts) != bars_ * 16)
        throw std::invalid_argument("melody lasts " + std::to_string(totalSteps(ts)) +
                                    " sixteenths, the song " + std::to_string(bars_ * 16));
    const int part = addPart(instrument, bus, gain, 0.9f);
    long step = 0;
    for (const Token& t : ts) {
        if (t.symbol != ".") {
            // Notes on the beat lean in a little.
            const float velocity = step % 4 == 0 ? 1.0f : 0.85f;
            addNote(part, midiOf(t.symbol), step, t.steps, velocity);
        }
        step += t.steps;
    }
}

void Song::bassline(const Instrument& instrument, std::string_view pattern, int lowestRoot, float gain,
                    int firstBar, int bars) {
    const std::vector<Token> ts = tokens(pattern);
    const int length = totalSteps(ts);
    if (length % 16 != 0) throw std::invalid_argument("a bass figure must fill whole bars");
    const auto [from, to] = barRange(firstBar, bars);
    const int part = addPart(instrument, Bus::Bass, gain, 0.85f);
    for (long step = from * 16L; step < to * 16L;) {
        for (const Token& t : ts) {
            if (t.symbol != ".") {
                // Looked up for each note, so a figure longer than a bar follows the chord changes
                // inside it.
                const Chord& chord = chordAt(step);
                // The root goes into the octave from lowestRoot and the interval is added on top,
                // so a fifth lies above its root, unlike in voicing. For Am from 36 the root is
                // 45, "5" is 52 and "O" is 57.
                const int root = lowestRoot + ((chord.root - lowestRoot) % 12 + 12) % 12;
                int interval = 0;
                if (t.symbol == "R")
                    interval = 0;
                else if (t.symbol == "3")
                    interval = chord.intervals[1];
                else if (t.symbol == "5")
                    interval = chord.intervals[2];
                else if (t.symbol == "7")
                    interval = chord.intervals.size() > 3 ? chord.intervals[3] : 12;
                else if (t.symbol == "O")
                    interval = 12;
                else
                    throw std::invalid_argument("bad bass degree \"" + std::string(t.symbol) + "\"");
                addNote(part, root + interval, step, t.steps, step % 4 == 0 ? 1.0f : 0.8f);
            }
            step += t.steps;
        }
    }
}

void Song::arpeggio(const Instrument& instrument, std::string_view pattern, int voicingLow, float gain,
                    int firstBar, int bars) {
    const std::vector<Token> ts = tokens(pattern);
    if (totalSteps(ts) % 16 != 0) throw std::invalid_argument("an arpeggio must fill whole bars");
    const auto [from, to] = barRange(firstBar, bars);
    const int part = addPart(instrument, Bus::Chords, gain, 0.8f);
    for (long step = from * 16L; step < to * 16L;) {
        for (const Token& t : ts) {
            if (t.symbol != ".") {
                const int index = std::stoi(std::string(t.symbol));
                // Zero would give an index of -1 below. A symbol that is no number has already
                // thrown in std::stoi.
                if (index < 1) throw std::invalid_argument("arpeggio tones count from 1");
                const std::vector<int> tones = voicing(chordAt(step), voicingLow);
                const int n = static_cast<int>(tones.size());
                // Past the last tone the chord starts again an octave up. With three tones, 5
                // takes tones[1] plus 12; with the four of a seventh chord, 5 is the lowest tone
                // plus 12.
                const int midi = tones[static_cast<std::size_t>((index - 1) % n)] + 12 * ((index - 1) / n);
                addNote(part, midi, step, t.steps, 0.8f + (step % 4 == 0 ? 0.2f : 0.0f));
            }
            step += t.steps;
        }
    }
}

void Song::comp(const Instrument& instrument, std::string_view pattern, int voicingLow, float gain,
                int firstBar, int bars, Bus bus) {
    const std::vector<Token> ts = tokens(pattern);
    if (totalSteps(ts) % 16 != 0) throw std::invalid_argument("a comping figure must fill whole bars");
    const auto [from, to] = barRange(firstBar, bars);
    const int part = addPart(instrument, bus, gain, 0.92f);
    for (long step = from * 16L; step < to * 16L;) {
        for (const Token& t : ts) {
            if (t.symbol == "x") {
                // One event per chord tone, all with the same start and gate. Each is at full
                // velocity, so a four-note chord adds up to more than a triad at the same gain.
                for (int midi : voicing(chordAt(step), voicingLow))
                    addNote(part, midi, step, t.steps, 1.0f);
            } else if (t.symbol != ".") {
                throw std::invalid_argument("comping uses x and . only");
            }
            step += t.steps;
        }
    }
}

void Song::drums(std::initializer_list<std::pair<Drum, std::string_view>> lines, float gain, int firstBar,
                 int bars) {
    const auto [from, to] = barRange(firstBar, bars);
    for (const auto& [drum, line] : lines) {
        if (line.empty() || line.size() % 16 != 0) throw std::invalid_argument("drum lines fill whole bars");
        for (long step = from * 16L; step < to * 16L; ++step) {
            // The line is counted from the first bar of the range, not of the song, so a fill
            // placed at bar 7 still starts with its first character. A 32-character line
            // alternates between two bars.
            const float v = velocityOf(line[static_cast<std::size_t>(step - from * 16L) % line.size()]);
            // Rests leave no event. The gain is kept with each hit, since drums have no Part to
            // hold it and calls may differ in level.
            if (v > 0.0f) hits_.push_back({drum, stepStart(step), v, gain});
        }
    }
}

// Only recorded here and applied in render, in the order added; two echoes on one bus therefore
// feed one into the next.
void Song::echo(Bus bus, int delaySteps, float feedback, float wet) {
    echoes_.push_back({bus, delaySteps, feedback, wet});
}

const Buffer& Song::render(float targetRms, MixWorkspace& workspace) {
    const long n = length();
    TableBank& tables = workspace.tables;
    Buffer& master = workspace.master;
    // Only a bus with an echo needs a buffer of its own; the others mix straight into the master. The
    // first echoed bus is mixed in the master's own buffer, before anything else goes there, and its
    // level is that of the whole mix: the mix is brought to `targetRms` at the end, so only the
    // levels of the buses relative to each other matter, and one loop-long buffer fewer is found and
    // filled.
    bool isEchoed[4] = {};
    for (const Echo& e : echoes_)
        isEchoed[static_cast<std::size_t>(e.bus)] = true;
    int inMaster = -1;
    // Takes the first echoed bus in enum order. A bus with zero gain is passed over because its
    // gain becomes the divisor below.
    for (int b = 0; b < 4 && inMaster < 0; ++b)
        if (isEchoed[b] && busGain_[b] != 0.0f) inMaster = b;
    // If an echoed lead has gain 0.5 and plain drums have 1, the lead goes in at 1 and the drums
    // at 1 / 0.5 = 2, the same ratio.
    const float reference = inMaster >= 0 ? busGain_[inMaster] : 1.0f;
    Buffer* buffer[4];
    float busScale[4]; // applied to what is mixed into buffer[bus]
    master.assign(static_cast<std::size_t>(n), 0.0f);
    for (std::size_t b = 0; b < 4; ++b) {
        workspace.buses[b].clear();
        if (isEchoed[b] && static_cast<int>(b) != inMaster)
            workspace.buses[b].assign(static_cast<std::size_t>(n), 0.0f);
        buffer[b] = isEchoed[b] && static_cast<int>(b) != inMaster ? &workspace.buses[b] : &master;
        // An echoed bus is mixed at 1 and gets its gain after the echo, when it is added to the
        // master; a plain bus gets it note by note. Applying it in both places would count it
        // twice.
        busScale[b] = isEchoed[b] ? 1.0f : busGain_[b] / reference;
    }

    // Part by part: one tone per pitch, as long as its longest note, then each length of note shaped
    // once into scratch space and mixed wherever it is played. Only four tones and one note are held
    // at a time, so the scratch stays small (and warm in the cache) however long the song is.
    std::vector<const NoteEvent*> order;
    order.reserve(notes_.size());
    for (const NoteEvent& e : notes_)
        order.push_back(&e);
    // Puts each part, each pitch in it and each gate of that pitch in one unbroken run, which the
    // loops below rely on. The pointers lead into notes_, which must not change while rendering.
    std::stable_sort(order.begin(), order.end(), [](const NoteEvent* a, const NoteEvent* b) {
        return std::tie(a->part, a->midi, a->gate) < std::tie(b->part, b->midi, b->gate);
    });
    std::vector<ToneRequest> requests;
    using EventIt = std::vector<const NoteEvent*>::const_iterator;
    std::vector<std::pair<EventIt, EventIt>> pitches; // of the part being rendered
    // Scratch space: what it held before is not kept, so it grows without copying.
    const auto room = [](Buffer& b, std::size_t samples) {
        if (b.size() >= samples) return;
        b.clear();
        b.resize(samples);
    };
    // Run twice, once for parts on echoed buses and once for the others. Each pass skips the parts
    // that belong to the other.
    const auto mixParts = [&](bool echoedBuses) {
        for (auto first = order.begin(); first != order.end();) {
            const int part = (*first)->part;
            const Part& p = parts_[static_cast<std::size_t>(part)];
            const auto last =
                std::find_if(first, order.end(), [part](const NoteEvent* e) { return e->part != part; });
            if (isEchoed[static_cast<std::size_t>(p.bus)] != echoedBuses) {
                first = last;
                continue;
            }
            // One request per pitch, with the events that play it (contiguous, sorted by gate).
            pitches.clear();
            int longestNote = 0;
            for (auto it = first; it != last; ++it) {
                const int length = noteLength(p.instrument, (*it)->gate);
                longestNote = std::max(longestNote, length);
                // A new pitch opens a range; otherwise the last range is stretched to take in this
                // event.
                if (pitches.empty() || (*pitches.back().first)->midi != (*it)->midi)
                    pitches.push_back({it, it});
                pitches.back().second = std::next(it);
            }
            requests.clear();
            for (const auto& [from, to] : pitches) {
                const int midi = (*from)->midi;
                // The last event of a range has the longest gate, so its tone serves the shorter
                // notes too. The third value differs for each part and pitch while midi is below
                // 128, as in 1 + 1 * 128 + 60 = 189, and is the same on each render. The output
                // pointer is filled in once the group's space is known.
                requests.push_back({midiToHz(static_cast<float>(midi)),
                                    noteLength(p.instrument, (*std::prev(to))->gate),
                                    static_cast<std::uint32_t>(1 + part * 128 + midi), nullptr});
            }
            // Tones go four at a time, longest first, as renderTones groups them; each group is shaped
            // and mixed before the next is made, so the tones held at once are few and still in the
            // cache when they are cut into notes.
            std::vector<std::size_t> byLength(requests.size());
            // Sorts indices, not the requests, so that an index still finds the matching entry in
            // `pitches`.
            std::iota(byLength.begin(), byLength.end(), std::size_t{0});
            std::stable_sort(byLength.begin(), byLength.end(), [&](std::size_t x, std::size_t y) {
                return requests[x].samples > requests[y].samples;
            });
            room(workspace.notes, static_cast<std::size_t>(longestNote));
            Buffer& bus = *buffer[static_cast<std::size_t>(p.bus)];
            const float gain = p.gain * busScale[static_cast<std::size_t>(p.bus)];
            for (std::size_t group = 0; group < byLength.size(); group += ToneGroup) {
                // The last group may be smaller: ten pitches go as 4, 4 and 2.
                const std::size_t count = std::min(ToneGroup, byLength.size() - group);
                ToneRequest batch[ToneGroup];
                std::size_t toneSamples = 0;
                for (std::size_t k = 0; k < count; ++k)
                    toneSamples += static_cast<std::size_t>(requests[byLength[group + k]].samples);
                // Sized for the whole group before any pointer into it is taken; growing it later
                // would leave the `out` pointers dangling.
                room(workspace.tones, toneSamples);
                std::size_t used = 0;
                for (std::size_t k = 0; k < count; ++k) {
                    batch[k] = requests[byLength[group + k]];
                    batch[k].out = workspace.tones.data() + used;
                    used += static_cast<std::size_t>(batch[k].samples);
                }
                renderTones(p.instrument, std::span<const ToneRequest>(batch, count), tables);
                for (std::size_t k = 0; k < count; ++k) {
                    const ToneRequest& r = batch[k];
                    const auto [from, to] = pitches[byLength[group + k]];
                    // No step in the loop header: the inner loop moves `it` on to the first event
                    // with another gate. Each pass overwrites workspace.notes, so a note must be
                    // mixed everywhere before the next is shaped.
                    for (auto it = from; it != to;) {
                        const int gate = (*it)->gate;
                        float* out = workspace.notes.data();
                        const int length =
                            shapeNote({r.out, static_cast<std::size_t>(r.samples)}, p.instrument, gate, out);
                        const std::span<const float> note(out, static_cast<std::size_t>(length));
                        for (; it != to && (*it)->gate == gate; ++it)
                            mixWrapped(bus, note, (*it)->start, gain * (*it)->velocity);
                    }
                }
            }
            first = last;
        }
    };
    const auto mixDrums = [&] {
        constexpr auto drums = static_cast<std::size_t>(Bus::Drums);
        Buffer kit[DrumCount];
        for (const DrumEvent& h : hits_) {
            Buffer& hit = kit[static_cast<std::size_t>(h.drum)];
            // Each drum is rendered at its first hit and reused after that, so drums the song does
            // not play are never made.
            if (hit.empty()) hit = renderDrum(h.drum, kit_, 1000u + static_cast<std::uint32_t>(h.drum));
            mixWrapped(*buffer[drums], hit, h.start, h.gain * h.velocity * busScale[drums]);
        }
    };

    // What the echoes take in comes first, then the echoes, and only then the rest of the mix goes
    // into the master, which may be holding an echoed bus.
    mixParts(true);
    if (isEchoed[static_cast<std::size_t>(Bus::Drums)]) mixDrums();
    for (const Echo& e : echoes_)
        loopedEcho(*buffer[static_cast<std::size_t>(e.bus)], e.delaySteps * stepSamples_, e.feedback, e.wet,
                   workspace.echoLine);
    for (std::size_t b = 0; b < 4; ++b) {
        // Whatever shares the master is already in place; adding it again would double it.
        if (buffer[b] == &master) continue;
        const float g = busGain_[b] / reference;
        const float* in = buffer[b]->data();
        float* out = master.data();
        for (long i = 0; i < n; ++i)
            out[i] += g * in[i];
        buffer[b]->clear();
    }
    mixParts(false);
    if (!isEchoed[static_cast<std::size_t>(Bus::Drums)]) mixDrums();
    const float rms = rmsOf(master);
    // A silent song has an RMS of 0 and keeps a gain of 1 instead of dividing by zero. This last
    // scaling also cancels the common factor brought in by `reference`.
    scaleAndLimit(master, rms > 0.0f ? targetRms / rms : 1.0f, 0.7f, 0.97f);
    return master;
}

} // namespace engine::synth
