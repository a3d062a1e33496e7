// The engine's context: owns every object and system, runs the frame, loads scenes.
//
// Frame order (see Runtime::frame): zero or more fixed steps (fixedUpdate of every live component,
// then each system's fixedStep, where physics steps and delivers contacts), then update, then due
// delayed invokes, then late update, then drawing, then the destruction of what was destroyed this
// frame, then a scene load that was asked for during the frame. Components run in creation order.
#pragma once

#include "engine/core/component_registry.h"
#include "engine/core/debug.h"
#include "engine/core/engine_system.h"
#include "engine/core/errors.h"
#include "engine/core/layer_mask.h"
#include "engine/core/quaternion.h"
#include "engine/core/random.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Component;

class Runtime {
public:
    static constexpr float DefaultFixedDeltaTime = 0.02f;
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The runtime that the static helpers (Time, Random, GameObject::find, ...) talk to: the most
    /// recently constructed one that is still alive.
    static Runtime* current();

    // --- Objects ---------------------------------------------------------------------------------
    GameObject* createGameObject(std::string name, Transform* parent = nullptr);
    /// A template object: kept apart from the scene, never runs, survives scene loads.
    GameObject* createAsset(std::string name, Transform* parent = nullptr);
    /// Deep copy of `original` and its children; references inside the copy point into the copy.
    GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    /// Destroys at the end of the frame; handles read empty at once. Destroying twice is harmless.
    void destroy(Object* object);
    /// Destroys now, running onDisable and onDestroy before returning.
    void destroyImmediate(Object* object);
    void dontDestroyOnLoad(GameObject* object);

    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    /// Every live scene object (not templates), in creation order.
    std::vector<GameObject*> sceneObjects() const;

    /// Groups the creation of many objects: awake and onEnable run for all of them, in creation
    /// order, when the outermost batch ends, so that references between them are set first. Active
    /// flags (and so lookups) are up to date during the batch; only the callbacks wait.
    void beginBatch() { ++batchDepth_; }
    void endBatch();

    // --- Frame -----------------------------------------------------------------------------------
    /// Advances the game by `dt` seconds of real time. Once the frame is over, throws the first
    /// DataError a hook threw during it (a scene load it asked for is then not made).
    void frame(float dt);

    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
    long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    void scheduleInvoke(Component* target, std::string method, float delay, float repeatRate);
    void cancelInvokes(const Component* target, std::string_view method); // empty method: all
    bool isInvoking(const Component* target, std::string_view method) const;

    // --- Scenes ----------------------------------------------------------------------------------
    using SceneBuilder = std::function<void(Runtime&, const std::string& sceneName)>;
    /// The scenes that loadScene(index) knows and the function that fills one.
    void setScenes(std::vector<std::string> names, SceneBuilder builder);
    const std::vector<std::string>& sceneNames() const { return sceneNames_; }
    /// Replaces the scene: destroys what does not survive loads, builds the new scene (awake runs),
    /// raises the scene-loaded event, and only then do the new objects start. Asked during a frame, it
    /// happens at that frame's end. A DataError a new object's hook threw meanwhile is thrown then.
    void loadScene(int index);
    void loadScene(std::string_view name);
    int activeSceneIndex() const { return activeScene_; }
    int subscribeSceneLoaded(std::function<void(int sceneIndex)> listener);
    void unsubscribeSceneLoaded(int token);

    // --- Services --------------------------------------------------------------------------------
    RandomGenerator& random() { return random_; }
    ComponentRegistry& registry() { return registry_; }
    const ComponentRegistry& registry() const { return registry_; }
    LayerTable& layers() { return layers_; }
    const LayerTable& layers() const { return layers_; }

    template <class S>
    S& system() {
        if (S* found = findSystem<S>()) return *found;
        return static_cast<S&>(addSystem(std::make_unique<S>(*this)));
    }
    /// Components ask for systems in per-frame code: a type found once is remembered by its
    /// type_info, so later lookups compare a pointer instead of walking every system with a cast.
    template <class S>
    S* findSystem() const {
        const std::type_info& type = typeid(S);
        for (const auto& [key, system] : systemIndex_)
            if (key == &type) return static_cast<S*>(system);
        for (auto& s : systems_)
            if (auto* typed = dynamic_cast<S*>(s.get())) {
                systemIndex_.emplace_back(&type, typed);
                return typed;
            }
        return nullptr;
    }
    EngineSystem& addSystem(std::unique_ptr<EngineSystem> system);

