// The built-in clips: every name the game uses exists and sounds, none clips or starts or ends with a
// click, the music loops are long and join without a seam, and every run makes the same bytes.
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/synth_mix.h"
#include "engine/audio/synth_song.h"
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::AudioClipPtr;

/// Made once for the whole suite: at -O0 the music takes a while.
const std::map<std::string, AudioClipPtr>& builtIns() {
    // A function-local static is filled on the first call and then kept, so tests that empty the
    // library's cache do not disturb this reference set.
    static const std::map<std::string, AudioClipPtr> clips = [] {
        std::map<std::string, AudioClipPtr> m;
        for (const AudioClipPtr& c : engine::synthesiseBuiltInClips())
            m[c->name()] = c;
        return m;
    }();
    return clips;
}

const std::vector<std::string> Effects = {"click", "tick", "punch", "kick", "knee", "bell", "whoosh"};
const std::vector<std::string> Music = {"music_0", "music_1", "music_2"};

// Root mean square as a share of full scale: samples held at 16384 give 0.5. The sum is kept in
// double because the squares of a long clip would overflow an int, and an empty span gives 0
// instead of a division by zero.
double rms(std::span<const std::int16_t> s) {
    double sum = 0.0;
    for (std::int16_t v : s)
        sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size())) / 32768.0;
}

// Widened to int before abs(), so that -32768 gives 32768, which a 16-bit value cannot hold.
int peak(std::span<const std::int16_t> s) {
    int p = 0;
    for (std::int16_t v : s)
        p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}

/// Sample-to-sample steps |s[i+1] - s[i]| inside the clip (not across its ends), sorted.
std::vector<int> sortedSteps(std::span<const std::int16_t> s) {
    std::vector<int> d;
    for (std::size_t i = 1; i < s.size(); ++i)
        d.push_back(std::abs(static_cast<int>(s[i]) - s[i - 1]));
    std::sort(d.begin(), d.end());
    return d;
}

/// Share of the signal's power below `hz` (one-pole low-pass, run over the clip twice so the loop's
/// start sees its end).
double shareBelow(std::span<const std::int16_t> s, float hz, int rate) {
    // Smoothing factor of the filter: at 22050 samples a second, 150 Hz gives about 0.042, so y
    // follows slowly and keeps the bass, while 3000 Hz gives about 0.575 and lets much more of the
    // signal through.
    const double a = 1.0 - std::exp(-2.0 * 3.14159265358979 * hz / rate);
    double y = 0.0, low = 0.0, all = 0.0;
    for (int lap = 0; lap < 2; ++lap)
        for (std::int16_t v : s) {
            y += a * (v - y);
            // The first lap only settles y. The clip must not be silent: all would stay 0 and the
            // ratio below would have no value.
            if (lap == 1) {
                low += y * y;
                all += static_cast<double>(v) * v;
            }
        }
    return low / all;
}

} // namespace

TEST(BuiltInClips, EveryNameTheGameUsesIsMadeAsMonoAt22kHz) {
    ASSERT_EQ(builtIns().size(), Effects.size() + Music.size());
    for (const std::vector<std::string>* group : {&Effects, &Music})
        for (const std::string& name : *group) {
            ASSERT_TRUE(builtIns().count(name)) << name;
            const AudioClipPtr& c = builtIns().at(name);
            EXPECT_EQ(c->sampleRate(), 22050) << name;
            EXPECT_EQ(c->channels(), 1) << name;
        }
    EXPECT_EQ(engine::synthesiseClip("nope"), nullptr);
}

TEST(BuiltInClips, NoneIsSilentNoneReachesFullScale) {
    for (const auto& [name, c] : builtIns()) {
        SCOPED_TRACE(name);
        const auto s = c->samples();
        EXPECT_GT(rms(s), 0.05) << "audible";
        // Headroom: never at or next to the 16-bit limits, so nothing was clipped on conversion.
        EXPECT_LT(peak(s), 32767 * 98 / 100);
        EXPECT_GT(peak(s), 32767 * 30 / 100) << "not too quiet either";
    }
}

TEST(BuiltInClips, MusicSitsAtOneLevelUnderTheEffects) {
    for (const std::string& name : Music) {
        // Tracks are compared by rms, the sustained level, but the strikes are held against
        // music_1 by peak, since a short hit is judged by its highest point.
        const double level = rms(builtIns().at(name)->samples());
        EXPECT_GT(level, 0.10) << name;
        EXPECT_LT(level, 0.22) << name;
    }
    for (const char* hit : {"punch", "kick", "knee"})
        EXPECT_GT(peak(builtIns().at(hit)->samples()), peak(builtIns().at("music_1")->samples())) << hit;
}

