// Events of widgets (a button's onClick): calls by name bound in scene files plus listeners added by code.
//
// In a scene file an event is a list of bindings, one call each:
//   "onClick": [
//     { "target": "UI/MainMenuPanel", "method": "onclickEvent" },
//     { "target": "UI/MainMenuPanel", "method": "onclickEvent", "arg": true },
//     { "target": "UI/MainMenuPanel", "method": "onclickEvent", "object": "UI/MainMenuPanel/Play" },
//     { "target": "UI/Sound", "method": "play", "component": "AudioSource" } ]
// `target` and `object` are reference paths (a leading '/' is allowed); `arg` is a boolean, whole
// number, number or string; `object` passes that object instead; `component` limits the call to the
// target's components of that registered type.
#pragma once

#include "engine/core/field_traits.h"
#include "engine/core/game_object.h"
#include "engine/core/message.h"
#include "engine/core/object.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// One call by name bound to an event.
struct EventBinding {
    Handle<GameObject> target;
    std::string method;
    /// Registered component type name; empty calls every component of the target.
    std::string component;
    /// The bound argument; monostate passes the event's own value (a toggle's new state), if any.
    MessageArg arg;
    bool passesObject = false;
    Handle<GameObject> object;
    /// Set once the binding has reported that nothing answers it, so a button pressed often warns once.
    bool warned = false;
};

/// Calls the binding's method on the target's components (whether or not they are active, as a direct
/// call would). Logs one warning for the binding's life when the target is gone or nothing answers.
void invokeBinding(EventBinding& binding, const MessageArg& eventValue, Runtime& runtime);

template <>
struct FieldTraits<EventBinding> {
    static void read(const nlohmann::json& j, EventBinding& out, ReadContext& ctx);
    static void copy(const EventBinding& source, EventBinding& copy, const CloneMap& map);
};

/// Listeners run after the bindings, in the order they were added. Invoking is safe when a handler
/// destroys the widget that owns the event.
template <class... Args>
class UIEvent {
    static_assert(sizeof...(Args) <= 1, "UI events carry at most one value");

public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    // Each event has its own liveness flag; copies never share it.
    UIEvent(const UIEvent& o) : bindings(o.bindings), listeners_(o.listeners_), lastToken_(o.lastToken_) {}
    UIEvent& operator=(const UIEvent& o) {
        bindings = o.bindings;
        listeners_ = o.listeners_;
        lastToken_ = o.lastToken_;
        return *this;
    }

    std::vector<EventBinding> bindings;

    /// Returns a token for removeListener.
    int addListener(Listener listener) {
        listeners_.emplace_back(++lastToken_, std::move(listener));
        return lastToken_;
    }
    void removeListener(int token) {
        std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
    }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void invoke(Runtime& runtime, Args... args) {
        const std::weak_ptr<bool> alive = alive_;
        const MessageArg value = messageOf(args...);
        for (std::size_t i = 0; !alive.expired() && i < bindings.size(); ++i)
            invokeBinding(bindings[i], value, runtime);
        if (alive.expired()) return;
        // A copy: listeners may add or remove listeners, or destroy this event's owner.
        const auto listeners = listeners_;
        for (const auto& entry : listeners) {
            if (alive.expired()) return;
            entry.second(args...);
        }
    }

private:
    static MessageArg messageOf() { return {}; }
    template <class A>
    static MessageArg messageOf(const A& a) {
        return MessageArg(a);
    }

    std::vector<std::pair<int, Listener>> listeners_;
    int lastToken_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// Scene files give the bindings; listeners belong to the code that added them and are not copied.
template <class... Args>
struct FieldTraits<UIEvent<Args...>> {
    static void read(const nlohmann::json& j, UIEvent<Args...>& out, ReadContext& ctx) {
        FieldTraits<std::vector<EventBinding>>::read(j, out.bindings, ctx);
    }
    static void copy(const UIEvent<Args...>& source, UIEvent<Args...>& copy, const CloneMap& map) {
        FieldTraits<std::vector<EventBinding>>::copy(source.bindings, copy.bindings, map);
    }
};

} // namespace engine