    /// Changes whenever the scene's structure may have changed: an object made, destroyed or
    /// re-parented, an activation or enabled flag flipped, a component added or removed. Systems that
    /// cache what they found in the hierarchy (the UI's element list) rebuild when it moves.
    std::uint64_t structureVersion() const { return structureVersion_; }

    void setLogSink(LogSink sink) { logSink_ = std::move(sink); }
    void log(LogLevel level, std::string_view message) const;

    /// Runs component code that the engine calls (a lifecycle hook, a callback, an invoke, a bound
    /// event). What it throws is logged as an error naming the hook, the component and its object, and
    /// the engine goes on with the next one: one faulty behaviour must not stop the whole game. A
    /// DataError is the exception: the first one is kept and frame() throws it once the frame is over.
    template <class Fn>
    void guarded(const Component& c, std::string_view hook, Fn&& fn) const {
        try {
            fn();
        } catch (const DataError&) {
            if (!dataError_) dataError_ = std::current_exception();
        } catch (const std::exception& e) {
            reportException(c, hook, e.what());
        } catch (...) {
            reportException(c, hook, "unknown exception");
        }
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void reportException(const Component& c, std::string_view hook, std::string_view what) const;

    GameObject* makeObject(std::string name, Transform* parent, bool asset);
    void registerComponent(GameObject& owner, Component& component);
    void refreshActivation(GameObject& root);
    void updateActiveFlags(GameObject& root);
    void refreshComponent(Component& component);
    void flushStarts();
    template <class Fn>
    void runPhase(std::uint8_t phase, int list, const char* hook, Fn&& callback);
    void refreshPhaseSlots();
    void runInvokes();
    struct Invoke;
    void insertInvoke(Invoke invoke);
    void markDestroyed(GameObject& object);
    void teardown(GameObject& object);
    void teardown(Component& component);
    void release(GameObject& object);
    void destroyPending();
    void compact();
    void performSceneLoad(int index);

    struct Invoke {
        Handle<Component> target;
        std::string method;
        double due;
        float repeatRate;
        std::uint64_t sequence;
        bool cancelled = false;
    };

    std::vector<std::unique_ptr<GameObject>> objects_; // null slots until compacted
    std::vector<Component*> order_;                    // live components by creation, null slots
    // Per phase (update, fixed update, late update): the slots of order_ whose component is live and
    // may still have work in it, ascending, so a phase walks only the active components that override
    // its hook. One that becomes live joins them at the next phase; a phase under way calls it in its
    // place if that is still ahead (joiners_).
    std::vector<std::size_t> phaseSlots_[3];
    std::size_t phaseSlotsUpTo_ = 0;   // order_ slots below this are in the lists
    bool phaseSlotsStale_ = false;     // slots moved (compaction) or a component stopped a phase
    std::vector<std::size_t> joiners_; // slots that went live during the phase under way
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<GameObject>> batchRoots_;
    std::vector<Object*> pendingDestroy_;
    std::vector<Invoke> invokes_;
    std::vector<Invoke> runningInvokes_; // the due ones runInvokes is calling
    std::size_t runningIndex_ = 0;
    std::vector<std::unique_ptr<EngineSystem>> systems_; // in creation order
    std::vector<EngineSystem*> stepping_;                // in the order their hooks run
    // Found systems by the type asked for; the static_cast in findSystem is sound because each entry
    // was found by a dynamic_cast to exactly that type.
    mutable std::vector<std::pair<const std::type_info*, EngineSystem*>> systemIndex_;
    bool steppingSorted_ = true;
    std::vector<std::pair<int, std::function<void(int)>>> sceneLoadedListeners_;
    std::vector<std::string> sceneNames_;
    SceneBuilder sceneBuilder_;
    ComponentRegistry registry_;
    LayerTable layers_;
    RandomGenerator random_;
    LogSink logSink_ = stderrLogSink;

    int batchDepth_ = 0;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    int nextListenerToken_ = 1;
    int phaseDepth_ = 0;
    std::uint64_t invokeSequence_ = 0;
    bool inFrame_ = false;
    /// The first DataError a hook threw this frame (see guarded()).
    mutable std::exception_ptr dataError_;
    bool inFixedStep_ = false;
    float fixedDeltaTime_ = DefaultFixedDeltaTime;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double accumulator_ = 0.0;
    long frameCount_ = 0;
    std::uint64_t structureVersion_ = 0;
    bool needsCompact_ = false; // slots were freed since the lists were last compacted
};

} // namespace engine