TEST(BuiltInClips, EffectsAreShortAndStartAndEndAtRest) {
    struct Span {
        const char* name;
        float shortest, longest;
    };
    const Span spans[] = {{"click", 0.02f, 0.1f}, {"tick", 0.02f, 0.1f}, {"punch", 0.15f, 0.6f},
                          {"kick", 0.2f, 0.8f},   {"knee", 0.15f, 0.6f}, {"bell", 1.5f, 5.0f},
                          {"whoosh", 0.2f, 0.8f}};
    for (const Span& e : spans) {
        SCOPED_TRACE(e.name);
        const AudioClipPtr& c = builtIns().at(e.name);
        EXPECT_GE(c->length(), e.shortest);
        EXPECT_LE(c->length(), e.longest);
        const auto s = c->samples();
        // A click is a jump from silence: the first and last samples are at rest, and the sound
        // fades in over its first samples instead of starting at full strength.
        EXPECT_LT(std::abs(s.front()), 100);
        EXPECT_LT(std::abs(s.back()), 100);
        // Six samples are about 0.27 ms. The limit is half the clip's own peak, so the check suits
        // quiet and loud effects alike.
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_LE(std::abs(s[i]), peak(s) / 2) << "sample " << i;
    }
}

TEST(BuiltInClips, TheThreeStrikesSoundDifferent) {
    const char* hits[] = {"punch", "kick", "knee"};
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
            const auto x = builtIns().at(hits[a])->samples();
            const auto y = builtIns().at(hits[b])->samples();
            // Normalised correlation over the stretch both clips share: 1 would mean the same
            // waveform at another volume, 0 nothing in common. The three sums must run over the
            // same samples, or the ratio could not be read on that scale; fabs() also catches an
            // inverted copy.
            double xy = 0.0, xx = 0.0, yy = 0.0;
            for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
                xy += static_cast<double>(x[i]) * y[i];
                xx += static_cast<double>(x[i]) * x[i];
                yy += static_cast<double>(y[i]) * y[i];
            }
            EXPECT_LT(std::fabs(xy) / std::sqrt(xx * yy), 0.8) << hits[a] << " and " << hits[b];
        }
    // The foot lands heaviest: the most of its power is low.
    const auto low = [](const char* n) { return shareBelow(builtIns().at(n)->samples(), 150.0f, 22050); };
    EXPECT_GT(low("kick"), low("punch"));
    EXPECT_GT(low("kick"), low("knee"));
}

TEST(BuiltInClips, MusicLoopsLastTwentySecondsAndJoinWithoutASeam) {
    for (const std::string& name : Music) {
        SCOPED_TRACE(name);
        const auto s = builtIns().at(name)->samples();
        EXPECT_GE(builtIns().at(name)->length(), 20.0f);
        // The step from the last sample back to the first is an ordinary step of the music, not a
        // cut: within the steepest thousandth of the steps inside the loop.
        const std::vector<int> steps = sortedSteps(s);
        const int seam = std::abs(static_cast<int>(s.front()) - s.back());
        // A loop of exactly 20 s has 440999 steps and the index is 440558, which leaves 440
        // entries above the one chosen. A few stray spikes in the music therefore cannot raise the
        // limit.
        EXPECT_LE(seam, steps[steps.size() * 999 / 1000]);
        // Its slope carries on too: the first sample is close to where the last two point.
        const int predicted = 2 * s[s.size() - 1] - s[s.size() - 2];
        // The prediction is a straight line: last samples of 100 and 130 give 2 * 130 - 100 = 160.
        // A join at the right height but with a sudden bend could pass the seam check and fail
        // here.
        EXPECT_LE(std::abs(s.front() - predicted), steps[steps.size() * 999 / 1000]);
    }
}

TEST(BuiltInClips, EachTrackHasBassAndDrumsAndItsOwnTempo) {
    std::vector<float> lengths;
    for (const std::string& name : Music) {
        SCOPED_TRACE(name);
        const auto s = builtIns().at(name)->samples();
        const double low = shareBelow(s, 150.0f, 22050);
        const double highish = 1.0 - shareBelow(s, 3000.0f, 22050);
        EXPECT_GT(low, 0.15) << "bass and kick";
        EXPECT_GT(highish, 0.01) << "hats and the top of the lead";
        EXPECT_LT(low, 0.85) << "and more than bass";
        lengths.push_back(builtIns().at(name)->length());
    }
    std::sort(lengths.begin(), lengths.end());
    EXPECT_EQ(std::adjacent_find(lengths.begin(), lengths.end()), lengths.end())
        << "three tempos, three lengths";
}

