// Reading asset files from disk and parsing them as JSON, with faults reported as LoadError.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace engine {

/// The whole content of `path`; `display` names the file in errors.
std::string readTextFile(const std::filesystem::path& path, const std::string& display);

/// Parses `text`; a syntax error is reported with its line and column.
nlohmann::json parseJson(const std::string& text, const std::string& display);

} // namespace engine
