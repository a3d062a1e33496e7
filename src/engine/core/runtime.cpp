/*
 * Keeps scene objects and their components and carries them through creation, activation, frame
 * callbacks, copying, destruction and scene changes. An object's slot indexes objects_ and a
 * component's order indexes order_; removal leaves null slots that compact closes between phases,
 * so indices hold while callbacks run. Activation goes through refreshActivation and
 * refreshComponent, and an open batch holds back their callbacks until the outermost endBatch. One
 * frame runs early system updates, fixed steps, update, due invokes, lateUpdate and drawing, then
 * frees what was destroyed, and only after that performs a requested scene load. Destruction has
 * three steps in a fixed order: marking empties handles, teardown runs the last callbacks, and
 * release frees memory.
 */
#include "engine/core/runtime.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {
// Live runtimes, oldest first: the current one is the newest still alive, whatever order they go in.
std::vector<Runtime*>& liveRuntimes() {
    // A function-local static is built on first use, so a runtime constructed during static
    // initialisation still finds the list ready.
    static std::vector<Runtime*> live;
    return live;
}
// Slack for rounding in summed times. With a step of 0.02, an accumulator that rounding left at
// 0.01999999 still counts as a full step instead of slipping to the next frame.
constexpr double TimeEpsilon = 1e-7;
} // namespace

Runtime::Runtime() {
    liveRuntimes().push_back(this);
}

// This runtime leaves the live list last, so callbacks run during its teardown can still reach it
// through current().
Runtime::~Runtime() {
    // Objects go first, while the systems their components talk to (physics) still exist.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        // Teardown recurses into children, so only roots are started from. The size is read again
        // on each turn because onDestroy may create objects.
        GameObject* go = objects_[i].get();
        if (go && !go->transform()->parent()) teardown(*go);
    }
    // Release leaves a null slot and does not shrink objects_, so walking backwards by index stays
    // valid while whole trees are freed.
    for (std::size_t i = objects_.size(); i-- > 0;) {
        GameObject* go = i < objects_.size() ? objects_[i].get() : nullptr;
        if (go && !go->transform()->parent()) release(*go);
    }
    objects_.clear();
    systems_.clear();
    std::erase(liveRuntimes(), this);
}

Runtime* Runtime::current() {
    const std::vector<Runtime*>& live = liveRuntimes();
    return live.empty() ? nullptr : live.back();
}

void Runtime::log(LogLevel level, std::string_view message) const {
    if (logSink_) logSink_(level, message);
}

void Runtime::reportException(const Component& c, std::string_view hook, std::string_view what) const {
    // typeid on a polymorphic reference yields the most derived type, which is the key the
    // registry needs to supply a readable name.
    const ComponentType* type = registry_.find(typeid(c));
    const GameObject* go = c.gameObject();
    log(LogLevel::Error, std::string(type ? type->name : "a component") + " of \"" +
                             (go ? go->path() : std::string("?")) + "\" threw in " + std::string(hook) +
                             ": " + std::string(what));
}

// systems_ owns the system, while stepping_ holds plain pointers sorted by order(). Outside a
// frame the newcomer goes before the first larger order, so equals keep the order they were added
// in: a new 10 among 0, 10, 20 lands just before 20.
EngineSystem& Runtime::addSystem(std::unique_ptr<EngineSystem> system) {
    EngineSystem& added = *system;
    systems_.push_back(std::move(system));
    if (inFrame_) {
        // The frame's loops are walking the list: the newcomer joins at the end for this frame and
        // takes its place from the next.
        stepping_.push_back(&added);
        steppingSorted_ = false;
    } else {
        const int order = added.order();
        stepping_.insert(std::find_if(stepping_.begin(), stepping_.end(),
                                      [order](const EngineSystem* s) { return s->order() > order; }),
                         &added);
    }
    return added;
}

// --- Objects -------------------------------------------------------------------------------------

GameObject* Runtime::makeObject(std::string name, Transform* parent, bool asset) {
    // Anything made under an asset is itself an asset, whatever the caller asked for, so a
    // template's tree cannot hold live scene objects.
    asset = asset || (parent && parent->gameObject()->isAsset());
    ++structureVersion_;
    std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name), asset));
    GameObject* go = owned.get();
    // The slot must equal the object's index in objects_, because release uses it to find the
    // owning pointer.
    go->slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = go;
    go->transform_ = transform.get();
    // The transform takes index 0 of the component list. The loops over components that begin at 1
    // rely on this to skip it.
    go->components_.push_back(std::move(transform));
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    }
    // The parent link has to be in place by now, since the active flag is derived from the
    // parent's.
    refreshActivation(*go);
    return go;
}