TEST(BuiltInClips, EveryRunMakesTheSameBytesAndTheSharedRandomIsUntouched) {
    engine::Runtime rt;
    rt.random().seed(7);
    const float before = rt.random().value();
    // Seeding again with 7 puts the generator back where it was when before was drawn. If
    // synthesis took even one value from it, the last check would get a later one.
    rt.random().seed(7);
    for (const std::string& name : {std::string("whoosh"), std::string("knee"), std::string("music_2")}) {
        const AudioClipPtr again = engine::synthesiseClip(name);
        ASSERT_NE(again, nullptr);
        const auto a = again->samples();
        const auto b = builtIns().at(name)->samples();
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << name;
    }
    EXPECT_EQ(rt.random().value(), before) << "the synthesiser draws nothing from the shared generator";
}

// --- The mixing that makes loops seamless ----------------------------------------------------------

TEST(SynthMix, WhatRunsPastTheEndOfALoopContinuesAtItsStart) {
    engine::synth::Buffer loop(10, 0.0f);
    // Mixed from index 8 at gain 0.5: 1 and 2 land on 8 and 9 as 0.5 and 1, then 3 and 4 wrap to 0
    // and 1 as 1.5 and 2.
    engine::synth::mixWrapped(loop, engine::synth::Buffer{1, 2, 3, 4}, 8, 0.5f);
    EXPECT_EQ(loop, (engine::synth::Buffer{1.5f, 2, 0, 0, 0, 0, 0, 0, 0.5f, 1}));
    // A negative start wraps as well: -1 is index 9. The new values are added to what is there, so
    // 9, 0 and 1 each rise by 1.
    engine::synth::mixWrapped(loop, engine::synth::Buffer{1, 1, 1}, -1, 1.0f);
    EXPECT_EQ(loop, (engine::synth::Buffer{2.5f, 3, 0, 0, 0, 0, 0, 0, 0.5f, 2}));
}

TEST(SynthMix, EchoesOfTheLoopsEndAreHeardAtItsStart) {
    engine::synth::Buffer loop(10000, 0.0f), line;
    loop[9900] = 1.0f;
    engine::synth::loopedEcho(loop, 200, 0.5f, 0.5f, line);
    // Sums eleven samples, because smearing spreads a repeat over its neighbours but leaves its
    // total unchanged.
    const auto around = [&](int at) {
        float sum = 0.0f;
        for (int i = at - 5; i <= at + 5; ++i)
            sum += loop[static_cast<std::size_t>(i)];
        return sum;
    };
    // The first repeat is 200 samples on, past the end and so at sample 100, a little smeared.
    EXPECT_NEAR(around(100), 0.5f, 1e-5f);
    EXPECT_NEAR(around(300), 0.25f, 1e-5f) << "the second, at half of that";
    EXPECT_LT(loop[100], 0.4f) << "smeared over its neighbours: each repeat is darker";
    // Repeats 200 apart come round to 9900 after fifty steps in a loop of 10000, but by then they
    // have been halved fifty times, far under the tolerance.
    EXPECT_NEAR(around(9900), 1.0f, 1e-5f) << "nothing else lands on the original";
}

TEST(SynthMix, TheLimiterNeverReachesItsCeiling) {
    engine::synth::Buffer b{0.1f, -0.5f, 0.9f, -3.0f, 50.0f};
    // Limiting begins at 0.7 and the ceiling is 0.97: 0.1 and -0.5 pass unchanged, while 0.9 ends
    // up between the two.
    engine::synth::softLimit(b, 0.7f, 0.97f);
    EXPECT_FLOAT_EQ(b[0], 0.1f);
    EXPECT_FLOAT_EQ(b[1], -0.5f);
    for (float v : b)
        EXPECT_LE(std::fabs(v), 0.97f);
    EXPECT_GT(b[2], 0.7f);
    EXPECT_LT(b[3], -b[2]) << "louder stays louder";
}

