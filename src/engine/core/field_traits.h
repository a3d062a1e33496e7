// How each kind of component field is read from JSON and copied into a template's copy.
#pragma once

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/layer_mask.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Runtime;

/// A field value that cannot be used; the loader adds the file name and the JSON path.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What field readers need from the loader that is filling them.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    /// Calls `assign` with the object at `path` once every object of the file exists. An empty path
    /// means the file's root object. `assign` may throw FieldError.
    virtual void deferReference(std::string path, std::function<void(GameObject*)> assign) = 0;
    virtual int layerIndex(std::string_view name) const = 0;
    virtual Runtime& runtime() = 0;
};

/// Source object to copy, filled while a template is instantiated.
class CloneMap {
public:
    void add(const Object* source, Object* copy) { map_[source] = copy; }
    /// The copy of `source` when it belongs to the copied tree, else `source` itself.
    template <class T>
    T* map(T* source) const {
        if (!source) return nullptr;
        auto it = map_.find(source);
        return it == map_.end() ? source : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

/// Specialise with `static constexpr std::array<std::pair<std::string_view, E>, N> entries` to let
/// files name the values of enum E.
template <class E>
struct EnumTable;

template <class E>
concept NamedEnum = requires {
    EnumTable<E>::entries;
};

/// The numbers a field accepts, both ends included.
struct FieldRange {
    double min;
    double max;
};

/// Throws FieldError when a number of `value` lies outside `range`.
void checkFieldRange(float value, FieldRange range);
void checkFieldRange(const Vector2& value, FieldRange range);
void checkFieldRange(const std::vector<Vector2>& value, FieldRange range);

std::string describeJsonType(const nlohmann::json& j);
/// The number under `key` of a JSON object as a float, `fallback` when the key is absent.
float numberMember(const nlohmann::json& object, const char* key, float fallback);
/// The C++ name of a type without its namespaces, for messages ("Rigidbody2D").
std::string readableTypeName(const std::type_info& type);

template <class M, class Enable = void>
struct FieldTraits;

/// Plain values copy as they are.
template <class M>
struct CopyByValue {
    static void copy(const M& source, M& copy, const CloneMap&) { copy = source; }
};

template <>
struct FieldTraits<bool> : CopyByValue<bool> {
    static void read(const nlohmann::json& j, bool& out, ReadContext&) {
        if (!j.is_boolean()) throw FieldError("expected true or false, found " + describeJsonType(j));
        out = j.get<bool>();
    }
};

template <class M>
requires(std::is_integral_v<M> && !std::is_same_v<M, bool>) struct FieldTraits<M> : CopyByValue<M> {
    static void read(const nlohmann::json& j, M& out, ReadContext&) {
        // Range checks come before any conversion: an out-of-range cast is undefined, not an error.
        constexpr double lo = static_cast<double>(std::numeric_limits<M>::lowest());
        constexpr double hi = static_cast<double>(std::numeric_limits<M>::max());
        double d = 0.0;
        if (j.is_number_unsigned())
            d = static_cast<double>(j.get<std::uint64_t>());
        else if (j.is_number_integer())
            d = static_cast<double>(j.get<std::int64_t>());
        else if (j.is_number_float())
            d = j.get<double>();
        else
            throw FieldError("expected a whole number, found " + describeJsonType(j));
        if (!(d >= lo && d <= hi)) throw FieldError("number " + j.dump() + " is out of range");
        if (d != std::trunc(d)) throw FieldError("expected a whole number, found " + j.dump());
        out = j.is_number_float() ? static_cast<M>(d) : j.get<M>();
    }
};

template <class M>
requires std::is_floating_point_v<M>
struct FieldTraits<M> : CopyByValue<M> {
    static void read(const nlohmann::json& j, M& out, ReadContext&) {
        if (!j.is_number()) throw FieldError("expected a number, found " + describeJsonType(j));
        const double d = j.get<double>();
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<M>::max())))
            throw FieldError("number " + j.dump() + " is out of range");
        out = static_cast<M>(d);
    }
};

template <>
struct FieldTraits<std::string> : CopyByValue<std::string> {
    static void read(const nlohmann::json& j, std::string& out, ReadContext&) {
        if (!j.is_string()) throw FieldError("expected a string, found " + describeJsonType(j));
        out = j.get<std::string>();
    }
};

template <>
struct FieldTraits<Vector2> : CopyByValue<Vector2> {
    static void read(const nlohmann::json& j, Vector2& out, ReadContext& ctx);
};
template <>
struct FieldTraits<Vector3> : CopyByValue<Vector3> {
    static void read(const nlohmann::json& j, Vector3& out, ReadContext& ctx);
};
template <>
struct FieldTraits<Color> : CopyByValue<Color> {
    /// [r, g, b] or [r, g, b, a] from 0 to 1, or "#RRGGBB" / "#RRGGBBAA".
    static void read(const nlohmann::json& j, Color& out, ReadContext& ctx);
};
template <>
struct FieldTraits<LayerMask> : CopyByValue<LayerMask> {
    /// A bit set as a number, a list of layer names, or "Everything" / "Nothing".
    static void read(const nlohmann::json& j, LayerMask& out, ReadContext& ctx);
};

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> : CopyByValue<E> {
    static void read(const nlohmann::json& j, E& out, ReadContext& ctx) {
        if constexpr (NamedEnum<E>) {
            if (j.is_string()) {
                const std::string s = j.get<std::string>();
                for (const auto& [name, value] : EnumTable<E>::entries)
                    if (name == s) {
                        out = value;
                        return;
                    }
                std::string known;
                for (const auto& entry : EnumTable<E>::entries)
                    known += (known.empty() ? "" : ", ") + std::string(entry.first);
                throw FieldError("unknown value \"" + s + "\" (expected one of " + known + ")");
            }
        }
        std::underlying_type_t<E> raw{};
        FieldTraits<std::underlying_type_t<E>>::read(j, raw, ctx);
        out = static_cast<E>(raw);
    }
};

template <class M>
struct FieldTraits<std::vector<M>> {
    static void read(const nlohmann::json& j, std::vector<M>& out, ReadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected a list, found " + describeJsonType(j));
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldTraits<M>::read(j[i], out[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("item " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    static void copy(const std::vector<M>& source, std::vector<M>& copy, const CloneMap& map) {
        copy.resize(source.size());
        for (std::size_t i = 0; i < source.size(); ++i)
            FieldTraits<M>::copy(source[i], copy[i], map);
    }
};

/// References to objects or components are paths inside the file ("body/lHangTop"); null is empty.
template <class T>
requires(std::is_base_of_v<Object, T>) struct FieldTraits<Handle<T>> {
    static void read(const nlohmann::json& j, Handle<T>& out, ReadContext& ctx) {
        out.reset();
        if (j.is_null()) return;
        if (!j.is_string()) throw FieldError("expected an object path or null, found " + describeJsonType(j));
        Handle<T>* slot = &out;
        const std::string path = j.get<std::string>();
        ctx.deferReference(path, [slot, path](GameObject* target) {
            if constexpr (std::is_same_v<T, GameObject>) {
                *slot = target;
            } else if constexpr (std::is_same_v<T, Transform>) {
                *slot = target->transform();
            } else {
                T* component = target->getComponent<T>();
                if (!component)
                    throw FieldError("object \"" + path + "\" has no " + readableTypeName(typeid(T)) +
                                     " component");
                *slot = component;
            }
        });
    }
    static void copy(const Handle<T>& source, Handle<T>& copy, const CloneMap& map) {
        copy = map.map(source.get());
    }
};

} // namespace engine
