// AudioSource and the AudioSystem's record and voices, headless on the virtual clock and through a
// backend double: play, restart, one-shots, loops, stop, pause, and what disabling or destroying does.
#include "audio_fixture.h"

#include "engine/core/transform.h"

#include <algorithm>

namespace audio_test {

namespace {

// At 60 frames a second, the 0.25 s "beep" has 15 frames; these bracket its end with room to spare.
constexpr int BeforeBeepEnds = 13;
constexpr int AfterBeepEnds = 17;

bool logged(const std::vector<std::string>& log, const std::string& part) {
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

} // namespace

TEST_F(AudioSourceTest, PlayIsRecordedWithTimeFrameClipVolumeLoopAndSource) {
    AudioSource* music = source("Music", "theme", true);
    music->setVolume(0.6f);
    runFrames(3);
    music->play();

    ASSERT_EQ(audio().record().size(), 1u);
    const AudioEvent& e = audio().record()[0];
    EXPECT_EQ(e.kind, AudioEventKind::Play);
    EXPECT_EQ(e.frame, 3);
    EXPECT_FLOAT_EQ(e.time, runtime.time());
    EXPECT_EQ(e.clip, "theme");
    EXPECT_FLOAT_EQ(e.volume, 0.6f);
    EXPECT_TRUE(e.loop);
    EXPECT_FALSE(e.oneShot);
    EXPECT_EQ(e.source, "Music");
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioSourceTest, NonLoopingPlayEndsOnceItsLengthHasPassedOnTheClock) {
    AudioSource* sfx = source("Sfx", "beep");
    sfx->play();
    runFrames(BeforeBeepEnds);
    EXPECT_TRUE(sfx->isPlaying());
    runFrames(AfterBeepEnds - BeforeBeepEnds);
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_EQ(audio().voiceCount(), 0);
    EXPECT_TRUE(events(AudioEventKind::Stop).empty()) << "a sound that ends by itself is not a stop";
}

TEST_F(AudioSourceTest, LoopingPlayGoesOnUntilStopped) {
    AudioSource* music = source("Music", "theme", true);
    music->play();
    seconds(10.0f);
    EXPECT_TRUE(music->isPlaying());
    music->stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(summary(), (std::vector<std::string>{"play:theme@Music", "stop:theme@Music"}));
}

TEST_F(AudioSourceTest, TheClockIsRealTimeNotGameTime) {
    // A paused game (time scale 0) and a long frame (beyond the cap on game time per frame) still let
    // a sound run out, as the device would.
    AudioSource* sfx = source("Sfx", "boom");
    runtime.setTimeScale(0.0f);
    sfx->play();
    // 17 * 2 + 2 is 36 frames, 0.6 s of real time against the boom's 0.5 s, while game time stands
    // still.
    runFrames(AfterBeepEnds * 2 + 2);
    EXPECT_FALSE(sfx->isPlaying());

    runtime.setTimeScale(1.0f);
    sfx->play();
    // One frame of 0.6 s is longer than the boom's 0.5 s, but the game time it adds is shorter
    // than the clip, so a voice counted in game time would still be playing.
    runtime.frame(0.6f); // game time advances by at most 1/3 s
    EXPECT_FALSE(sfx->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheSourcesOneVoice) {
    AudioSource* sfx = source("Sfx", "beep");
    sfx->play();
    runFrames(BeforeBeepEnds);
    sfx->play();
    // This is frame 17 since the first play() and frame 4 since the second: the first voice would
    // be over by now, so a sound still playing can only be the restarted one.
    runFrames(AfterBeepEnds - BeforeBeepEnds);
    EXPECT_TRUE(sfx->isPlaying()) << "the second play started the clip again";
    EXPECT_EQ(audio().voiceCount(), 1);
    EXPECT_EQ(summary(), (std::vector<std::string>{"play:beep@Sfx", "stop:beep@Sfx", "play:beep@Sfx"}));
    // 4 + 13 = 17 frames since the restart, two past the beep's 15, so the new voice has run out
    // as well.
    runFrames(BeforeBeepEnds);
    EXPECT_FALSE(sfx->isPlaying());
}

// A source has one voice of its own, which play() and stop() govern, while each playOneShot() adds
// an independent voice that does not take over the source's loop setting.
TEST_F(AudioSourceTest, OneShotsInOneFrameAllSoundOnTopOfTheSourcesClip) {
    AudioSource* sfx = source("Sfx", "theme", true);
    sfx->setVolume(0.5f);
    sfx->play();
    runFrames(1);
    sfx->playOneShot(clip("beep"));
    sfx->playOneShot(clip("beep"), 0.5f);
    sfx->playOneShot(clip("boom"));

    const std::vector<AudioEvent> plays = events(AudioEventKind::Play);
    ASSERT_EQ(plays.size(), 4u);
    for (std::size_t i = 1; i < plays.size(); ++i) {
        EXPECT_TRUE(plays[i].oneShot);
        EXPECT_FALSE(plays[i].loop);
        EXPECT_EQ(plays[i].frame, 1);
        EXPECT_EQ(plays[i].source, "Sfx");
    }
    EXPECT_FLOAT_EQ(plays[1].volume, 0.5f) << "the source's volume";
    EXPECT_FLOAT_EQ(plays[2].volume, 0.25f) << "times the one-shot's scale";
    EXPECT_EQ(audio().voiceCount(), 4);

    sfx->stop();
    EXPECT_EQ(audio().voiceCount(), 3) << "stop() ends the source's own voice only";
    EXPECT_FALSE(sfx->isPlaying());
    runFrames(AfterBeepEnds);
    EXPECT_EQ(audio().voiceCount(), 1) << "the beeps are over, the boom is not";
}

TEST_F(AudioSourceTest, PauseHoldsTheVoiceAndItsClock) {
    AudioSource* sfx = source("Sfx", "beep");
    sfx->play();
    runFrames(BeforeBeepEnds);
    sfx->pause();
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_TRUE(sfx->isPaused());
    // 120 frames pass while held, eight times the beep's length. They must not count: the beep is
    // over only after 13 frames before the pause and 4 after it, 17 in all.
    seconds(2.0f);
    sfx->unPause();
    EXPECT_TRUE(sfx->isPlaying());
    runFrames(AfterBeepEnds - BeforeBeepEnds);
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_EQ(summary(), (std::vector<std::string>{"play:beep@Sfx", "pause:beep@Sfx", "resume:beep@Sfx"}));
}

// pause() on a source makes isPlaying() false, but pauseAll() does not: it holds the voices
// without changing what the sources report. Code that waits for a sound to end thus waits through
// a global hold.
TEST_F(AudioSourceTest, PauseAllHoldsEveryVoiceButTheyStillCountAsPlaying) {
    AudioSource* sfx = source("Sfx", "beep");
    sfx->play();
    runFrames(BeforeBeepEnds);
    audio().pauseAll();
    AudioSource* other = source("Other", "beep");
    other->play(); // held from the start
    seconds(2.0f);
    EXPECT_TRUE(sfx->isPlaying());
    EXPECT_TRUE(other->isPlaying());
    audio().resumeAll();
    // Once these frames have run, sfx has played 13 + 4 = 17 frames and is over. The other source
    // has played 4 of its 15, which shows that the time before resumeAll() was not charged to it.
    runFrames(AfterBeepEnds - BeforeBeepEnds);
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_TRUE(other->isPlaying());
    runFrames(AfterBeepEnds);
    EXPECT_FALSE(other->isPlaying());
}

// Each row ends the source in a different way through a captureless lambda, which converts to the
// plain function pointer in Case. The outcome must be the same: the source's own voice and its
// one-shot both stop, unlike stop(), which leaves one-shots sounding.
TEST_F(AudioSourceTest, DisablingOrDestroyingASourceStopsAllItsVoices) {
    struct Case {
        const char* name;
        void (*end)(AudioSourceTest&, AudioSource&);
    };
    const Case cases[] = {
        {"disable the component", [](AudioSourceTest&, AudioSource& s) { s.setEnabled(false); }},
        {"deactivate the object", [](AudioSourceTest&, AudioSource& s) { s.gameObject()->setActive(false); }},
        {"deactivate a parent",
         [](AudioSourceTest& t, AudioSource& s) {
             GameObject* parent = t.runtime.createGameObject("Parent");
             s.transform()->setParent(parent->transform());
             parent->setActive(false);
         }},
        {"destroy the object (at the frame's end)",
         [](AudioSourceTest& t, AudioSource& s) {
             t.runtime.destroy(s.gameObject());
             t.runFrames(1);
         }},
        {"destroy the component (at the frame's end)",
         [](AudioSourceTest& t, AudioSource& s) {
             t.runtime.destroy(&s);
             t.runFrames(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record belongs to the system and outlives each source, so it is emptied to let
        // summary() show one case at a time.
        audio().clearRecord();
        AudioSource* sfx = source("Sfx", "theme", true);
        sfx->play();
        sfx->playOneShot(clip("boom"));
        const int before = audio().voiceCount();
        // After the two destroy cases sfx may point to an object that is gone. The checks below go
        // through audio() alone and must not touch sfx.
        c.end(*this, *sfx);
        EXPECT_EQ(audio().voiceCount(), before - 2);
        EXPECT_EQ(summary(), (std::vector<std::string>{"play:theme@Sfx", "play:boom@Sfx", "stop:theme@Sfx",
                                                       "stop:boom@Sfx"}));
    }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    GameObject* go = runtime.createGameObject("Crowd");
    // The object is inactive while the component is set up. Play on awake is left on, so adding it
    // to an active object would enable the source before it had a clip.
    go->setActive(false);
    auto* s = go->addComponent<AudioSource>();
    s->setClip(clip("theme"));
    s->setLoop(true);
    EXPECT_TRUE(audio().record().empty());
    go->setActive(true);
    EXPECT_TRUE(s->isPlaying());
    go->setActive(false);
    go->setActive(true);
    EXPECT_EQ(summary(),
              (std::vector<std::string>{"play:theme@Crowd", "stop:theme@Crowd", "play:theme@Crowd"}));

    AudioSource* quiet = source("Quiet", "beep");
    EXPECT_FALSE(quiet->isPlaying()) << "playOnAwake off";
}

// Refused calls leave no entry in the record and start no voice. The warning names the object, so
// the text searched for differs between Off and Empty.
TEST_F(AudioSourceTest, PlayingFromAnInactiveSourceOrWithoutAClipDoesNothingButWarn) {
    AudioSource* off = source("Off", "beep");
    off->gameObject()->setActive(false);
    off->play();
    off->playOneShot(clip("beep"));
    AudioSource* empty = source("Empty", "");
    empty->play();
    empty->playOneShot(nullptr);
    EXPECT_TRUE(audio().record().empty());
    EXPECT_FALSE(off->isPlaying());
    EXPECT_TRUE(logged(engineLog, "warning: AudioSource on \"Off\""));
    EXPECT_TRUE(logged(engineLog, "warning: AudioSource on \"Empty\": play() without a clip"));
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    AudioSource* music = source("Music", "theme", true);
    music->play();
    music->setClip(clip("theme")); // the same clip: nothing happens
    EXPECT_TRUE(music->isPlaying());
    // A new clip stops the old voice but starts nothing: the play entry for the boom comes from
    // the explicit play() below.
    music->setClip(clip("boom"));
    EXPECT_FALSE(music->isPlaying());
    music->play();
    EXPECT_EQ(summary(),
              (std::vector<std::string>{"play:theme@Music", "stop:theme@Music", "play:boom@Music"}));
}

// Muting acts on the volume, not on whether a voice exists: the play is recorded at 0 and runs its
// 15 frames, so game code waiting on isPlaying() behaves the same with the sound muted.
TEST_F(AudioSourceTest, MuteKeepsTimeAtVolumeZero) {
    AudioSource* sfx = source("Sfx", "beep");
    sfx->setMute(true);
    sfx->play();
    EXPECT_TRUE(sfx->isPlaying());
    EXPECT_FLOAT_EQ(audio().record().back().volume, 0.0f);
    runFrames(AfterBeepEnds);
    EXPECT_FALSE(sfx->isPlaying());
}

TEST_F(AudioSourceTest, MessagesPlayAndStop) {
    AudioSource* sfx = source("Sfx", "theme", true);
    EXPECT_EQ(sfx->gameObject()->sendMessage("play"), 1);
    EXPECT_TRUE(sfx->isPlaying());
    sfx->gameObject()->sendMessage("stop");
    EXPECT_FALSE(sfx->isPlaying());
}

TEST_F(AudioSourceTest, ACopyKeepsTheSettingsButNotTheVoice) {
    AudioSource* sfx = source("Sfx", "boom", true);
    sfx->setVolume(0.3f);
    sfx->play();
    // The fixture's source() switched play on awake off. With it on, a copy that took over the
    // setting would start a voice of its own, and isPlaying() would say nothing about the
    // original's voice.
    GameObject* copy = runtime.instantiate(*sfx->gameObject());
    auto* c = copy->getComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->clip(), clip("boom"));
    EXPECT_FLOAT_EQ(c->volume(), 0.3f);
    EXPECT_TRUE(c->loop());
    EXPECT_FALSE(c->isPlaying());
    EXPECT_TRUE(sfx->isPlaying());
}

// --- With a backend --------------------------------------------------------------------------------

TEST_F(AudioSourceTest, TheRecordOfALongSessionStaysBoundedAndKeepsTheLatest) {
    const AudioClipPtr beep = clip("beep");
    // Each turn logs a play and a stop, so 2 * (3 * limit + 5) = 6 * limit + 10 entries are
    // offered, enough to pass the limit several times. The lower bound of half the limit allows
    // old entries to be dropped in blocks, but not the whole record to be emptied.
    const std::size_t plays = AudioSystem::RecordLimit * 3 + 5;
    int lastVoice = 0;
    for (std::size_t i = 0; i < plays; ++i) {
        lastVoice = audio().play(beep, 1.0f, false, true);
        audio().stop(lastVoice);
    }
    EXPECT_LE(audio().record().size(), AudioSystem::RecordLimit);
    EXPECT_GE(audio().record().size(), AudioSystem::RecordLimit / 2);
    EXPECT_EQ(audio().record().back().voice, lastVoice);
    EXPECT_EQ(audio().record().back().kind, AudioEventKind::Stop);
}

TEST_F(AudioSourceTest, ABackendSoundsEveryPlayWithTheMasterVolumeAndIsAskedWhetherItEnded) {
    FakeBackend& device = installBackend();
    audio().setMasterVolume(0.5f);
    AudioSource* sfx = source("Sfx", "boom");
    sfx->setVolume(0.8f);
    sfx->play();
    sfx->playOneShot(clip("beep"));
    ASSERT_EQ(device.voices.size(), 2u);
    // FakeBackend hands out ids that count up from 100 and std::map sorts by id, so begin() is the
    // first voice played, the boom, and the next one is the beep.
    const FakeBackend::DeviceVoice& main = device.voices.begin()->second;
    EXPECT_EQ(main.clip, "boom");
    EXPECT_FLOAT_EQ(main.volume, 0.4f);
    EXPECT_FLOAT_EQ(audio().record()[0].volume, 0.8f) << "the record keeps the volume asked for";

    // The boom is 0.5 s long. Once a voice is on a device, the device's isPlaying() decides and
    // not the clock, so the voice goes on until finish() is called.
    seconds(3.0f);
    EXPECT_TRUE(sfx->isPlaying()) << "past its length on the clock, but the device still plays it";
    device.finish(device.voices.begin()->first);
    EXPECT_FALSE(sfx->isPlaying());

    audio().setMasterVolume(1.0f);
    EXPECT_FLOAT_EQ(std::next(device.voices.begin())->second.volume, 0.8f) << "master volume applies at once";
    EXPECT_EQ(summary(), (std::vector<std::string>{"play:boom@Sfx", "play:beep@Sfx"}));
}

TEST_F(AudioSourceTest, ABackendIsToldOfStopsPausesAndVolumes) {
    FakeBackend& device = installBackend();
    AudioSource* music = source("Music", "theme", true);
    music->play();
    const int voice = device.voices.begin()->first;
    EXPECT_TRUE(device.voices.at(voice).loop);
    music->setVolume(0.25f);
    EXPECT_FLOAT_EQ(device.voices.at(voice).volume, 0.25f);
    music->pause();
    EXPECT_TRUE(device.voices.at(voice).paused);
    EXPECT_FALSE(music->isPlaying());
    music->unPause();
    EXPECT_FALSE(device.voices.at(voice).paused);
    audio().pauseAll();
    // sounding() counts voices that are playing and not paused, so 0 here means held and not
    // stopped; the stops list at the end confirms it with a single entry.
    EXPECT_EQ(device.sounding(), 0);
    audio().resumeAll();
    EXPECT_EQ(device.sounding(), 1);
    music->stop();
    EXPECT_EQ(device.stops, (std::vector<int>{voice}));
}

TEST_F(AudioSourceTest, ADeviceOpenedLateTakesOverTheLoopsAlreadyPlaying) {
    AudioSource* music = source("Music", "theme", true);
    AudioSource* held = source("Held", "theme", true);
    AudioSource* sfx = source("Sfx", "boom");
    music->play();
    held->play();
    held->pause();
    sfx->play();
    // Six frames, 0.1 s, leave the 0.5 s boom unfinished, so its absence from the device is the
    // rule for non-looping sounds and not the result of its having ended.
    seconds(0.1f);
    FakeBackend& device = installBackend();
    // The loops sound on the device, the paused one held there; a one-shot already under way does not.
    ASSERT_EQ(device.voices.size(), 2u);
    EXPECT_EQ(device.sounding(), 1);
    for (const auto& [id, v] : device.voices) {
        EXPECT_EQ(v.clip, "theme");
        EXPECT_TRUE(v.loop);
    }
    EXPECT_TRUE(music->isPlaying());
    held->unPause();
    EXPECT_EQ(device.sounding(), 2);
    music->stop();
    EXPECT_EQ(device.stops.size(), 1u);
}

TEST_F(AudioSourceTest, AVoiceTheDeviceHasNoRoomForRunsOnTheClock) {
    FakeBackend& device = installBackend();
    // With full set, play() returns 0, which the system must take as no device voice. Asking the
    // device about it would give false at once, and the sound would be seen as over in the frame
    // it began.
    device.full = true;
    AudioSource* sfx = source("Sfx", "beep");
    sfx->play();
    EXPECT_TRUE(sfx->isPlaying());
    EXPECT_EQ(audio().record().size(), 1u);
    runFrames(AfterBeepEnds);
    EXPECT_FALSE(sfx->isPlaying());
}

// --- The clip library ------------------------------------------------------------------------------

TEST(AudioSystemLibrary, KnowsTheBuiltInClipsAndMakesThemWhenAskedFor) {
    Runtime rt;
    AudioSystem& audio = rt.system<AudioSystem>();
    for (const char* name :
         {"click", "punch", "kick", "knee", "bell", "whoosh", "tick", "music_0", "music_1", "music_2"})
        EXPECT_TRUE(audio.hasClip(name)) << name;
    const AudioClipPtr click = audio.clip("click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->name(), "click");
    EXPECT_EQ(audio.clip("click"), click) << "made once, then shared";
    EXPECT_EQ(audio.clip("nope"), nullptr);
    EXPECT_FALSE(audio.hasClip("nope"));

    audio.addClip(audio_test::testClip("click", 0.1f));
    // click still points to the built-in clip: replacing changes what later lookups return, not
    // clips already handed out.
    EXPECT_NE(audio.clip("click"), click) << "a clip added under a built-in name replaces it";
    EXPECT_THROW(audio.addClip(nullptr), std::invalid_argument);
    const std::vector<std::string> names = audio.clipNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

} // namespace audio_test