GameObject* Runtime::createGameObject(std::string name, Transform* parent) {
    return makeObject(std::move(name), parent, false);
}

GameObject* Runtime::createAsset(std::string name, Transform* parent) {
    return makeObject(std::move(name), parent, true);
}

// Components of assets get no place in order_, so no phase can reach them. For the others, order_
// records creation order, which is also the order in which a phase calls them.
void Runtime::registerComponent(GameObject& owner, Component& component) {
    if (!owner.isAsset()) {
        component.order_ = order_.size();
        component.registered_ = true;
        order_.push_back(&component);
    }
    refreshComponent(component);
}

void Runtime::endBatch() {
    assert(batchDepth_ > 0 && "endBatch without beginBatch");
    // Only the outermost call does the work; inner ones just lower the depth.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<Handle<GameObject>> roots;
    // The list is taken out first, so a callback that opens a batch of its own fills a fresh one.
    // An object queued several times does no harm, because a second refresh finds its components
    // already live, and one destroyed meanwhile reads as an empty handle.
    roots.swap(batchRoots_);
    for (const Handle<GameObject>& root : roots)
        if (GameObject* go = root.get()) refreshActivation(*go);
}

// Sets flags without running callbacks. The parent is done before its children because each child
// reads the parent's fresh flag: an object with activeSelf_ true under an inactive parent ends up
// inactive.
void Runtime::updateActiveFlags(GameObject& go) {
    const Transform* parent = go.transform_->parent();
    go.activeInHierarchy_ =
        go.activeSelf_ && !go.isAsset_ && (!parent || parent->gameObject()->activeInHierarchy_);
    for (Transform* child : go.transform_->children())
        if (!child->isDestroyed()) updateActiveFlags(*child->gameObject());
}

void Runtime::refreshActivation(GameObject& go) {
    if (go.isDestroyed()) return;
    ++structureVersion_;
    if (batchDepth_ > 0) {
        // The flags change now, so that lookups during the batch and every awake at its end see all
        // of the batch's objects as active; only the callbacks wait for the end of the batch.
        updateActiveFlags(go);
        batchRoots_.emplace_back(&go);
        return;
    }
    const Transform* parent = go.transform_->parent();
    go.activeInHierarchy_ =
        go.activeSelf_ && !go.isAsset_ && (!parent || parent->gameObject()->activeInHierarchy_);
    // Index loop and re-checks: callbacks may add components, re-parent or destroy.
    for (std::size_t i = 1; i < go.components_.size(); ++i)
        refreshComponent(*go.components_[i]);
    // The list is copied because callbacks may change the real one; the parent check below then
    // drops children that were moved elsewhere.
    const std::vector<Transform*> children = go.transform_->children();
    for (Transform* child : children)
        if (child->parent() == go.transform_ && !child->isDestroyed())
            refreshActivation(*child->gameObject());
}

void Runtime::refreshComponent(Component& c) {
    if (c.isDestroyed() || dynamic_cast<Transform*>(&c)) return;
    ++structureVersion_;
    GameObject& go = *c.gameObject_;
    if (batchDepth_ > 0) {
        // The owner is queued rather than the component, so endBatch refreshes the whole object
        // and its subtree.
        batchRoots_.emplace_back(&go);
        return;
    }
    const bool shouldLive = go.activeInHierarchy_ && c.enabled_;
    if (shouldLive && !c.live_) {
        if (!c.awoken_) {
            // Set before the call, so awake runs once even if it toggles its own component and
            // re-enters this function.
            c.awoken_ = true;
            guarded(c, "awake", [&] { c.awake(); });
            // Awake may have destroyed or disabled the component, or a nested refresh may already
            // have made it live. In each case going on would call onEnable wrongly or twice.
            if (c.isDestroyed() || !go.activeInHierarchy_ || !c.enabled_ || c.live_) return;
        }
        // Raised before onEnable, so that a refresh started from inside that callback sees no
        // change left to make.
        c.live_ = true;
        // Below the lists' scanned mark it was left out while not live: the lists are made again. A phase
        // under way still reaches it if it comes later in creation order, as it would have in a list
        // that kept it.
        if (c.registered_ && c.order_ < phaseSlotsUpTo_) {
            phaseSlotsStale_ = true;
            if (phaseDepth_ > 0) joiners_.push_back(c.order_);
        }
        // The start call is left to flushStarts, which runs ahead of each phase. A component
        // switched off and on before then is queued twice, and started_ makes the second entry
        // harmless.
        if (!c.started_) pendingStart_.emplace_back(&c);
        guarded(c, "onEnable", [&] { c.onEnable(); });
    } else if (!shouldLive && c.live_) {
        c.live_ = false;
        phaseSlotsStale_ = true; // it leaves the lists, so that walking them costs nothing for it
        guarded(c, "onDisable", [&] { c.onDisable(); });
    }
}

