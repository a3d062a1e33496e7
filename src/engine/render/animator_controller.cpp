/*
 * Turns a parsed JSON document into an AnimatorController, or throws LoadError with the file, the
 * pointer of the value at fault and a reason. AnimatorController::parse hands the document to a
 * ControllerReader, which builds the result section by section. Names are replaced by vector
 * indices as they are met, through the same find methods that the controller offers its users, so
 * a section has to be complete before another refers to it. The checks along the way set the rules
 * of the finished data: unique names, times inside their clip, ordered keys and events, and
 * conditions that suit the type of their parameter. The controller stays a local value until
 * reading ends, so a failed read hands out nothing.
 */
#include "engine/render/animator_controller.h"

#include "engine/assets/load_error.h"
#include "engine/assets/source_map.h"
#include "engine/core/field_traits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>

namespace engine {

using nlohmann::json;

// Gives the spellings that readParameters accepts, so that messages use the words of the document.
// Float is served by the default branch, which also gives every path a return value. The views
// point at string literals and stay valid after the call.
std::string_view parameterTypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    default:
        return "float";
    }
}

namespace {

// Reserved as the source of a transition. readStates refuses a state with this exact name, so
// "from": "any" has one meaning. The comparison is case-sensitive, so a state called "Any" is
// allowed.
constexpr std::string_view AnyStateName = "any";
// Shortest clip in seconds, inclusive. A duration that passes is above zero, so a time can be
// divided by it.
constexpr float MinimumDuration = 1e-3f;

// Formats with %g, which keeps up to six significant digits and drops trailing zeros: 1.5 gives
// "1.5", where std::to_string would give "1.500000". The longest results, such as "-1.17549e-38",
// fit easily in the buffer.
std::string shortNumber(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Joins names for an error message: idle and run give "idle, run". nameOf must return a
// std::string, because the separator in front of it is a plain character pointer. The separator
// depends on whether `out` is still empty, which works because name() refuses empty names.
template <class T, class NameOf>
std::string namesOf(const std::vector<T>& items, NameOf nameOf) {
    if (items.empty()) return "there are none";
    std::string out;
    for (const T& item : items)
        out += (out.empty() ? "" : ", ") + nameOf(item);
    return out;
}

/// Reads one document, throwing LoadError at the first fault with the pointer of the value at fault.
class ControllerReader {
public:
    // Keeps a reference, not a copy, so the string must outlive the reader.
    explicit ControllerReader(const std::string& file) : file_(file) {}

    // The order of the calls follows the references, not the order of keys in the document: states
    // look up clips, the entry looks up a state, and transitions look up states and parameters.
    // Moving a call ahead of what it depends on would make valid names fail as unknown.
    AnimatorController read(const json& doc) {
        AnimatorController c;
        c.name = file_;
        object(doc, "", {"parameters", "clips", "states", "entry", "transitions"});
        if (const json* p = optional(doc, "parameters")) readParameters(*p, "/parameters", c);
        if (const json* p = optional(doc, "clips")) readClips(*p, "/clips", c);
        // The one section that must be present. readStates also refuses an empty list, so a
        // finished controller has at least one state.
        const json& states = required(doc, "", "states");
        readStates(states, "/states", c);
        // Without this key entryState keeps its initial value.
        if (const json* entry = optional(doc, "entry")) {
            const std::string name = text(*entry, "/entry");
            c.entryState = c.findState(name);
            if (c.entryState < 0) fail("/entry", unknownState(name, c));
        }
        if (const json* p = optional(doc, "transitions")) readTransitions(*p, "/transitions", c);
        // Transitions from any state are tried before the current state's own, each group in file order.
        std::stable_partition(c.transitions.begin(), c.transitions.end(), [](const AnimatorTransition& t) {
            // For example, the transitions idle to run, any to hit, run to idle, any to die end up
            // as any to hit, any to die, idle to run, run to idle. A plain std::partition could
            // change the order within a group, and with it which of two matching transitions wins.
            // Nothing stores an index into this list, so moving its entries is harmless.
            return t.from == AnimatorTransition::AnyState;
        });
        return c;
    }

private:
    // Failed checks end here. Because it cannot return, callers carry on after a check as if it
    // had passed, with no else branch. `at` is a JSON pointer, in which the empty string means the
    // whole document.
    [[noreturn]] void fail(const std::string& at, std::string reason) const {
        throw LoadError(file_, at, std::move(reason));
    }

    // Runs before the lookups by key, which count on `j` being an object. Refusing unknown keys
    // catches a misspelt optional one, such as "lop" for "loop", which would otherwise leave the
    // default in force without a word. A new key in the format must also be added to the list at
    // the call.
    void object(const json& j, const std::string& at, std::initializer_list<std::string_view> keys) const {
        if (!j.is_object()) fail(at, "expected an object, found " + describeJsonType(j));
        for (const auto& [key, value] : j.items()) {
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
            std::string known;
            for (std::string_view k : keys)
                known += (known.empty() ? "" : ", ") + std::string(k);
            fail(pointerTo(at, key), "unknown key " + inQuotes(key) + " (expected " + known + ")");
        }
    }
    // A missing key is reported at the enclosing object, since there is no value of its own to
    // point at. The result refers into `j` and is valid as long as the document is.
    const json& required(const json& j, const std::string& at, const char* key) const {
        const auto it = j.find(key);
        if (it == j.end()) fail(at, std::string("missing ") + inQuotes(key));
        return *it;
    }
    // Tells an absent key from a bad value: a key that holds null is present, so the result is not
    // nullptr and the caller's type check rejects it.
    static const json* optional(const json& j, const char* key) {
        const auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }
    const json& array(const json& j, const std::string& at) const {
        if (!j.is_array()) fail(at, "expected a list, found " + describeJsonType(j));
        return j;
    }
    std::string text(const json& j, const std::string& at) const {
        if (!j.is_string()) fail(at, "expected a string, found " + describeJsonType(j));
        return j.get<std::string>();
    }
    std::string name(const json& j, const std::string& at) const {
        std::string s = text(required(j, at, "name"), pointerTo(at, "name"));
        if (s.empty()) fail(pointerTo(at, "name"), "a name cannot be empty");
        return s;
    }
    // The range is checked while the value is still a double, because converting one that a float
    // cannot hold is undefined. 1e39 is refused here, as the largest float is about 3.4e38.
    float number(const json& j, const std::string& at) const {
        if (!j.is_number()) fail(at, "expected a number, found " + describeJsonType(j));
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            fail(at, "number " + j.dump() + " is out of range");
        return static_cast<float>(d);
    }
    // Judges the value, not its spelling: 3 and 3.0 both give 3, while 2.5 fails. The limit of 1e9
    // keeps the conversion within a 32-bit int, whose largest value is 2147483647.
    int whole(const json& j, const std::string& at) const {
        const float f = number(j, at);
        if (f != std::trunc(f) || std::fabs(f) > 1e9f) fail(at, "expected a whole number, found " + j.dump());
        return static_cast<int>(f);
    }
    bool flag(const json& j, const std::string& at) const {
        if (!j.is_boolean()) fail(at, "expected true or false, found " + describeJsonType(j));
        return j.get<bool>();
    }

    static std::string unknownState(const std::string& n, const AnimatorController& c) {
        return "unknown state " + inQuotes(n) +
               " (states: " + namesOf(c.states, [](const AnimatorState& s) { return s.name; }) + ")";
    }

    void readParameters(const json& list, const std::string& at, AnimatorController& c) const {
        array(list, at);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string here = pointerTo(at, i);
            const json& p = list[i];
            object(p, here, {"name", "type", "default"});
            AnimatorParameter param;
            param.name = name(p, here);
            // The list holds the entries read so far, and this one is appended at the end of the
            // loop body, so a hit means that an earlier entry has the name.
            if (c.findParameter(param.name) >= 0)
                fail(pointerTo(here, "name"), "parameter " + inQuotes(param.name) + " is declared twice");
            const std::string type = text(required(p, here, "type"), pointerTo(here, "type"));
            if (type == "float")
                param.type = AnimatorParameterType::Float;
            else if (type == "int")
                param.type = AnimatorParameterType::Int;
            else if (type == "bool")
                param.type = AnimatorParameterType::Bool;
            else if (type == "trigger")
                param.type = AnimatorParameterType::Trigger;
            else
                fail(pointerTo(here, "type"),
                     "unknown parameter type " + inQuotes(type) + " (expected float, int, bool or trigger)");
            // The type has to be known first, since it decides both which check applies and which
            // default field is written. The other default fields keep their initial values.
            if (const json* d = optional(p, "default")) {
                const std::string dat = pointerTo(here, "default");
                switch (param.type) {
                case AnimatorParameterType::Float:
                    param.defaultFloat = number(*d, dat);
                    break;
                case AnimatorParameterType::Int:
                    param.defaultInt = whole(*d, dat);
                    break;
                case AnimatorParameterType::Bool:
                    param.defaultBool = flag(*d, dat);
                    break;
                case AnimatorParameterType::Trigger:
                    fail(dat, "a trigger has no default (it starts unset)");
                }
            }
            c.parameters.push_back(std::move(param));
        }
    }

    void readClips(const json& list, const std::string& at, AnimatorController& c) const {
        array(list, at);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string here = pointerTo(at, i);
            const json& j = list[i];
            object(j, here, {"name", "duration", "loop", "tracks", "events"});
            AnimationClip clip;
            clip.name = name(j, here);
            if (c.findClip(clip.name) >= 0)
                fail(pointerTo(here, "name"), "clip " + inQuotes(clip.name) + " is declared twice");
            // Read before tracks and events, because both check their times against it.
            clip.duration = number(required(j, here, "duration"), pointerTo(here, "duration"));
            // Written as a negated >= so that a NaN would fail as well; with a plain < it would
            // pass.
            if (!(clip.duration >= MinimumDuration))
                fail(pointerTo(here, "duration"), "a clip lasts at least 0.001 seconds");
            if (const json* l = optional(j, "loop")) clip.loop = flag(*l, pointerTo(here, "loop"));
            if (const json* t = optional(j, "tracks")) readTracks(*t, pointerTo(here, "tracks"), clip);
            if (const json* e = optional(j, "events")) readEvents(*e, pointerTo(here, "events"), clip);
            c.clips.push_back(std::move(clip));
        }
    }

