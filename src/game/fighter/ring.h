// What a fighter knows of the fight around it, and the events it raises for whoever runs and watches the
// fight.
#pragma once

#include "engine/core/engine_system.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Component;
class GameObject;
class Runtime;
} // namespace engine

namespace MOKADO {

class Hero;

/// Kept by whoever runs the fight (the match's game driver). Fighters and their AI ask it; they never
/// reach into the match itself.
class RingHost {
public:
    virtual ~RingHost() = default;
    /// A round is being fought: fighters take orders and strikes count only then.
    virtual bool roundOn() const = 0;
    /// The round's title card is up: the opponent shows off before the fight.
    virtual bool captionShowing() const = 0;
    /// The player's fighter of the round, if there is one.
    virtual Hero* playerFighter() const = 0;
    /// The other fighter of the round: the player's for the opponent, else the opponent's.
    virtual Hero* opponentOf(const Hero& fighter) const = 0;
    /// Blood where a strike or a fall landed.
    virtual void bleed(engine::Vector3 at) = 0;
    /// The colour the player picked for their fighter in the skin picker, if any.
    virtual std::optional<int> playerColour() const = 0;
};

/// A strike that hurt a fighter: where it landed and how hard, for the effects that answer it.
struct StrikeLanded {
    const Hero& victim;
    engine::GameObject& part; // the struck part
    engine::Vector2 at;
    float damage;
    float largest; // the striker's largest damage on the head, for scale
    bool head;
};

/// The runtime's ring: its host, and the listeners of the fighters' events. A listener is called at
/// once, in subscription order, for as long as the component that subscribed it lives.
class Ring : public engine::EngineSystem {
public:
    explicit Ring(engine::Runtime&) {}

    /// `host` runs the fight while `owner` lives (the host is usually that component).
    void setHost(engine::Component& owner, RingHost& host);
    RingHost* host() const { return hostOwner_ ? host_ : nullptr; }
    bool roundOn() const;

    void onHit(engine::Component& owner, std::function<void(const Hero&)> listener);
    /// `anyState`: the older animation-driven fighter ends the round whatever the match is doing.
    void onKnockedOut(engine::Component& owner, std::function<void(bool anyState)> listener);
    void onStrike(engine::Component& owner, std::function<void(const StrikeLanded&)> listener);

    void raiseHit(const Hero& fighter);
    void raiseKnockedOut(bool anyState);
    void raiseStrike(const StrikeLanded& strike);

    /// The ring of the current runtime, or none.
    static Ring* current();

private:
    template <class F>
    struct Listener {
        engine::Handle<engine::Component> owner;
        F call;
    };
    template <class F, class... A>
    static void raise(std::vector<Listener<F>>& list, const A&... args);

    engine::Handle<engine::Component> hostOwner_;
    RingHost* host_ = nullptr;
    std::vector<Listener<std::function<void(const Hero&)>>> hit_;
    std::vector<Listener<std::function<void(bool)>>> knockedOut_;
    std::vector<Listener<std::function<void(const StrikeLanded&)>>> strike_;
};

} // namespace MOKADO