void Runtime::flushStarts() {
    // A start callback may activate further components; the outer loop starts those too before the
    // phase begins. Swapping the queue out keeps the batch from growing while it is walked.
    while (!pendingStart_.empty()) {
        std::vector<Handle<Component>> batch;
        batch.swap(pendingStart_);
        for (const Handle<Component>& h : batch) {
            Component* c = h.get();
            // One that went inactive before starting is queued again when it is next enabled.
            if (!c || c->started_ || !c->live_) continue;
            c->started_ = true;
            guarded(*c, "start", [c] { c->start(); });
        }
    }
}

void Runtime::refreshPhaseSlots() {
    // Normally only the slots added since the last call are scanned: with a mark of 10 and 12
    // slots, just 10 and 11 are looked at. A stale flag throws the lists away and scans from 0.
    if (phaseSlotsStale_) {
        for (auto& slots : phaseSlots_)
            slots.clear();
        phaseSlotsUpTo_ = 0;
        phaseSlotsStale_ = false;
    }
    // The positions here fix the list numbers: 0 for update, 1 for fixedUpdate, 2 for lateUpdate.
    // Calls to runPhase must pass the number that matches their phase bit.
    constexpr std::uint8_t bits[3] = {Component::PhaseUpdate, Component::PhaseFixedUpdate,
                                      Component::PhaseLateUpdate};
    // Only live components: a scene keeps hundreds on inactive panels, which must cost nothing.
    for (std::size_t i = phaseSlotsUpTo_; i < order_.size(); ++i)
        if (const Component* c = order_[i]; c && c->live_)
            for (int p = 0; p < 3; ++p)
                if (c->phases_ & bits[p]) phaseSlots_[p].push_back(i);
    // Slots below this mark are either in the lists or were left out on purpose, which is why
    // refreshComponent compares against it when a component goes live.
    phaseSlotsUpTo_ = order_.size();
}

// Calls one hook on each live, started component that has the phase bit, in creation order. The
// callbacks may enable, disable, create or destroy components while the walk is under way.
template <class Fn>
void Runtime::runPhase(std::uint8_t phase, int list, const char* hook, Fn&& callback) {
    // Starts come before the refresh, because a start may create or enable components that should
    // be in this phase's lists.
    flushStarts();
    refreshPhaseSlots();
    ++phaseDepth_;
    // Components made during the phase wait for the next one: they are past the lists' end. Slots do
    // not move during a phase (no compaction), and a component removed meanwhile leaves a null slot.
    const std::vector<std::size_t>& slots = phaseSlots_[list];
    const std::size_t count = slots.size();
    joiners_.clear();
    std::size_t last = 0; // the slot called last; joiners before it wait for the next phase
    bool any = false;
    // Merges the list with the joiners by slot number. Say the list is 2, 7 and the callback of
    // slot 2 brings 1 and 5 to life: 1 is dropped because its turn has passed, 5 runs next, then
    // 7.
    for (std::size_t i = 0; i < count || !joiners_.empty();) {
        std::size_t slot = 0;
        // The next slot in creation order: from the list, or one that went live during this phase.
        auto joiner = std::min_element(joiners_.begin(), joiners_.end());
        if (joiner != joiners_.end() && (i >= count || *joiner < slots[i])) {
            slot = *joiner;
            joiners_.erase(joiner);
            // The comparison includes equality for a component that was switched off and on before
            // its turn: it stands in both the list and the joiners, the list entry runs first, and
            // the joiner is discarded here.
            if ((any && slot <= last) || slot >= phaseSlotsUpTo_) continue;
        } else if (i < count) {
            slot = slots[i++];
        } else {
            break;
        }
        last = slot;
        any = true;
        Component* c = order_[slot];
        // All conditions are tested again at call time, since an earlier callback in the same
        // phase may have removed, disabled or destroyed the component after the list was made.
        if (c && (c->phases_ & phase) && c->live_ && c->started_ && !c->isDestroyed()) {
            guarded(*c, hook, [&] { callback(*c); });
            // The base hook clears the bit: such a component leaves the list at the next refresh.
            if (order_[slot] == c && !(c->phases_ & phase)) phaseSlotsStale_ = true;
        }
    }
    joiners_.clear();
    --phaseDepth_;
}

