// Game code's short way to the current runtime's assets: templates by name and text resources.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class GameObject;

/// Forwards to the AssetDatabase system of Runtime::current(); without a runtime or a database there is
/// nothing to load from, which is a std::logic_error.
struct Resources {
    /// The template root for templates/NAME.json (see AssetDatabase::loadTemplate).
    static GameObject* load(std::string_view name);
    /// The text of texts/NAME.json or texts/NAME.txt (see AssetDatabase::text).
    static const std::string& text(std::string_view name);
};

} // namespace engine
