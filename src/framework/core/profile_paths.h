// The platform's per-user data folder of the game, used when the run names no folder.
#pragma once

#include <filesystem>
#include <optional>

/// The per-user data folder of the game on desktop Linux: `$XDG_DATA_HOME/mokado` when that variable
/// is an absolute path, else `$HOME/.local/share/mokado`; empty when neither gives a folder. Phone
/// builds set the folder from the platform layer instead. Null pointers stand for unset variables.
std::optional<std::filesystem::path> platformDataDirectory(const char* xdgDataHome, const char* home);

/// platformDataDirectory() with this process's environment.
std::optional<std::filesystem::path> platformDataDirectoryFromEnvironment();