    void readTracks(const json& list, const std::string& at, AnimationClip& clip) const {
        array(list, at);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string here = pointerTo(at, i);
            const json& j = list[i];
            object(j, here, {"path", "property", "keys"});
            AnimationTrack track;
            if (const json* p = optional(j, "path")) track.path = text(*p, pointerTo(here, "path"));
            const std::string property = text(required(j, here, "property"), pointerTo(here, "property"));
            if (property == "rotation")
                track.property = AnimatedProperty::Rotation;
            else if (property == "position")
                track.property = AnimatedProperty::Position;
            else if (property == "scale")
                track.property = AnimatedProperty::Scale;
            else
                fail(pointerTo(here, "property"),
                     "unknown property " + inQuotes(property) + " (expected rotation, position or scale)");
            // The property decides the length of every key in the track: a rotation key is [0.5,
            // 90], a position or scale key is [0.5, 1, 2].
            const std::size_t arity = track.property == AnimatedProperty::Rotation ? 2 : 3;
            const char* shape = arity == 2 ? "[time, degrees]" : "[time, x, y]";
            const std::string keysAt = pointerTo(here, "keys");
            const json& keys = array(required(j, here, "keys"), keysAt);
            if (keys.empty()) fail(keysAt, "a track needs at least one key");
            for (std::size_t k = 0; k < keys.size(); ++k) {
                const std::string keyAt = pointerTo(keysAt, k);
                const json& key = keys[k];
                // The length must be settled before the elements are read by index, as a const
                // JSON array does not check the index.
                if (!key.is_array() || key.size() != arity)
                    fail(keyAt, std::string("expected a key ") + shape + ", found " +
                                    (key.is_array() ? "a list of " + std::to_string(key.size())
                                                    : describeJsonType(key)));
                Keyframe frame;
                frame.time = number(key[0], pointerTo(keyAt, 0));
                frame.value.x = number(key[1], pointerTo(keyAt, 1));
                // A rotation keeps its degrees in x and leaves y at its initial value.
                if (arity == 3) frame.value.y = number(key[2], pointerTo(keyAt, 2));
                // Both ends are allowed, so a clip of 1.5 seconds can have keys at 0 and at 1.5. A
                // first key later than 0 is accepted too.
                if (frame.time < 0.0f || frame.time > clip.duration)
                    fail(pointerTo(keyAt, 0), "key time " + key[0].dump() + " is outside the clip (0 to " +
                                                  shortNumber(clip.duration) + ")");
                // Equal times are refused as well as falling ones: 0, 0.5, 0.5 fails at the third
                // key. Neighbouring keys are therefore a non-zero time apart, which interpolation
                // between them can divide by. The comparison is made on floats, so two times that
                // round to the same float count as equal.
                if (!track.keys.empty() && frame.time <= track.keys.back().time)
                    fail(pointerTo(keyAt, 0), "keys must be in increasing time order");
                track.keys.push_back(frame);
            }
            clip.tracks.push_back(std::move(track));
        }
    }

    void readEvents(const json& list, const std::string& at, AnimationClip& clip) const {
        array(list, at);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string here = pointerTo(at, i);
            const json& j = list[i];
            object(j, here, {"time", "function", "argument"});
            AnimationEvent event;
            event.time = number(required(j, here, "time"), pointerTo(here, "time"));
            // The message below reads j["time"] directly, which is valid on a const object because
            // required() has already found the key.
            if (event.time < 0.0f || event.time > clip.duration)
                fail(pointerTo(here, "time"), "event time " + j["time"].dump() +
                                                  " is outside the clip (0 to " + shortNumber(clip.duration) +
                                                  ")");
            event.function = text(required(j, here, "function"), pointerTo(here, "function"));
            if (event.function.empty()) fail(pointerTo(here, "function"), "a function name cannot be empty");
            if (const json* a = optional(j, "argument")) {
                const std::string aat = pointerTo(here, "argument");
                // The order of the tests matters, since is_number() is also true for integers. 3
                // is stored as an int and 3.0 as a float, so the spelling in the document picks
                // the type of the argument. An integer beyond the limit of whole() fails instead
                // of becoming a float.
                if (a->is_boolean())
                    event.argument = a->get<bool>();
                else if (a->is_number_integer())
                    event.argument = whole(*a, aat);
                else if (a->is_number())
                    event.argument = number(*a, aat);
                else if (a->is_string())
                    event.argument = a->get<std::string>();
                else
                    fail(aat, "expected a number, a string or true/false, found " + describeJsonType(*a));
            }
            clip.events.push_back(std::move(event));
        }
        // Unlike keys, events may be listed in any order. The stable sort keeps file order among
        // equal times: events at 0.5, 0.2 and 0.5 become 0.2, then the first 0.5, then the other.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }

    void readStates(const json& list, const std::string& at, AnimatorController& c) const {
        array(list, at);
        if (list.empty()) fail(at, "a controller needs at least one state");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string here = pointerTo(at, i);
            const json& j = list[i];
            object(j, here, {"name", "clip", "speed"});
            AnimatorState state;
            state.name = name(j, here);
            if (state.name == AnyStateName)
                fail(pointerTo(here, "name"),
                     "\"any\" names every state in transitions; choose another name");
            if (c.findState(state.name) >= 0)
                fail(pointerTo(here, "name"), "state " + inQuotes(state.name) + " is declared twice");
            // A state may go without a clip; its index then keeps its initial value. A name that
            // is given must match a clip, so a misspelling is not taken for a state without one.
            if (const json* clip = optional(j, "clip")) {
                const std::string clipName = text(*clip, pointerTo(here, "clip"));
                state.clip = c.findClip(clipName);
                if (state.clip < 0)
                    fail(pointerTo(here, "clip"),
                         "unknown clip " + inQuotes(clipName) + " (clips: " +
                             namesOf(c.clips, [](const AnimationClip& k) { return k.name; }) + ")");
            }
            if (const json* s = optional(j, "speed")) {
                state.speed = number(*s, pointerTo(here, "speed"));
                // Zero is accepted. A negative speed would run the state's time backwards.
                if (state.speed < 0.0f) fail(pointerTo(here, "speed"), "a state's speed cannot be negative");
            }
            c.states.push_back(std::move(state));
        }
    }

    void readTransitions(const json& list, const std::string& at, AnimatorController& c) const {
        array(list, at);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string here = pointerTo(at, i);
            const json& j = list[i];
            object(j, here, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"});
            AnimatorTransition t;
            const std::string from = text(required(j, here, "from"), pointerTo(here, "from"));
            // For "any" the source keeps its initial value, which the canTransitionToSelf check
            // below and the partition in read() compare with AnyState.
            if (from != AnyStateName) {
                t.from = c.findState(from);
                if (t.from < 0) fail(pointerTo(here, "from"), unknownState(from, c) + " or \"any\"");
            }
            // "any" has no meaning as a destination. It fails here as an unknown state, because no
            // state can have that name.
            const std::string to = text(required(j, here, "to"), pointerTo(here, "to"));
            t.to = c.findState(to);
            if (t.to < 0) fail(pointerTo(here, "to"), unknownState(to, c));
            if (const json* e = optional(j, "exitTime")) {
                // Recorded apart from the time, because 0 is a valid exit time and could not also
                // stand for "none".
                t.hasExitTime = true;
                t.exitTime = number(*e, pointerTo(here, "exitTime"));
                if (t.exitTime < 0.0f) fail(pointerTo(here, "exitTime"), "an exit time cannot be negative");
            }
            if (const json* s = optional(j, "canTransitionToSelf")) {
                // Refused even when the value is false, so that the key does not sit without
                // effect on a transition that starts from a named state.
                if (t.from != AnimatorTransition::AnyState)
                    fail(pointerTo(here, "canTransitionToSelf"),
                         "only a transition from \"any\" state has it");
                t.canTransitionToSelf = flag(*s, pointerTo(here, "canTransitionToSelf"));
            }
            if (const json* conds = optional(j, "conditions")) {
                const std::string cat = pointerTo(here, "conditions");
                array(*conds, cat);
                for (std::size_t k = 0; k < conds->size(); ++k)
                    t.conditions.push_back(readCondition((*conds)[k], pointerTo(cat, k), c));
            }
            // An empty "conditions" list counts the same as a missing one. An exit time is enough
            // by itself, and so is a single condition.
            if (t.conditions.empty() && !t.hasExitTime)
                fail(
                    here,
                    "a transition needs conditions or an exitTime (else it would fire at once, every frame)");
            c.transitions.push_back(std::move(t));
        }
    }

    // Reads one test of one parameter. The parameter is resolved first because its type decides
    // which operators are allowed and how the operand is read. A range takes two entries in the
    // transition's list, for example greater 1 and less 3 on the same parameter.
    AnimatorCondition readCondition(const json& j, const std::string& at, const AnimatorController& c) const {
        object(j, at, {"parameter", "is", "equals", "notEquals", "greater", "less"});
        AnimatorCondition cond;
        const std::string paramName = text(required(j, at, "parameter"), pointerTo(at, "parameter"));
        cond.parameter = c.findParameter(paramName);
        if (cond.parameter < 0)
            fail(pointerTo(at, "parameter"),
                 "unknown parameter " + inQuotes(paramName) + " (parameters: " +
                     namesOf(c.parameters, [](const AnimatorParameter& p) { return p.name; }) + ")");
        const AnimatorParameter& param = c.parameters[static_cast<std::size_t>(cond.parameter)];
        const char* operators[] = {"is", "equals", "notEquals", "greater", "less"};
        const char* op = nullptr;
        // Finds the operator present and refuses a second one. The search follows the array above,
        // so with "less" and "greater" both given the error points at "less", whatever their order
        // in the document. A new operator has to be added both to this array and to the keys
        // passed to object().
        for (const char* o : operators)
            if (j.contains(o)) {
                if (op)
                    fail(pointerTo(at, o), std::string("a condition has one test; found ") + inQuotes(op) +
                                               " and " + inQuotes(o));
                op = o;
            }
        const std::string typeName(parameterTypeName(param.type));
        // Reports an operator that does not suit the type. It uses `op` without a check, so it may
        // be called only once an operator has been found. It throws, so the code after a call does
        // not run.
        const auto misfit = [&](const char* expected) {
            fail(pointerTo(at, op), inQuotes(op) + " does not apply to the " + typeName + " parameter " +
                                        inQuotes(param.name) + " (" + expected + ")");
        };
        // Building a std::string from a null pointer is undefined, so a missing operator becomes
        // an empty name.
        const std::string opName = op ? op : "";
        switch (param.type) {
        case AnimatorParameterType::Trigger:
            if (op) misfit("a trigger's condition names only the parameter");
            cond.mode = AnimatorConditionMode::If;
            break;
        case AnimatorParameterType::Bool:
            if (op && opName != "is") misfit("use \"is\": true or false");
            // A bare parameter means "is true": the left side of || then settles the mode and
            // j[op] is not evaluated with a null key. With "is": false the mode becomes IfNot.
            cond.mode = !op || flag(j[op], pointerTo(at, op)) ? AnimatorConditionMode::If
                                                              : AnimatorConditionMode::IfNot;
            break;
        case AnimatorParameterType::Int:
            if (!op)
                fail(at, "a condition on the int parameter " + inQuotes(param.name) +
                             " needs equals, notEquals, greater or less");
            if (opName == "is") misfit("use equals, notEquals, greater or less");
            // The operand must be whole, so "greater": 2.5 on an int parameter is refused. The
            // threshold is stored in both forms, as an int and as a float.
            cond.intThreshold = whole(j[op], pointerTo(at, op));
            cond.threshold = static_cast<float>(cond.intThreshold);
            cond.mode = opName == "equals"      ? AnimatorConditionMode::Equals
                        : opName == "notEquals" ? AnimatorConditionMode::NotEqual
                        : opName == "greater"   ? AnimatorConditionMode::Greater
                                                : AnimatorConditionMode::Less;
            break;
        case AnimatorParameterType::Float:
            if (!op)
                fail(at,
                     "a condition on the float parameter " + inQuotes(param.name) + " needs greater or less");
            // Equality is not offered for floats, where rounding makes an exact match unreliable.
            if (opName != "greater" && opName != "less") misfit("use greater or less");
            cond.threshold = number(j[op], pointerTo(at, op));
            cond.mode = opName == "greater" ? AnimatorConditionMode::Greater : AnimatorConditionMode::Less;
            break;
        }
        return cond;
    }

    const std::string& file_;
};

// Linear search for an exact, case-sensitive match, returning the first hit or -1. An empty list
// gives -1, which lets the reader call the find methods while a section is still being filled.
template <class T>
int indexByName(const std::vector<T>& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace

// The index is what a condition stores, so reordering or removing parameters after parsing would
// make conditions test the wrong one.
int AnimatorController::findParameter(std::string_view parameterName) const {
    return indexByName(parameters, parameterName);
}

// The same holds for states, whose indices are kept in entryState and in both ends of a
// transition.
int AnimatorController::findState(std::string_view stateName) const {
    return indexByName(states, stateName);
}

// States refer to clips by this index.
int AnimatorController::findClip(std::string_view clipName) const {
    return indexByName(clips, clipName);
}

// The reader lives for this one expression, so its reference to `file` cannot outlast the string.
// A LoadError from any of the checks passes straight to the caller.
AnimatorController AnimatorController::parse(const json& document, const std::string& file) {
    return ControllerReader(file).read(document);
}

} // namespace engine
