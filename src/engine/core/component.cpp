/*
 * Forwards a component's lookups to its game object and its timed calls to the runtime, and keeps
 * the component's own table of named message handlers. Lookups, invokes and cancellations go
 * through gameObject_ unchecked, so they need an attached component; setEnabled and the message
 * table also work before attachment.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace engine {

Transform* Component::transform() const {
    return gameObject_->transform();
}
Runtime& Component::runtime() const {
    return gameObject_->runtime();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::compareTag(std::string_view tag) const {
    return gameObject_->compareTag(tag);
}

// An unchanged value returns early, so the runtime hears only of real changes, and only after
// enabled_ holds the new state. Before attachment the flag is just stored.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) runtime().refreshComponent(*this);
}

void Component::invoke(std::string_view method, float delay) {
    runtime().scheduleInvoke(this, std::string(method), delay, 0.0f);
}

void Component::invokeRepeating(std::string_view method, float delay, float repeatRate) {
    runtime().scheduleInvoke(this, std::string(method), delay, repeatRate);
}

void Component::cancelInvoke() {
    runtime().cancelInvokes(this, {});
}
void Component::cancelInvoke(std::string_view method) {
    runtime().cancelInvokes(this, method);
}
bool Component::isInvoking(std::string_view method) const {
    return runtime().isInvoking(this, method);
}

// Replacing in place keeps names unique, so the first match in receiveMessage is the only one.
void Component::registerMessage(std::string name, MessageHandler handler) {
    for (auto& [n, h] : messages_)
        if (n == name) {
            h = std::move(handler);
            return;
        }
    messages_.emplace_back(std::move(name), std::move(handler));
}

bool Component::answers(std::string_view name) const {
    for (const auto& entry : messages_)
        if (entry.first == name) return true;
    return false;
}

bool Component::receiveMessage(std::string_view name, const MessageArg& arg) {
    for (const auto& [n, h] : messages_)
        if (n == name) {
            // Copy: the handler may re-register messages and move the vector.
            MessageHandler handler = h;
            handler(arg);
            // Leave the loop at once: the handler may have invalidated its iterators and
            // references.
            return true;
        }
    return false;
}

} // namespace engine