// Copies a tree in two passes inside a batch: first every object and component is made, then the
// fields are copied. Awake runs only when the batch ends, so it sees finished fields and
// references.
GameObject* Runtime::instantiate(const GameObject& original, Transform* parent) {
    assert(!original.isDestroyed() && "instantiate of a destroyed object");
    if (original.isDestroyed()) return nullptr;
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::vector<GameObject*> made;

    // The source tree as it is now, parents before children: the copy may be hung inside it (a copy of
    // an object made under that object), and must not copy itself.
    struct Node {
        const GameObject* source;
        std::size_t parent; // index in nodes, or npos for the root
    };
    std::vector<Node> nodes;
    auto collect = [&](auto& self, const GameObject& src, std::size_t parentIndex) -> void {
        const std::size_t index = nodes.size();
        // A node's parent has a smaller index than the node. As made is filled in the same order,
        // made[node.parent] exists by the time a child is cloned.
        nodes.push_back({&src, parentIndex});
        for (const Transform* child : src.transform_->children())
            if (!child->isDestroyed()) self(self, *child->gameObject(), index);
    };
    collect(collect, original, std::string::npos);

    auto cloneObject = [&](const GameObject& src, Transform* into) -> GameObject* {
        // Passing false makes a copy of an asset an ordinary scene object, unless the new parent
        // is an asset.
        GameObject* dst = makeObject(src.name(), into, false);
        made.push_back(dst);
        dst->tag_ = src.tag_;
        dst->layer_ = src.layer_;
        dst->activeSelf_ = src.activeSelf_;
        dst->transform_->localPosition_ = src.transform_->localPosition_;
        dst->transform_->localAngle_ = src.transform_->localAngle_;
        dst->transform_->localScale_ = src.transform_->localScale_;
        // The local pose was written straight into the fields, so the world pose has to be marked
        // out of date by hand.
        dst->transform_->markWorldDirty();
        map.add(&src, dst);
        map.add(src.transform_, dst->transform_);
        for (std::size_t i = 1; i < src.components_.size(); ++i) {
            const Component& c = *src.components_[i];
            if (c.isDestroyed()) continue;
            const ComponentType* type = registry_.find(typeid(c));
            if (!type)
                throw std::logic_error("cannot copy \"" + src.path() + "\": its component type " +
                                       typeid(c).name() + " is not registered");
            std::unique_ptr<Component> copy = type->create();
            // Copied before the component is attached, so a component disabled in the source is
            // not taken for an enabled one.
            copy->enabled_ = c.enabled_;
            Component* raw = dst->addComponent(std::move(copy));
            map.add(&c, raw);
            pairs.emplace_back(&c, raw);
        }
        return dst;
    };

    beginBatch();
    GameObject* root = nullptr;
    try {
        for (const Node& node : nodes)
            cloneObject(*node.source,
                        node.parent == std::string::npos ? parent : made[node.parent]->transform_);
        root = made.front();
        updateActiveFlags(*root); // the copied active flags, for lookups until the batch ends
        // Fields wait until the map is complete, since a reference may point at an object cloned
        // later. If A refers to its child B, the copy of A refers to the copy of B; a reference to
        // something outside the tree keeps its target.
        for (const auto& [src, dst] : pairs)
            for (const FieldInfo& f : registry_.find(typeid(*src))->fields)
                f.copy(*src, *dst, map);
    } catch (...) {
        // The partial copy is marked and freed before the batch ends, so its queued handles read
        // empty and none of its components is awoken.
        if (!made.empty()) {
            markDestroyed(*made.front());
            release(*made.front());
        }
        endBatch();
        throw;
    }
    endBatch();
    return root;
}

