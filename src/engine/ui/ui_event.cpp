/*
 * Read, clone and run the calls by name that scene files bind to widget events. Reading checks a
 * binding's shape strictly and throws FieldError on a mistake, but leaves object paths to be
 * resolved later. Invoking picks one argument, offers the message to the target's matching
 * components and warns once per binding when nothing comes of it. Since a handler can destroy the
 * target or the binding itself, invokeBinding() works from copies and a handle once calls begin.
 */
#include "engine/ui/ui_event.h"

#include "engine/core/component_registry.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

namespace engine {

namespace {

// Both the check for unknown keys and the list in its error message come from this array, so a new
// key must be added here as well as read below.
constexpr std::array<std::string_view, 5> BindingKeys = {"target", "method", "component", "arg", "object"};

std::string knownKeys() {
    std::string out;
    for (std::string_view k : BindingKeys)
        out += (out.empty() ? "" : ", ") + std::string(k);
    return out;
}

/// Scene paths may be written from the scene root with a leading '/'.
std::string referencePath(const nlohmann::json& j, const char* key) {
    if (!j.is_string())
        throw FieldError(std::string("\"") + key + "\": expected an object path, found " +
                         describeJsonType(j));
    std::string path = j.get<std::string>();
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    return path;
}

// The JSON type decides the argument's type: 2 becomes an int, 2.0 a float and "2" a string. Null,
// arrays and objects are refused.
MessageArg argument(const nlohmann::json& j) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_string()) return j.get<std::string>();
    if (j.is_number_integer() || j.is_number_unsigned()) {
        // The range is checked as a double before converting, since an unsigned value too large
        // for long long would not survive that conversion. 3000000000 exceeds 2147483647 and
        // throws.
        const double d = j.get<double>();
        if (d < static_cast<double>(std::numeric_limits<int>::lowest()) ||
            d > static_cast<double>(std::numeric_limits<int>::max()))
            throw FieldError("\"arg\": number " + j.dump() + " is out of range");
        return static_cast<int>(j.get<long long>());
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // The negated comparison also refuses NaN, and the check comes before a cast that could
        // not represent a larger value.
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
            throw FieldError("\"arg\": number " + j.dump() + " is out of range");
        return static_cast<float>(d);
    }
    throw FieldError("\"arg\": expected a boolean, number or string, found " + describeJsonType(j));
}

std::string typeNameOf(const Component& c, const Runtime& runtime) {
    // Looks up the object's dynamic type, so a component goes by its own registered name and not
    // by that of a base class.
    if (const ComponentType* type = runtime.registry().find(typeid(c))) return type->name;
    return readableTypeName(typeid(c));
}

} // namespace

void FieldTraits<EventBinding>::read(const nlohmann::json& j, EventBinding& out, ReadContext& ctx) {
    if (!j.is_object())
        throw FieldError("expected a binding {\"target\": path, \"method\": name}, found " +
                         describeJsonType(j));
    for (const auto& [key, value] : j.items())
        if (std::find(BindingKeys.begin(), BindingKeys.end(), key) == BindingKeys.end())
            throw FieldError("unknown key \"" + key + "\" of a binding (a binding has " + knownKeys() + ")");
    // Clears whatever the slot held, so keys absent from the JSON end up at their defaults.
    out = EventBinding{};

    const auto method = j.find("method");
    if (method == j.end()) throw FieldError("a binding needs a \"method\"");
    if (!method->is_string() || method->get<std::string>().empty())
        throw FieldError("\"method\": expected the name of an operation, found " +
                         (method->is_string() ? std::string("an empty string") : describeJsonType(*method)));
    out.method = method->get<std::string>();

    if (const auto component = j.find("component"); component != j.end()) {
        if (!component->is_string())
            throw FieldError("\"component\": expected a component type name, found " +
                             describeJsonType(*component));
        out.component = component->get<std::string>();
        // A misspelt type fails here, at load. The method name cannot be checked this way; a wrong
        // one shows only as a warning when the event is invoked.
        if (!ctx.runtime().registry().find(out.component))
            throw FieldError("\"component\": unknown component type \"" + out.component + "\"");
    }

    const auto arg = j.find("arg");
    const auto object = j.find("object");
    if (arg != j.end() && object != j.end())
        throw FieldError("a binding passes either \"arg\" or \"object\", not both");
    if (arg != j.end()) out.arg = argument(*arg);

    const auto target = j.find("target");
    if (target == j.end()) throw FieldError("a binding needs a \"target\" object path");
    // The binding lives in a list the loader has already sized, so its address holds until the
    // references are resolved.
    EventBinding* slot = &out;
    ctx.deferReference(referencePath(*target, "target"), [slot](GameObject* go) { slot->target = go; });
    if (object != j.end()) {
        // Set even for a null "object": the binding then passes a null object instead of falling
        // back to the event's value.
        out.passesObject = true;
        if (!object->is_null())
            ctx.deferReference(referencePath(*object, "object"),
                               [slot](GameObject* go) { slot->object = go; });
    }
}

void FieldTraits<EventBinding>::copy(const EventBinding& source, EventBinding& copy, const CloneMap& map) {
    // Handles go through the clone map, which decides which object the copy refers to; the
    // remaining settings are copied as they are.
    copy.target = map.map(source.target.get());
    copy.method = source.method;
    copy.component = source.component;
    copy.arg = source.arg;
    copy.passesObject = source.passesObject;
    copy.object = map.map(source.object.get());
    // The clone is a binding of its own and gets its own single warning.
    copy.warned = false;
}

void invokeBinding(EventBinding& binding, const MessageArg& eventValue, Runtime& runtime) {
    GameObject* target = binding.target.get();
    if (!target) {
        if (!binding.warned)
            runtime.log(LogLevel::Warning, "UI event: the target of the binding to \"" + binding.method +
                                               "\" no longer exists; nothing is called");
        binding.warned = true;
        return;
    }
    // The bound object wins, then the bound "arg", then the event's value. A toggle switched on
    // passes true, but with "arg": "music" it passes "music".
    MessageArg arg = eventValue;
    if (binding.passesObject)
        arg = static_cast<Object*>(binding.object.get());
    else if (!std::holds_alternative<std::monostate>(binding.arg))
        arg = binding.arg;

    // Copies: a handler may destroy the binding's owner along with this binding.
    const std::string method = binding.method;
    const std::string component = binding.component;
    const std::string path = target->path();
    // Tested before each pass, because a handler may destroy the target; once the handle is empty,
    // the raw pointer is not used again.
    const Handle<GameObject> alive(target);
    int answered = 0;
    // The size is read anew on each pass, since a handler may change the component list.
    for (std::size_t i = 0; alive && i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        if (c->isDestroyed() || (!component.empty() && typeNameOf(*c, runtime) != component)) continue;
        bool handled = false;
        runtime.guarded(*c, "UI event \"" + method + "\"", [&] { handled = c->receiveMessage(method, arg); });
        // The loop does not stop at the first answer: each matching component gets the message.
        if (handled) ++answered;
    }
    // Leaves before touching the binding again, as an answering handler may have destroyed it.
    if (answered > 0) return;
    if (!binding.warned)
        runtime.log(LogLevel::Warning, "UI event: no " + (component.empty() ? "component" : component) +
                                           " of \"" + path + "\" answers \"" + method + "\"");
    binding.warned = true;
}

} // namespace engine
