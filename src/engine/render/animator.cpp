/*
 * Runs a controller's state machine each frame: time moves on and passes events, then at most one
 * transition is taken, then the current clip's pose is written to the transforms. The controller
 * is shared and read-only, while parameter values, found targets and playing time belong to each
 * animator and are reset together when a controller is set. Event handlers may call back in and
 * change the state or the controller midway, so each such change raises a counter that the running
 * code compares with its earlier copy.
 */
#include "engine/render/animator.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The name getters return references, so their empty answer needs an object that outlives the
// call.
const std::string NoName;
// A guard for absurd speeds: more passes of a clip than this in one frame are skipped, not replayed.
constexpr long long MaxPassesPerUpdate = 1000;
} // namespace

void Animator::describe(ComponentTypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller).field("speed", &Animator::speed);
}

void Animator::awake() {
    bind();
}

// Binds the scene's controller on first need, so play() also works before awake() has run. A
// controller already bound through setController() is kept.
bool Animator::bind() {
    if (!bound_ && controller.controller) setController(controller.controller);
    return bound_ != nullptr;
}

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
    ++entries_; // a change of controller ends whatever pass of events was running
    bound_ = std::move(c);
    values_.clear();
    targets_.clear();
    targetsFound_.clear();
    state_ = -1;
    time_ = 0.0;
    if (!bound_) return;
    for (const AnimatorParameter& p : bound_->parameters)
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    // Both lists run parallel to the clips, so a clip's index finds its targets. The search of the
    // tree waits until applyPose() first needs that clip.
    targets_.resize(bound_->clips.size());
    targetsFound_.assign(bound_->clips.size(), false);
    enter(bound_->entryState);
}

// Keys carry a prefix such as "play:" or "path:" so that equal names of different kinds don't
// silence each other. The list survives a change of controller: a key reported under one stays
// quiet under the next.
void Animator::warnOnce(const std::string& key, const std::string& message) const {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    if (gameObject())
        runtime().log(LogLevel::Warning, "Animator on \"" + gameObject()->path() + "\": " + message);
    else
        Debug::logWarning("Animator: " + message);
}

// The index returned fits both the controller's parameters and `values_`, which setController()
// fills in the same order. Callers must rule out -1 before indexing.
int Animator::parameter(std::string_view name, std::initializer_list<AnimatorParameterType> accepted,
                        const char* operation) const {
    // One warning per unknown name, whatever is done with it; one per operation for a misused type.
    const std::string call = std::string(operation) + "(\"" + std::string(name) + "\")";
    if (!bound_) {
        warnOnce("parameter:" + std::string(name), call + " ignored: no controller");
        return -1;
    }
    const int index = bound_->findParameter(name);
    if (index < 0) {
        warnOnce("parameter:" + std::string(name),
                 call + " ignored: " + bound_->name + " has no parameter \"" + std::string(name) + "\"");
        return -1;
    }
    const AnimatorParameterType type = bound_->parameters[static_cast<std::size_t>(index)].type;
    if (std::find(accepted.begin(), accepted.end(), type) == accepted.end()) {
        warnOnce("type:" + call,
                 call + " ignored: the parameter is a " + std::string(parameterTypeName(type)));
        return -1;
    }
    return index;
}

void Animator::setBool(std::string_view name, bool value) {
    if (const int i = parameter(name, {AnimatorParameterType::Bool}, "setBool"); i >= 0)
        values_[static_cast<std::size_t>(i)].b = value;
}

bool Animator::getBool(std::string_view name) const {
    // A trigger is kept in the same `b` slot as a bool, so this tells whether one is still set
    // without consuming it.
    const int i = parameter(name, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger}, "getBool");
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

void Animator::setInteger(std::string_view name, int value) {
    if (const int i = parameter(name, {AnimatorParameterType::Int}, "setInteger"); i >= 0)
        values_[static_cast<std::size_t>(i)].i = value;
}

int Animator::getInteger(std::string_view name) const {
    const int i = parameter(name, {AnimatorParameterType::Int}, "getInteger");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}

void Animator::setFloat(std::string_view name, float value) {
    if (const int i = parameter(name, {AnimatorParameterType::Float}, "setFloat"); i >= 0)
        values_[static_cast<std::size_t>(i)].f = value;
}

float Animator::getFloat(std::string_view name) const {
    const int i = parameter(name, {AnimatorParameterType::Float}, "getFloat");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}

void Animator::setTrigger(std::string_view name) {
    if (const int i = parameter(name, {AnimatorParameterType::Trigger}, "setTrigger"); i >= 0)
        values_[static_cast<std::size_t>(i)].b = true;
}

void Animator::resetTrigger(std::string_view name) {
    if (const int i = parameter(name, {AnimatorParameterType::Trigger}, "resetTrigger"); i >= 0)
        values_[static_cast<std::size_t>(i)].b = false;
}