GameObject* Runtime::instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                 Transform* parent) {
    // This outer batch keeps the inner instantiate from waking the copy, so awake already sees the
    // requested pose.
    beginBatch();
    GameObject* copy = nullptr;
    try {
        copy = instantiate(original, parent);
    } catch (...) {
        endBatch();
        throw;
    }
    if (copy) {
        // The pose call covers only x, y and the angle. Depth is therefore written separately,
        // through a position read back afterwards.
        copy->transform()->setWorldPose(position.xy(), rotation.angleDegrees());
        Vector3 p = copy->transform()->position();
        p.z = position.z;
        copy->transform()->setPosition(p);
    }
    endBatch();
    return copy;
}

// From here on every handle into the subtree reads empty, while the memory and the final callbacks
// wait for teardown and release.
void Runtime::markDestroyed(GameObject& go) {
    ++structureVersion_;
    go.markDestroyed();
    for (auto& c : go.components_)
        c->markDestroyed();
    for (Transform* child : go.transform_->children())
        markDestroyed(*child->gameObject());
}

void Runtime::destroy(Object* object) {
    if (!object || object->isDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        markDestroyed(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        assert(!dynamic_cast<Transform*>(c) && "a transform goes with its object; destroy the object");
        if (dynamic_cast<Transform*>(c)) return;
        c->markDestroyed();
        ++structureVersion_;
    }
    // Only the object passed in is queued; its children and components go with it.
    pendingDestroy_.push_back(object);
}

void Runtime::destroyImmediate(Object* object) {
    if (!object) return;
    // Something already queued for the end of the frame may still be torn down at once.
    const bool queued = object->isDestroyed();
    // Marked but not queued means that it goes with its owner or an ancestor, or that its removal
    // has already begun, so there is nothing to do.
    if (queued && std::find(pendingDestroy_.begin(), pendingDestroy_.end(), object) == pendingDestroy_.end())
        return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (!queued) markDestroyed(*go);
        teardown(*go);
        release(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        assert(!dynamic_cast<Transform*>(c) && "a transform goes with its object; destroy the object");
        if (dynamic_cast<Transform*>(c)) return;
        if (!queued) c->markDestroyed();
        teardown(*c);
        GameObject& owner = *c->gameObject_;
        // The entry is nulled rather than erased because destroyPending may be walking this list
        // by index. The slot in order_ is nulled for the same reason, as a phase may be walking
        // that.
        std::replace(pendingDestroy_.begin(), pendingDestroy_.end(), object, static_cast<Object*>(nullptr));
        if (c->registered_) order_[c->order_] = nullptr;
        std::erase_if(owner.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        ++structureVersion_;
        needsCompact_ = true;
    }
}

void Runtime::teardown(Component& c) {
    if (c.tornDown_) return;
    // Set first, so the final callbacks run once even if they cause another teardown of the same
    // component.
    c.tornDown_ = true;
    // A component that was live gets onDisable before onDestroy. One that never woke gets neither.
    if (c.live_) {
        c.live_ = false;
        guarded(c, "onDisable", [&] { c.onDisable(); });
    }
    if (c.awoken_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
}

void Runtime::teardown(GameObject& go) {
    for (std::size_t i = 1; i < go.components_.size(); ++i)
        teardown(*go.components_[i]);
    const std::vector<Transform*> children = go.transform_->children();
    for (Transform* child : children)
        teardown(*child->gameObject());
}

void Runtime::release(GameObject& go) {
    // Each child removes itself from the parent's list as it is released, so the walk needs a
    // copy.
    const std::vector<Transform*> children = go.transform_->children();
    for (Transform* child : children)
        release(*child->gameObject());
    if (Transform* parent = go.transform_->parent_) std::erase(parent->children_, go.transform_);
    for (auto& c : go.components_) {
        if (c->registered_) order_[c->order_] = nullptr;
        // A component or child may have been queued on its own before its owner was destroyed.
        // Clearing the entry keeps destroyPending from touching freed memory.
        std::replace(pendingDestroy_.begin(), pendingDestroy_.end(), static_cast<Object*>(c.get()),
                     static_cast<Object*>(nullptr));
    }
    std::replace(pendingDestroy_.begin(), pendingDestroy_.end(), static_cast<Object*>(&go),
                 static_cast<Object*>(nullptr));
    // This frees the object together with its components; go must not be used after it.
    objects_[go.slot_].reset();
    ++structureVersion_;
    needsCompact_ = true;
}

void Runtime::destroyPending() {
    // Index loop: onDestroy may destroy more, and releases null the entries they free.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        Object* o = pendingDestroy_[i];
        if (!o) continue;
        // Cleared before the callbacks, so the entry no longer counts as queued when they run.
        pendingDestroy_[i] = nullptr;
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            teardown(*go);
            release(*go);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            teardown(*c);
            GameObject& owner = *c->gameObject_;
            if (c->registered_) order_[c->order_] = nullptr;
            std::erase_if(owner.components_,
                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            ++structureVersion_;
            needsCompact_ = true;
        }
    }
    pendingDestroy_.clear();
}

// Closes null slots and renumbers what moved: with A, null, C in order_, C goes from 2 to 1. The
// phase lists hold the old numbers and must be rebuilt, and no phase may be running.
void Runtime::compact() {
    // Only destruction frees slots, so a frame that destroyed nothing has nothing to close up.
    if (phaseDepth_ > 0 || !needsCompact_) return;
    needsCompact_ = false;
    phaseSlotsStale_ = true;
    std::erase(order_, nullptr);
    for (std::size_t i = 0; i < order_.size(); ++i)
        order_[i]->order_ = i;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return !p; });
    for (std::size_t i = 0; i < objects_.size(); ++i)
        objects_[i]->slot_ = i;
}

