/*
 * Delivers the fighters' hit, knock-out and strike events to their subscribers, and asks the host
 * whether a round is on. Subscribing appends to one list per event. The three raise calls share
 * one template, which first drops entries whose owner is gone and then calls the rest in order.
 * Without a live host, no round is on.
 */
#include "game/fighter/ring.h"

#include "engine/core/component.h"
#include "engine/core/runtime.h"

#include <algorithm>

namespace MOKADO {

void Ring::setHost(engine::Component& owner, RingHost& host) {
    hostOwner_ = &owner;
    host_ = &host;
}

bool Ring::roundOn() const {
    const RingHost* h = host();
    return h && h->roundOn();
}

void Ring::onHit(engine::Component& owner, std::function<void(const Hero&)> listener) {
    hit_.push_back({&owner, std::move(listener)});
}

void Ring::onKnockedOut(engine::Component& owner, std::function<void(bool)> listener) {
    knockedOut_.push_back({&owner, std::move(listener)});
}

void Ring::onStrike(engine::Component& owner, std::function<void(const StrikeLanded&)> listener) {
    strike_.push_back({&owner, std::move(listener)});
}

template <class F, class... A>
void Ring::raise(std::vector<Listener<F>>& list, const A&... args) {
    std::erase_if(list, [](const Listener<F>& l) { return !l.owner; });
    // A listener may subscribe another: those join from the next event on.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i)
        if (list[i].owner) {
            // Copied, because a listener that subscribes another to the same event can make the
            // vector reallocate and destroy the function while it runs.
            const F call = list[i].call;
            call(args...);
        }
}

void Ring::raiseHit(const Hero& fighter) {
    raise(hit_, fighter);
}

void Ring::raiseKnockedOut(bool anyState) {
    raise(knockedOut_, anyState);
}

void Ring::raiseStrike(const StrikeLanded& strike) {
    raise(strike_, strike);
}

Ring* Ring::current() {
    engine::Runtime* rt = engine::Runtime::current();
    return rt ? &rt->system<Ring>() : nullptr;
}

} // namespace MOKADO
