// The component types a scene file may name: a factory and the fields that files and copies set.
#pragma once

#include "engine/core/field_traits.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, ReadContext&)> read;
    std::function<void(const Component& source, Component& copy, const CloneMap&)> copy;
};

struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;

    const FieldInfo* field(std::string_view fieldName) const {
        for (const FieldInfo& f : fields)
            if (f.name == fieldName) return &f;
        return nullptr;
    }
};

/// Adds the fields of component type T; members of T's base classes are accepted too.
template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    template <class Owner, class M>
    requires std::is_base_of_v<Owner, T> ComponentTypeBuilder& field(std::string name, M Owner::*member) {
        type_.fields.push_back(FieldInfo{std::move(name),
                                         [member](Component& c, const nlohmann::json& j, ReadContext& ctx) {
                                             FieldTraits<M>::read(j, static_cast<T&>(c).*member, ctx);
                                         },
                                         [member](const Component& src, Component& dst, const CloneMap& map) {
                                             FieldTraits<M>::copy(static_cast<const T&>(src).*member,
                                                                  static_cast<T&>(dst).*member, map);
                                         }});
        return *this;
    }

    /// A number field (or one of vectors of numbers) whose every number must lie in `range`: values
    /// far outside what the field can mean are refused when read rather than left to misbehave.
    template <class Owner, class M>
    requires std::is_base_of_v<Owner, T> ComponentTypeBuilder& field(std::string name, M Owner::*member,
                                                                     FieldRange range) {
        field(std::move(name), member);
        auto read = std::move(type_.fields.back().read);
        type_.fields.back().read =
            [member, range, read = std::move(read)](Component& c, const nlohmann::json& j, ReadContext& ctx) {
                read(c, j, ctx);
                checkFieldRange(static_cast<const T&>(c).*member, range);
            };
        return *this;
    }

private:
    ComponentType& type_;
};

template <class T>
concept DescribesFields = requires(ComponentTypeBuilder<T>& b) {
    T::describe(b);
};

class ComponentRegistry {
public:
    ComponentRegistry() = default;
    /// Copies share their types until one of them registers more: factories and field readers are
    /// code, never state, so a process that makes many runtimes (a fuzz target) registers once and
    /// hands each runtime a copy for the price of a pointer.
    ComponentRegistry(const ComponentRegistry&) = default;
    ComponentRegistry& operator=(const ComponentRegistry&) = default;

    /// Registers T under `name`; T's static `describe(ComponentTypeBuilder<T>&)`, when present, adds
    /// its fields. Registering the same type again replaces nothing and returns the existing entry.
    template <class T>
    ComponentTypeBuilder<T> add(std::string name) {
        Table& table = ownTable();
        if (ComponentType* existing = table.findMutable(std::type_index(typeid(T))))
            return ComponentTypeBuilder<T>(*existing);
        auto type = std::make_unique<ComponentType>(
            ComponentType{name, std::type_index(typeid(T)), [] { return std::make_unique<T>(); }, {}});
        ComponentType& ref = *type;
        table.byName[name] = &ref;
        table.byType.emplace(ref.type, &ref);
        table.types.push_back(std::move(type));
        ComponentTypeBuilder<T> builder(ref);
        if constexpr (DescribesFields<T>) T::describe(builder);
        return builder;
    }

    const ComponentType* find(std::string_view name) const {
        auto it = table_->byName.find(std::string(name));
        return it == table_->byName.end() ? nullptr : it->second;
    }
    const ComponentType* find(const std::type_info& type) const {
        auto it = table_->byType.find(std::type_index(type));
        return it == table_->byType.end() ? nullptr : it->second;
    }
    std::vector<std::string> names() const;

private:
    struct Table {
        Table() = default;
        /// A deep copy, with the maps pointing into its own entries.
        Table(const Table& other);
        Table& operator=(const Table&) = delete;

        ComponentType* findMutable(std::type_index type) {
            auto it = byType.find(type);
            return it == byType.end() ? nullptr : it->second;
        }

        std::vector<std::unique_ptr<ComponentType>> types;
        std::unordered_map<std::string, ComponentType*> byName;
        std::unordered_map<std::type_index, ComponentType*> byType;
    };

    /// The table, copied first when another registry shares it.
    Table& ownTable();

    std::shared_ptr<Table> table_ = std::make_shared<Table>();
};

} // namespace engine