void Runtime::dontDestroyOnLoad(GameObject* object) {
    if (!object || object->isDestroyed()) return;
    // The flag is set on the root because a scene load checks only roots; keeping a child
    // therefore keeps its whole tree.
    object->transform()->root()->gameObject()->surviveSceneLoad_ = true;
}

namespace {
bool visibleInScene(const GameObject* go) {
    return go && !go->isDestroyed() && !go->isAsset() && go->activeInHierarchy();
}
} // namespace

// A plain name matches an active object at any depth, the earliest created first. A path such as
// "body/lHangTop" matches "body" against roots only and looks up the rest below it; if that fails,
// the next root of the same name is tried.
GameObject* Runtime::find(std::string_view name) const {
    const std::size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = name.substr(0, slash);
        for (const auto& p : objects_) {
            GameObject* go = p.get();
            if (!visibleInScene(go) || go->transform()->parent() || go->name() != rootName) continue;
            if (Transform* t = go->transform()->find(name.substr(slash + 1));
                t && t->gameObject()->activeInHierarchy())
                return t->gameObject();
        }
        return nullptr;
    }
    for (const auto& p : objects_)
        if (visibleInScene(p.get()) && p->name() == name) return p.get();
    return nullptr;
}

GameObject* Runtime::findWithTag(std::string_view tag) const {
    for (const auto& p : objects_)
        if (visibleInScene(p.get()) && p->tag() == tag) return p.get();
    return nullptr;
}

std::vector<GameObject*> Runtime::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& p : objects_)
        if (visibleInScene(p.get()) && p->tag() == tag) out.push_back(p.get());
    return out;
}

// Inactive objects are included here, unlike in the find functions.
std::vector<GameObject*> Runtime::sceneObjects() const {
    std::vector<GameObject*> out;
    for (const auto& p : objects_)
        if (p && !p->isDestroyed() && !p->isAsset()) out.push_back(p.get());
    return out;
}

// --- Frame ---------------------------------------------------------------------------------------

