/*
 * Carries out the parts of a scene object that reach beyond its own fields. Activation changes and
 * new components are passed to the runtime, which decides what callbacks follow. Messages go
 * straight to the object's own components, and the static lookups ask the runtime that is current
 * at the time of the call.
 */
#include "engine/core/game_object.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"

#include <cassert>

namespace engine {

GameObject::GameObject(Runtime& runtime, std::string name, bool isAsset)
    : runtime_(&runtime), isAsset_(isAsset) {
    setName(std::move(name));
}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    assert(layer >= 0 && layer < LayerTable::Count && "layer out of range");
    // Asserts vanish in release builds, so the range is tested again here; an unchanged layer
    // returns early and sends no notification.
    if (layer < 0 || layer >= LayerTable::Count || layer == layer_) return;
    layer_ = layer;
    for (auto& c : components_)
        c->onLayerChanged();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    runtime_->refreshActivation(*this);
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
    assert(component && "addComponent needs a component");
    assert(!isDestroyed() && "addComponent on a destroyed object");
    if (!component || isDestroyed()) return nullptr;
    Component* raw = component.get();
    // The owner is set before registration because registering may run awake at once, and the
    // runtime reads this pointer on the way.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    runtime_->registerComponent(*this, *raw);
    return raw;
}

int GameObject::sendMessage(std::string_view name, const MessageArg& arg) {
    int answered = 0;
    // Index loop: a handler may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->isActiveAndEnabled() && c->receiveMessage(name, arg)) ++answered;
    }
    return answered;
}

std::string GameObject::path() const {
    std::string p = name();
    // Climbs from the parent and puts each name in front: "C" becomes "B/C", then "A/B/C".
    for (const Transform* t = transform_->parent(); t; t = t->parent())
        p = t->gameObject()->name() + "/" + p;
    return p;
}

namespace {
Runtime& currentRuntime() {
    Runtime* rt = Runtime::current();
    assert(rt && "scene lookups need a runtime");
    return *rt;
}
} // namespace

GameObject* GameObject::find(std::string_view name) {
    return currentRuntime().find(name);
}
GameObject* GameObject::findWithTag(std::string_view tag) {
    return currentRuntime().findWithTag(tag);
}
std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    return currentRuntime().findGameObjectsWithTag(tag);
}

} // namespace engine
