/*
 * Checks a parsed project file and turns its "layers" and "scenes" sections into typed settings.
 * Either section may be absent: the layers passed in then stay as they are, and the scene list
 * stays empty. Other sections are kept in the document without being checked.
 */
#include "engine/assets/project_settings.h"

#include "engine/assets/load_error.h"
#include "engine/assets/source_map.h"
#include "engine/core/field_traits.h"

#include <charconv>

namespace engine {

namespace {

// Gives -1 unless the whole key is a number in range: "3" gives 3, while "", "-1", "3a" and "+3"
// give -1, as from_chars takes neither a plus sign nor trailing text into the number.
int layerNumber(const std::string& key) {
    int value = -1;
    const char* end = key.data() + key.size();
    const auto [stop, ec] = std::from_chars(key.data(), end, value);
    if (key.empty() || ec != std::errc{} || stop != end || value < 0 || value >= LayerTable::Count) return -1;
    return value;
}

void readLayers(const nlohmann::json& section, const std::string& file, LayerTable& layers) {
    if (!section.is_object())
        throw LoadError(file, "/layers",
                        "expected an object of layer numbers to names, found " + describeJsonType(section));
    for (const auto& [key, value] : section.items()) {
        const std::string at = pointerTo("/layers", key);
        const int layer = layerNumber(key);
        if (layer < 0) throw LoadError(file, at, "\"" + key + "\" is not a layer number (0 to 31)");
        if (!value.is_string())
            throw LoadError(file, at, "expected a layer name, found " + describeJsonType(value));
        if (value.get<std::string>().empty()) throw LoadError(file, at, "a layer name cannot be empty");
        layers.setName(layer, value.get<std::string>());
    }
    // Runs after all names are set, so two layers may swap names without a false clash. If layers
    // 3 and 5 are both "Props", the lookup can return only one of them and the other entry fails.
    // A clash with a name already in `layers` is found the same way.
    for (const auto& [key, value] : section.items()) {
        const int layer = layerNumber(key);
        const int found = layers.nameToLayer(value.get<std::string>());
        if (found != layer)
            throw LoadError(file, pointerTo("/layers", key),
                            "layer name \"" + value.get<std::string>() + "\" is also the name of layer " +
                                std::to_string(found));
    }
}

// Repeats are refused: for ["a", "b", "a"] the fault is at "/scenes/2" and mentions position 0.
std::vector<std::string> readScenes(const nlohmann::json& section, const std::string& file) {
    if (!section.is_array())
        throw LoadError(file, "/scenes",
                        "expected a list of scene names, found " + describeJsonType(section));
    std::vector<std::string> scenes;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const std::string at = pointerTo("/scenes", i);
        if (!section[i].is_string())
            throw LoadError(file, at, "expected a scene name, found " + describeJsonType(section[i]));
        if (section[i].get<std::string>().empty()) throw LoadError(file, at, "a scene name cannot be empty");
        const std::string name = section[i].get<std::string>();
        for (std::size_t j = 0; j < scenes.size(); ++j)
            if (scenes[j] == name)
                throw LoadError(file, at,
                                "scene \"" + name + "\" is already in the list at " + std::to_string(j));
        scenes.push_back(name);
    }
    return scenes;
}

} // namespace

ProjectSettings readProjectSettings(nlohmann::json document, const std::string& file,
                                    const LayerTable& layers) {
    if (!document.is_object())
        throw LoadError(file, "", "expected an object at the top, found " + describeJsonType(document));
    ProjectSettings settings;
    settings.layers = layers;
    if (const auto it = document.find("layers"); it != document.end()) readLayers(*it, file, settings.layers);
    if (const auto it = document.find("scenes"); it != document.end())
        settings.scenes = readScenes(*it, file);
    // Moved last, because the sections above are read from it.
    settings.document = std::move(document);
    return settings;
}

} // namespace engine
