/*
 * Tracks each playing of a clip as a voice on a clock of its own and mirrors it to a sound device
 * when there is one. play() adds a voice, earlyUpdate() advances the clock and drops ended voices,
 * and the calls between find a voice by id. The position is kept up for device voices too, so a
 * voice can go on when its device is taken away. Clips are fetched lazily, and one background
 * thread may render their samples; it works on its own list and leaves the clip map and voices
 * alone.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/clip_library.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
/// A volume from 0 to 1; NaN reads as silence.
float unitVolume(float v) {
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}
} // namespace

AudioSystem::AudioSystem(Runtime& runtime) : runtime_(runtime) {
    for (std::string_view name : builtInClipNames())
        clips_.emplace(std::string(name), nullptr);
}

AudioSystem::AudioSystem(Runtime& runtime, std::vector<AudioClipPtr> clips) : runtime_(runtime) {
    for (AudioClipPtr& c : clips)
        addClip(std::move(c));
}

AudioSystem::~AudioSystem() {
    // The flag comes before the join, so the thread ends after its current clip instead of working
    // through the whole list.
    stopMaking_ = true;
    if (maker_.joinable()) maker_.join();
    if (backend_)
        for (const Voice& v : voices_)
            if (v.deviceVoice) backend_->stop(v.deviceVoice);
}

// --- Clips ---------------------------------------------------------------------------------------

AudioClipPtr AudioSystem::clip(std::string_view name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    if (!it->second) it->second = builtInClip(name);
    return it->second;
}

bool AudioSystem::hasClip(std::string_view name) const {
    return clips_.find(name) != clips_.end();
}

std::vector<std::string> AudioSystem::clipNames() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& entry : clips_)
        names.push_back(entry.first); // the map keeps them sorted
    return names;
}

void AudioSystem::addClip(AudioClipPtr clip) {
    if (!clip) throw std::invalid_argument("AudioSystem::addClip: no clip");
    const std::string name = clip->name();
    // Voices already playing a replaced clip keep the old one through their own pointer.
    clips_[name] = std::move(clip);
}

void AudioSystem::loadBuiltInClips() {
    bool missing = false;
    for (std::string_view name : builtInClipNames()) {
        auto it = clips_.find(name);
        missing = missing || (it != clips_.end() && !it->second);
    }
    // Leaves before builtInClips() when no entry is null; below, only null entries are filled, so
    // a clip added under a built-in name stays.
    if (!missing) return;
    for (AudioClipPtr& made : builtInClips()) {
        auto it = clips_.find(made->name());
        if (it != clips_.end() && !it->second) it->second = std::move(made);
    }
}

// Unlike in the background thread, an exception from a render reaches the caller here.
void AudioSystem::makeSamplesNow() {
    for (auto& [name, c] : clips_) {
        if (!c) c = builtInClip(name);
        if (c) c->samples();
    }
}

void AudioSystem::makeSamplesInBackground() {
    // A thread that has finished stays joinable until the destructor joins it, so the work starts
    // once per system; clips added later are made when first asked for.
    if (maker_.joinable()) return;
    std::vector<AudioClipPtr> asked, rest;
    for (auto& [name, c] : clips_) {
        if (c) {
            if (!c->ready()) asked.push_back(c);
        } else if ((c = builtInClip(name))) {
            rest.push_back(c);
        }
    }
    const auto shortFirst = [](const AudioClipPtr& a, const AudioClipPtr& b) {
        return a->frameCount() < b->frameCount();
    };
    // Each group is sorted by itself: asked clips of 900 and 300 frames and a rest of 100 give
    // 300, 900, 100. Ties stay in name order.
    std::stable_sort(asked.begin(), asked.end(), shortFirst);
    std::stable_sort(rest.begin(), rest.end(), shortFirst);
    asked.insert(asked.end(), rest.begin(), rest.end());
    maker_ = std::thread([this, order = std::move(asked)] {
        for (const AudioClipPtr& c : order) {
            if (stopMaking_) return;
            try {
                c->samples();
            } catch (const std::exception&) {
                // A clip that cannot be made is made again, and reported, by whoever asks for it next.
            }
        }
    });
}

// --- Device --------------------------------------------------------------------------------------

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Device voice ids mean something only to the backend that gave them, so they are stopped and
    // zeroed before it is replaced. With 0, alive() judges a voice by the clock.
    for (Voice& v : voices_) {
        if (v.deviceVoice && backend_) backend_->stop(v.deviceVoice);
        v.deviceVoice = 0;
    }
    backend_ = std::move(backend);
    if (!backend_) return;
    // A device opened once the first screen shows: the music it started is heard from then on.
    for (Voice& v : voices_) {
        if (!v.loop || !alive(v)) continue;
        v.deviceVoice = backend_->play(v.clip, v.volume * masterVolume_, true);
        if (v.deviceVoice && !running(v)) backend_->pause(v.deviceVoice);
    }
}

void AudioSystem::setMasterVolume(float volume) {
    masterVolume_ = unitVolume(volume);
    // Voices store their volume without the master, so it can change repeatedly without loss: 0.5
    // under a master of 0.4 sends 0.2.
    if (backend_)
        for (const Voice& v : voices_)
            if (v.deviceVoice) backend_->setVolume(v.deviceVoice, v.volume * masterVolume_);
}

void AudioSystem::pauseAll() {
    if (pausedAll_) return;
    // Voices paused one by one are held already; holding them twice would add the same stretch to
    // played again.
    for (Voice& v : voices_)
        if (!v.paused) hold(v);
    pausedAll_ = true;
}

void AudioSystem::resumeAll() {
    if (!pausedAll_) return;
    pausedAll_ = false;
    for (Voice& v : voices_)
        if (!v.paused) release(v);
}

// --- Voices --------------------------------------------------------------------------------------

AudioSystem::Voice* AudioSystem::find(int voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::find(int voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

// The device's word comes first, then loops, then the clock. With played 1.0, since 10.0 and a
// clip of 1.5 seconds, the voice lives at clock 10.4 (1.4) and has ended at 10.6 (1.6).
bool AudioSystem::alive(const Voice& v) const {
    if (v.deviceVoice && backend_) return backend_->isPlaying(v.deviceVoice);
    if (v.loop) return true;
    const double position = v.played + (running(v) ? clock_ - v.since : 0.0);
    return position < static_cast<double>(v.clip->length());
}

// Call only on a running voice, as it banks the time since the last start. Started at 2 and held
// at 5, played becomes 3; released at 9, the position at 10 is 4.
void AudioSystem::hold(Voice& v) {
    v.played += clock_ - v.since;
    if (v.deviceVoice && backend_) backend_->pause(v.deviceVoice);
}

void AudioSystem::release(Voice& v) {
    v.since = clock_;
    if (v.deviceVoice && backend_) backend_->resume(v.deviceVoice);
}

void AudioSystem::note(AudioEventKind kind, const Voice& v) {
    if (!recording_) return;
    if (record_.size() >= RecordLimit)
        record_.erase(record_.begin(), record_.begin() + static_cast<std::ptrdiff_t>(RecordLimit / 2));
    record_.push_back(AudioEvent{kind, runtime_.time(), runtime_.frameCount(), v.clip->name(), v.volume,
                                 v.loop, v.oneShot, v.source, v.id});
}

int AudioSystem::play(const AudioClipPtr& clip, float volume, bool loop, bool oneShot,
                      const GameObject* source) {
    if (!clip) return 0;
    Voice v;
    v.id = nextVoice_++;
    v.clip = clip;
    v.volume = unitVolume(volume);
    v.loop = loop;
    v.oneShot = oneShot;
    v.since = clock_;
    if (source) v.source = source->name();
    if (backend_) {
        v.deviceVoice = backend_->play(clip, v.volume * masterVolume_, loop);
        if (v.deviceVoice && pausedAll_) backend_->pause(v.deviceVoice);
    }
    // Must precede the move below, which empties the voice that note() reads.
    note(AudioEventKind::Play, v);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioSystem::stop(int voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    // Asked before the device is told to stop, after which the voice would no longer count as
    // alive. A voice that ended by itself leaves no Stop event.
    if (alive(*it)) note(AudioEventKind::Stop, *it);
    if (it->deviceVoice && backend_) backend_->stop(it->deviceVoice);
    voices_.erase(it);
}

bool AudioSystem::isPlaying(int voice) const {
    const Voice* v = find(voice);
    return v && !v->paused && alive(*v);
}

bool AudioSystem::isPaused(int voice) const {
    const Voice* v = find(voice);
    return v && v->paused;
}

void AudioSystem::pause(int voice) {
    Voice* v = find(voice);
    if (!v || v->paused || !alive(*v)) return;
    // Under pauseAll the voice is held already, so only its own mark is set; resume() likewise
    // leaves the release to resumeAll().
    if (!pausedAll_) hold(*v);
    v->paused = true;
    note(AudioEventKind::Pause, *v);
}

void AudioSystem::resume(int voice) {
    Voice* v = find(voice);
    if (!v || !v->paused) return;
    v->paused = false;
    if (!pausedAll_) release(*v);
    note(AudioEventKind::Resume, *v);
}

void AudioSystem::setVolume(int voice, float volume) {
    Voice* v = find(voice);
    if (!v) return;
    v->volume = unitVolume(volume);
    if (v->deviceVoice && backend_) backend_->setVolume(v->deviceVoice, v->volume * masterVolume_);
}

// Counts through alive(), since ended voices stay in the list until the next earlyUpdate().
int AudioSystem::voiceCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [this](const Voice& v) { return alive(v); }));
}

void AudioSystem::earlyUpdate() {
    // The clock never runs backwards, and it goes on during pauseAll(); held voices ignore it
    // because running() is false for them.
    clock_ += std::max(0.0f, runtime_.unscaledDeltaTime());
    if (backend_) backend_->update();
    // Ended voices go; their ids then read as not playing, as they would anyway.
    std::erase_if(voices_, [this](const Voice& v) { return !alive(v); });
}

} // namespace engine
