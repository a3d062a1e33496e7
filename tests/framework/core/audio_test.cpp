// The audio singleton's switches and players, and the panels' click entry points with their sound.
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/zyn_audio.h"
#include "framework/core/zyn_game.h"
#include "framework/core/zyn_log.h"
#include "framework/core/zyn_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Builds a clip of constant samples, 1000 for each second, so 0.1 s gives 100 samples. Tests
// recognise clips by name and not by content.
engine::AudioClipPtr clipOf(const std::string& name, float seconds) {
    return engine::makeAudioClip(name, 1000, 1,
                                 std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 500));
}

// A runtime with an audio system, one object holding a looping music source and an effects source,
// and the ZYNAudio that drives both. The constructor already runs one frame, so tests start after
// the first track has been loaded.
class AudioTest : public ::testing::Test {
protected:
    AudioTest()
        : audioSystem(rt.addSystem(std::make_unique<engine::AudioSystem>(
              rt, std::vector<engine::AudioClipPtr>{clipOf("click", 0.1f), clipOf("punch", 0.2f),
                                                    clipOf("m0", 20.0f), clipOf("m1", 20.0f),
                                                    clipOf("m2", 20.0f)}))) {
        rt.setLogSink([this](engine::LogLevel, std::string_view m) { logLines.emplace_back(m); });
        engine::GameObject* go = rt.createGameObject("Audio");
        musicSource = go->addComponent<engine::AudioSource>();
        musicSource->setLoop(true);
        // Both sources have play-on-awake off, so a Play event in the record comes from a call on
        // ZYNAudio and not from the sources waking up.
        musicSource->setPlayOnAwake(false);
        sfxSource = go->addComponent<engine::AudioSource>();
        sfxSource->setPlayOnAwake(false);
        audio = go->addComponent<ZYNAudio>();
        audio->clickCkip = sound().clip("click");
        // The sources and tracks are assigned after addComponent but before the first frame, which
        // is when ZYNAudio picks up its first track.
        audio->music = musicSource;
        audio->sfx = sfxSource;
        for (const char* m : {"m0", "m1", "m2"})
            audio->musics.push_back(sound().clip(m));
        rt.frame(1.0f / 60.0f);
    }
    // The log switch is static and outlives the fixture, so a test that enabled it would otherwise
    // leave it on for the next one.
    ~AudioTest() override { ZYNLog::disable(); }

    // addSystem's result is kept as the base type; the cast holds because the constructor put an
    // AudioSystem there.
    engine::AudioSystem& sound() { return static_cast<engine::AudioSystem&>(audioSystem); }
    // Clip names of the Play events, in order, since the runtime was made. The record is not
    // cleared between steps, so tests compare its size before and after a call.
    std::vector<std::string> plays() const {
        std::vector<std::string> out;
        for (const engine::AudioEvent& e : static_cast<const engine::AudioSystem&>(audioSystem).record())
            if (e.kind == engine::AudioEventKind::Play) out.push_back(e.clip);
        return out;
    }

    // Must stay above audioSystem: members are initialised in declaration order, and that
    // reference comes from a call on rt.
    engine::Runtime rt;
    engine::EngineSystem& audioSystem;
    engine::AudioSource* musicSource = nullptr;
    engine::AudioSource* sfxSource = nullptr;
    ZYNAudio* audio = nullptr;
    std::vector<std::string> logLines;
};

TEST_F(AudioTest, FirstFrameLoadsTheFirstTrackWithoutPlayingIt) {
    EXPECT_EQ(ZYNAudio::inst.get(), audio);
    ASSERT_TRUE(musicSource->clip());
    EXPECT_EQ(musicSource->clip()->name(), "m0");
    EXPECT_FALSE(musicSource->isPlaying());
    // Loading a track only sets the clip on the source; music starts when a later call asks for
    // it.
    EXPECT_TRUE(plays().empty());
}

