// Reads arbitrary text as the settings file: anything is settings or an error, and accepted settings
// write back to a text that reads as the same settings.
#include "game/match/player_settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const MOKADO::SettingsRead read = MOKADO::parseSettings(text);
    if (!read.settings) {
        if (read.error.empty()) {
            std::fprintf(stderr, "settings_fuzz: refused without a reason\n");
            std::abort();
        }
        return 0;
    }
    if (read.settings->colorIdx && *read.settings->colorIdx < -1) {
        std::fprintf(stderr, "settings_fuzz: a colour below -1 was accepted\n");
        std::abort();
    }
    const MOKADO::SettingsRead again = MOKADO::parseSettings(MOKADO::encodeSettings(*read.settings));
    if (!again.settings || !(*again.settings == *read.settings)) {
        std::fprintf(stderr, "settings_fuzz: written settings read back differently\n");
        std::abort();
    }
    return 0;
}