void Runtime::frame(float dt) {
    assert(!inFrame_ && "frame() is not re-entrant");
    if (inFrame_) return;
    inFrame_ = true;
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    // Negative times become 0 and long stalls are cut before scaling, which limits how much
    // fixed-step work one slow frame can bring. The unscaled value keeps dt as given.
    deltaTime_ = std::clamp(dt, 0.0f, MaximumDeltaTime) * timeScale_;
    if (!steppingSorted_) {
        std::stable_sort(
            stepping_.begin(), stepping_.end(),
            [](const EngineSystem* a, const EngineSystem* b) { return a->order() < b->order(); });
        steppingSorted_ = true;
    }
    // The loops over systems go by index because a callback may add a system, and the vector may
    // then reallocate.
    for (std::size_t i = 0; i < stepping_.size(); ++i)
        stepping_[i]->earlyUpdate();
    accumulator_ += deltaTime_;

    // The remainder carries over: with a step of 0.02 and 0.05 accumulated, two steps run and 0.01
    // stays. A step length of 0 or less skips the loop, which would otherwise never end.
    while (fixedDeltaTime_ > 0.0f && accumulator_ + TimeEpsilon >= fixedDeltaTime_) {
        accumulator_ -= fixedDeltaTime_;
        fixedTime_ += fixedDeltaTime_;
        inFixedStep_ = true;
        runPhase(Component::PhaseFixedUpdate, 1, "fixedUpdate", [](Component& c) { c.fixedUpdate(); });
        for (std::size_t i = 0; i < stepping_.size(); ++i)
            stepping_[i]->fixedStep(fixedDeltaTime_);
        inFixedStep_ = false;
    }

    // Game time advances after the fixed steps, so fixedUpdate still sees the previous frame's
    // time_.
    time_ += deltaTime_;
    runPhase(Component::PhaseUpdate, 0, "update", [](Component& c) { c.update(); });
    runInvokes();
    runPhase(Component::PhaseLateUpdate, 2, "lateUpdate", [](Component& c) { c.lateUpdate(); });
    for (std::size_t i = 0; i < stepping_.size(); ++i)
        stepping_[i]->draw();
    // Freed while inFrame_ is still set, so a scene load asked for in onDestroy is also deferred.
    destroyPending();
    compact();
    inFrame_ = false;

    // A stored data error goes first, and the request stays pending. Otherwise the request is
    // cleared before loading, so a load that throws is not repeated on the next frame.
    if (pendingScene_ >= 0 && !dataError_) {
        const int scene = pendingScene_;
        pendingScene_ = -1;
        performSceneLoad(scene);
    }
    if (dataError_) std::rethrow_exception(std::exchange(dataError_, nullptr));
}

void Runtime::scheduleInvoke(Component* target, std::string method, float delay, float repeatRate) {
    if (!target || target->isDestroyed()) return;
    // Counted from the game time the caller sees: the fixed-step clock inside a fixed step.
    const double now = inFixedStep_ ? fixedTime_ : time_;
    // A negative delay counts as 0. The sequence number given here is a placeholder that
    // insertInvoke replaces.
    insertInvoke(Invoke{target, std::move(method), now + std::max(0.0f, delay), repeatRate, 0});
}

void Runtime::insertInvoke(Invoke inv) {
    // The list is sorted by due time and then by this number, so invokes due at the same moment
    // run in the order they were scheduled.
    inv.sequence = invokeSequence_++;
    auto at = std::upper_bound(invokes_.begin(), invokes_.end(), inv, [](const Invoke& a, const Invoke& b) {
        return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
    });
    invokes_.insert(at, std::move(inv));
}

void Runtime::cancelInvokes(const Component* target, std::string_view method) {
    const auto matches = [&](const Invoke& inv) {
        // An empty method name matches every invoke of the target.
        return inv.target.get() == target && (method.empty() || inv.method == method);
    };
    std::erase_if(invokes_, matches);
    // Also those of the pass running now: not yet called, or repeating and about to be scheduled again.
    for (Invoke& inv : runningInvokes_)
        if (matches(inv)) inv.cancelled = true;
}

bool Runtime::isInvoking(const Component* target, std::string_view method) const {
    const auto matches = [&](const Invoke& inv) {
        return !inv.cancelled && inv.target.get() == target && (method.empty() || inv.method == method);
    };
    if (std::any_of(invokes_.begin(), invokes_.end(), matches)) return true;
    // The entry being called now counts only if it repeats, so a one-shot handler asking about
    // itself gets false unless it was scheduled again.
    for (std::size_t i = runningIndex_; i < runningInvokes_.size(); ++i)
        if (matches(runningInvokes_[i]) && (i > runningIndex_ || runningInvokes_[i].repeatRate > 0.0f))
            return true;
    return false;
}