void Animator::play(std::string_view stateName) {
    bind();
    const int s = bound_ ? bound_->findState(stateName) : -1;
    if (s < 0) {
        warnOnce("play:" + std::string(stateName),
                 "play(\"" + std::string(stateName) + "\") ignored: " +
                     (bound_ ? bound_->name + " has no such state" : std::string("no controller")));
        return;
    }
    enter(s);
    // The clip's first pose at once: an object shown this frame would otherwise be drawn once as it
    // was left (the end of the last showing, or the scene's pose) before its animator's next update.
    if (isActiveAndEnabled()) applyPose();
}

const std::string& Animator::currentStateName() const {
    return bound_ && state_ >= 0 ? bound_->states[static_cast<std::size_t>(state_)].name : NoName;
}

const std::string& Animator::currentClipName() const {
    if (!bound_ || state_ < 0) return NoName;
    const int clip = bound_->states[static_cast<std::size_t>(state_)].clip;
    return clip >= 0 ? bound_->clips[static_cast<std::size_t>(clip)].name : NoName;
}

bool Animator::isInState(std::string_view stateName) const {
    return bound_ && state_ >= 0 && bound_->states[static_cast<std::size_t>(state_)].name == stateName;
}

// Time is not wrapped, so 3 seconds into a 2-second clip gives 1.5 whether or not it loops. A
// state without a clip is measured against one second, which makes its exit times plain seconds.
float Animator::normalizedTime() const {
    if (!bound_ || state_ < 0) return 0.0f;
    const int clip = bound_->states[static_cast<std::size_t>(state_)].clip;
    const double duration = clip >= 0 ? bound_->clips[static_cast<std::size_t>(clip)].duration : 1.0;
    return static_cast<float>(time_ / duration);
}

// Parameters and set triggers keep their values across a switch. The counter rises even when the
// same state is entered again, a restart that comparing `state_` alone would miss.
void Animator::enter(int state) {
    state_ = state;
    time_ = 0.0;
    ++entries_;
}

void Animator::update() {
    if (!bind() || state_ < 0) return;
    // This refers into the bound controller, which an event handler may replace, so it is not read
    // once advance() has begun.
    const AnimatorState& state = bound_->states[static_cast<std::size_t>(state_)];
    const std::uint64_t entries = entries_;
    advance(static_cast<double>(runtime().deltaTime()) * speed * state.speed);
    // An event may have switched the state or switched the animator off; either way this frame is done.
    if (entries_ != entries || !isActiveAndEnabled()) {
        // Shows the state the handler switched to. Its transitions wait for the next update, and
        // what was left of this step is not carried over.
        if (isActiveAndEnabled()) applyPose();
        return;
    }
    takeTransition();
    applyPose();
}

void Animator::advance(double step) {
    // Written as a negation so that NaN stops here along with zero and negative steps; play never
    // runs backwards.
    if (!(step > 0.0)) return;
    const double from = time_, to = time_ + step;
    // Stored before any event fires: handlers then read the time at the end of the step, and the
    // reset made by a handler's play() is not overwritten afterwards.
    time_ = to;
    const int clipIndex = bound_->states[static_cast<std::size_t>(state_)].clip;
    if (clipIndex < 0) return;
    // The clip stays alive while its events run: a handler may replace the controller.
    const std::shared_ptr<const AnimatorController> keep = bound_;
    const AnimationClip& clip = keep->clips[static_cast<std::size_t>(clipIndex)];
    if (clip.events.empty()) return;
    const double d = clip.duration;
    if (!clip.loop) {
        // For a 2-second clip, a step from 1.9 to 2.1 fires the events from 1.9 up to and
        // including 2. The next step starts at 2.1, past the end, and fires none.
        if (from < d) fireEvents(clip, from, std::min(to, d), to >= d);
        return;
    }
    // One pass of the clip after another: the first and last may be partial.
    const auto firstPass = static_cast<long long>(std::floor(from / d));
    const auto lastPass = static_cast<long long>(std::floor(to / d));
    // When the guard applies, the earliest passes are dropped and the latest still fire, each from
    // its start.
    for (long long pass = std::max(firstPass, lastPass - MaxPassesPerUpdate); pass <= lastPass; ++pass) {
        const double origin = static_cast<double>(pass) * d;
        const double lo = pass == firstPass ? from - origin : 0.0;
        const double hi = pass == lastPass ? to - origin : d;
        if (!fireEvents(clip, lo, hi, pass != lastPass)) return;
    }
}

