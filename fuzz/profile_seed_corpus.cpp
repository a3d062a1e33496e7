// Writes the profile fuzz target's seed corpus, profile files saved by the game's own code, into the folder
// given.
#include "framework/core/profile_codec.h"
#include "game/match/profile.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Seed {
    const char* fileName;
    MOKADO::Profile profile;
};

std::vector<Seed> seeds() {
    MOKADO::Profile changed;
    changed.botIndex = 7;
    changed.stageIdx = 3;
    changed.musicOn = false;
    changed.rated = true;
    changed.soundOn = false;
    // Over 127 bytes, so its length prefix takes two bytes, with 2-, 3- and 4-byte UTF-8 forms.
    changed.yourPlayer.emplace();
    for (int i = 0; i < 15; ++i)
        *changed.yourPlayer += "\xC3\x84\xE6\x8B\xB3\xF0\x9F\xA5\x8A";

    MOKADO::Profile nameless;
    nameless.yourPlayer.reset();

    MOKADO::Profile outOfRange;
    outOfRange.botIndex = -1;
    outOfRange.stageIdx = 2147483647;

    return {{"default.ser", MOKADO::Profile()},
            {"changed.ser", changed},
            {"null_player.ser", nameless},
            {"out_of_range.ser", outOfRange}};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argc > 0 ? argv[0] : "profile_seed_corpus");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", dir.c_str(), error.message().c_str());
        return 1;
    }
    for (const Seed& seed : seeds()) {
        const std::vector<std::uint8_t> file = encodeProfileFile(seed.profile);
        const std::filesystem::path path = dir / seed.fileName;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