TEST_F(AudioTest, EffectsOverlapAndFollowTheSoundSwitch) {
    ZYNLog::enable();
    audio->play(sound().clip("punch"));
    audio->play(sound().clip("punch"));
    EXPECT_EQ(plays(), (std::vector<std::string>{"punch", "punch"})) << "two plays in one frame both sound";
    // With logging on, each effect played writes its clip's name as a line of its own.
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "punch"), 2);

    logLines.clear();
    audio->turnOnSound(false);
    audio->play(sound().clip("punch"));
    audio->onclick();
    // Still the two plays from before the switch: neither the punch nor the click was added.
    EXPECT_EQ(plays().size(), 2u) << "no sound while the switch is off";
    EXPECT_TRUE(logLines.empty()) << "and no log line";
}

TEST_F(AudioTest, MusicSwitchGovernsEveryMusicOperation) {
    audio->randomMusic();
    EXPECT_TRUE(musicSource->isPlaying());
    // isPlaying alone can't tell a track that goes on from one that was restarted, so the number
    // of Play events is compared.
    const std::size_t started = plays().size();
    audio->playMusic();
    EXPECT_EQ(plays().size(), started) << "playMusic on a playing track does not restart it";

    // Writing the field changes only the flag and leaves the track running, whereas
    // turnOnMusic(false) below also stops it. The next steps need a track that still plays while
    // music is off.
    audio->isMusicOn = false;
    audio->changeMusic(sound().clip("m2"));
    EXPECT_TRUE(musicSource->isPlaying()) << "changeMusic with music off does not even stop the track";
    audio->randomMusic();
    EXPECT_FALSE(musicSource->isPlaying()) << "randomMusic stops first, then leaves music off";
    audio->playMusic();
    EXPECT_FALSE(musicSource->isPlaying());

    // Turning the switch on also starts the music; no separate playMusic call is needed.
    audio->turnOnMusic(true);
    EXPECT_TRUE(musicSource->isPlaying());
    audio->changeMusic(sound().clip("m2"));
    EXPECT_EQ(musicSource->clip()->name(), "m2");
    EXPECT_EQ(plays().back(), "m2");
    audio->turnOnMusic(false);
    EXPECT_FALSE(musicSource->isPlaying());
}

// The draws are random and unseeded here, so the test relies on their number. If draws are even,
// 60 of them miss a given track with a chance of (2/3)^60, about 3 in 100 billion.
TEST_F(AudioTest, RandomMusicDrawsEveryTrack) {
    std::vector<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        audio->randomMusic();
        seen.push_back(musicSource->clip()->name());
    }
    for (const char* m : {"m0", "m1", "m2"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), m), seen.end()) << m;
}

TEST_F(AudioTest, ALaterCopyDestroysItself) {
    engine::GameObject* copy = rt.createGameObject("Audio copy");
    copy->addComponent<ZYNAudio>();
    // The copy is looked up only after a frame, by which time its whole object is gone and not
    // just the component. The handle still names the first ZYNAudio.
    rt.frame(1.0f / 60.0f);
    EXPECT_EQ(ZYNAudio::inst.get(), audio);
    EXPECT_EQ(rt.find("Audio copy"), nullptr);
}

// Uses a runtime of its own because the fixture always supplies three tracks. Reaching the last
// line shows that an empty list neither throws nor crashes, and the message may come from the
// frame or from randomMusic.
TEST(AudioWithoutTracks, IsReportedNotFatal) {
    engine::Runtime other;
    std::vector<std::string> lines;
    other.setLogSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    engine::GameObject* go = other.createGameObject("Audio");
    engine::AudioSource* player = go->addComponent<engine::AudioSource>();
    ZYNAudio* lone = go->addComponent<ZYNAudio>();
    lone->music = player;
    other.frame(1.0f / 60.0f);
    lone->randomMusic();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ZYNAudio: the scene gives no music tracks"),
              lines.end());
}

// --- Click entry points -------------------------------------------------------------------------