TEST(SynthSong, ANoteOverTheEndOfTheLoopRingsOnAtItsStart) {
    // One bar of sixteen steps at 1000 samples each, 16000 in all. The tune rests for 15 steps and
    // sounds a4 in the last, from sample 15000, so what is heard in the first step can only be its
    // release, wrapped round.
    engine::synth::Song song(1000, 1);
    engine::synth::Instrument voice;
    voice.amp.release = 0.1f;
    song.melody(voice, ".:15 a4:1", 1.0f);
    engine::synth::MixWorkspace workspace;
    const engine::synth::Buffer& loop = song.render(0.1f, workspace);
    ASSERT_EQ(loop.size(), 16000u);
    const engine::synth::Buffer start(loop.begin(), loop.begin() + 1000);
    const engine::synth::Buffer before(loop.begin() + 14000, loop.begin() + 15000);
    EXPECT_GT(engine::synth::rmsOf(start), 0.01f) << "the release of the last note";
    EXPECT_EQ(engine::synth::peakOf(before), 0.0f) << "and nothing where the tune rests";
}

TEST(SynthSong, AnEchoedBusKeepsItsBalanceWithTheOthers) {
    // A silent echo on the lead changes where the lead is mixed, but not the mix: the bus gains hold
    // their balance either way, whichever bus the echo is on and whatever their levels.
    using Bus = engine::synth::Song::Bus;
    struct Case {
        Bus echoed;
        float leadGain, bassGain;
    };
    for (const Case c :
         {Case{Bus::Lead, 0.3f, 1.0f}, Case{Bus::Lead, 2.0f, 0.5f}, Case{Bus::Bass, 0.25f, 1.5f}}) {
        const auto render = [&](bool echo, engine::synth::MixWorkspace& workspace) {
            engine::synth::Song song(600, 2);
            song.chords("C G");
            engine::synth::Instrument voice;
            // Two bars need 32 sixteenths: 4 + 4 + 8 + 4 + 12, with g5 counting four though it has
            // no length written. The bass figure likewise makes 16 out of four notes and fills one
            // bar.
            song.melody(voice, "e5:4 g5 c6:8 b5:4 g5:12", 0.5f);
            song.bassline(voice, "R:4 5 O R", 36, 0.5f);
            song.setBusGain(Bus::Lead, c.leadGain);
            song.setBusGain(Bus::Bass, c.bassGain);
            if (echo) song.echo(c.echoed, 3, 0.0f, 0.0f);
            // Copied into a Buffer of its own, as song ends with this call and the workspace is
            // used again for the next render.
            return engine::synth::Buffer(song.render(0.1f, workspace));
        };
        engine::synth::MixWorkspace workspace;
        const engine::synth::Buffer plain = render(false, workspace);
        const engine::synth::Buffer echoed = render(true, workspace);
        ASSERT_EQ(plain.size(), echoed.size());
        float worst = 0.0f;
        for (std::size_t i = 0; i < plain.size(); ++i)
            worst = std::max(worst, std::fabs(plain[i] - echoed[i]));
        EXPECT_LT(worst, 1e-5f) << "lead gain " << c.leadGain << ", bass gain " << c.bassGain;
    }
}

TEST(SynthSong, WritingMistakesInATuneAreCaught) {
    using engine::synth::Song;
    struct Case {
        const char* what;
        void (*write)(Song&);
    };
    // Static so that the lambdas below can use it without capturing; a lambda with a capture would
    // not convert to the function pointer in Case.
    static const engine::synth::Instrument instrument;
    const Case cases[] = {
        {"a melody a sixteenth short", [](Song& s) { s.melody(instrument, "c4:15", 1.0f); }},
        {"a note without octave", [](Song& s) { s.melody(instrument, "c:16", 1.0f); }},
        {"a note that is no note", [](Song& s) { s.melody(instrument, "h4:16", 1.0f); }},
        {"a length that is no number", [](Song& s) { s.melody(instrument, "c4:x", 1.0f); }},
        {"a chord we do not know", [](Song& s) { s.chords("Cmaj9"); }},
        {"a bass degree we do not know",
         [](Song& s) {
             s.chords("C");
             // 8 + 8 fills the bar and the chord is already set, so the degree 9 is the one
             // mistake left to catch.
             s.bassline(instrument, "R:8 9:8", 36, 1.0f);
         }},
        {"a bass figure that does not fill a bar",
         [](Song& s) {
             s.chords("C");
             s.bassline(instrument, "R:15", 36, 1.0f);
         }},
        {"a drum line that does not fill a bar",
         [](Song& s) {
             s.drums({{engine::synth::Drum::Kick, "x..."}}, 1.0f);
         }},
        {"a drum hit we do not know",
         [](Song& s) {
             s.drums({{engine::synth::Drum::Kick, "x..o............"}}, 1.0f);
         }},
        {"bars past the end",
         [](Song& s) {
             s.drums({{engine::synth::Drum::Kick, "x..............."}}, 1.0f, 1, 1);
         }},
    };
    for (const Case& c : cases) {
        // A new Song for each case, so nothing a failed call left behind can cause the next throw.
        Song song(1000, 1);
        EXPECT_THROW(c.write(song), std::invalid_argument) << c.what;
    }
}

