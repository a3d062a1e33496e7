// Reads arbitrary bytes as the game reads its profile file: any input must end in the game's profile
// or a std::runtime_error, and whatever is accepted must save to a file that reads back the same.
#include "framework/core/profile_codec.h"
#include "game/match/profile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "profile_reader_fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<ZYNProfile> read;
    try {
        read = decodeProfileFile(std::span(data, size), MOKADO::Profile::storedKinds());
    } catch (const std::runtime_error&) {
        return 0; // unreadable input is expected; anything else escaping is a bug libFuzzer reports
    }
    const auto* profile = dynamic_cast<const MOKADO::Profile*>(read.get());
    if (!profile) fail("accepted bytes made something other than the game's profile");

    const std::vector<std::uint8_t> saved = encodeProfileFile(*profile);
    const std::unique_ptr<ZYNProfile> again = decodeProfileFile(saved, MOKADO::Profile::storedKinds());
    const auto* reread = dynamic_cast<const MOKADO::Profile*>(again.get());
    if (!reread || !(*reread == *profile)) fail("a saved profile reads back differently");
    return 0;
}
