/*
 * Turns files under one root folder into scene objects, template roots and strings, caching what
 * it read by name or relative path. loadProject gives the runtime a scene list and a callback into
 * buildScene, which takes a checked document from sceneDocument and builds new objects from it on
 * each call. loadTemplate goes through resolveTemplate, which merges a template with its chain of
 * bases as JSON before anything is built. Results enter these caches only once the work has
 * succeeded, so a failed load is attempted again on the next request.
 */
#include "engine/assets/asset_database.h"

#include "engine/assets/json_file.h"
#include "engine/assets/load_error.h"
#include "engine/assets/object_builder.h"
#include "engine/assets/project_settings.h"
#include "engine/core/field_traits.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <system_error>

namespace engine {

namespace {

bool isFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string arrow(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : " -> ") + n;
    return out;
}

} // namespace

AssetDatabase::AssetDatabase(Runtime& runtime) : runtime_(runtime) {}

void AssetDatabase::setRoot(std::filesystem::path root) {
    // The caches are keyed by names relative to the root, so entries left from the old root would
    // answer for files under the new one.
    root_ = std::move(root);
    scenes_.clear();
    templateObjects_.clear();
    templates_.clear();
    texts_.clear();
}

std::string AssetDatabase::display(const std::string& relative) const {
    return (root_ / relative).generic_string();
}

void AssetDatabase::loadProject() {
    const std::string file = display("project.json");
    // An exception here skips every assignment below, so settings that fail to read are not
    // applied.
    ProjectSettings settings =
        readProjectSettings(*readJsonFile(root_ / "project.json", file), file, runtime_.layers());
    runtime_.layers() = settings.layers;
    project_ = std::move(settings.document);
    runtime_.setScenes(std::move(settings.scenes),
                       [this](Runtime&, const std::string& scene) { buildScene(scene); });
}

const nlohmann::json& AssetDatabase::sceneDocument(const std::string& relative) {
    if (const auto it = scenes_.find(relative); it != scenes_.end()) return *it->second;
    const std::string file = display(relative);
    std::shared_ptr<const nlohmann::json> parsed = readJsonFile(root_ / relative, file);
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object())
        throw LoadError(file, "", "expected an object at the top, found " + describeJsonType(doc));
    for (const auto& [key, value] : doc.items())
        if (key != "objects")
            throw LoadError(file, pointerTo("", key),
                            "unknown key \"" + key + "\" (a scene has \"objects\")");
    if (!doc.contains("objects")) throw LoadError(file, "", "missing \"objects\"");
    // Only a document that passed the checks is stored, which lets buildScene index "objects"
    // without testing for it. The reference lasts until setRoot clears the map.
    return *scenes_.emplace(relative, std::move(parsed)).first->second;
}

std::vector<GameObject*> AssetDatabase::buildScene(std::string_view nameOrPath) {
    // "sandbox" becomes "scenes/sandbox.json", while "scenes/sandbox.json" is kept as given, so
    // both reach the same cached document.
    const bool isPath = nameOrPath.ends_with(".json") || nameOrPath.find('/') != std::string_view::npos;
    const std::string relative =
        isPath ? std::string(nameOrPath) : "scenes/" + std::string(nameOrPath) + ".json";
    const nlohmann::json& doc = sceneDocument(relative);
    return buildSceneObjects(runtime_, doc["objects"], "/objects", SourceMap(display(relative), ""));
}

// extending holds the names from the template first asked for down to the one that extends this
// one; it is passed by value, and each level adds itself before recursing.
const TemplateObject& AssetDatabase::resolveTemplate(const std::string& name,
                                                     std::vector<std::string> extending) {
    if (const auto it = templateObjects_.find(name); it != templateObjects_.end()) return it->second;
    const std::string file = display("templates/" + name + ".json");
    const std::shared_ptr<const nlohmann::json> parsed =
        readJsonFile(root_ / "templates" / (name + ".json"), file);
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object())
        throw LoadError(file, "", "expected an object at the top, found " + describeJsonType(doc));
    for (const auto& [key, value] : doc.items())
        if (key != "extends" && key != "object")
            throw LoadError(file, pointerTo("", key),
                            "unknown key \"" + key + "\" (a template has \"extends\" and \"object\")");
    const auto object = doc.find("object");
    if (object == doc.end()) throw LoadError(file, "", "missing \"object\"");
    if (!object->is_object())
        throw LoadError(file, "/object", "expected an object, found " + describeJsonType(*object));

    const auto extends = doc.find("extends");
    if (extends == doc.end())
        return templateObjects_.emplace(name, TemplateObject{*object, SourceMap(file, "/object")})
            .first->second;

    if (!extends->is_string() || extends->get<std::string>().empty())
        throw LoadError(file, "/extends",
                        "expected the name of a template, found " + describeJsonType(*extends));
    const std::string base = extends->get<std::string>();
    extending.push_back(name);
    // name is already in the list, so a template extending itself is caught too. With a extending
    // b, b extending c and c extending b, the list is a, b, c and the search stops at b, giving "b
    // -> c -> b".
    if (const auto loop = std::find(extending.begin(), extending.end(), base); loop != extending.end()) {
        std::vector<std::string> cycle(loop, extending.end());
        cycle.push_back(base);
        throw LoadError(file, "/extends", "templates extend each other in a cycle: " + arrow(cycle));
    }
    // Checked here so that a missing base is reported at the "extends" that names it, not as a
    // failed read of the base's own file.
    if (!templateObjects_.contains(base) && !isFile(root_ / "templates" / (base + ".json")))
        throw LoadError(file, "/extends",
                        "no template \"" + base + "\" to extend (" + display("templates/" + base + ".json") +
                            " does not exist)");
    // Inserting into a std::map leaves references to its other elements valid, so resolvedBase
    // survives the emplace below.
    const TemplateObject& resolvedBase = resolveTemplate(base, std::move(extending));
    return templateObjects_.emplace(name, extendTemplateObject(resolvedBase, *object, file)).first->second;
}

GameObject* AssetDatabase::loadTemplate(std::string_view name) {
    if (const auto it = templates_.find(name); it != templates_.end() && it->second) return it->second.get();
    if (name.empty()) throw LoadError(display("templates"), "", "a template name cannot be empty");
    const TemplateObject& object = resolveTemplate(std::string(name), {});
    GameObject* root = buildTemplateObject(runtime_, object.object, object.sources);
    // An entry whose handle has gone null may still be here, and emplace would keep it;
    // insert_or_assign replaces it with the new root.
    templates_.insert_or_assign(std::string(name), Handle<GameObject>(root));
    return root;
}

const std::string& AssetDatabase::text(std::string_view name) {
    if (const auto it = texts_.find(name); it != texts_.end()) return it->second;
    const std::string base = "texts/" + std::string(name);
    std::vector<std::string> candidates;
    if (name.ends_with(".json") || name.ends_with(".txt"))
        candidates = {base};
    else
        candidates = {base + ".json", base + ".txt"};
    // The name as given is the cache key, so "intro" and "intro.json" are kept separately even
    // when both come from one file.
    for (const std::string& relative : candidates)
        if (isFile(root_ / relative))
            return texts_.emplace(std::string(name), readTextFile(root_ / relative, display(relative)))
                .first->second;
    throw LoadError(display(candidates.front()), "",
                    candidates.size() == 1 ? "no such file"
                                           : "no such file, nor " + display(candidates.back()));
}

} // namespace engine
