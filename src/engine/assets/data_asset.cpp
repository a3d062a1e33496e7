/*
 * Does the untyped work behind DataAssets::load: document supplies a checked JSON object, then
 * readField wraps the reading of each key other than "type". Errors leave as LoadError carrying
 * the file and the place in it. Paths are built from the AssetDatabase's root on each call, so a
 * new root affects later reads, while assets already loaded stay until clear.
 */
#include "engine/assets/data_asset.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/json_file.h"
#include "engine/assets/load_error.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {

/// Field readers of a data asset: it lives outside every scene, so it cannot point at objects.
class DataReadContext final : public ReadContext {
public:
    explicit DataReadContext(Runtime& runtime) : runtime_(runtime) {}
    // The FieldError carries no location; readField catches it and adds the file and key.
    void deferReference(std::string, std::function<void(GameObject*)>) override {
        throw FieldError("a data asset cannot refer to scene objects");
    }
    // Names resolve against the runtime's layer table as it stands during the read, so a project's
    // own layer names must be applied beforehand.
    int layerIndex(std::string_view name) const override { return runtime_.layers().nameToLayer(name); }
    Runtime& runtime() override { return runtime_; }

private:
    Runtime& runtime_;
};

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

} // namespace

DataAssets& dataAssetsOf(Runtime& runtime) {
    return runtime.system<DataAssets>();
}

std::string DataAssets::display(std::string_view name) const {
    const AssetDatabase& db = runtime_.system<AssetDatabase>();
    return (db.root() / "data" / (std::string(name) + ".json")).generic_string();
}

nlohmann::json DataAssets::document(std::string_view name, std::string_view typeName) const {
    const std::string file = display(name);
    // Refused before the disk is touched. The test matches two dots anywhere, so "hero..old" is
    // rejected as well as "../hero".
    if (name.empty() || name.find("..") != std::string_view::npos)
        throw LoadError(file, "", "not a data asset name");
    const std::filesystem::path path =
        runtime_.system<AssetDatabase>().root() / "data" / (std::string(name) + ".json");
    nlohmann::json doc = parseJson(readTextFile(path, file), file);
    if (!doc.is_object()) throw LoadError(file, "", "expected an object, found " + describeJsonType(doc));
    const auto type = doc.find("type");
    if (type == doc.end()) throw LoadError(file, "", "missing \"type\"");
    if (!type->is_string())
        throw LoadError(file, "/type", "expected a string, found " + describeJsonType(*type));
    // The names must match exactly: a file typed as a class derived from the wanted one is
    // refused.
    if (const std::string found = type->get<std::string>(); found != typeName)
        throw LoadError(file, "/type",
                        "this asset is a \"" + found + "\", expected a \"" + std::string(typeName) + "\"");
    return doc;
}

// Runs one field's reader and gives its errors a place: a bad "kickPower" in hero_config is
// reported at "/kickPower" in that asset's file. JSON library exceptions are caught too, since a
// reader's value conversion can throw them directly.
void DataAssets::readField(std::string_view name, const std::string& key,
                           const std::function<void(ReadContext&)>& read) {
    DataReadContext ctx(runtime_);
    try {
        read(ctx);
    } catch (const FieldError& e) {
        throw LoadError(display(name), "/" + key, e.what());
    } catch (const nlohmann::json::exception& e) {
        throw LoadError(display(name), "/" + key, e.what());
    }
}

void DataAssets::throwUnknownField(std::string_view name, const std::string& key,
                                   const std::vector<std::string>& known) const {
    throw LoadError(display(name), "/" + key,
                    "unknown field \"" + key + "\" (its fields: " + joined(known) + ")");
}

// Raised for an asset already in memory, without reading its file again. The stored entry keeps a
// type_index and not the TypeName, so the message can name only the wanted type.
void DataAssets::throwTypeMismatch(std::string_view name, const std::string& wanted) const {
    throw LoadError(display(name), "/type",
                    "this asset was loaded as another type, expected a \"" + wanted + "\"");
}

} // namespace engine