TEST(BuiltInClips, OneCacheServesEveryRuntimeWithTheSynthesisersBytes) {
    engine::AudioClipPtr first, second;
    {
        engine::Runtime a;
        first = a.system<engine::AudioSystem>().clip("tick");
    }
    {
        engine::Runtime b;
        engine::AudioSystem& audio = b.system<engine::AudioSystem>();
        second = audio.clip("tick");
        audio.loadBuiltInClips();
        EXPECT_EQ(audio.clip("music_1"), engine::builtInClip("music_1"));
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second) << "made once, shared";
    const auto a = first->samples();
    const auto b = builtIns().at("tick")->samples();
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
    EXPECT_EQ(engine::builtInClip("nope"), nullptr);

    // Forgetting makes the next one afresh; what was handed out stays whole.
    engine::forgetBuiltInClips();
    const engine::AudioClipPtr remade = engine::builtInClip("tick");
    // first still holds the old clip, so its address cannot have been reused for the new one and
    // the comparison means what it says.
    EXPECT_NE(remade, first);
    EXPECT_EQ(first->frameCount(), remade->frameCount());
}

TEST(BuiltInClips, KnowTheirLengthUnmadeAndAreMadeOnlyWhenFirstSounded) {
    // Other tests in this process may already have made some of these clips, and ready() would
    // then be true from the start.
    engine::forgetBuiltInClips();
    for (const std::string_view name : engine::builtInClipNames()) {
        const AudioClipPtr clip = engine::builtInClip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_FALSE(clip->ready()) << name;
        EXPECT_EQ(clip->frameCount(), builtIns().at(std::string(name))->frameCount()) << name;
    }
    // Headless, a voice runs on the clock alone: playing the music through to its end makes nothing.
    {
        engine::Runtime rt;
        engine::AudioSystem& audio = rt.system<engine::AudioSystem>();
        const AudioClipPtr music = audio.clip("music_0");
        const int voice = audio.play(music, 1.0f, false);
        // Half the length and then a whole one put the clock at 1.5 lengths, past the end. The
        // voice needs the announced length alone, so no samples are made.
        rt.frame(music->length() / 2);
        EXPECT_TRUE(audio.isPlaying(voice));
        rt.frame(music->length());
        EXPECT_FALSE(audio.isPlaying(voice));
        EXPECT_FALSE(music->ready());
    }
    // Asked for, the samples are the synthesiser's own.
    for (const std::string& name : Effects) {
        const auto made = engine::builtInClip(name)->samples();
        const auto eager = builtIns().at(name)->samples();
        EXPECT_TRUE(std::equal(made.begin(), made.end(), eager.begin(), eager.end())) << name;
        // A fresh lookup finds the clip ready, so the samples were kept in the shared clip and not
        // made for one caller.
        EXPECT_TRUE(engine::builtInClip(name)->ready());
    }
}

TEST(AudioClip, MadeOnDemandToTheAnnouncedLength) {
    int renders = 0;
    // 3 frames of 2 channels make the 6 samples the function returns. The length counts frames, 3
    // / 8000 s, and is known without running it; renders stays at 1 though samples() is called
    // twice.
    const AudioClipPtr good = engine::makeDeferredAudioClip("beep", 8000, 2, 3, [&renders] {
        ++renders;
        return std::vector<std::int16_t>{1, 2, 3, 4, 5, 6};
    });
    EXPECT_EQ(good->length(), 3.0f / 8000.0f);
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(good->samples().size(), 6u);
    EXPECT_EQ(good->samples()[5], 6);
    EXPECT_EQ(renders, 1);

    // Announces 4 mono frames but delivers 1. That can only show when the samples are made, so
    // samples() throws; a null function is already known when the clip is created and is refused
    // there.
    const AudioClipPtr bad =
        engine::makeDeferredAudioClip("short", 8000, 1, 4, [] { return std::vector<std::int16_t>{1}; });
    EXPECT_THROW(bad->samples(), std::logic_error);
    EXPECT_THROW(engine::makeDeferredAudioClip("none", 8000, 1, 4, nullptr), std::invalid_argument);
}
