#include "framework/core/profile_paths.h"

#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view kGameFolder = "mokado";

} // namespace

std::optional<std::filesystem::path> platformDataDirectory(const char* xdgDataHome, const char* home) {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored, not resolved.
    if (xdgDataHome && *xdgDataHome) {
        const std::filesystem::path xdg(xdgDataHome);
        if (xdg.is_absolute()) return xdg / kGameFolder;
    }
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / kGameFolder;
    return std::nullopt;
}

std::optional<std::filesystem::path> platformDataDirectoryFromEnvironment() {
    return platformDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}
