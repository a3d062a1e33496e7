// The events an ad raises (loaded, failed to load, opening, closed, leaving the application) and
// subscriptions to them that can never call a subscriber that is gone.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Ad;
class AdNetwork;

/// What most ad events carry: nothing beyond the sender.
struct AdEventArgs {};

/// Why a request brought no ad; the text is for logs and never holds an id.
struct AdFailedToLoadEventArgs {
    std::string message;
};

namespace detail {

struct AdSlotBase {
    virtual ~AdSlotBase() = default;
    bool subscribed = true;
};

template <class Args>
struct AdSlot : AdSlotBase {
    std::function<void(Ad&, const Args&)> handler;
    Handle<Component> owner; // set for a component's member function
    bool ownedByComponent = false;

    bool live() const { return subscribed && (!ownedByComponent || owner); }
};

} // namespace detail

/// Keeps one handler subscribed: reset or destroyed, it unsubscribes. It may outlive the ad (it then
/// does nothing), so a plain object that holds it is never called after it is gone.
class AdSubscription {
public:
    AdSubscription() = default;
    explicit AdSubscription(std::weak_ptr<detail::AdSlotBase> slot) : slot_(std::move(slot)) {}
    AdSubscription(AdSubscription&& other) noexcept = default;
    AdSubscription& operator=(AdSubscription&& other) noexcept {
        if (this != &other) {
            reset();
            slot_ = std::move(other.slot_);
        }
        return *this;
    }
    AdSubscription(const AdSubscription&) = delete;
    AdSubscription& operator=(const AdSubscription&) = delete;
    ~AdSubscription() { reset(); }

    void reset() {
        if (auto slot = slot_.lock()) slot->subscribed = false;
        slot_.reset();
    }
    /// True while the handler is subscribed to an ad that still exists.
    bool active() const {
        auto slot = slot_.lock();
        return slot && slot->subscribed;
    }

private:
    std::weak_ptr<detail::AdSlotBase> slot_;
};

/// One event of an ad, raised by the ad network with the ad as sender (see AdNetwork for when).
/// Handlers subscribed while the event is being raised are called from its next raise on.
template <class Args>
class AdEvent {
public:
    using Handler = std::function<void(Ad& sender, const Args& args)>;

    /// Calls `handler` until the returned subscription is reset or destroyed.
    [[nodiscard]] AdSubscription subscribe(Handler handler) {
        auto slot = std::make_shared<detail::AdSlot<Args>>();
        slot->handler = std::move(handler);
        slots_.push_back(slot);
        return AdSubscription(slot);
    }

    /// Calls `method` on `owner` for as long as `owner` lives: from the moment the component (or its
    /// object) is destroyed it is never called again. Exceptions it throws are logged by the runtime.
    template <class C>
    requires std::derived_from<C, Component>
    void subscribe(C* owner, void (C::*method)(Ad&, const Args&)) {
        if (!owner || owner->isDestroyed()) return;
        auto slot = std::make_shared<detail::AdSlot<Args>>();
        const Handle<C> target(owner);
        slot->handler = [target, method](Ad& sender, const Args& args) {
            if (C* c = target.get())
                c->runtime().guarded(*c, "ad event", [&] { (c->*method)(sender, args); });
        };
        slot->owner = owner;
        slot->ownedByComponent = true;
        slots_.push_back(std::move(slot));
    }

    /// Subscribers that would still be called.
    std::size_t subscriberCount() const {
        std::size_t n = 0;
        for (const auto& s : slots_)
            n += s->live() ? 1 : 0;
        return n;
    }

private:
    friend class AdNetwork;

    /// The live subscribers as they stand, for one raise; the gone ones are dropped.
    std::vector<std::shared_ptr<detail::AdSlot<Args>>> snapshot() {
        std::erase_if(slots_, [](const auto& s) { return !s->live(); });
        return slots_;
    }

    std::vector<std::shared_ptr<detail::AdSlot<Args>>> slots_;
};

} // namespace engine
