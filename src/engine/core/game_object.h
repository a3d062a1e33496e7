// A scene object: name, tag, layer, active flag, its transform and its components.
#pragma once

#include "engine/core/component.h"
#include "engine/core/message.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transform;
class Runtime;

class GameObject : public Object {
public:
    ~GameObject() override;

    Runtime& runtime() const { return *runtime_; }
    Transform* transform() const { return transform_; }

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    /// True for an object kept as a template: it never runs and is only copied from.
    bool isAsset() const { return isAsset_; }

    // Builds the component and hands it to the overload below, which does all the attaching. The
    // cast back is valid because the pointer returned is the T just made, or null when this object
    // is already destroyed.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* addComponent(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        // The dynamic cast also accepts types derived from T. Destroyed components stay in the
        // list until they are freed, so they have to be skipped here.
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    // The raw list in component order: the transform comes first, and destroyed components not yet
    // freed are still in it.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls the operation registered under `name` on every active component of this object, in
    /// component order, at once. Returns how many components answered.
    int sendMessage(std::string_view name, const MessageArg& arg = {});

    /// "Parent/child" style path from the root, used by dumps and error messages.
    std::string path() const;

    // Lookups in the current runtime's scene (active objects, not templates).
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

private:
    friend class Runtime;
    friend class Transform;
    // Leaves the transform null; the runtime attaches one right after construction, so objects are
    // made through it.
    GameObject(Runtime& runtime, std::string name, bool isAsset);

    Runtime* runtime_;
    // Shortcut to the first entry of the component list, which owns it.
    Transform* transform_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // The object's own switch, kept even while a parent is inactive.
    bool activeSelf_ = true;
    // Derived by the runtime: true when the own switch is on, the object is not a template and the
    // parent, if there is one, is active too.
    bool activeInHierarchy_ = false;
    bool isAsset_ = false;
    // Scene loading reads this on root objects only; a child follows its root.
    bool surviveSceneLoad_ = false;
    std::size_t slot_ = 0; // index in the runtime's object list
    std::vector<std::unique_ptr<Component>> components_;
};

// Depth first: this object, then each child's whole subtree in order. Without includeInactive an
// inactive object cuts off everything below it, so a template yields nothing.
template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (Transform* child : transform_->children())
        if (T* found = child->gameObject()->getComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

// Same order and same cut-off as the single search. Each level returns its own vector, which the
// level above appends to its result.
template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* own : getComponents<T>())
        out.push_back(own);
    for (Transform* child : transform_->children())
        for (T* found : child->gameObject()->getComponentsInChildren<T>(includeInactive))
            out.push_back(found);
    return out;
}

// Starts at this object itself, then climbs to the root; active flags play no part.
template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* found = t->gameObject()->getComponent<T>()) return found;
    return nullptr;
}

// These three are defined here because they need the complete GameObject, which component.h cannot
// count on.
template <class T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return gameObject_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return gameObject_->getComponentInParent<T>();
}

} // namespace engine
