// Base of every behaviour attached to a game object, with the lifecycle the runtime drives.
#pragma once

#include "engine/core/message.h"
#include "engine/core/object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Runtime;
class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    Component() = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    Runtime& runtime() const;
    const std::string& tag() const;
    bool compareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// True while the component receives callbacks: enabled, on an object active in the hierarchy, and
    /// not destroyed (a destroyed component gets no more callbacks, only its end-of-frame teardown).
    bool isActiveAndEnabled() const { return live_ && !isDestroyed(); }

    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    /// Calls the operation registered under `method` on this component after `delay` seconds of game time.
    void invoke(std::string_view method, float delay);
    /// As invoke, then again every `repeatRate` seconds until cancelled.
    void invokeRepeating(std::string_view method, float delay, float repeatRate);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;

    /// Runs the operation registered under `name`; false when this component answers no such name.
    bool receiveMessage(std::string_view name, const MessageArg& arg);
    bool answers(std::string_view name) const;

    // Physics callbacks; the argument types are defined by the physics layer.
    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onCollisionExit2D(const Collision2D&) {}
    virtual void onTriggerEnter2D(Collider2D&) {}
    virtual void onTriggerExit2D(Collider2D&) {}

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    // The base versions of the three per-frame hooks note that they were not overridden, and the
    // runtime then stops calling them; so a component pays nothing for the phases it does not use.
    // Overrides therefore never call these base versions.
    virtual void update() { phases_ &= ~PhaseUpdate; }
    virtual void fixedUpdate() { phases_ &= ~PhaseFixedUpdate; }
    virtual void lateUpdate() { phases_ &= ~PhaseLateUpdate; }
    virtual void onDestroy() {}
    /// The owning object's layer changed (colliders refresh their filters).
    virtual void onLayerChanged() {}

    /// Makes `handler` answer call-by-name messages, delayed invokes and bound UI events named `name`.
    /// Components register in their constructor so that copies made from templates answer too.
    void registerMessage(std::string name, MessageHandler handler);

private:
    friend class Runtime;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool tornDown_ = false;
    bool registered_ = false; // in the creation-order list (templates' components are not)
    static constexpr std::uint8_t PhaseUpdate = 1, PhaseFixedUpdate = 2, PhaseLateUpdate = 4;
    std::uint8_t phases_ = PhaseUpdate | PhaseFixedUpdate | PhaseLateUpdate; // hooks that may do work
    std::size_t order_ = 0; // slot in the runtime's creation-order list
    std::vector<std::pair<std::string, MessageHandler>> messages_;
};

} // namespace engine