void Runtime::runInvokes() {
    // Only what was scheduled before this pass runs now; an invoke made by an invoke waits a frame.
    const std::uint64_t cutoff = invokeSequence_;
    runningInvokes_.clear();
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        // Because the list is sorted, the first entry not yet due ends the search.
        if (it->due > time_ + TimeEpsilon) break;
        if (it->sequence < cutoff) {
            // Due entries move to a list of their own, which leaves handlers free to insert into
            // and erase from invokes_.
            runningInvokes_.push_back(std::move(*it));
            it = invokes_.erase(it);
        } else {
            ++it;
        }
    }
    // Index loop: handlers may cancel entries of this pass (cancelInvokes marks them).
    for (runningIndex_ = 0; runningIndex_ < runningInvokes_.size(); ++runningIndex_) {
        if (runningInvokes_[runningIndex_].cancelled) continue;
        Component* c = runningInvokes_[runningIndex_].target.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        const std::string method = runningInvokes_[runningIndex_].method;
        // Starts as true so that an operation that throws is not also reported as unknown.
        bool answered = true;
        guarded(*c, "invoke of \"" + method + "\"", [&] { answered = c->receiveMessage(method, {}); });
        if (!answered)
            log(LogLevel::Warning,
                "invoke: \"" + c->gameObject()->path() + "\" answers no operation named \"" + method + "\"");
        // With a due time of 1.0 and a period of 0.1, a pass at 1.35 runs the operation once and
        // schedules 1.1. That entry is overdue but waits for the next pass, so a slow frame does
        // not cause a burst of calls.
        Invoke& inv = runningInvokes_[runningIndex_];
        // The next run is due one period after this one was due, so the schedule does not drift with
        // the frame rate.
        if (inv.repeatRate > 0.0f && !inv.cancelled && inv.target.get())
            insertInvoke(Invoke{inv.target, inv.method, inv.due + inv.repeatRate, inv.repeatRate, 0});
    }
    runningInvokes_.clear();
    runningIndex_ = 0;
}

// --- Scenes --------------------------------------------------------------------------------------

void Runtime::setScenes(std::vector<std::string> names, SceneBuilder builder) {
    sceneNames_ = std::move(names);
    sceneBuilder_ = std::move(builder);
}

void Runtime::loadScene(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= sceneNames_.size()) {
        log(LogLevel::Error, "loadScene: no scene with index " + std::to_string(index));
        return;
    }
    if (inFrame_) {
        // A later request in the same frame replaces an earlier one.
        pendingScene_ = index;
        return;
    }
    performSceneLoad(index);
}

void Runtime::loadScene(std::string_view name) {
    for (std::size_t i = 0; i < sceneNames_.size(); ++i)
        if (sceneNames_[i] == name) return loadScene(static_cast<int>(i));
    log(LogLevel::Error, "loadScene: no scene named \"" + std::string(name) + "\"");
}

void Runtime::performSceneLoad(int index) {
    // Objects that teardown callbacks create are appended and so are visited as well. Assets and
    // surviving roots stay.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (go && !go->isAsset() && !go->transform()->parent() && !go->surviveSceneLoad_) {
            // A root already waiting for destruction is marked, so only its teardown and release
            // remain.
            if (!go->isDestroyed()) markDestroyed(*go);
            teardown(*go);
            release(*go);
        }
    }
    compact();
    activeScene_ = index;
    if (sceneBuilder_) {
        // The batch holds back awake until the whole scene is built. It is closed on the failure
        // path too, because a depth left above 0 would keep callbacks waiting from then on.
        beginBatch();
        try {
            sceneBuilder_(*this, sceneNames_[static_cast<std::size_t>(index)]);
        } catch (...) {
            endBatch();
            throw;
        }
        endBatch();
    }
    // Listeners may subscribe or unsubscribe while being called, so a copy is walked; one removed
    // during the round is still called this time.
    const auto listeners = sceneLoadedListeners_;
    for (const auto& [token, listener] : listeners)
        listener(index);
    // A scene whose objects found broken data as they woke is not one to run.
    if (dataError_) std::rethrow_exception(std::exchange(dataError_, nullptr));
}

int Runtime::subscribeSceneLoaded(std::function<void(int)> listener) {
    // Tokens only count up, so an old token cannot remove a newer listener.
    const int token = nextListenerToken_++;
    sceneLoadedListeners_.emplace_back(token, std::move(listener));
    return token;
}

void Runtime::unsubscribeSceneLoaded(int token) {
    std::erase_if(sceneLoadedListeners_, [token](const auto& entry) { return entry.first == token; });
}

} // namespace engine
