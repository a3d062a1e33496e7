// Base of scene objects and components: a name and the liveness record that handles watch.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Object;

/// Shared between an object and every handle to it; `object` turns null the moment the object is
/// destroyed, so handles never dangle (the object's memory may outlive it until the end of the frame).
struct LifeRecord {
    Object* object = nullptr;
};

class Object {
public:
    Object() : life_(std::make_shared<LifeRecord>(LifeRecord{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->object = nullptr; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    /// True once `destroy` or `destroyImmediate` was called on this object.
    bool isDestroyed() const { return life_->object == nullptr; }
    const std::shared_ptr<LifeRecord>& lifeRecord() const { return life_; }

protected:
    friend class Runtime;
    void markDestroyed() { life_->object = nullptr; }

private:
    std::string name_;
    std::shared_ptr<LifeRecord> life_;
};

/// A reference to an object or component that reads empty once its target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {} // NOLINT: a null handle reads like a null pointer
    Handle(T* target) {       // NOLINT: handles are made from plain pointers freely
        if (target && !target->isDestroyed()) life_ = target->lifeRecord();
    }
    template <class U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : Handle(other.get()) {} // NOLINT

    T* get() const { return life_ && life_->object ? static_cast<T*>(life_->object) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { life_.reset(); }

private:
    std::shared_ptr<LifeRecord> life_;
};

} // namespace engine
