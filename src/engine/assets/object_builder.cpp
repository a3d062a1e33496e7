/*
 * Turns parsed JSON into game objects in two passes inside one batch. The first walks the tree
 * depth first, making an object, then its components, then its children, and queues the references
 * that fields defer; the second looks those paths up once everything exists. Parentless objects
 * are kept in roots_ as handles, which serve the cleanup after a fault, the path lookup and the
 * result. The builder hands itself to the field readers as their ReadContext, with fieldAt_ saying
 * which field is being read. Both entry points make a fresh builder for a single run.
 */
#include "engine/assets/object_builder.h"

#include "engine/assets/nesting_limit.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_traits.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>

namespace engine {

namespace {

using nlohmann::json;

// A key missing from this list is refused, so a new one must be added here as well as read in
// build.
constexpr std::array<std::string_view, 9> ObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};

constexpr const char* RemoveOutsideExtension =
    "\"remove\" only drops a component or child inherited from the extended template";

// The separator goes in before a name once `out` has text, so "a" and "b" give "a, b".
std::string joined(const auto& names) {
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

std::string inQuotes(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    out += s;
    out += '"';
    return out;
}

// References and roots pile up during a run and are not cleared, so one builder must not be run
// twice.
class ObjectBuilder final : public ReadContext {
public:
    ObjectBuilder(Runtime& runtime, const SourceMap& sources, bool assets)
        : runtime_(runtime), sources_(sources), assets_(assets) {}

    /// Runs `fill` (which calls build) and resolves the references, inside one batch; on a fault destroys
    /// what was made. Returns the top-level objects still alive once the batch has ended.
    template <class Fill>
    std::vector<GameObject*> run(Fill&& fill) {
        runtime_.beginBatch();
        try {
            fill();
            // Waits for the whole tree, so a path may name an object that comes later in the file.
            resolveReferences();
        } catch (...) {
            // Newest first, and before the batch ends, so that awake does not run on half-built
            // objects.
            for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
                runtime_.destroyImmediate(it->get());
            // The batch opened above has to be closed on this path too.
            runtime_.endBatch();
            throw;
        }
        runtime_.endBatch(); // awake runs here and may destroy what it likes
        std::vector<GameObject*> alive;
        // A handle to a destroyed object gives null, so the result can be shorter than the list in
        // the file.
        for (const Handle<GameObject>& root : roots_)
            if (GameObject* go = root.get()) alive.push_back(go);
        return alive;
    }

    // `depth` counts the ancestors: 0 for a top-level object, so 128 still passes and 129 is
    // refused before recursing further. Keys are checked before anything is created; a fault after
    // that leaves a partly built object, which run destroys through its root.
    GameObject* build(const json& j, const std::string& at, Transform* parent, int depth) {
        if (depth > MaxObjectNesting)
            throw sources_.error(at, "objects nested deeper than " + std::to_string(MaxObjectNesting) +
                                         " levels");
        if (!j.is_object()) throw sources_.error(at, "expected an object, found " + describeJsonType(j));
        for (const auto& [key, value] : j.items()) {
            // Tested ahead of the list, which lacks "remove" too, so that it gets its own message.
            if (key == "remove") throw sources_.error(pointerTo(at, key), RemoveOutsideExtension);
            if (std::find(ObjectKeys.begin(), ObjectKeys.end(), key) == ObjectKeys.end())
                throw sources_.error(pointerTo(at, key), "unknown key " + inQuotes(key) + " (an object has " +
                                                             joined(ObjectKeys) + ")");
        }

        GameObject* go = create(j, at, parent);
        // Optional keys are applied only when present; an absent one leaves the value the object
        // was created with.
        if (const auto it = j.find("tag"); it != j.end()) go->setTag(stringAt(*it, pointerTo(at, "tag")));
        if (const auto it = j.find("layer"); it != j.end())
            go->setLayer(layerAt(*it, pointerTo(at, "layer")));
        if (const auto it = j.find("active"); it != j.end()) {
            if (!it->is_boolean())
                throw sources_.error(pointerTo(at, "active"),
                                     "expected true or false, found " + describeJsonType(*it));
            go->setActive(it->get<bool>());
        }
        Transform& t = *go->transform();
        if (const auto it = j.find("position"); it != j.end())
            t.setLocalPosition(vectorAt(*it, pointerTo(at, "position"), 0.0f));
        if (const auto it = j.find("rotation"); it != j.end())
            t.setLocalAngle(floatAt(*it, pointerTo(at, "rotation")));
        // Two numbers leave z at 1 here but at 0 for a position: [2, 3] scales by (2, 3, 1) and
        // places at (2, 3, 0).
        if (const auto it = j.find("scale"); it != j.end())
            t.setLocalScale(vectorAt(*it, pointerTo(at, "scale"), 1.0f));

        if (const auto it = j.find("components"); it != j.end()) {
            const std::string listAt = pointerTo(at, "components");
            requireList(*it, listAt);
            for (std::size_t i = 0; i < it->size(); ++i)
                addComponent(*go, (*it)[i], pointerTo(listAt, i));
        }
        // Children come last, so this object's own components are already attached when they are
        // built.
        if (const auto it = j.find("children"); it != j.end()) {
            const std::string listAt = pointerTo(at, "children");
            requireList(*it, listAt);
            for (std::size_t i = 0; i < it->size(); ++i)
                build((*it)[i], pointerTo(listAt, i), go->transform(), depth + 1);
        }
        return go;
    }

    // Public because buildSceneObjects calls it before run, so a wrong type there fails before a
    // batch is opened.
    void requireList(const json& j, const std::string& at) const {
        if (!j.is_array()) throw sources_.error(at, "expected a list, found " + describeJsonType(j));
    }

    // --- ReadContext -----------------------------------------------------------------------------
    void deferReference(std::string path, std::function<void(GameObject*)> assign) override {
        // Called while addComponent reads a field, so fieldAt_ is the place of the reference. It
        // is copied because the next key overwrites it.
        references_.push_back(Reference{std::move(path), std::move(assign), fieldAt_});
    }
    int layerIndex(std::string_view name) const override { return runtime_.layers().nameToLayer(name); }
    Runtime& runtime() override { return runtime_; }

private:
    // One lookup put off until the tree is complete. It carries its own place in the file, as the
    // reading of the field is long over when a bad path is found.
    struct Reference {
        std::string path;
        std::function<void(GameObject*)> assign;
        std::string at; // the field that holds it
    };

    // The name is checked in full before the object is made. A name such as "a/b" could not be
    // reached by a path, since find would look for "a" and then "b".
    GameObject* create(const json& j, const std::string& at, Transform* parent) {
        const auto it = j.find("name");
        if (it == j.end()) throw sources_.error(at, "missing \"name\"");
        const std::string name = stringAt(*it, pointerTo(at, "name"));
        if (name.empty()) throw sources_.error(pointerTo(at, "name"), "a name cannot be empty");
        if (name.find('/') != std::string::npos)
            throw sources_.error(pointerTo(at, "name"),
                                 "a name cannot contain '/', which separates reference paths");
        GameObject* go =
            assets_ ? runtime_.createAsset(name, parent) : runtime_.createGameObject(name, parent);
        // Recorded at once, so that a fault in a later key still finds the object to destroy.
        // Children are not listed; they are reached through their parent's transform.
        if (!parent) roots_.emplace_back(go);
        return go;
    }

    std::string stringAt(const json& j, const std::string& at) const {
        if (!j.is_string()) throw sources_.error(at, "expected a string, found " + describeJsonType(j));
        return j.get<std::string>();
    }

    // A string is looked up by name and a whole number is taken as the index. A number written as
    // 2.0 is not an integer to the JSON library and ends in the last error.
    int layerAt(const json& j, const std::string& at) const {
        if (j.is_string()) {
            const std::string name = j.get<std::string>();
            const int layer = runtime_.layers().nameToLayer(name);
            if (layer >= 0) return layer;
            // Unnamed layers are left out of the list shown to the user.
            std::vector<std::string> known;
            for (int i = 0; i < LayerTable::Count; ++i)
                if (!runtime_.layers().layerToName(i).empty())
                    known.push_back(runtime_.layers().layerToName(i));
            throw sources_.error(at, "unknown layer " + inQuotes(name) + " (layers: " + joined(known) + ")");
        }
        if (j.is_number_integer()) {
            // Read wide and checked before narrowing: 4294967296 is refused here, where a cast to
            // int first could turn it into layer 0.
            const auto layer = j.get<long long>();
            if (layer >= 0 && layer < LayerTable::Count) return static_cast<int>(layer);
            throw sources_.error(at, "layer " + std::to_string(layer) + " is out of range (0 to 31)");
        }
        throw sources_.error(at, "expected a layer name or number, found " + describeJsonType(j));
    }

    // 1e39 is refused, as the largest float is about 3.4e38. The range test is written negated so
    // that NaN, which fails every comparison, is refused too.
    float floatAt(const json& j, const std::string& at) const {
        if (!j.is_number()) throw sources_.error(at, "expected a number, found " + describeJsonType(j));
        const double d = j.get<double>();
        // Narrowing a double beyond float's range is undefined behaviour.
        if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
            throw sources_.error(at, "number " + j.dump() + " is out of range");
        return static_cast<float>(d);
    }

    Vector3 vectorAt(const json& j, const std::string& at, float defaultZ) const {
        if (!j.is_array() || (j.size() != 2 && j.size() != 3))
            throw sources_.error(
                at, "expected [x, y] or [x, y, z], found " +
                        (j.is_array() ? "a list of " + std::to_string(j.size()) : describeJsonType(j)));
        std::array<float, 3> v{0.0f, 0.0f, defaultZ};
        for (std::size_t i = 0; i < j.size(); ++i)
            v[i] = floatAt(j[i], pointerTo(at, i));
        return {v[0], v[1], v[2]};
    }

    // The component is owned here until every field has been read, so a fault discards it and the
    // object does not receive a half-filled one.
    void addComponent(GameObject& go, const json& entry, const std::string& at) {
        if (!entry.is_object())
            throw sources_.error(at, "expected an object, found " + describeJsonType(entry));
        const auto typeIt = entry.find("type");
        if (typeIt == entry.end()) throw sources_.error(at, "missing \"type\"");
        const std::string typeAt = pointerTo(at, "type");
        const std::string typeName = stringAt(*typeIt, typeAt);
        const ComponentType* type = runtime_.registry().find(typeName);
        if (!type) throw sources_.error(typeAt, "unknown component type " + inQuotes(typeName));
        std::unique_ptr<Component> component;
        try {
            component = type->create();
        } catch (const std::exception& e) {
            // A type may refuse to be made (a reserved type name); the file is what is wrong.
            std::string reason = "cannot create ";
            reason += inQuotes(typeName);
            reason += ": ";
            reason += e.what();
            throw sources_.error(typeAt, reason);
        }
        // Tests the made component rather than its type name, which also catches types derived
        // from Transform.
        if (dynamic_cast<Transform*>(component.get()))
            throw sources_.error(typeAt, "an object's transform is set by its position, rotation and scale");

        // The JSON library keeps object keys sorted, so fields are read in that order and not as
        // written: "drag" comes before "mass" wherever it stands in the file.
        for (const auto& [key, value] : entry.items()) {
            if (key == "type") continue;
            // Set before anything below can throw or defer, as both report this place.
            fieldAt_ = pointerTo(at, key);
            // Handled before the type's own fields, so a field named "enabled" would not be
            // reached.
            if (key == "enabled") {
                if (!value.is_boolean())
                    throw sources_.error(fieldAt_,
                                         "expected true or false, found " + describeJsonType(value));
                component->setEnabled(value.get<bool>());
                continue;
            }
            // Looked up before "remove" is judged, so a type may have a field of that name.
            const FieldInfo* field = type->field(key);
            if (!field && key == "remove") throw sources_.error(fieldAt_, RemoveOutsideExtension);
            if (!field) {
                std::vector<std::string_view> names;
                for (const FieldInfo& f : type->fields)
                    names.push_back(f.name);
                throw sources_.error(fieldAt_, "unknown field " + inQuotes(key) + " of " + typeName +
                                                   (names.empty() ? " (it has no fields)"
                                                                  : " (its fields: " + joined(names) + ")"));
            }
            // These two exceptions do not say where in the file the fault is, so they are rethrown
            // with the field's pointer. Others pass through to run, which cleans up.
            try {
                field->read(*component, value, *this);
            } catch (const FieldError& e) {
                throw sources_.error(fieldAt_, e.what());
            } catch (const json::exception& e) {
                throw sources_.error(fieldAt_, e.what());
            }
        }
        go.addComponent(std::move(component));
    }

    // Goes through the references in the order they were queued and stops at the first fault. The
    // callback may still refuse the object found, which is reported at the field that held the
    // path.
    void resolveReferences() {
        for (const Reference& ref : references_) {
            GameObject* target = find(ref);
            try {
                ref.assign(target);
            } catch (const FieldError& e) {
                throw sources_.error(ref.at, e.what());
            }
        }
    }

    // Walks the path one name at a time. Among siblings of the same name the first one not
    // destroyed wins, so later ones cannot be referenced.
    GameObject* find(const Reference& ref) const {
        std::vector<std::string_view> parts;
        // "Ragdoll/body" gives "Ragdoll" and "body". The parts are views into ref.path, which must
        // stay unchanged while they are used. A doubled slash gives an empty part, and create lets
        // no object have an empty name.
        for (std::string_view rest = ref.path;;) {
            const std::size_t slash = rest.find('/');
            parts.push_back(rest.substr(0, slash));
            if (slash == std::string_view::npos) break;
            rest = rest.substr(slash + 1);
        }
        // Splitting an empty path gives one empty part; without it the walk takes no step and ends
        // at the template's root.
        if (ref.path.empty()) parts.clear();
        const auto missing = [&](const std::string& why) {
            return sources_.error(ref.at, "no object at " + inQuotes(ref.path) + " (" + why + ")");
        };

        std::size_t next = 0;
        GameObject* at = nullptr;
        // A template has a single root, which the path leaves out, so the first part already names
        // a child. In a scene the first part picks the top-level object and the walk starts at the
        // second.
        if (assets_) {
            at = roots_.front().get();
        } else {
            if (parts.empty())
                throw sources_.error(ref.at,
                                     "an empty path names no object in a scene; start it with the name of a "
                                     "top-level object");
            for (const Handle<GameObject>& root : roots_)
                if (root.get() && root->name() == parts[0]) {
                    at = root.get();
                    break;
                }
            if (!at) throw missing("the scene has no top-level object named " + inQuotes(parts[0]));
            next = 1;
        }
        for (; next < parts.size(); ++next) {
            GameObject* child = nullptr;
            for (Transform* t : at->transform()->children())
                if (!t->isDestroyed() && t->gameObject()->name() == parts[next]) {
                    child = t->gameObject();
                    break;
                }
            if (!child) {
                // `next` can be 0 only in a template, as the scene branch has moved it to 1.
                const std::string owner = next == 0 ? "the template's root object" : inQuotes(at->name());
                throw missing(owner + " has no child named " + inQuotes(parts[next]));
            }
            at = child;
        }
        return at;
    }

    // Both references are borrowed and must outlive the builder.
    Runtime& runtime_;
    const SourceMap& sources_;
    bool assets_;
    std::vector<Handle<GameObject>> roots_;
    std::vector<Reference> references_;
    // Pointer of the component key being read; meaningful only while addComponent runs.
    std::string fieldAt_;
};

} // namespace

// Entries are built with no parent, which makes them roots, and their pointers extend `pointer`:
// entry 2 under "/objects" is "/objects/2".
std::vector<GameObject*> buildSceneObjects(Runtime& runtime, const json& objects, const std::string& pointer,
                                           const SourceMap& sources) {
    ObjectBuilder builder(runtime, sources, false);
    builder.requireList(objects, pointer);
    return builder.run([&] {
        for (std::size_t i = 0; i < objects.size(); ++i)
            builder.build(objects[i], pointerTo(pointer, i), nullptr, 0);
    });
}

// Starts at the empty pointer, so faults are located relative to `object`, as in
// "/children/0/name".
GameObject* buildTemplateObject(Runtime& runtime, const json& object, const SourceMap& sources) {
    ObjectBuilder builder(runtime, sources, true);
    const std::vector<GameObject*> roots = builder.run([&] { builder.build(object, "", nullptr, 0); });
    return roots.front();
}

} // namespace engine
