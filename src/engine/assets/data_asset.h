// Data assets: plain tuning records read from data/NAME.json by name and shared by everyone naming them.
//
//   data/hero_config.json   { "type": "HeroConfig", "kickPower": 4000, "jumpLKnee": [0, 5000] }
//
// A type derives from DataAsset, names itself with `static constexpr std::string_view TypeName`, and
// lists its fields in `static void describe(DataAssetBuilder<T>&)` with the same field kinds as
// components (numbers, vectors, colours, enums, lists; object references are not allowed). A component
// field of type std::shared_ptr<T> is written as the asset's name; every field naming the same asset
// holds the same object, so what one holder writes into it the others read.
#pragma once

#include "engine/core/engine_system.h"
#include "engine/core/field_traits.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Runtime;

class DataAsset {
public:
    virtual ~DataAsset() = default;
    /// The name it was loaded under ("hero_config"); empty for a record made in code.
    std::string assetName;
};

/// The fields of data asset type T, as files name them.
template <class T>
class DataAssetBuilder {
public:
    struct Field {
        std::string name;
        std::function<void(T&, const nlohmann::json&, ReadContext&)> read;
    };

    template <class Owner, class M>
    requires std::is_base_of_v<Owner, T> DataAssetBuilder& field(std::string name, M Owner::*member) {
        fields.push_back(
            Field{std::move(name), [member](T& asset, const nlohmann::json& j, ReadContext& ctx) {
                      FieldTraits<M>::read(j, asset.*member, ctx);
                  }});
        return *this;
    }

    std::vector<Field> fields;
};

template <class T>
concept DataAssetType = std::is_base_of_v<DataAsset, T> && requires(DataAssetBuilder<T>& b) {
    { T::TypeName } -> std::convertible_to<std::string_view>;
    T::describe(b);
};

/// The runtime's data assets (`runtime.system<DataAssets>()`): each file is read once, on first use, and
/// kept for the rest of the run. Files live under the AssetDatabase's root.
class DataAssets : public EngineSystem {
public:
    explicit DataAssets(Runtime& runtime) : runtime_(runtime) {}

    /// The asset of data/NAME.json; a missing file, a "type" other than T's, an unknown key or a bad
    /// value is a LoadError naming the file, the key and the reason.
    template <DataAssetType T>
    std::shared_ptr<T> load(std::string_view name) {
        if (auto it = loaded_.find(name); it != loaded_.end()) {
            if (it->second.type != std::type_index(typeid(T)))
                throwTypeMismatch(name, std::string(T::TypeName));
            return std::static_pointer_cast<T>(it->second.asset);
        }
        // Read once: the built asset is what is kept.
        const nlohmann::json doc = document(name, T::TypeName);
        auto asset = std::make_shared<T>();
        asset->assetName = std::string(name);
        DataAssetBuilder<T> builder;
        T::describe(builder);
        for (const auto& item : doc.items()) {
            const std::string& key = item.key();
            if (key == "type") continue;
            const auto* field = findField(builder, key);
            if (!field) throwUnknownField(name, key, fieldNames(builder));
            const nlohmann::json& value = item.value();
            readField(name, key, [&](ReadContext& ctx) { field->read(*asset, value, ctx); });
        }
        loaded_.emplace(std::string(name), Entry{std::type_index(typeid(T)), asset});
        return asset;
    }

    /// Forgets every loaded asset (a new asset root); holders keep the objects they have.
    void clear() { loaded_.clear(); }

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<DataAsset> asset;
    };

    template <class T>
    static const typename DataAssetBuilder<T>::Field* findField(const DataAssetBuilder<T>& b,
                                                                std::string_view key) {
        for (const auto& f : b.fields)
            if (f.name == key) return &f;
        return nullptr;
    }
    template <class T>
    static std::vector<std::string> fieldNames(const DataAssetBuilder<T>& b) {
        std::vector<std::string> out;
        for (const auto& f : b.fields)
            out.push_back(f.name);
        return out;
    }

    /// The checked document of data/NAME.json: an object whose "type" is `typeName`.
    nlohmann::json document(std::string_view name, std::string_view typeName) const;
    void readField(std::string_view name, const std::string& key,
                   const std::function<void(ReadContext&)>& read);
    [[noreturn]] void throwUnknownField(std::string_view name, const std::string& key,
                                        const std::vector<std::string>& known) const;
    [[noreturn]] void throwTypeMismatch(std::string_view name, const std::string& wanted) const;
    std::string display(std::string_view name) const;

    Runtime& runtime_;
    std::map<std::string, Entry, std::less<>> loaded_;
};

/// The runtime's DataAssets system (a free function so that the field reader needs no Runtime header).
DataAssets& dataAssetsOf(Runtime& runtime);

/// A component field naming a data asset: "hero_config", or null for none.
template <DataAssetType T>
struct FieldTraits<std::shared_ptr<T>> : CopyByValue<std::shared_ptr<T>> {
    static void read(const nlohmann::json& j, std::shared_ptr<T>& out, ReadContext& ctx) {
        out.reset();
        if (j.is_null()) return;
        if (!j.is_string())
            throw FieldError("expected the name of a " + std::string(T::TypeName) +
                             " data asset or null, found " + describeJsonType(j));
        out = dataAssetsOf(ctx.runtime()).template load<T>(j.get<std::string>());
    }
};

} // namespace engine
