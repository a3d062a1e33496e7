// The game's data on disk: the project file, scenes and templates built into objects, and text resources.
//
// Everything lives under one root folder (FORMAT.md describes each file in full):
//   project.json          { "layers": { "8": "Ground" }, "scenes": ["sandbox"], ...other sections }
//   scenes/NAME.json      { "objects": [ object, ... ] }
//   templates/NAME.json   { "extends": "BASE", "object": object }          ("extends" is optional)
//   texts/NAME.json, texts/NAME.txt                                        returned as text
// An object is
//   { "name": "Ragdoll", "tag": "Untagged", "layer": "Default", "active": true,
//     "position": [0, 1.2], "rotation": 0, "scale": [1, 1],
//     "components": [ { "type": "Rigidbody2D", "mass": 2.0, "enabled": false }, ... ],
//     "children": [ object, ... ] }
// where only "name" is required; the pose is local to the parent and "rotation" is in degrees about z;
// "layer" is a name of the runtime's layer table or a number from 0 to 31. A component entry names a
// registered type, and every other key is one of that type's fields or "enabled". Unknown keys anywhere
// are errors, so typing mistakes never go unnoticed.
//
// A reference field holds a path of object names: in a template from its root object ("" is the root,
// "body/lHangTop" a descendant), in a scene from one of its top-level objects ("Ragdoll/body"); null is
// empty. A template that extends another is laid onto the base's JSON before it is built (see
// template_object.h for how entries match).
//
// Each file is parsed once and kept; templates are read only when first asked for. A file's objects are
// built all at once, references first and awake after; a file that fails leaves nothing behind and the
// LoadError says which file, where in it and why.
#pragma once

#include "engine/assets/template_object.h"
#include "engine/core/engine_system.h"
#include "engine/core/object.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Runtime;

/// Meant to be the runtime's system (`runtime.system<AssetDatabase>()`): the scene list installed by
/// loadProject calls back into it for as long as the runtime loads scenes.
class AssetDatabase : public EngineSystem {
public:
    explicit AssetDatabase(Runtime& runtime);
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    /// The folder holding project.json, scenes/, templates/ and texts/ ("assets" until set). Errors name
    /// files as this path joined with theirs. Forgets what was read under the previous root; objects
    /// already built stay as they are.
    void setRoot(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    /// Reads project.json: applies its layer names to the runtime and gives the runtime its scene list,
    /// with a builder that fills each scene through buildScene.
    void loadProject();
    /// The project file as read by loadProject (an empty object before), for sections like "physics".
    const nlohmann::json& projectSettings() const { return project_; }

    /// Builds the objects of a scene file into the current scene and returns its top-level objects. A
    /// name is looked up as scenes/NAME.json; anything ending in ".json" or holding a '/' is a path from
    /// the root.
    std::vector<GameObject*> buildScene(std::string_view nameOrPath);

    /// The root of templates/NAME.json built as an asset (it never runs; instantiate copies of it). Built
    /// on first use and kept: later calls return the same object.
    GameObject* loadTemplate(std::string_view name);

    /// The text of texts/NAME.json or, when there is none, texts/NAME.txt; a name ending in ".json" or
    /// ".txt" is taken as the file name. Read once and kept.
    const std::string& text(std::string_view name);

private:
    std::string display(const std::string& relative) const;
    const nlohmann::json& sceneDocument(const std::string& relative);
    const TemplateObject& resolveTemplate(const std::string& name, std::vector<std::string> extending);

    Runtime& runtime_;
    std::filesystem::path root_ = "assets";
    nlohmann::json project_ = nlohmann::json::object();
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> scenes_; // checked, by path
    std::map<std::string, TemplateObject, std::less<>> templateObjects_; // merged with their bases
    std::map<std::string, Handle<GameObject>, std::less<>> templates_;   // built roots
    std::map<std::string, std::string, std::less<>> texts_;
};

} // namespace engine