class ActionPanel : public ZYNPanel {
public:
    std::vector<std::string> pressed;

protected:
    void ZYNUPdate() override {}
    void performAction(engine::GameObject* go) override { pressed.push_back(go ? go->name() : "<none>"); }
    void init() override {}
    void destroy() override {}
};

// Adds a canvas, a panel and a button to the audio scene, so that a click travels the whole way:
// pointer, button, message, panel, sound. The base constructor runs first, so ZYNAudio is already
// in place.
class ClickTest : public AudioTest {
protected:
    ClickTest() {
        // Panels hold back their updates until this static flag is set, and no scene is loaded
        // here to set it.
        ZYNGame::isSceenLoaded = true;
        engine::GameObject* canvas = rt.createGameObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::RectTransform>();
        panelObject = rt.createGameObject("MainMenuPanel", canvas->transform());
        panelObject->addComponent<engine::RectTransform>();
        panel = panelObject->addComponent<ActionPanel>();
        button = rt.createGameObject("PlayButton", panelObject->transform());
        auto* rect = button->addComponent<engine::RectTransform>();
        rect->sizeDelta = {200, 80};
        button->addComponent<engine::Image>();
        button->addComponent<engine::Button>();
        rt.frame(1.0f / 60.0f);
    }

    /// A finger pressing the button's centre, through the input and event systems.
    void tap(engine::GameObject* bindingPanel, engine::MessageArg arg) {
        auto* b = button->getComponent<engine::Button>();
        // Binds the button to the panel by method name, with the argument fixed at binding time.
        // Each tap adds one more listener, so a caller that taps repeatedly must clear the old
        // ones first.
        b->onClick.addListener([bindingPanel, arg] { bindingPanel->sendMessage("onclickEvent", arg); });
        auto& input = rt.system<engine::InputSystem>();
        input.newFrame();
        // Press and release are both queued before the frame runs, at the same point, so the frame
        // sees a complete click on the button.
        input.pointerDown(0, {640, 360});
        input.pointerUp(0, {640, 360});
        rt.frame(1.0f / 60.0f);
    }

    engine::GameObject* panelObject = nullptr;
    engine::GameObject* button = nullptr;
    ActionPanel* panel = nullptr;
};

// Covers the argument kinds a binding can carry. An object is passed on as it is; with a bool or
// nothing, the panel takes the selected button, which the press has just selected. Only an
// explicit false silences the click.
TEST_F(ClickTest, EntryPointsHandOverThePressedObjectAndAskForTheClick) {
    struct Case {
        const char* name;
        engine::MessageArg arg;
        std::string expectedObject;
        bool sound;
    };
    const std::vector<Case> cases = {
        {"no argument: the selected button, with sound", engine::MessageArg{}, "PlayButton", true},
        {"bool false: the selected button, silent", engine::MessageArg{false}, "PlayButton", false},
        {"bool true", engine::MessageArg{true}, "PlayButton", true},
        {"an object: that object, with sound", engine::MessageArg{static_cast<engine::Object*>(panelObject)},
         "MainMenuPanel", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->pressed.clear();
        // Without this the listeners of earlier rounds would fire as well, and the second round
        // would record two presses instead of one.
        button->getComponent<engine::Button>()->onClick.removeAllListeners();
        // The play record grows over all rounds, so each round checks only the difference.
        const std::size_t before = plays().size();
        tap(panelObject, c.arg);
        EXPECT_EQ(panel->pressed, (std::vector<std::string>{c.expectedObject}));
        EXPECT_EQ(plays().size() - before, c.sound ? 1u : 0u);
        if (c.sound) {
            EXPECT_EQ(plays().back(), "click");
        }
    }
}

TEST_F(ClickTest, WithSoundOffAClickStillReachesThePanel) {
    audio->isAudioOn = false;
    tap(panelObject, engine::MessageArg{});
    EXPECT_EQ(panel->pressed, (std::vector<std::string>{"PlayButton"}));
    // Nothing in the fixture starts music, so even a single click sound would make this list
    // non-empty.
    EXPECT_TRUE(plays().empty());
}

} // namespace
