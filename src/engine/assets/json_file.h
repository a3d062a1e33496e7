// Reading asset files from disk and parsing them as JSON, with faults reported as LoadError.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// Data files larger than this are refused unread; the game's largest is a few kilobytes.
inline constexpr std::size_t MaxDataFileBytes = std::size_t{4} << 20;

/// The whole content of the regular file `path`; `display` names the file in errors. Anything else
/// there (a folder, a pipe, a device) and files over MaxDataFileBytes are errors that say so, as are
/// files that cannot be opened, with the system's reason ("permission denied").
std::string readTextFile(const std::filesystem::path& path, const std::string& display);

/// Parses `text`; a syntax error is reported with its line and column, a number too large for a double
/// and a key given twice in one object with the JSON Pointer of the value.
nlohmann::json parseJson(const std::string& text, const std::string& display);

/// The file at `path` read and parsed as parseJson does, from the process's one cache of parsed
/// files: every runtime (each bout of a benchmark, each test) that reads a file with the same text
/// as when it was last parsed, under this path or another, shares that parse. A broken text's fault
/// is kept with it and reported again each time, in the words (`display`) of the caller. Thread-safe.
std::shared_ptr<const nlohmann::json> readJsonFile(const std::filesystem::path& path,
                                                   const std::string& display);

} // namespace engine
