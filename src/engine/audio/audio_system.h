// The runtime's sound service: the clip library, the voices that sources play, the sound device (none
// when headless) and a record of every play and stop, which is what headless tests look at.
//
// Audio runs on real time, as a device does: a voice's clock is the runtime's unscaled frame time
// added up each frame, so neither timeScale nor the cap on a frame's game time slows a sound down.
// Headless, a voice that does not loop ends once its clip's length has passed on that clock; one
// that loops plays until it is stopped. With a backend, the backend says when a voice has ended.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine_system.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class GameObject;
class Runtime;

enum class AudioEventKind { Play, Stop, Pause, Resume };

/// One entry of the record.
struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    float time = 0.0f;   // runtime.time(), game time
    long frame = 0;      // runtime.frameCount()
    std::string clip;    // the clip's name
    float volume = 0.0f; // as asked, 0 to 1, before the master volume; 0 for a muted source
    bool loop = false;
    bool oneShot = false;
    std::string source; // name of the object whose AudioSource played it; empty when played from code
    int voice = 0;
};

class AudioSystem : public EngineSystem {
public:
    /// Knows every built-in clip (clip_library.h). Each comes from the process's clip cache the first
    /// time it is asked for (synthesised there once); loadBuiltInClips() takes them all at once.
    explicit AudioSystem(Runtime& runtime);
    /// Knows only `clips` (tests, tools); of two with one name the later wins.
    AudioSystem(Runtime& runtime, std::vector<AudioClipPtr> clips);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // --- Clips -----------------------------------------------------------------------------------
    /// The clip called `name`, null when there is none.
    AudioClipPtr clip(std::string_view name);
    bool hasClip(std::string_view name) const;
    /// Every known name, sorted.
    std::vector<std::string> clipNames() const;
    /// Adds `clip`, or replaces the one of the same name. Throws std::invalid_argument for null.
    void addClip(AudioClipPtr clip);
    /// Takes every built-in clip from the process's cache; their samples are made only when first
    /// needed (see builtInClip).
    void loadBuiltInClips();
    /// Makes the samples of every known clip now, on this thread.
    void makeSamplesNow();
    /// Makes the samples of every known clip on a thread of its own, so that the frames go on: the
    /// clips asked for so far (the first screen's) first, short ones before long ones, then the rest.
    /// A device voice of a clip not made yet starts once it is. The thread stops after the clip it is
    /// making when this system goes; calling again while it runs does nothing.
    void makeSamplesInBackground();

    // --- Device ----------------------------------------------------------------------------------
    /// The device that sounds from now on; null for none (headless). Meant for start-up: voices
    /// already playing are stopped on the old backend; loops among them start over on the new one
    /// (music a first screen asked for before the device was open), the others run on silently on
    /// the clock.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* backend() const { return backend_.get(); }
    float masterVolume() const { return masterVolume_; }
    /// 0 to 1; applies at once to every voice.
    void setMasterVolume(float volume);
    /// Holds every voice, and voices started meanwhile, until resumeAll (the game in the background,
    /// an advert on screen). Voices still count as playing while held.
    void pauseAll();
    void resumeAll();
    bool pausedAll() const { return pausedAll_; }

    // --- Voices (what AudioSource uses) ----------------------------------------------------------
    /// Starts `clip` from its beginning; returns the voice id (positive), or 0 for a null clip.
    int play(const AudioClipPtr& clip, float volume, bool loop, bool oneShot = false,
             const GameObject* source = nullptr);
    /// Ends the voice; ids that ended already are ignored.
    void stop(int voice);
    /// True from play until the voice ends or is stopped, except while it is paused.
    bool isPlaying(int voice) const;
    bool isPaused(int voice) const;
    void pause(int voice);
    void resume(int voice);
    void setVolume(int voice, float volume);
    /// Voices sounding or paused.
    int voiceCount() const;
    /// Seconds of real (unscaled) time the voices have run on since this system began.
    double clock() const { return clock_; }

    // --- Record ----------------------------------------------------------------------------------
    /// The record keeps at most this many events: past it, the older half is dropped, so that a long
    /// session's memory stays bounded while every test sees its whole run.
    static constexpr std::size_t RecordLimit = 8192;
    const std::vector<AudioEvent>& record() const { return record_; }
    void clearRecord() { record_.clear(); }
    /// On by default; a long windowed session may switch it off.
    void setRecording(bool on) { recording_ = on; }

    void earlyUpdate() override;

private:
    struct Voice {
        int id = 0;
        AudioClipPtr clip;
        int deviceVoice = 0; // 0: runs on the clock only (headless, or the device had no room)
        float volume = 1.0f;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        double played = 0.0; // seconds played before the last start or resume
        double since = 0.0;  // clock when it last started or resumed
        std::string source;
    };

    Voice* find(int voice);
    const Voice* find(int voice) const;
    bool running(const Voice& v) const { return !v.paused && !pausedAll_; }
    bool alive(const Voice& v) const;
    void hold(Voice& v);
    void release(Voice& v);
    void note(AudioEventKind kind, const Voice& v);

    Runtime& runtime_;
    std::map<std::string, AudioClipPtr, std::less<>> clips_; // built-in names map to null until made
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<AudioEvent> record_;
    double clock_ = 0.0;
    float masterVolume_ = 1.0f;
    int nextVoice_ = 1;
    bool pausedAll_ = false;
    bool recording_ = true;
    std::atomic<bool> stopMaking_{false};
    std::thread maker_; // last: joined before anything else goes
};

} // namespace engine