// Relies on the events being sorted by time: it skips those before the range and stops at the
// first one beyond it.
bool Animator::fireEvents(const AnimationClip& clip, double from, double to, bool throughEnd) {
    const std::uint64_t entries = entries_;
    for (const AnimationEvent& e : clip.events) {
        const double t = e.time;
        if (t < from) continue;
        if (t > to || (t == to && !throughEnd)) break;
        // Starts at one so that the warning below needs a zero actually returned by sendMessage(),
        // not merely a call that ended without giving a count.
        int answered = 1;
        runtime().guarded(*this, "animation event \"" + e.function + "\"",
                          [&] { answered = gameObject()->sendMessage(e.function, e.argument); });
        if (answered == 0)
            warnOnce("event:" + e.function, "no component answers \"" + e.function +
                                                "\", an event of clip \"" + clip.name + "\" in " +
                                                bound_->name);
        if (entries_ != entries || !isActiveAndEnabled()) return false;
    }
    return true;
}

// The condition's index must fit the bound controller's parameters; it is not checked here.
// Greater and Less are strict, so an int of 3 against a threshold of 3 meets neither.
bool Animator::holds(const AnimatorCondition& c) const {
    const Value& v = values_[static_cast<std::size_t>(c.parameter)];
    const AnimatorParameterType type = bound_->parameters[static_cast<std::size_t>(c.parameter)].type;
    const bool isInt = type == AnimatorParameterType::Int;
    switch (c.mode) {
    case AnimatorConditionMode::If:
        return v.b;
    case AnimatorConditionMode::IfNot:
        return !v.b;
    case AnimatorConditionMode::Equals:
        return v.i == c.intThreshold;
    case AnimatorConditionMode::NotEqual:
        return v.i != c.intThreshold;
    case AnimatorConditionMode::Greater:
        return isInt ? v.i > c.intThreshold : v.f > c.threshold;
    case AnimatorConditionMode::Less:
        return isInt ? v.i < c.intThreshold : v.f < c.threshold;
    }
    return false;
}

// The first match in list order wins and ends the search, so a chain of states advances by one
// link per update at most.
void Animator::takeTransition() {
    for (const AnimatorTransition& t : bound_->transitions) {
        if (t.from == AnimatorTransition::AnyState) {
            if (t.to == state_ && !t.canTransitionToSelf) continue;
        } else if (t.from != state_) {
            continue;
        }
        // Since the time keeps growing over passes, an exit time of 0.9 is met from 90% of the
        // first pass onwards, not just near the end of each pass.
        if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
        // An empty list counts as holding, so a transition without conditions fires as soon as its
        // exit time allows, or on the first update if it has none.
        if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                         [this](const AnimatorCondition& c) { return holds(c); }))
            continue;
        // Triggers are cleared only once the whole transition is certain; one that fails another
        // condition leaves them set for a later transition or frame.
        for (const AnimatorCondition& c : t.conditions)
            if (bound_->parameters[static_cast<std::size_t>(c.parameter)].type ==
                AnimatorParameterType::Trigger)
                values_[static_cast<std::size_t>(c.parameter)].b = false;
        enter(t.to);
        return;
    }
}

void Animator::applyPose() {
    if (!bound_ || state_ < 0) return;
    const int clipIndex = bound_->states[static_cast<std::size_t>(state_)].clip;
    if (clipIndex < 0) return;
    const auto ci = static_cast<std::size_t>(clipIndex);
    const AnimationClip& clip = bound_->clips[ci];
    std::vector<Handle<Transform>>& targets = targets_[ci];
    // The tree is searched once per clip for each controller set. The flag goes up even if paths
    // are missing, so an object added under such a path later is not picked up until a controller
    // is set again.
    if (!targetsFound_[ci]) {
        targetsFound_[ci] = true;
        targets.clear();
        for (const AnimationTrack& track : clip.tracks) {
            Transform* t = transform()->find(track.path);
            if (!t)
                warnOnce("path:" + track.path, "no object \"" + track.path + "\" under it for clip \"" +
                                                   clip.name + "\" of " + bound_->name +
                                                   "; that track is skipped");
            // Added even when nothing was found, to keep `targets[i]` in step with
            // `clip.tracks[i]`; the loop below skips the empty ones.
            targets.emplace_back(t);
        }
    }
    const float t = clip.localTime(time_);
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        Transform* target = targets[i].get();
        if (!target) continue;
        const AnimationTrack& track = clip.tracks[i];
        const Vector2 v = track.sample(t);
        switch (track.property) {
        case AnimatedProperty::Rotation:
            target->setLocalAngle(v.x);
            break;
        case AnimatedProperty::Position: {
            // Tracks hold x and y only, so the current z is read back and kept, as it is for
            // scale.
            const Vector3 p = target->localPosition();
            target->setLocalPosition({v.x, v.y, p.z});
            break;
        }
        case AnimatedProperty::Scale: {
            const Vector3 s = target->localScale();
            target->setLocalScale({v.x, v.y, s.z});
            break;
        }
        }
    }
}

} // namespace engine
